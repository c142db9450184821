#include "table_file.h"

#include "error.h"
#include "paths.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ternivo {

namespace {

/// The file's last columns: working values of an older program's views, which nothing reads any
/// more. The columns stay (a file keeps its layout) and are written as zeros.
constexpr std::string_view unused_columns[] = {"test", "testyl", "testyl_zf", "temp"};

/// The draw's date, "2004-10-18" or empty when unknown; the last column. Files made before it
/// existed gain it when opened.
constexpr const char* date_column_definition = "date TEXT NOT NULL DEFAULT ''";

/// The row's fields, and the unused columns after them when `all` is set.
std::string column_list(bool all) {
    std::string s;
    for (int i = 0; i < field_count; ++i) {
        if (i) s += ", ";
        s += field_names[static_cast<std::size_t>(i)];
    }
    if (all)
        for (const std::string_view c : unused_columns)
            s += ", " + std::string(c);
    return s;
}

std::string create_statement() {
    std::string s = "CREATE TABLE IF NOT EXISTS t_basedata (qs INTEGER PRIMARY KEY";
    for (int i = 1; i < field_count; ++i) {
        s += ", ";
        s += field_names[i];
        s += " INTEGER NOT NULL DEFAULT 0";
    }
    for (const std::string_view c : unused_columns)
        s += ", " + std::string(c) + " INTEGER NOT NULL DEFAULT 0";
    return s + ", " + date_column_definition + ")";
}

/// The parameter of the date: after the fields and the old draw number of an update.
constexpr int date_parameter = field_count + 2;

std::string insert_statement(bool with_date) {
    std::string s =
        "INSERT INTO t_basedata (" + column_list(true) + (with_date ? ", date" : "") + ") VALUES (";
    for (int i = 0; i < field_count; ++i)
        s += (i ? ", ?" : "?") + std::to_string(i + 1);
    for (std::size_t c = 0; c < std::size(unused_columns); ++c)
        s += ", 0";
    if (with_date) s += ", ?" + std::to_string(date_parameter);
    return s + ")";
}

/// The old draw number is parameter `field_count` + 1.
std::string update_statement(bool with_date) {
    std::string s = "UPDATE t_basedata SET ";
    for (int i = 0; i < field_count; ++i) {
        if (i) s += ", ";
        s += field_names[i];
        s += " = ?" + std::to_string(i + 1);
    }
    for (const std::string_view c : unused_columns)
        s += ", " + std::string(c) + " = 0";
    if (with_date) s += ", date = ?" + std::to_string(date_parameter);
    s += " WHERE qs = ?";
    s += std::to_string(field_count + 1);
    return s;
}

/// Why SQLite failed, in the user's words; never the statement that failed.
std::string reason_of(int code) {
    switch (code) {
    case SQLITE_READONLY_ROLLBACK:
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK:
        return "上次中断的写入需要恢复，但该文件或它所在的文件夹不可写。请让它们可写后再打开，程序会自动恢复"
               "原有"
               "数据";
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "磁盘已满";
    case SQLITE_IOERR:
        return "读写文件时出错";
    case SQLITE_READONLY:
        return "文件只读，不能修改";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "没有访问权限";
    case SQLITE_CANTOPEN:
        return "无法打开文件";
    case SQLITE_CORRUPT:
        return "文件已损坏";
    case SQLITE_NOMEM:
        return "内存不足";
    case SQLITE_CONSTRAINT:
        return "期数已经存在";
    default:
        return sqlite3_errstr(code);
    }
}

bool is_busy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

/// Codes that say the file holds no readable draw table (as opposed to one that cannot be reached now).
bool is_not_a_table(int code) {
    return code == SQLITE_ERROR || code == SQLITE_NOTADB;
}

void bind_row(sqlite3_stmt* statement, const draw_row& row, bool with_date) {
    for (int i = 0; i < field_count; ++i)
        sqlite3_bind_int(statement, i + 1, row.values[static_cast<std::size_t>(i)]);
    if (with_date) {
        const std::string date = date_text(row.date);
        sqlite3_bind_text(statement, date_parameter, date.c_str(), static_cast<int>(date.size()),
                          SQLITE_TRANSIENT);
    }
}

/// The text of a stored value, shortened.
std::string stored_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    std::string value = text ? text : "";
    if (value.size() > 40) value = value.substr(0, 40) + "…";
    return value;
}

