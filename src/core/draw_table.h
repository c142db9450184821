#pragma once

#include "draw_row.h"
#include "history.h"
#include "table_file.h"

#include <cassert>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ternivo {

enum class edit_state { browse, edit, insert };

/// The draw history of one game: rows in ascending `qs`, held in memory and written through to the
/// table file, with the single shared cursor every routine reads and walks.
///
/// Cursor rules: a move returns the signed number of rows actually moved; the at-start flag is set
/// only when a move towards older rows fell short (or by `first`), the at-end flag only when a move
/// towards newer rows fell short (or by `last`); a move towards an end whose flag is set returns 0.
/// Any cursor operation first posts a row that is being edited or appended.
///
/// Other programs may change the file meanwhile (the window and command-line runs on one data root).
/// Every change of the file therefore first takes the file's write lock, waiting up to the busy
/// timeout, then reads the rows again when another program changed them, and only then changes
/// rows and file: a single post or delete does so on its own, bulk work once for the whole
/// transaction.
/// When the lock cannot be had the change is refused with `table_busy_message` and nothing changes.
class draw_table {
  public:
    draw_table();
    draw_table(const draw_table&) = delete;
    draw_table& operator=(const draw_table&) = delete;
    ~draw_table();

    // --- file
    /// Opens `folder`/`file_name`, creating the folder and an empty table file when missing.
    void open(const std::filesystem::path& folder, const std::string& file_name);
    void close();
    bool is_open() const { return m_open; }
    std::filesystem::path file_path() const { return m_folder / m_file_name; }
    /// How long reads and writes wait for another program's write to finish.
    void set_busy_timeout(std::chrono::milliseconds timeout);

    /// Rows of the file that hold no valid draw (read past, see `bad_stored_row`). While there are
    /// any, every change of the table is refused with `bad_rows_refusal()`.
    const std::vector<bad_stored_row>& bad_rows() const { return m_file.bad_rows(); }
    /// Why the table is not changed while it has bad rows, listing them.
    std::string bad_rows_refusal() const;
    /// Deletes the bad rows from the file; returns how many.
    std::size_t remove_bad_rows();

    /// Reads the rows again when another program changed the file since this table last read it
    /// (not during bulk work or while a row is being edited); the cursor stays on its draw when that
    /// still exists. Returns whether it reloaded.
    bool reload_if_changed();

    // --- cursor
    void first();
    void last();
    void next() { move_by(1); }
    void prior() { move_by(-1); }
    int move_by(int rows);
    bool at_start() const { return m_bof; }
    bool at_end() const { return m_eof; }
    /// Makes the row with this draw number current; leaves the cursor where it was when absent.
    bool seek(std::int32_t qs);
    bool is_empty() const { return rows_now().empty(); }
    std::size_t row_count() const { return rows_now().size(); }
    /// Index of the current row in key order (0 = oldest). Meaningless on an empty table.
    std::size_t cursor() const { return m_cursor; }

    // --- editing
    void append();
    void edit();
    void post();
    void cancel();
    void delete_row();
    /// Deletes every row.
    void delete_all();
    /// Puts `added` (ascending `qs`, none of them in the table) among the rows in one pass, has
    /// `derive` recompute the derived fields of the rows from the first added one on (it gets all
    /// rows in key order and that row's index), then writes the added rows and the later rows whose
    /// stored fields changed to the file. Bulk work only: a rollback puts the rows back as they were.
    /// The cursor stays on its draw.
    void merge_rows(std::vector<draw_row> added,
                    const std::function<void(std::span<draw_row>, std::size_t)>& derive);
    /// Has `derive` recompute the derived fields of the rows from `first` on, as `merge_rows`, and
    /// writes the rows whose stored fields changed. Bulk work only.
    void rederive_from(std::size_t first,
                       const std::function<void(std::span<draw_row>, std::size_t)>& derive);
    edit_state state() const { return m_state; }

    std::int32_t read(field f) const;
    std::int32_t read(std::string_view field_name) const;
    void write(field f, std::int32_t value);
    void write(std::string_view field_name, std::int32_t value);

    // --- the rows as they are now
    const draw_row& row(std::size_t index) const {
        assert(index < rows_now().size());
        return rows_now()[index];
    }
    /// All rows, oldest first (valid until the next change of the table).
    std::span<const draw_row> rows() const { return rows_now(); }
    /// The rows as they are now, for computations: shared, and never changed by the table (which
    /// goes on with a copy of its own when it changes while they are held). Computations read a
    /// `history` made of it, on whatever thread.
    history_snapshot snapshot() const;
    const draw_row& current() const;
    std::optional<std::size_t> find(std::int32_t qs) const;
    /// Posts a pending edit, as any cursor move would.
    void ensure_browse();

    /// Increases with every change of the rows; lets views know when to refresh.
    std::uint64_t version() const { return m_version; }
    /// Called after every change outside a bulk transaction and once when a transaction ends.
    void set_change_listener(std::function<void()> listener) { m_listener = std::move(listener); }

