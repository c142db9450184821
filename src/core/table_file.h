#pragma once

#include "draw_row.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ternivo {

/// Shown when another program holds the table file's write lock for longer than the busy timeout.
inline constexpr std::string_view table_busy_message = "开奖数据正被另一个程序修改，请稍后再试";

/// How long a read or a write waits for another program's write to finish.
inline constexpr std::chrono::milliseconds default_busy_timeout{5000};

/// A row of the table file that holds no draw the program could have written: a draw number out
/// of 1..9999999, a drawn number out of 000..999, or a field that is no integer. It is read past,
/// never changed, and reported with its draw and value.
struct bad_stored_row {
    std::int64_t qs = 0; ///< the row's key as stored
    std::string field;   ///< the first bad field's name
    std::string value;   ///< its value as stored, as text
    /// "第 2026224 期的 hm 是“99a”".
    std::string description() const;
    bool operator==(const bad_stored_row&) const = default;
};

/// The SQLite file behind one draw table: table `t_basedata` with one column per field, keyed on `qs`,
/// and the draw's date ("2004-10-18", empty when unknown) in the last column `date`.
/// It only persists rows; ordering, the cursor and all reading happen in memory.
///
/// Several programs may use one file at once (the window and scripted command-line runs). Every
/// change runs inside a write transaction that first takes the file's write lock (`begin_write`),
/// waiting up to the busy timeout; the caller learns there whether another connection changed the
/// file since this one last read it, and reads the rows again before changing anything.
class table_file {
  public:
    table_file() = default;
    table_file(const table_file&) = delete;
    table_file& operator=(const table_file&) = delete;
    ~table_file();

    /// Opens the file, creating it with an empty table when it does not exist, and returns its rows
    /// in `qs` order. The file is opened for writing whenever the system allows it, so that SQLite
    /// rolls back a write that a crashed program left half done before anything is read. A file
    /// that is not a draw table is left untouched and reported as an error.
    std::vector<draw_row> open(const std::filesystem::path& path, std::chrono::milliseconds busy_timeout);
    void close();
    bool is_open() const { return m_db != nullptr; }
    void set_busy_timeout(std::chrono::milliseconds timeout);

    /// Takes the write lock and starts a transaction. Returns true when another connection changed
    /// the file since this one last read it; `read_rows` then gives the rows as they are now.
    /// Throws `error` with `table_busy_message` when the lock cannot be had in time.
    bool begin_write();
    void commit();
    void rollback() noexcept;
    bool in_transaction() const;

    /// Whether another connection changed the file since this one last read it (outside a
    /// transaction; waits for a writer like any read).
    bool changed_elsewhere();
    /// Every good row in `qs` order, read in one consistent snapshot; counts as having read the
    /// file. The rows read past as bad are kept in `bad_rows`.
    std::vector<draw_row> read_rows();
    /// The bad rows found by the last read, in key order.
    const std::vector<bad_stored_row>& bad_rows() const { return m_bad_rows; }
    /// Deletes the bad rows found by the last read (inside a write transaction).
    void remove_bad_rows();

    /// Whether the file keeps the draws' dates (a file that could not gain the column does not).
    bool keeps_dates() const { return m_has_date; }

    void insert(const draw_row& row);
    /// Replaces the row stored under `old_qs` (which may differ from the row's own number).
    void update(std::int32_t old_qs, const draw_row& row);
    void remove(std::int32_t qs);
    void remove_all();

  private:
    void exec(const char* statement, std::string_view what);
    void use_write_ahead_log();
    bool has_column(std::string_view name);
    /// Gives a file made before dates were kept its date column, when the file can be changed.
    void add_date_column();
    /// The number of tables (and indexes) the file holds.
    int table_count();
    sqlite3_stmt* prepare(const std::string& statement);
    void step(sqlite3_stmt* statement, std::string_view action, std::int32_t qs);
    std::int64_t data_version();
    [[noreturn]] void fail(int code, std::string_view what) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_update = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    std::filesystem::path m_path;
    /// The file's data version when this connection last read it.
    std::int64_t m_seen_version = 0;
    std::vector<bad_stored_row> m_bad_rows;
    bool m_has_date = false;
};

} // namespace ternivo
