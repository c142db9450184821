#pragma once

#include "core/draw_table.h"

#include <string_view>

namespace ternivo::views {

/// The moves of a window chart's buttons: 上一页 / 下一页 move the table's current row (the window's
/// first draw) back or forward by the shown period count, 上一条 / 下一条 by one draw. A move stops
/// at either end of the table.
enum class window_move { prior_page, next_page, prior_row, next_row };

void move_window(draw_table& table, window_move move, int period_count);

/// 跳转: makes the draw with the typed number the window's first draw. Empty text does nothing and a
/// draw number no row has leaves the table where it is (both return false); text that is no whole
/// number throws `error` and moves nothing.
bool jump_to_draw(draw_table& table, std::string_view text);

} // namespace ternivo::views
