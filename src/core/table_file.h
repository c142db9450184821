#pragma once

#include "draw_row.h"

#include <filesystem>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ternivo {

/// The SQLite file behind one draw table: table `t_basedata` with one column per field, keyed on `qs`.
/// It only persists rows; ordering, the cursor and all reading happen in memory.
class table_file {
  public:
    table_file() = default;
    table_file(const table_file&) = delete;
    table_file& operator=(const table_file&) = delete;
    ~table_file();

    /// Opens the file, creating it with an empty table when it does not exist, and returns its rows
    /// in `qs` order. A file that is not a draw table is left untouched and reported as an error.
    std::vector<draw_row> open(const std::filesystem::path& path);
    void close();
    bool is_open() const { return m_db != nullptr; }

    void upsert(const draw_row& row);
    void remove(std::int32_t qs);
    void remove_all();

    void begin();
    void commit();
    void rollback() noexcept;

  private:
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    [[noreturn]] void fail(const std::string& what);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    std::filesystem::path m_path;
};

} // namespace ternivo
