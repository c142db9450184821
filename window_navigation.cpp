/*
 * Shifts a draw_table by a page or a row, or seeks a draw number parsed from text; both do nothing
 * on a closed or empty table.
 */
#include "window_navigation.h"

#include "draw_span.h"

#include "core/text_values.h"

namespace ternivo::views {

void move_window(draw_table& table, window_move move, int period_count) {
    if (!table.is_open() || table.is_empty()) return;
    switch (move) {
    case window_move::prior_page:
        // A page spans period_count rows, negated to go back.
        table.move_by(-period_count);
        break;
    case window_move::next_page:
        table.move_by(period_count);
        break;
    case window_move::prior_row:
        table.move_by(-1);
        break;
    case window_move::next_row:
        table.move_by(1);
        break;
    }
}

bool jump_to_draw(draw_table& table, std::string_view text) {
    // Blank text fails before any parsing.
    if (trim_blanks(text).empty()) return false;
    const std::int32_t qs = draw_number_of(text);
    if (!table.is_open() || table.is_empty()) return false;
    // Reports seek's own result.
    return table.seek(qs);
}

} // namespace ternivo::views
