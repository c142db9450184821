#pragma once

#include "core/draw_table.h"
#include "formula/formula_engine.h"

#include <string>
#include <string_view>
#include <utility>

namespace ternivo::views {

/// The series an analysis dissects and its name and value range.
struct analysed_series {
    std::string caption;
    std::int32_t range_from = 0;
    std::int32_t range_to = 9;
};

/// Largest value the omission statistics and occurrence counts hold.
inline constexpr std::int32_t largest_analysed_value = 2000;

/// The value range typed in two edits (blanks trimmed): whole numbers within
/// 0..largest_analysed_value, the first not above the second; `error` otherwise.
std::pair<std::int32_t, std::int32_t> value_range_of(std::string_view from_text, std::string_view to_text);

/// Writes the value of the indicator `key` into `test` of every row, as one bulk change. The cursor
/// stays where it was.
void write_indicator_series(draw_table& table, std::string_view key);

/// Writes the formula's value into `test` of every row, oldest first, each row evaluated after the
/// rows before it were written. On the first failing row nothing is kept (every `test` keeps its
/// previous value) and the failure is returned. The cursor stays where it was.
formula_result write_formula_series(draw_table& table, formula_evaluator& evaluator,
                                    std::string_view formula);

/// The text of a failed formula in the analysis: "公式有误:" followed by the engine's message.
std::string formula_failure_message(const formula_result& result);

} // namespace ternivo::views
