#pragma once

#include "kill_grid.h"
#include "kill_kinds.h"

#include "core/draw_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The draws a back-test runs over: from the start draw to the newest draw, reserved rows
/// (prediction and candidate rows) left out.
struct draw_range {
    std::size_t first = 0;
    std::size_t last = 0;
    int count() const { return static_cast<int>(last - first + 1); }
};

/// The draw numbers a start-draw box lists: every draw of the table, oldest first, reserved rows
/// left out.
std::vector<std::int32_t> start_draws(const history& table);
/// The entry a start-draw box selects at first: the 50th draw from the end, the first draw when
/// there are fewer.
std::size_t default_start_position(std::size_t draws);

/// The range from the draw a start-draw box names; throws `error` when the text names no draw of
/// the table.
draw_range backtest_range(const history& table, std::string_view start);

/// The indicator of a custom kill and the range of values it kills in.
struct custom_indicator {
    std::string text;
    std::int32_t from = 0;
    std::int32_t to = 0;
};

/// The back-test of a kill kind (not selfsh): evaluates each formula at every draw of the range and
/// at the next draw (an empty row after the newest, never added to the table), judges each kill
/// against the draw and fills the grid. A formula that fails gives −1 and its message ends up in
/// the grid's failure text. Only reads the table; throws `error` when the start draw is not in the table.
kill_grid run_backtest(const history& table, kill_kind kind, std::span<const std::string> formulas,
                       std::string_view start);

/// The back-test of a custom kill: the kills are judged against the indicator's value.
kill_grid run_custom_backtest(const history& table, const custom_indicator& indicator,
                              std::span<const std::string> formulas, std::string_view start);

/// The line a click on a grid row lists in the tab's memo: the row's kill values, each followed by
/// two blanks; nothing (the memo stays) when column 4 of the row is empty.
std::optional<std::string> show_row_list(const kill_grid& grid, kill_kind kind, int row);

} // namespace ternivo
