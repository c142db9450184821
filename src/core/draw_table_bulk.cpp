// Bulk work of the draw table: merging imported rows in, recomputing the derived fields from a
// row on, and the transaction of a bulk change with its undo.
#include "draw_table.h"

#include "error.h"

#include <algorithm>
#include <iterator>

namespace ternivo {

// Only the rows from the first added draw on are touched, so the rows before it are neither copied
// nor written. Example: rows 1, 2, 5 and added 3, 4 give first = 2; the saved tail is {5}, the
// rows become 1, 2, 3, 4, 5, and derive gets index 2.
void draw_table::merge_rows(std::vector<draw_row> added,
                            const std::function<void(std::span<draw_row>, std::size_t)>& derive) {
    require_open();
    if (!in_bulk()) throw error("开奖数据的批量写入必须在事务中进行");
    ensure_browse();
    if (added.empty()) return;
    // The cursor's draw is read before the rows change, so the cursor can follow that draw to its
    // new index after the merge.
    const bool had_rows = !rows_to_change().empty();
    const std::int32_t current_qs = had_rows ? rows_to_change()[m_cursor].qs() : 0;
    const std::size_t first = lower_bound(added.front().qs());

    // The rows from the first new one on are kept as they were for a rollback: only they change.
    std::vector<draw_row> before(rows_to_change().begin() + static_cast<std::ptrdiff_t>(first),
                                 rows_to_change().end());
    // The tail is cut off and rebuilt by merging the saved tail with the added rows, both in
    // ascending qs.
    rows_to_change().resize(first);
    rows_to_change().reserve(first + before.size() + added.size());
    const auto less = [](const draw_row& a, const draw_row& b) { return a.qs() < b.qs(); };
    std::merge(before.begin(), before.end(), added.begin(), added.end(), std::back_inserter(rows_to_change()),
               less);
    // The step records the cut point and where the saved tail sits; derive_and_write reads that
    // tail as the last undo table.
    m_undo.push_back({undo_step::kind::merged, first, 0, m_undo_tables.size()});
    m_undo_tables.push_back(std::move(before));
    changed_from(first);
    // A draw added twice, or already in the tail, throws after the undo step is recorded, so
    // rolling the transaction back restores the rows.
    const auto same_qs = [](const draw_row& a, const draw_row& b) { return a.qs() == b.qs(); };
    if (const auto twice = std::adjacent_find(rows_to_change().begin() + static_cast<std::ptrdiff_t>(first),
                                              rows_to_change().end(), same_qs);
        twice != rows_to_change().end())
        throw error("期数 " + std::to_string(twice->qs()) + " 已经存在，不能重复");

    derive_and_write(first, derive);
    // On a table that was empty, the cursor goes to the oldest row and both end flags are cleared.
    if (had_rows) {
        if (const auto at = find(current_qs)) m_cursor = *at;
    } else {
        m_cursor = 0;
        m_bof = m_eof = false;
    }
    notify();
}

void draw_table::rederive_from(std::size_t first,
                               const std::function<void(std::span<draw_row>, std::size_t)>& derive) {
    require_open();
    if (!in_bulk()) throw error("开奖数据的批量写入必须在事务中进行");
    ensure_browse();
    // A start past the last row changes nothing and records no undo step.
    if (first >= rows_to_change().size()) return;
    // The tail is saved before recomputing, so the comparison below and a rollback both have its
    // former state.
    m_undo.push_back({undo_step::kind::merged, first, 0, m_undo_tables.size()});
    m_undo_tables.emplace_back(rows_to_change().begin() + static_cast<std::ptrdiff_t>(first),
                               rows_to_change().end());
    changed_from(first);
    derive_and_write(first, derive);
    notify();
}

void draw_table::derive_and_write(std::size_t first,
                                  const std::function<void(std::span<draw_row>, std::size_t)>& derive) {
    derive(rows_to_change(), first);
    // The old rows and the new ones are both in key order: one walk tells each row's origin.
    const std::vector<draw_row>& old = m_undo_tables.back();
    std::size_t k = 0;
    for (std::size_t i = first; i < rows_to_change().size(); ++i) {
        const draw_row& row = rows_now()[i];
        // A row whose qs matches the next old row existed before and is rewritten only if it
        // changed; any other row is new and is inserted. Example: old tail {5} and new tail 3, 4,
        // 5 insert 3 and 4, and update 5 only if derive changed it.
        if (k < old.size() && old[k].qs() == row.qs()) {
            if (row != old[k]) m_file.update(row.qs(), row);
            ++k;
        } else {
            m_file.insert(row);
        }
    }
}

void draw_table::begin_bulk() {
    require_open();
    // Nested begins only count depth; the lock, the undo log and the saved cursor belong to the
    // outermost one.
    if (m_bulk_depth > 0) {
        ++m_bulk_depth;
        return;
    }
    ensure_browse(); // a row being edited is saved as a change of its own first
    // Taking the lock may reload rows another program changed, so the cursor saved below matches
    // the rows the transaction works on.
    lock_for_write();
    m_undo.clear();
    m_undo_rows.clear();
    m_undo_tables.clear();
    m_undo_cursor = m_cursor;
    m_undo_bof = m_bof;
    m_undo_eof = m_eof;
    m_bulk_failed = false;
    m_bulk_depth = 1;
}

void draw_table::commit_bulk() {
    // A commit without a transaction does nothing, and an inner commit only drops a level.
    if (m_bulk_depth == 0) return;
    if (m_bulk_depth > 1) {
        --m_bulk_depth;
        return;
    }
    // After an inner rollback, the outermost commit throws with the depth still 1, so the
    // transaction's destructor rolls everything back.
    if (m_bulk_failed) throw error("批量更新已被撤销");
    ensure_browse();
    m_file.commit();
    m_bulk_depth = 0;
    m_undo.clear();
    m_undo_rows = {};
    m_undo_tables = {};
    notify();
}

void draw_table::undo_bulk_changes() {
    // A row being edited or appended is dropped first.
    if (m_state == edit_state::insert)
        rows_to_change().pop_back();
    else if (m_state == edit_state::edit)
        rows_to_change()[m_cursor] = m_backup;
    m_state = edit_state::browse;
    const auto at = [this](std::size_t i) {
        return rows_to_change().begin() + static_cast<std::ptrdiff_t>(i);
    };
    // Steps are undone newest first, so each one finds the rows exactly as its own change left
    // them.
    for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step) {
        switch (step->what) {
        case undo_step::kind::appended:
            rows_to_change().erase(at(step->at), at(step->at + step->other));
            break;
        case undo_step::kind::edited: {
            // Back to where it was, then its old contents.
            const std::size_t to = step->at, from = step->other;
            // An edit may have moved the row from `from` to `to`, and a rotation by one place
            // brings it back. Example: for from 5 and to 2, rotating 2..5 sends row 2 to 5 and
            // shifts 3..5 down to 2..4.
            if (to < from)
                std::rotate(at(to), at(to + 1), at(from + 1));
            else if (to > from)
                std::rotate(at(from), at(to), at(to + 1));
            rows_to_change()[from] = std::move(m_undo_rows[step->saved]);
            break;
        }
        case undo_step::kind::erased:
            rows_to_change().insert(at(step->at), std::move(m_undo_rows[step->saved]));
            break;
        case undo_step::kind::cleared:
            rows_to_change() = std::move(m_undo_tables[step->saved]);
            break;
        case undo_step::kind::merged: {
            std::vector<draw_row>& old = m_undo_tables[step->saved];
            // The table is truncated at the cut and the saved tail is put back.
            rows_to_change().resize(step->at);
            rows_to_change().insert(rows_to_change().end(), std::make_move_iterator(old.begin()),
                                    std::make_move_iterator(old.end()));
            break;
        }
        }
    }
    m_undo.clear();
    m_undo_rows = {};
    m_undo_tables = {};
    // The cursor and end flags return to what begin_bulk saved.
    m_cursor = m_undo_cursor;
    m_bof = m_undo_bof;
    m_eof = m_undo_eof;
}

void draw_table::rollback_bulk() noexcept {
    if (m_bulk_depth == 0) return;
    // An inner rollback only marks the failure; the outermost one undoes the file and the rows.
    if (--m_bulk_depth > 0) {
        // An inner failure dooms the whole bulk change.
        m_bulk_failed = true;
        return;
    }
    m_file.rollback();
    undo_bulk_changes();
    // Derived values are dropped for every row, since the restored rows may differ anywhere.
    forget_derived_from(0);
    notify();
}

} // namespace ternivo
