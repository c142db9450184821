#include "table_file.h"

#include "error.h"

#include <sqlite3.h>

#include <string>

namespace ternivo {

namespace {

std::string column_list() {
    std::string s;
    for (int i = 0; i < field_count; ++i) {
        if (i) s += ", ";
        s += field_names[i];
    }
    return s;
}

std::string create_sql() {
    std::string s = "CREATE TABLE t_basedata (qs INTEGER PRIMARY KEY";
    for (int i = 1; i < field_count; ++i) {
        s += ", ";
        s += field_names[i];
        s += " INTEGER NOT NULL DEFAULT 0";
    }
    return s + ")";
}

std::string not_a_table_message(const std::filesystem::path& path) {
    return "文件 " + path.string() + " 不是有效的开奖数据表，程序没有改动它。请检查该文件或将其移走。";
}

/// Reads every row; returns false when the file holds no readable `t_basedata` table.
bool read_rows(sqlite3* db, std::vector<draw_row>& rows) {
    const std::string sql = "SELECT " + column_list() + " FROM t_basedata ORDER BY qs";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        draw_row row;
        for (int i = 0; i < field_count; ++i)
            row.values[i] = sqlite3_column_int(stmt, i);
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

table_file::~table_file() {
    close();
}

void table_file::fail(const std::string& what) {
    std::string message = what;
    if (m_db) message += ": " + std::string(sqlite3_errmsg(m_db));
    throw error("数据表文件 " + m_path.string() + " 操作失败（" + message + "）");
}

void table_file::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

sqlite3_stmt* table_file::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) fail(sql);
    return stmt;
}

std::vector<draw_row> table_file::open(const std::filesystem::path& path) {
    close();
    m_path = path;
    std::vector<draw_row> rows;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (exists) {
        // Validate read-only first, so that a foreign file is never written to.
        sqlite3* probe = nullptr;
        const int rc = sqlite3_open_v2(path.string().c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
        const bool ok = rc == SQLITE_OK && read_rows(probe, rows);
        sqlite3_close(probe);
        if (!ok) throw error(not_a_table_message(path));
        if (sqlite3_open_v2(path.string().c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string reason = m_db ? sqlite3_errmsg(m_db) : "open";
            sqlite3_close(m_db);
            m_db = nullptr;
            throw error("无法打开数据表文件 " + path.string() + "（" + reason + "）");
        }
    } else {
        if (sqlite3_open_v2(path.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            const std::string reason = m_db ? sqlite3_errmsg(m_db) : "open";
            sqlite3_close(m_db);
            m_db = nullptr;
            throw error("无法创建数据表文件 " + path.string() + "（" + reason + "）");
        }
        exec(create_sql().c_str());
    }
    sqlite3_busy_timeout(m_db, 2000);
    std::string upsert = "INSERT OR REPLACE INTO t_basedata (" + column_list() + ") VALUES (?";
    for (int i = 1; i < field_count; ++i)
        upsert += ", ?";
    upsert += ")";
    m_upsert = prepare(upsert.c_str());
    m_remove = prepare("DELETE FROM t_basedata WHERE qs = ?");
    return rows;
}

void table_file::close() {
    if (!m_db) return;
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_remove);
    m_upsert = m_remove = nullptr;
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

void table_file::upsert(const draw_row& row) {
    sqlite3_reset(m_upsert);
    for (int i = 0; i < field_count; ++i) {
        // Scratch fields stay in memory; the file keeps zeros there.
        const std::int32_t v = is_scratch_field(static_cast<field>(i)) ? 0 : row.values[i];
        sqlite3_bind_int(m_upsert, i + 1, v);
    }
    if (sqlite3_step(m_upsert) != SQLITE_DONE) fail("写入第 " + std::to_string(row.qs()) + " 期");
}

void table_file::remove(std::int32_t qs) {
    sqlite3_reset(m_remove);
    sqlite3_bind_int(m_remove, 1, qs);
    if (sqlite3_step(m_remove) != SQLITE_DONE) fail("删除第 " + std::to_string(qs) + " 期");
}

void table_file::remove_all() {
    exec("DELETE FROM t_basedata");
}

void table_file::begin() {
    exec("BEGIN IMMEDIATE");
}
void table_file::commit() {
    exec("COMMIT");
}
void table_file::rollback() noexcept {
    if (m_db && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace ternivo
