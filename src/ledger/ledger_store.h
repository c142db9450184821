#pragma once

#include "bet_record.h"

#include "core/paths.h"
#include "core/progress.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ternivo {

/// The ledger's file in the database folder; one per data root, for both games.
inline constexpr std::string_view ledger_file_name = "ledger.db";
/// The version of the file's layout, kept in the file (`PRAGMA user_version`).
inline constexpr int ledger_schema_version = 1;
inline constexpr std::string_view ledger_busy_message = "投注记录正被另一个程序修改，请稍后再试";

/// The SQLite file of the bet records and their checked draws. Every write is one transaction that
/// first takes the file's write lock (waiting up to the busy timeout for another program): it lands
/// whole or, when the program is killed or the disk is full, not at all, and the next program to open
/// the file finds it as it was before. The draw tables are other files; the ledger never touches them.
class ledger_store {
  public:
    ledger_store() = default;
    ledger_store(const ledger_store&) = delete;
    ledger_store& operator=(const ledger_store&) = delete;
    ~ledger_store();

    /// Opens `database_folder`/ledger.db, creating the folder and an empty ledger when missing. A
    /// file that is no ledger, or one written by a newer version of the program, is left untouched
    /// and refused with an `error`.
    void open(const std::filesystem::path& database_folder,
              std::chrono::milliseconds busy_timeout = std::chrono::milliseconds(5000));
    void close();
    bool is_open() const { return m_db != nullptr; }
    const std::filesystem::path& path() const { return m_path; }

    /// The records of the game, by number, each with its checked draws.
    std::vector<ledger_entry> entries(ternivo::game g);
    /// The record with this number (of either game); nothing when there is none.
    std::optional<ledger_entry> entry(int id);

    /// Stores a new record (its `id` is ignored) with its checks; returns the record's number.
    /// Numbers are never given twice, also after a record is deleted.
    int insert(const bet_record& record, std::span<const record_check> checks);
    /// Replaces the bets, bet type, multiple and note of a record, refused (`error`) once a draw of it
    /// has been checked.
    void change_bets(const bet_record& record);
    /// Replaces a record's note; always allowed.
    void change_note(int id, const std::string& note);
    /// Deletes a record and its checks; false when there was none.
    bool remove(int id);

    /// Checks every record of `g` against the game's draws (oldest first) in one transaction; only
    /// records whose checks changed are written. One step of `meter` per record. Returns the number of
    /// records whose checks changed.
    int check(ternivo::game g, std::span<const ledger_draw> draws, progress* meter = nullptr);

  private:
    class transaction;
    void exec(const char* statement, std::string_view what);
    void create_or_verify();
    [[noreturn]] void fail(std::string_view what) const;
    std::vector<record_check> read_checks(int id);
    void write_checks(int id, std::span<const record_check> checks);

    sqlite3* m_db = nullptr;
    std::filesystem::path m_path;
};

/// Checks the records of `g` against its draws when the data root has a ledger; a data root without
/// one is left without. Returns the number of records whose checks changed.
int check_ledger_file(const std::filesystem::path& database_folder, ternivo::game g,
                      std::span<const ledger_draw> draws);

} // namespace ternivo
