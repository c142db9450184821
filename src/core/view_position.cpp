/*
 * Keeps the views' shared place in the history either as a draw number or as a count of rows
 * before the newest row. Setting one form clears the other, and each call turns it back into a row
 * index of the table it is given.
 */
#include "view_position.h"

#include <algorithm>

namespace ternivo {

std::size_t view_position::index_in(const history& table) const {
    if (!table.is_open() || table.is_empty()) return 0;
    if (m_before_newest) {
        const auto last = static_cast<std::ptrdiff_t>(table.row_count()) - 1;
        // With 10 rows and 3 rows before the newest this gives row 6. Counts larger than the table
        // stop at row 0.
        return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, last - *m_before_newest));
    }
    if (!m_qs) return 0;
    const auto rows = table.rows();
    // Relies on rows in ascending qs order, as lower_bound requires. A draw past the newest finds
    // the end, which the min turns into the newest row.
    const auto at = std::lower_bound(rows.begin(), rows.end(), *m_qs,
                                     [](const draw_row& r, std::int32_t qs) { return r.qs() < qs; });
    return std::min(static_cast<std::size_t>(at - rows.begin()), rows.size() - 1);
}

void view_position::set_index(const history& table, std::size_t index) {
    if (!table.is_open() || table.is_empty()) return;
    m_qs = table.row(std::min(index, table.row_count() - 1)).qs();
    m_before_newest.reset();
}

void view_position::move_by(const history& table, int rows) {
    if (!table.is_open() || table.is_empty()) return;
    const auto here = static_cast<std::ptrdiff_t>(index_in(table));
    const auto last = static_cast<std::ptrdiff_t>(table.row_count()) - 1;
    set_index(table, static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(here + rows, 0, last)));
}

bool view_position::seek(const history& table, std::int32_t qs) {
    if (!table.is_open() || !table.find(qs)) return false;
    m_qs = qs;
    m_before_newest.reset();
    return true;
}

void view_position::before_newest(const history&, int rows) {
    // Kept as a count of rows, also on an empty table: the draws it gets are shown from their end.
    m_qs.reset();
    m_before_newest = std::max(0, rows);
}

} // namespace ternivo
