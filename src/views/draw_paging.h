#pragma once

#include "core/draw_table.h"
#include "core/view_position.h"

#include <string>
#include <string_view>

namespace ternivo::views {

/// The moves of a chart's window of draws, whose first draw is the views' position.
enum class paging_move { prior_page, next_page, prior_row, next_row };

/// Moves the position back or forward by one row or by `period_count` rows; a move past either end
/// stops at that end.
void page_draws(const history& table, view_position& position, paging_move move, int period_count);

/// 跳转: makes the draw typed in `text` the window's first draw. An empty text does nothing, nor
/// does a draw number no row has; a text that is no whole number throws `error` saying so, and
/// nothing moves. Returns what to tell the user: empty after a move, a note when no row has the draw.
std::string jump_to_draw(const history& table, view_position& position, std::string_view text);

} // namespace ternivo::views