    // --- bulk work: all of it lands or none (see table_transaction)
    void begin_bulk();
    void commit_bulk();
    void rollback_bulk() noexcept;
    bool in_bulk() const { return m_bulk_depth > 0; }

  private:
    const std::vector<draw_row>& rows_now() const { return m_data->m_rows; }
    /// The rows, to change: a copy of the table's own first when a snapshot shares them.
    std::vector<draw_row>& rows_to_change();
    void require_open() const;
    void require_row() const;
    void changed_from(std::size_t index);
    /// Drops what is derived from the rows (cached values, drawn numbers) from row `index` on.
    void forget_derived_from(std::size_t index);
    void notify();
    std::size_t lower_bound(std::int32_t qs) const;
    /// Takes the file's write lock for one change and brings the rows up to date with the file;
    /// refuses while the file has bad rows.
    void lock_for_write();
    /// The same without the refusal.
    void take_write_lock();
    /// Replaces the rows by `fresh` as read from the file, keeping what never reaches the file and
    /// a row being edited or appended (re-applied to its draw among the fresh rows).
    void take_rows(std::vector<draw_row> fresh);
    /// Whether a change of the file now is one write of its own (outside bulk work).
    bool single_write() const { return !in_bulk(); }
    /// Notes a posted row for a rollback of the bulk work under way: appended or edited, moved
    /// from row `from` to row `to`.
    void note_posted(bool inserted, std::size_t from, std::size_t to);
    /// After the rows from `first` on were changed in memory (their former state being the last
    /// undo table): lets `derive` recompute them, then writes what changed to the file.
    void derive_and_write(std::size_t first,
                          const std::function<void(std::span<draw_row>, std::size_t)>& derive);
    /// Undoes the rows' changes of the bulk work, newest first.
    void undo_bulk_changes();

    /// The rows in key order with their drawn numbers; shared with the snapshots handed out.
    std::shared_ptr<history_rows> m_data = std::make_shared<history_rows>();
    std::size_t m_cursor = 0;
    bool m_bof = true;
    bool m_eof = true;
    edit_state m_state = edit_state::browse;
    draw_row m_backup;
    std::size_t m_cursor_before_insert = 0;

    bool m_open = false;
    std::filesystem::path m_folder;
    std::string m_file_name;
    table_file m_file;
    std::chrono::milliseconds m_busy_timeout = default_busy_timeout;

    /// The drawn numbers of rows 0..m_numbers_valid-1 are up to date; the others are brought up to
    /// date when a snapshot is taken. Every change of the rows lowers the mark.
    mutable std::size_t m_numbers_valid = 0;
    std::uint64_t m_version = 0;
    std::function<void()> m_listener;

    /// One change of the rows in bulk work, as much as its rollback needs: never a copy of rows it
    /// did not touch.
    struct undo_step {
        enum class kind : std::uint8_t { appended, edited, erased, cleared, merged } what;
        std::size_t at;    ///< appended: the first row of a run; edited: where the row went; erased: its row;
                           ///< merged: the first row it changed
        std::size_t other; ///< appended: the rows of the run; edited: where the row was
        std::size_t saved; ///< edited, erased: the row in m_undo_rows; cleared: the rows in m_undo_tables;
                           ///< merged: the rows from `at` on as they were, in m_undo_tables
    };
    int m_bulk_depth = 0;
    bool m_bulk_failed = false;
    std::vector<undo_step> m_undo;
    std::vector<draw_row> m_undo_rows;
    std::vector<std::vector<draw_row>> m_undo_tables;
    std::size_t m_undo_cursor = 0;
    bool m_undo_bof = true, m_undo_eof = true;
};

/// Remembers the current draw and seeks it again when it goes out of scope, on every path. When
/// leaving by an exception it first cancels a row left half-edited, so that no half-made row is
/// posted.
class cursor_guard {
  public:
    explicit cursor_guard(draw_table& table);
    cursor_guard(const cursor_guard&) = delete;
    cursor_guard& operator=(const cursor_guard&) = delete;
    ~cursor_guard();

    std::optional<std::int32_t> remembered_qs() const { return m_qs; }

  private:
    draw_table& m_table;
    std::optional<std::int32_t> m_qs;
    int m_exceptions;
};

/// One bulk change of the table: committed by `commit()`, otherwise rolled back entirely (rows,
/// cursor and file) when it goes out of scope. It holds the file's write lock from the start, so
/// what it reads of the rows is what it changes.
class table_transaction {
  public:
    explicit table_transaction(draw_table& table) : m_table(table) { m_table.begin_bulk(); }
    table_transaction(const table_transaction&) = delete;
    table_transaction& operator=(const table_transaction&) = delete;
    ~table_transaction() {
        if (!m_done) m_table.rollback_bulk();
    }
    void commit() {
        m_table.commit_bulk();
        m_done = true;
    }

  private:
    draw_table& m_table;
    bool m_done = false;
};

} // namespace ternivo
