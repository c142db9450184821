/*
 * Builds the series an analysis reads and checks its value range. `value_range_of` parses and
 * bounds the two typed limits. `indicator_series` copies an indicator column. `formula_series`
 * evaluates a formula row by row, letting each row's evaluation see the values already computed
 * for the rows before it.
 */
#include "analysed_series.h"

#include "core/error.h"
#include "core/indicators.h"
#include "core/text_values.h"

#include <vector>

namespace ternivo::views {

std::pair<std::int32_t, std::int32_t> value_range_of(std::string_view from_text, std::string_view to_text) {
    // Either limit that is not a whole number throws from here, before any range check.
    const std::int32_t from = whole_number_or_throw(from_text, "指标取值范围");
    const std::int32_t to = whole_number_or_throw(to_text, "指标取值范围");
    // The statistics keep one slot per value up to this bound.
    if (from < 0 || to > largest_analysed_value)
        throw error("指标取值范围必须在0至" + std::to_string(largest_analysed_value) + "之间");
    // Checked after the bounds, so "3" and "1" pass the bounds and fail here.
    if (from > to) throw error("指标取值范围的下限不能大于上限");
    return {from, to};
}

std::vector<std::int32_t> indicator_series(const history& table, std::string_view key) {
    // A closed or empty table yields an empty series.
    if (!table.is_open() || table.is_empty()) return {};
    return series_copy(table, resolve_key_or_sum(key));
}

formula_result formula_series(formula_evaluator& evaluator, const history& table, std::string_view formula,
                              std::vector<std::int32_t>& values) {
    formula_result result;
    // An empty table returns success with `values` cleared.
    result.ok = true;
    if (!table.is_open() || table.is_empty()) {
        values.clear();
        return result;
    }
    const prepared_formula prepared = formula_evaluator::prepare(formula);
    std::vector<std::int32_t> series;
    series.reserve(table.row_count());
    // The series so far stands for `test`: the rows before read what the formula gave them.
    struct reads_table_again {
        formula_evaluator& e;
        // The destructor clears the evaluator's series on every exit, the early failure return
        // included. Otherwise the evaluator would keep a span into the local vector after it is
        // gone.
        ~reads_table_again() { e.set_analysed_series(std::nullopt); }
    } restore{evaluator};
    for (std::size_t i = 0; i < table.row_count(); ++i) {
        // Row i sees only the first i values; for row 3, that is rows 0 to 2. The span is rebuilt
        // each pass, so growth of `series` cannot leave it stale.
        evaluator.set_analysed_series(std::span<const std::int32_t>(series.data(), i));
        result = evaluator.evaluate_at(prepared, i);
        if (!result.ok) return result;
        series.push_back(result.value);
    }
    // `values` is replaced only once every row has succeeded.
    values = std::move(series);
    return result;
}

std::string formula_failure_message(const formula_result& result) {
    return "公式有误:" + result.message;
}

} // namespace ternivo::views
