#include "analysed_series.h"

#include "core/error.h"
#include "core/indicators.h"
#include "core/text_values.h"

#include <vector>

namespace ternivo::views {

std::pair<std::int32_t, std::int32_t> value_range_of(std::string_view from_text, std::string_view to_text) {
    const std::int32_t from = whole_number_or_throw(from_text, "指标取值范围");
    const std::int32_t to = whole_number_or_throw(to_text, "指标取值范围");
    // The statistics keep one slot per value up to this bound.
    if (from < 0 || to > largest_analysed_value)
        throw error("指标取值范围必须在0至" + std::to_string(largest_analysed_value) + "之间");
    if (from > to) throw error("指标取值范围的下限不能大于上限");
    return {from, to};
}

void write_indicator_series(draw_table& table, std::string_view key) {
    if (!table.is_open() || table.is_empty()) return;
    cursor_guard guard(table);
    table.ensure_browse();
    // No indicator depends on `test`, so every value is taken before the first write; writing as we
    // went would drop the cached history the omissions walk back over.
    const std::span<const std::int32_t> column = series_column(table, resolve_key_or_sum(key));
    const std::vector<std::int32_t> values(column.begin(), column.end());
    table_transaction transaction(table, bulk_scope::memory_only);
    table.first();
    for (const std::int32_t v : values) {
        table.edit();
        table.write(field::test, v);
        table.next();
    }
    transaction.commit();
}

formula_result write_formula_series(draw_table& table, formula_evaluator& evaluator,
                                    std::string_view formula) {
    formula_result result;
    result.ok = true;
    if (!table.is_open() || table.is_empty()) return result;
    cursor_guard guard(table);
    table_transaction transaction(table, bulk_scope::memory_only);
    table.first();
    while (!table.at_end()) {
        // A formula may read `test` of earlier rows, which already hold the new series.
        result = evaluator.check_and_evaluate(formula);
        if (!result.ok) return result;
        table.edit();
        table.write(field::test, result.value);
        table.next();
    }
    transaction.commit();
    return result;
}

std::string formula_failure_message(const formula_result& result) {
    return "公式有误:" + result.message;
}

} // namespace ternivo::views
