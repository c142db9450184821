/*
 * Moves the shared view position by a page or a row, or jumps it to a typed draw number.
 */
#include "draw_paging.h"

#include "core/text_values.h"

namespace ternivo::views {

void page_draws(const history& table, view_position& position, paging_move move, int period_count) {
    // With no table open or no rows, the position is left alone.
    if (!table.is_open() || table.is_empty()) return;
    switch (move) {
    case paging_move::prior_page:
        position.move_by(table, -period_count);
        break;
    case paging_move::next_page:
        position.move_by(table, period_count);
        break;
    case paging_move::prior_row:
        position.move_by(table, -1);
        break;
    case paging_move::next_row:
        position.move_by(table, 1);
        break;
    }
}

std::string jump_to_draw(const history& table, view_position& position, std::string_view text) {
    if (trim_blanks(text).empty()) return {};
    const std::int32_t qs = whole_number_or_throw(text, "要转到的期号");
    // An empty result means success or a blank box; otherwise it is the message naming the missing
    // draw.
    if (position.seek(table, qs)) return {};
    return "没有第" + std::to_string(qs) + "期的开奖记录";
}

} // namespace ternivo::views
