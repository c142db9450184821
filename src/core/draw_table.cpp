#include "draw_table.h"

#include "error.h"

#include <algorithm>
#include <exception>

namespace ternivo {

draw_table::draw_table() = default;
draw_table::~draw_table() = default;

void draw_table::open(const std::filesystem::path& folder, const std::string& file_name) {
    close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw error("无法创建数据文件夹 " + folder.string() + "（" + ec.message() + "）");
    m_folder = folder;
    m_file_name = file_name;
    m_rows = m_file.open(folder / file_name);
    m_open = true;
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_state = edit_state::browse;
    m_cache.clear();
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
    m_rows.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    m_cache.clear();
    notify();
}

void draw_table::require_open() const {
    if (!m_open) throw error("开奖数据表没有打开");
}

void draw_table::require_row() const {
    require_open();
    if (m_rows.empty()) throw error("开奖数据表中没有数据");
}

void draw_table::changed_from(std::size_t index) {
    m_cache.invalidate_from(index);
    ++m_version;
}

void draw_table::notify() {
    ++m_version;
    if (m_listener && m_bulk_depth == 0) m_listener();
}

void draw_table::ensure_browse() {
    if (m_state != edit_state::browse) post();
}

std::size_t draw_table::lower_bound(std::int32_t qs) const {
    const auto end = m_state == edit_state::insert ? m_rows.end() - 1 : m_rows.end();
    return std::lower_bound(m_rows.begin(), end, qs,
                            [](const draw_row& r, std::int32_t q) { return r.qs() < q; }) -
           m_rows.begin();
}

std::optional<std::size_t> draw_table::find(std::int32_t qs) const {
    const std::size_t i = lower_bound(qs);
    const std::size_t n = m_state == edit_state::insert ? m_rows.size() - 1 : m_rows.size();
    if (i < n && m_rows[i].qs() == qs) return i;
    return std::nullopt;
}

void draw_table::first() {
    require_open();
    ensure_browse();
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void draw_table::last() {
    require_open();
    ensure_browse();
    m_cursor = m_rows.empty() ? 0 : m_rows.size() - 1;
    m_eof = true;
    m_bof = m_rows.empty();
}

int draw_table::move_by(int rows) {
    require_open();
    ensure_browse();
    if (m_rows.empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    if (rows > 0) {
        if (m_eof) return 0;
        m_bof = m_eof = false;
        const std::size_t room = m_rows.size() - 1 - m_cursor;
        const std::size_t want = static_cast<std::size_t>(rows);
        const std::size_t moved = std::min(want, room);
        m_cursor += moved;
        if (moved < want) m_eof = true;
        return static_cast<int>(moved);
    }
    if (rows < 0) {
        if (m_bof) return 0;
        m_bof = m_eof = false;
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
    if (!i) return false;
    m_cursor = *i;
    m_bof = m_eof = false;
    return true;
}

const draw_row& draw_table::current() const {
    require_row();
    return m_rows[m_cursor];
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
    m_rows[m_cursor][f] = value;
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
    m_cursor_before_insert = m_cursor;
    m_rows.push_back(draw_row{});
    m_cursor = m_rows.size() - 1;
    m_state = edit_state::insert;
    m_bof = m_eof = false;
    changed_from(m_cursor);
}

void draw_table::edit() {
    require_row();
    if (m_state != edit_state::browse) return;
    m_backup = m_rows[m_cursor];
    m_state = edit_state::edit;
}

void draw_table::store_upsert(const draw_row& row) {
    if (row.qs() != candidate_qs) m_file.upsert(row);
}

void draw_table::store_remove(std::int32_t qs) {
    if (qs != candidate_qs) m_file.remove(qs);
}

void draw_table::post() {
    if (m_state == edit_state::browse) return;
    const bool inserting = m_state == edit_state::insert;
    const std::size_t from = m_cursor;
    const draw_row row = m_rows[from];
    const bool key_changed = inserting || row.qs() != m_backup.qs();

    // Where the row belongs among the others (which are in key order without it).
    std::size_t to = from;
    if (key_changed) {
        const auto less = [](const draw_row& r, std::int32_t q) { return r.qs() < q; };
        const auto before = std::lower_bound(
            m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(from), row.qs(), less);
        const auto after = std::lower_bound(m_rows.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                            m_rows.end(), row.qs(), less);
        const bool taken =
            (before != m_rows.begin() + static_cast<std::ptrdiff_t>(from) && before->qs() == row.qs()) ||
            (after != m_rows.end() && after->qs() == row.qs());
        if (taken) throw error("期数 " + std::to_string(row.qs()) + " 已经存在，不能重复");
        if (before != m_rows.begin() + static_cast<std::ptrdiff_t>(from))
            to = static_cast<std::size_t>(before - m_rows.begin());
        else
            to = static_cast<std::size_t>(after - m_rows.begin()) - 1;
    }

    if (inserting) {
        store_upsert(row);
    } else if (!row.same_stored_fields(m_backup)) {
        if (m_backup.qs() != row.qs()) store_remove(m_backup.qs());
        store_upsert(row);
    }

    if (to < from)
        std::rotate(m_rows.begin() + static_cast<std::ptrdiff_t>(to),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(from),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    else if (to > from)
        std::rotate(m_rows.begin() + static_cast<std::ptrdiff_t>(from),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    m_rows.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    m_cursor = to;
    m_state = edit_state::browse;
    if (to != from) changed_from(std::min(from, to));
    notify();
}

void draw_table::cancel() {
    if (m_state == edit_state::insert) {
        m_rows.pop_back();
        m_cursor = m_rows.empty() ? 0 : std::min(m_cursor_before_insert, m_rows.size() - 1);
        changed_from(m_rows.size());
    } else if (m_state == edit_state::edit) {
        m_rows[m_cursor] = m_backup;
        changed_from(m_cursor);
    }
    m_state = edit_state::browse;
    m_bof = m_eof = m_rows.empty();
}

void draw_table::delete_row() {
    if (m_state == edit_state::insert) {
        cancel();
        return;
    }
    if (m_state == edit_state::edit) cancel();
    require_row();
    const std::int32_t qs = m_rows[m_cursor].qs();
    store_remove(qs);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(m_cursor));
    changed_from(m_cursor);
    if (m_rows.empty()) {
        m_cursor = 0;
        m_bof = m_eof = true;
    } else {
        m_cursor = std::min(m_cursor, m_rows.size() - 1);
        m_bof = m_eof = false;
    }
    notify();
}

void draw_table::delete_all() {
    require_open();
    if (m_state != edit_state::browse) cancel();
    m_file.remove_all();
    m_rows.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    changed_from(0);
    notify();
}

void draw_table::begin_bulk() {
    require_open();
    if (m_bulk_depth++ > 0) return;
    ensure_browse();
    m_file.begin();
    m_snapshot = std::make_unique<snapshot>(snapshot{m_rows, m_cursor, m_bof, m_eof});
    m_bulk_failed = false;
}

void draw_table::commit_bulk() {
    if (m_bulk_depth == 0) return;
    if (m_bulk_depth > 1) {
        --m_bulk_depth;
        return;
    }
    if (m_bulk_failed) throw error("批量更新已被撤销");
    ensure_browse();
    m_file.commit();
    m_bulk_depth = 0;
    m_snapshot.reset();
    notify();
}

void draw_table::rollback_bulk() noexcept {
    if (m_bulk_depth == 0) return;
    if (--m_bulk_depth > 0) {
        // An inner failure dooms the whole bulk change.
        m_bulk_failed = true;
        return;
    }
    m_file.rollback();
    m_state = edit_state::browse;
    if (m_snapshot) {
        m_rows = std::move(m_snapshot->rows);
        m_cursor = m_snapshot->cursor;
        m_bof = m_snapshot->bof;
        m_eof = m_snapshot->eof;
        m_snapshot.reset();
    }
    m_cache.clear();
    notify();
}

cursor_guard::cursor_guard(draw_table& table) : m_table(table), m_exceptions(std::uncaught_exceptions()) {
    if (table.is_open() && !table.is_empty()) m_qs = table.current().qs();
}

cursor_guard::~cursor_guard() {
    try {
        if (std::uncaught_exceptions() > m_exceptions && m_table.state() != edit_state::browse)
            m_table.cancel();
        if (m_qs && m_table.is_open()) m_table.seek(*m_qs);
    } catch (...) {
        // A destructor must not throw; the cursor simply stays where it is.
    }
}

} // namespace ternivo
