#pragma once

#include "list_grid.h"

#include "core/draw_table.h"
#include "core/history_series.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ternivo::views {

/// The three tables of the comprehensive list "综合列表".
enum class list_table { digit_map, types_one, types_two };

struct list_table_info {
    list_table table;
    std::string_view tab_name;  ///< ts_zhyltb ...
    std::string_view caption;   ///< 号码分布图 ...
    std::string_view grid_name; ///< sg_zhyltb ...
    std::string_view cli_name;  ///< digits, types1, types2
};

/// The tables in tab order.
std::span<const list_table_info> list_tables();

/// Fills a table over the draws from `from_qs` forward to `to_qs` (to the end of the table when
/// that draw comes first or is missing). An empty grid when no row has `from_qs`.
list_grid fill_list(const history& table, list_table which, std::int32_t from_qs, std::int32_t to_qs,
                    const lwr_settings& settings);

} // namespace ternivo::views
