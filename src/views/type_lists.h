#pragma once

#include "list_grid.h"

#include "core/draw_table.h"
#include "core/history_series.h"

#include <array>
#include <cstddef>
#include <string>

namespace ternivo::views {

/// "形态列表一": per draw the big/small, big/middle/small, odd/even, prime/composite and 012路 types
/// (one class name per position) with their ratios; twelve columns.
list_grid type_list_one(const history& table, const list_rows& rows);

/// "形态列表二": per draw the 邻孤传, 复隔中 and 冷温热 types and ratios, each followed by the digits
/// the next draw would place in each class.
list_grid type_list_two(const history& table, const list_rows& rows, const lwr_settings& settings);

/// The digits 0..9 the draw after row `index` would place in classes 1, 2 and 3 of a family, each
/// class's digits ascending without separators: 邻孤传 and 复隔中 (both empty on the table's first
/// row) and 冷温热 (judged on the W draws ending with row `index`).
std::array<std::string, 3> next_draw_lgc_digits(const history& table, std::size_t index);
std::array<std::string, 3> next_draw_fgz_digits(const history& table, std::size_t index);
std::array<std::string, 3> next_draw_lwr_digits(const history& table, std::size_t index,
                                                const lwr_settings& settings);

} // namespace ternivo::views
