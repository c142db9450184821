/*
 * Gives each comprehensive-list table its tab, grid and command-line names. It fills the chosen
 * table by resolving a draw range to rows and handing them to the digit map or one of the two type
 * lists.
 */
#include "comprehensive_list.h"

#include "digit_map.h"
#include "type_lists.h"

namespace ternivo::views {

namespace {

constexpr list_table_info tables[] = {
    {list_table::digit_map, "ts_zhyltb", "号码分布图", "sg_zhyltb", "digits"},
    {list_table::types_one, "ts_dxlb", "形态列表一", "sg_dxlb", "types1"},
    {list_table::types_two, "ts_lgclb", "形态列表二", "sg_lgclb", "types2"},
};

} // namespace

std::span<const list_table_info> list_tables() {
    return tables;
}

list_grid fill_list(const history& table, list_table which, std::int32_t from_qs, std::int32_t to_qs,
                    const lwr_settings& settings) {
    const auto rows = rows_between(table, from_qs, to_qs);
    // No row has the starting draw, so the grid is empty.
    if (!rows) return {};
    switch (which) {
    case list_table::digit_map:
        return digit_map(table, *rows);
    case list_table::types_one:
        return type_list_one(table, *rows);
    case list_table::types_two:
        return type_list_two(table, *rows, settings);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

} // namespace ternivo::views
