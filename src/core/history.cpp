/*
 * Builds the row snapshot a history reads, keeping a drawn-number column beside the rows. It also
 * finds a row by draw number.
 */
#include "history.h"

#include <algorithm>

namespace ternivo {

history_rows::history_rows(std::vector<draw_row> rows) : m_rows(std::move(rows)) {
    m_numbers.reserve(m_rows.size());
    for (const draw_row& row : m_rows)
        m_numbers.push_back(number_of(row));
}

// `m_rows` is never null: each constructor and `reset` put an empty snapshot in place of a missing
// one.
history::history() : m_rows(std::make_shared<const history_rows>()) {}

history::history(history_snapshot rows, bool open) : m_rows(std::move(rows)), m_open(open) {
    if (!m_rows) m_rows = std::make_shared<const history_rows>();
}

void history::reset(history_snapshot rows, bool open) {
    m_rows = rows ? std::move(rows) : std::make_shared<const history_rows>();
    m_open = open;
    // The cached values were derived from the old rows, so they are cleared with the swap.
    m_cache.clear();
}

std::optional<std::size_t> history::find(std::int32_t qs) const {
    const std::span<const draw_row> r = rows();
    // Draws are mostly looked for near the newest end.
    if (!r.empty() && r.back().qs() == qs) return r.size() - 1;
    // The binary search relies on the rows being ascending by draw number.
    const auto it = std::lower_bound(r.begin(), r.end(), qs,
                                     [](const draw_row& row, std::int32_t q) { return row.qs() < q; });
    if (it == r.end() || it->qs() != qs) return std::nullopt;
    return static_cast<std::size_t>(it - r.begin());
}

} // namespace ternivo