/// Reads the stored fields of the current result row into `row`; a value the program never writes
/// (no integer, or out of the field's range) makes the row bad, named by its first bad field.
std::optional<bad_stored_row> read_row(sqlite3_stmt* statement, draw_row& row) {
    const sqlite3_int64 qs = sqlite3_column_int64(statement, 0);
    const auto bad = [&](int column) {
        return bad_stored_row{qs, std::string(field_names[column]), stored_text(statement, column)};
    };
    if (qs < 1 || qs > prediction_qs) return bad(0);
    row.values[0] = static_cast<std::int32_t>(qs);
    for (int i = 1; i < field_count; ++i) {
        if (sqlite3_column_type(statement, i) != SQLITE_INTEGER) return bad(i);
        const sqlite3_int64 v = sqlite3_column_int64(statement, i);
        const bool in_range =
            i == static_cast<int>(field::hm) ? v >= 0 && v <= 999 : v >= INT32_MIN && v <= INT32_MAX;
        if (!in_range) return bad(i);
        row.values[i] = static_cast<std::int32_t>(v);
    }
    // The date only informs: one that does not read counts as unknown.
    row.date = 0;
    if (sqlite3_column_count(statement) > field_count &&
        sqlite3_column_type(statement, field_count) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, field_count));
        row.date = parse_date_text(text ? text : "").value_or(0);
    }
    return std::nullopt;
}

/// Finalizes a statement when it goes out of scope.
struct statement_holder {
    sqlite3_stmt* statement = nullptr;
    ~statement_holder() { sqlite3_finalize(statement); }
};

} // namespace

table_file::~table_file() {
    close();
}

void table_file::fail(int code, std::string_view what) const {
    if (is_busy(code)) throw busy_error(std::string(table_busy_message));
    throw system_failure("数据表文件 " + utf8_of(m_path) + " " + std::string(what) + "失败：" +
                         reason_of(code));
}

void table_file::exec(const char* statement, std::string_view what) {
    const int rc = sqlite3_exec(m_db, statement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(m_db), what);
}

sqlite3_stmt* table_file::prepare(const std::string& statement) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, statement.c_str(), -1, &s, nullptr) != SQLITE_OK)
        fail(sqlite3_extended_errcode(m_db), "准备读写");
    return s;
}

/// Statements are always left reset, ready for the next step. The message naming the draw is only
/// made when the step fails: a bulk import steps a million times.
void table_file::step(sqlite3_stmt* statement, std::string_view action, std::int32_t qs) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_reset(statement);
        fail(code, std::string(action) + "第 " + std::to_string(qs) + " 期");
    }
    sqlite3_reset(statement);
}

std::vector<draw_row> table_file::open(const std::filesystem::path& path,
                                       std::chrono::milliseconds busy_timeout) {
    close();
    m_path = path;
    std::error_code ec;
    // An empty file is what a creation cut short leaves behind: it holds nothing to keep.
    const bool exists = std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
    // Read-write whenever the system allows (SQLite falls back to read-only for a protected file):
    // only a writable connection can roll back the journal of a write a crash left half done.
    // One connection is only ever used by one thread at a time: no per-call locking.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(utf8_of(path).c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error((exists ? "无法打开数据表文件 " : "无法创建数据表文件 ") + utf8_of(path) + "（" +
                    reason_of(code) + "）");
    }
    sqlite3_extended_result_codes(m_db, 1);
    set_busy_timeout(busy_timeout);
    try {
        use_write_ahead_log();
        // A file holding no table at all is one whose creation was cut short: it gets its table.
        if (!exists || table_count() == 0) exec(create_statement().c_str(), "创建数据表");
        add_date_column();
        std::vector<draw_row> rows = read_rows();
        m_insert = prepare(insert_statement(m_has_date));
        m_update = prepare(update_statement(m_has_date));
        m_remove = prepare("DELETE FROM t_basedata WHERE qs = ?");
        return rows;
    } catch (...) {
        close();
        throw;
    }
}

void table_file::use_write_ahead_log() {
    // With the write-ahead log, readers keep reading the last committed table while another
    // program writes, however long that takes; a write cut short is still rolled back on the next
    // opening. A file that cannot be changed stays in the mode it has.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

bool table_file::has_column(std::string_view name) {
    statement_holder h;
    if (sqlite3_prepare_v2(m_db, "PRAGMA table_info(t_basedata)", -1, &h.statement, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(h.statement) == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(h.statement, 1));
        if (column && name == column) return true;
    }
    return false;
}

void table_file::add_date_column() {
    m_has_date = has_column("date");
    if (m_has_date) return;
    // Every row gains an empty date. A file that cannot be changed now (read-only, or another
    // program writing for longer than the busy timeout) is read and written without dates.
    const std::string statement = std::string("ALTER TABLE t_basedata ADD COLUMN ") + date_column_definition;
    m_has_date = sqlite3_exec(m_db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int table_file::table_count() {
    statement_holder h;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &h.statement, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(h.statement) != SQLITE_ROW) {
        const int code = sqlite3_extended_errcode(m_db);
        if (is_not_a_table(code))
            throw error("文件 " + utf8_of(m_path) +
                        " 不是有效的开奖数据表，程序没有改动它。请检查该文件或将其移走。");
        fail(code, "读取");
    }
    return sqlite3_column_int(h.statement, 0);
}

void table_file::close() {
    if (!m_db) return;
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_update);
    sqlite3_finalize(m_remove);
    m_insert = m_update = m_remove = nullptr;
    rollback();
    // The last program to close the file puts it back to the ordinary journal, so that a copy on a
    // medium that cannot be written (where the log's shared memory file cannot be made) still
    // reads. While another program has the file open this fails at once, and that one does it.
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
    m_seen_version = 0;
    m_has_date = false;
}

void table_file::set_busy_timeout(std::chrono::milliseconds timeout) {
    if (m_db) sqlite3_busy_timeout(m_db, static_cast<int>(timeout.count()));
}

std::int64_t table_file::data_version() {
    statement_holder h;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &h.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(h.statement) != SQLITE_ROW)
        fail(sqlite3_extended_errcode(m_db), "读取");
    return sqlite3_column_int64(h.statement, 0);
}

