#pragma once

#include "core/draw_table.h"
#include "formula/formula_engine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo::views {

/// The series an analysis dissects, one value per row of the table oldest first, with its name
/// and value range. A row added after it was computed reads 0 (`value_in`).
struct analysed_series {
    std::string caption;
    std::int32_t range_from = 0;
    std::int32_t range_to = 9;
    std::vector<std::int32_t> values;
};

/// Largest value the omission statistics and occurrence counts hold.
inline constexpr std::int32_t largest_analysed_value = 2000;

/// The value range typed in two edits (blanks trimmed): whole numbers within
/// 0..largest_analysed_value, the first not above the second; `error` otherwise.
std::pair<std::int32_t, std::int32_t> value_range_of(std::string_view from_text, std::string_view to_text);

/// The value of the indicator `key` at every row (the sum for an unknown key).
std::vector<std::int32_t> indicator_series(const history& table, std::string_view key);

/// The formula's value at every row, oldest first. A formula reading `test` reads the values of
/// the rows before (0 at its own row and after). On the first failing row `values` is left as it
/// was and the failure is returned.
formula_result formula_series(formula_evaluator& evaluator, const history& table, std::string_view formula,
                              std::vector<std::int32_t>& values);

/// The text of a failed formula in the analysis: "公式有误:" followed by the engine's message.
std::string formula_failure_message(const formula_result& result);

} // namespace ternivo::views
