#pragma once

#include "list_grid.h"

#include "core/draw_table.h"

#include <array>
#include <cstdint>

namespace ternivo::views {

/// What the statistics rows of the digit map show for one digit. The gaps are 9999 for a digit
/// that never came back within the range.
struct digit_statistics {
    std::int32_t hits = 0;
    std::int32_t max_gap = 0;
    std::int32_t avg_gap = 0;
    std::int32_t last_gap = 0;
    std::int32_t current_omission = 0;
};

/// "号码分布图": one row per draw of `rows` with the draw number, the number twice and, per digit
/// 0..9, the digit where the draw has it and otherwise the draws since the digit was last drawn;
/// a header row, and below the draws the header again and the five statistics rows.
list_grid digit_map(const history& table, const list_rows& rows);

/// The statistics of the ten digits over `rows`, as the digit map's last five rows show them.
std::array<digit_statistics, 10> digit_map_statistics(const history& table, const list_rows& rows);

} // namespace ternivo::views