bool table_file::in_transaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

std::vector<draw_row> table_file::read_rows() {
    const bool own_transaction = !in_transaction();
    if (own_transaction) exec("BEGIN", "读取");
    try {
        std::vector<draw_row> rows;
        statement_holder h;
        // Counting first lets the rows be read straight into place, without the vector growing
        // (and copying and touching new memory) as they come.
        int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM t_basedata", -1, &h.statement, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(h.statement)) == SQLITE_ROW) {
            // Room to spare for the rows a command appends (the candidate row, new draws), which
            // would otherwise move all of them at once.
            rows.reserve(static_cast<std::size_t>(sqlite3_column_int64(h.statement, 0)) + 64);
            sqlite3_finalize(h.statement);
            h.statement = nullptr;
            // Only the stored fields: the file keeps zeros in the scratch fields, which start at
            // zero in memory.
            const std::string select = "SELECT " + column_list(false) + (m_has_date ? ", date" : "") +
                                       " FROM t_basedata ORDER BY qs";
            rc = sqlite3_prepare_v2(m_db, select.c_str(), -1, &h.statement, nullptr);
        }
        m_bad_rows.clear();
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(h.statement)) == SQLITE_ROW) {
                draw_row& row = rows.emplace_back();
                if (auto bad = read_row(h.statement, row)) {
                    m_bad_rows.push_back(std::move(*bad));
                    rows.pop_back();
                }
            }
        }
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_extended_errcode(m_db);
            if (is_not_a_table(code))
                throw error("文件 " + utf8_of(m_path) +
                            " 不是有效的开奖数据表，程序没有改动它。请检查该文件或将其移走。");
            fail(code, "读取");
        }
        m_seen_version = data_version();
        if (own_transaction) exec("COMMIT", "读取");
        return rows;
    } catch (...) {
        if (own_transaction) rollback();
        throw;
    }
}

bool table_file::changed_elsewhere() {
    return data_version() != m_seen_version;
}

bool table_file::begin_write() {
    exec("BEGIN IMMEDIATE", "修改");
    try {
        return data_version() != m_seen_version;
    } catch (...) {
        rollback();
        throw;
    }
}

void table_file::commit() {
    exec("COMMIT", "保存修改");
}

void table_file::rollback() noexcept {
    if (in_transaction()) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void table_file::insert(const draw_row& row) {
    bind_row(m_insert, row, m_has_date);
    step(m_insert, "写入", row.qs());
}

void table_file::update(std::int32_t old_qs, const draw_row& row) {
    bind_row(m_update, row, m_has_date);
    sqlite3_bind_int(m_update, field_count + 1, old_qs);
    step(m_update, "写入", row.qs());
    if (sqlite3_changes(m_db) != 1)
        throw error("数据表文件 " + utf8_of(m_path) + " 中没有第 " + std::to_string(old_qs) +
                    " 期，修改没有保存。请重新打开数据表。");
}

void table_file::remove(std::int32_t qs) {
    sqlite3_bind_int(m_remove, 1, qs);
    step(m_remove, "删除", qs);
}

void table_file::remove_bad_rows() {
    statement_holder h;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM t_basedata WHERE qs = ?", -1, &h.statement, nullptr) !=
        SQLITE_OK)
        fail(sqlite3_extended_errcode(m_db), "准备读写");
    for (const bad_stored_row& bad : m_bad_rows) {
        sqlite3_bind_int64(h.statement, 1, bad.qs);
        if (sqlite3_step(h.statement) != SQLITE_DONE) fail(sqlite3_extended_errcode(m_db), "删除无效数据");
        sqlite3_reset(h.statement);
    }
}

std::string bad_stored_row::description() const {
    return "第 " + std::to_string(qs) + " 期的 " + field + " 是“" + value + "”";
}

void table_file::remove_all() {
    exec("DELETE FROM t_basedata", "删除全部数据");
}

} // namespace ternivo
