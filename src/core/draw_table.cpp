/*
 * Keeps the draw rows in qs order inside a shared history_rows, with a cursor, bof/eof flags and
 * an edit state of browse, edit or insert. Reads go through rows_now, and every change goes
 * through rows_to_change, which first copies the rows when a snapshot shares them. append and edit
 * change one row in memory; post writes it to m_file and moves it into key order, and cancel
 * undoes it. A write outside a bulk first takes the file's write lock, which rereads the file
 * through take_rows and lays the pending row on the fresh rows. Inside a bulk, posts and deletes
 * record undo steps.
 */
#include "draw_table.h"

#include "error.h"
#include "paths.h"
#include "text_codec.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>

namespace ternivo {

draw_table::draw_table() = default;
draw_table::~draw_table() = default;

void draw_table::open(const std::filesystem::path& folder, const std::string& file_name) {
    // Closing first posts or drops any pending row of a previously open file. After opening, the
    // cursor is on the first row with bof set; eof is set only for an empty table.
    close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw error("无法创建数据文件夹 " + utf8_of(folder) + "（" + system_error_text(ec) + "）");
    m_folder = folder;
    m_file_name = file_name;
    m_data = std::make_shared<history_rows>();
    m_data->m_rows = m_file.open(folder / file_name, m_busy_timeout);
    m_open = true;
    m_cursor = 0;
    m_bof = true;
    m_eof = rows_to_change().empty();
    m_state = edit_state::browse;
    forget_derived_from(0);
    notify();
}

void draw_table::close() {
    if (!m_open) return;
    if (m_state != edit_state::browse) {
        try {
            post();
        } catch (...) {
            cancel();
        }
    }
    m_file.close();
    m_open = false;
    m_data = std::make_shared<history_rows>();
    m_cursor = 0;
    m_bof = m_eof = true;
    forget_derived_from(0);
    notify();
}

void draw_table::require_open() const {
    if (!m_open) throw error("开奖数据表没有打开");
}

void draw_table::require_row() const {
    require_open();
    if (rows_now().empty()) throw error("开奖数据表中没有数据");
}

void draw_table::forget_derived_from(std::size_t index) {
    // m_numbers_valid counts the leading rows whose entries in m_numbers are current. Taking the
    // minimum keeps an earlier, lower invalidation.
    m_numbers_valid = std::min(m_numbers_valid, index);
}

std::vector<draw_row>& draw_table::rows_to_change() {
    // Rows a snapshot holds are never changed: the table goes on with a copy of its own.
    if (m_data.use_count() > 1) m_data = std::make_shared<history_rows>(*m_data);
    return m_data->m_rows;
}

history_snapshot draw_table::snapshot() const {
    // The drawn numbers are brought up to date before the rows are shared; once shared, the rows
    // and their numbers never change.
    std::vector<std::uint16_t>& numbers = m_data->m_numbers;
    const std::vector<draw_row>& rows = m_data->m_rows;
    const std::size_t n = rows.size();
    // Only the stale tail is recomputed. Example: 100 rows with 98 valid recomputes entries 98 and
    // 99. The size test also catches a changed row count.
    if (m_numbers_valid < n || numbers.size() != n) {
        numbers.resize(n);
        for (std::size_t i = std::min(m_numbers_valid, n); i < n; ++i)
            numbers[i] = number_of(rows[i]);
        m_numbers_valid = n;
    }
    return m_data;
}

void draw_table::changed_from(std::size_t index) {
    forget_derived_from(index);
    // Unlike notify, this never calls the listener.
    ++m_version;
}

void draw_table::notify() {
    ++m_version;
    // Inside a bulk the listener is not called; only the version moves.
    if (m_listener && m_bulk_depth == 0) m_listener();
}

void draw_table::ensure_browse() {
    if (m_state != edit_state::browse) post();
}

std::size_t draw_table::lower_bound(std::int32_t qs) const {
    // In insert state the appended row sits unsorted at the back, so searches leave it out.
    const auto end = m_state == edit_state::insert ? rows_now().end() - 1 : rows_now().end();
    // Draws mostly arrive newest last: a number past the last row needs no search.
    if (end == rows_now().begin() || (end - 1)->qs() < qs)
        return static_cast<std::size_t>(end - rows_now().begin());
    return std::lower_bound(rows_now().begin(), end, qs,
                            [](const draw_row& r, std::int32_t q) { return r.qs() < q; }) -
           rows_now().begin();
}

std::optional<std::size_t> draw_table::find(std::int32_t qs) const {
    const std::size_t i = lower_bound(qs);
    const std::size_t n = m_state == edit_state::insert ? rows_now().size() - 1 : rows_now().size();
    if (i < n && rows_now()[i].qs() == qs) return i;
    return std::nullopt;
}

void draw_table::first() {
    require_open();
    ensure_browse();
    m_cursor = 0;
    m_bof = true;
    m_eof = rows_now().empty();
}

void draw_table::last() {
    require_open();
    ensure_browse();
    m_cursor = rows_now().empty() ? 0 : rows_now().size() - 1;
    m_eof = true;
    m_bof = rows_now().empty();
}

// Returns how many rows the cursor really moved. Example: 5 rows, cursor 3, move_by(4): room is 1,
// so the cursor goes to 4, eof is set and the result is 1. A further forward move then returns 0.
int draw_table::move_by(int rows) {
    require_open();
    ensure_browse();
    if (rows_now().empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    if (rows > 0) {
        if (m_eof) return 0;
        m_bof = m_eof = false;
        const std::size_t room = rows_now().size() - 1 - m_cursor;
        const std::size_t want = static_cast<std::size_t>(rows);
        const std::size_t moved = std::min(want, room);
        m_cursor += moved;
        if (moved < want) m_eof = true;
        return static_cast<int>(moved);
    }
    if (rows < 0) {
        if (m_bof) return 0;
        m_bof = m_eof = false;
        // Negating through long long keeps the most negative int from overflowing.
        const std::size_t want = static_cast<std::size_t>(-static_cast<long long>(rows));
        const std::size_t moved = std::min(want, m_cursor);
        m_cursor -= moved;
        if (moved < want) m_bof = true;
        return -static_cast<int>(moved);
    }
    return 0;
}

bool draw_table::seek(std::int32_t qs) {
    require_open();
    ensure_browse();
    const auto i = find(qs);
    // A miss leaves the cursor and flags as they were.
    if (!i) return false;
    m_cursor = *i;
    m_bof = m_eof = false;
    return true;
}

const draw_row& draw_table::current() const {
    require_row();
    return rows_now()[m_cursor];
}

std::int32_t draw_table::read(field f) const {
    return current()[f];
}

std::int32_t draw_table::read(std::string_view name) const {
    const auto f = field_by_name(name);
    if (!f) throw error("数据表没有字段 " + std::string(name));
    return read(*f);
}

void draw_table::write(field f, std::int32_t value) {
    require_row();
    if (m_state == edit_state::browse) throw error("数据表不在编辑状态，不能写入字段");
    rows_to_change()[m_cursor][f] = value;
    // Derived numbers from this row on are recomputed by the next snapshot.
    changed_from(m_cursor);
}

void draw_table::write(std::string_view name, std::int32_t value) {
    const auto f = field_by_name(name);
    if (!f) throw error("数据表没有字段 " + std::string(name));
    write(*f, value);
}

void draw_table::append() {
    require_open();
    ensure_browse();
    // The cursor's place is kept so that cancel, or a reread during insert, can return to it.
    m_cursor_before_insert = m_cursor;
    rows_to_change().push_back(draw_row{});
    m_cursor = rows_to_change().size() - 1;
    m_state = edit_state::insert;
    m_bof = m_eof = false;
    changed_from(m_cursor);
}

void draw_table::edit() {
    require_row();
    if (m_state != edit_state::browse) return;
    // The backup serves cancel, post's test for a real change, and the key that the file update
    // names.
    m_backup = rows_now()[m_cursor];
    m_state = edit_state::edit;
}

void draw_table::set_busy_timeout(std::chrono::milliseconds timeout) {
    m_busy_timeout = timeout;
    m_file.set_busy_timeout(timeout);
}

void draw_table::take_rows(std::vector<draw_row> fresh) {
    // A row being edited or appended is put aside and applied again to the fresh rows below.
    const edit_state pending_state = m_state;
    draw_row pending;
    if (m_state == edit_state::insert) {
        pending = rows_to_change().back();
        rows_to_change().pop_back();
        m_cursor =
            rows_to_change().empty() ? 0 : std::min(m_cursor_before_insert, rows_to_change().size() - 1);
    } else if (m_state == edit_state::edit) {
        pending = rows_to_change()[m_cursor];
        rows_to_change()[m_cursor] = m_backup;
    }
    m_state = edit_state::browse;
    const bool had_rows = !rows_now().empty();
    const std::int32_t current_qs = had_rows ? rows_now()[m_cursor].qs() : 0;

    // Fresh rows of their own: a snapshot that holds the old ones keeps them.
    m_data = std::make_shared<history_rows>();
    m_data->m_rows = std::move(fresh);
    forget_derived_from(0);
    ++m_version;

    if (rows_to_change().empty()) {
        m_cursor = 0;
        m_bof = m_eof = true;
    } else if (const auto at = had_rows ? find(current_qs) : std::nullopt) {
        m_cursor = *at; // same draw, same flags
    } else {
        // The draw is gone: the cursor goes to the row that would follow it, or to the last row.
        m_cursor = had_rows ? std::min(lower_bound(current_qs), rows_to_change().size() - 1) : 0;
        m_bof = !had_rows;
        m_eof = false;
    }

    if (pending_state == edit_state::insert) {
        m_cursor_before_insert = m_cursor;
        rows_to_change().push_back(pending);
        m_cursor = rows_to_change().size() - 1;
        m_state = edit_state::insert;
        m_bof = m_eof = false;
    } else if (pending_state == edit_state::edit) {
        const auto at = find(m_backup.qs());
        // The state is already browse here, so a failure drops the pending edit and leaves the
        // fresh rows.
        if (!at)
            throw error("第 " + std::to_string(m_backup.qs()) + " 期已被另一个程序删除，所做的修改没有保存");
        m_cursor = *at;
        // The backup becomes the file's current version of the row, so post compares against what
        // the file now holds.
        m_backup = rows_to_change()[*at];
        rows_to_change()[*at] = pending;
        m_state = edit_state::edit;
    }
}

void draw_table::take_write_lock() {
    if (!m_file.begin_write()) return;
    try {
        // take_rows may throw after replacing the rows, so listeners are told even on failure.
        take_rows(m_file.read_rows());
    } catch (...) {
        m_file.rollback();
        notify();
        throw;
    }
}

void draw_table::lock_for_write() {
    take_write_lock();
    // Rows the file could not read block every write. The lock is given back before the refusal.
    if (m_file.bad_rows().empty()) return;
    m_file.rollback();
    throw error(bad_rows_refusal());
}

std::string draw_table::bad_rows_refusal() const {
    const auto& bad = m_file.bad_rows();
    std::string list;
    // At most five bad rows are described; more are marked with an ellipsis.
    for (std::size_t i = 0; i < bad.size() && i < 5; ++i)
        list += (i ? "；" : "") + bad[i].description();
    if (bad.size() > 5) list += "……";
    return "数据表文件 " + utf8_of(file_path()) + " 中有 " + std::to_string(bad.size()) + " 行无效数据（" +
           list +
           "），程序没有读入这些行，也不会改动数据表，以免写坏它们。请先删除这些行：程序打开数据表时会询问，"
           "或运行 ternivo-cli bad-rows --remove。";
}

std::size_t draw_table::remove_bad_rows() {
    require_open();
    ensure_browse();
    take_write_lock();
    const std::size_t count = m_file.bad_rows().size();
    try {
        m_file.remove_bad_rows();
        m_file.commit();
    } catch (...) {
        m_file.rollback();
        throw;
    }
    // The rows are read again after the commit, and the count removed is returned.
    take_rows(m_file.read_rows());
    notify();
    return count;
}

bool draw_table::reload_if_changed() {
    // A reload never happens during a bulk or while a row is pending, so no unsaved edit is
    // overwritten.
    if (!m_open || in_bulk() || m_state != edit_state::browse) return false;
    if (!m_file.changed_elsewhere()) return false;
    take_rows(m_file.read_rows());
    notify();
    return true;
}

namespace {

/// What posting `row` (which was `before` unless inserted) does to the file.
enum class file_change { none, insert, update };

file_change change_for_post(bool inserting, const draw_row& row, const draw_row& before) {
    if (inserting) return file_change::insert;
    // An insert is always written; an edit only when the row differs from its backup.
    return row == before ? file_change::none : file_change::update;
}

} // namespace

void draw_table::post() {
    if (m_state == edit_state::browse) return;
    // An edit that changed nothing takes no lock and writes nothing.
    const bool single = change_for_post(m_state == edit_state::insert, rows_to_change()[m_cursor],
                                        m_backup) != file_change::none &&
                        single_write();
    // The lock comes first: the rows may change when another program changed the file.
    if (single) lock_for_write();

    // These are read after the lock, because take_rows may have moved the cursor and the backup.
    const bool inserting = m_state == edit_state::insert;
    const std::size_t from = m_cursor;
    const draw_row row = rows_to_change()[from];
    const bool key_changed = inserting || row.qs() != m_backup.qs();

    // Where the row belongs among the others (which are in key order without it).
    std::size_t to = from;
    try {
        // `before` searches rows [0, from) and `after` searches (from, end), so the row never
        // counts as its own duplicate. Example: qs 1,3,5,7 with index 3 changed to 4 gives
        // `before` at index 2, so `to` is 2.
        if (key_changed) {
            const auto less = [](const draw_row& r, std::int32_t q) { return r.qs() < q; };
            // A row that already follows its predecessor (an appended newest draw) needs no search.
            const auto before =
                from == 0 || rows_to_change()[from - 1].qs() < row.qs()
                    ? rows_to_change().begin() + static_cast<std::ptrdiff_t>(from)
                    : std::lower_bound(rows_to_change().begin(),
                                       rows_to_change().begin() + static_cast<std::ptrdiff_t>(from), row.qs(),
                                       less);
            const auto after =
                std::lower_bound(rows_to_change().begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                 rows_to_change().end(), row.qs(), less);
            const bool taken = (before != rows_to_change().begin() + static_cast<std::ptrdiff_t>(from) &&
                                before->qs() == row.qs()) ||
                               (after != rows_to_change().end() && after->qs() == row.qs());
            // A duplicate is refused before the file is touched; the row stays pending in its
            // state.
            if (taken) throw error("期数 " + std::to_string(row.qs()) + " 已经存在，不能重复");
            if (before != rows_to_change().begin() + static_cast<std::ptrdiff_t>(from))
                to = static_cast<std::size_t>(before - rows_to_change().begin());
            else
                to = static_cast<std::size_t>(after - rows_to_change().begin()) - 1;
        }
        switch (change_for_post(inserting, row, m_backup)) {
        case file_change::none:
            break;
        case file_change::insert:
            m_file.insert(row);
            break;
        case file_change::update:
            m_file.update(m_backup.qs(), row);
            break;
        }
        if (single) m_file.commit();
    } catch (...) {
        if (single) m_file.rollback();
        throw;
    }

    // Memory is reordered only after the file write succeeded, so a failed write leaves the rows
    // and state as they were.
    if (to < from)
        std::rotate(rows_to_change().begin() + static_cast<std::ptrdiff_t>(to),
                    rows_to_change().begin() + static_cast<std::ptrdiff_t>(from),
                    rows_to_change().begin() + static_cast<std::ptrdiff_t>(from) + 1);
    else if (to > from)
        std::rotate(rows_to_change().begin() + static_cast<std::ptrdiff_t>(from),
                    rows_to_change().begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    rows_to_change().begin() + static_cast<std::ptrdiff_t>(to) + 1);
    m_cursor = to;
    m_state = edit_state::browse;
    note_posted(inserting, from, to);
    // Earlier writes already invalidated numbers from the row itself; a move also shifts the rows
    // between `from` and `to`.
    if (to != from) changed_from(std::min(from, to));
    notify();
}

void draw_table::note_posted(bool inserted, std::size_t from, std::size_t to) {
    // Undo steps are recorded only inside a bulk.
    if (!in_bulk()) return;
    if (inserted) {
        // Rows appended one after another (an import) make one step.
        if (!m_undo.empty() && m_undo.back().what == undo_step::kind::appended &&
            to == m_undo.back().at + m_undo.back().other) {
            ++m_undo.back().other;
            return;
        }
        m_undo.push_back({undo_step::kind::appended, to, 1, 0});
        return;
    }
    // An edit keeps where the row ended, where it started, and the index of its backup in
    // m_undo_rows.
    m_undo.push_back({undo_step::kind::edited, to, from, m_undo_rows.size()});
    m_undo_rows.push_back(m_backup);
}

void draw_table::cancel() {
    if (m_state == edit_state::insert) {
        rows_to_change().pop_back();
        m_cursor =
            rows_to_change().empty() ? 0 : std::min(m_cursor_before_insert, rows_to_change().size() - 1);
        // Only the dropped tail row changes, so the rows before it keep their derived numbers.
        changed_from(rows_to_change().size());
    } else if (m_state == edit_state::edit) {
        rows_to_change()[m_cursor] = m_backup;
        changed_from(m_cursor);
    }
    m_state = edit_state::browse;
    // Cancel does not notify listeners.
    m_bof = m_eof = rows_to_change().empty();
}

void draw_table::delete_row() {
    if (m_state == edit_state::insert) {
        cancel();
        return;
    }
    // A pending edit is dropped before the row is deleted.
    if (m_state == edit_state::edit) cancel();
    require_row();
    const std::int32_t qs = rows_now()[m_cursor].qs();
    const bool single = single_write();
    if (single) {
        // Locking may reread the rows, so the draw is found again by its qs.
        lock_for_write();
        const auto at = find(qs);
        if (!at) {
            // Another program deleted it meanwhile: nothing is left to do.
            m_file.rollback();
            notify();
            return;
        }
        m_cursor = *at;
    }
    try {
        m_file.remove(qs);
        if (single) m_file.commit();
    } catch (...) {
        if (single) m_file.rollback();
        throw;
    }
    if (in_bulk()) {
        m_undo.push_back({undo_step::kind::erased, m_cursor, 0, m_undo_rows.size()});
        // The removed row moves into m_undo_rows before the erase, with its position in the step.
        m_undo_rows.push_back(std::move(rows_to_change()[m_cursor]));
    }
    rows_to_change().erase(rows_to_change().begin() + static_cast<std::ptrdiff_t>(m_cursor));
    changed_from(m_cursor);
    if (rows_to_change().empty()) {
        m_cursor = 0;
        m_bof = m_eof = true;
    } else {
        // The cursor keeps its index, which is now the next row, or the last row when the last one
        // was deleted.
        m_cursor = std::min(m_cursor, rows_to_change().size() - 1);
        m_bof = m_eof = false;
    }
    notify();
}

void draw_table::delete_all() {
    require_open();
    if (m_state != edit_state::browse) cancel();
    const bool single = single_write();
    if (single) lock_for_write();
    try {
        m_file.remove_all();
        if (single) m_file.commit();
    } catch (...) {
        if (single) m_file.rollback();
        throw;
    }
    if (in_bulk()) {
        m_undo.push_back({undo_step::kind::cleared, 0, 0, m_undo_tables.size()});
        // The whole row vector moves into the undo store; clear then leaves an empty table in a
        // known state.
        m_undo_tables.push_back(std::move(rows_to_change()));
    }
    rows_to_change().clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    changed_from(0);
    notify();
}

// Remembers the current draw's qs and how many exceptions were already in flight.
cursor_guard::cursor_guard(draw_table& table) : m_table(table), m_exceptions(std::uncaught_exceptions()) {
    if (table.is_open() && !table.is_empty()) m_qs = table.current().qs();
}

cursor_guard::~cursor_guard() {
    try {
        // Only when a new exception is unwinding through the guard is a pending row cancelled.
        // Otherwise seek's ensure_browse posts it.
        if (std::uncaught_exceptions() > m_exceptions && m_table.state() != edit_state::browse)
            m_table.cancel();
        if (m_qs && m_table.is_open()) m_table.seek(*m_qs);
    } catch (...) {
        // A destructor must not throw; the cursor simply stays where it is.
    }
}

} // namespace ternivo
