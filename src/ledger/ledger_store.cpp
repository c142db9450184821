/*
 * Keeps bet records and their checked draws in one SQLite file with two tables: records, and
 * checks keyed by record and position. open must succeed before any other call; it creates or
 * verifies the layout. Each write wraps its statements in a transaction that takes the write lock
 * first and rolls back unless committed. Reads go through ledger_read, so records and their checks
 * come from one snapshot. ledger_statement prepares, binds, steps and finalizes each statement,
 * and it turns SQLite failures into the program's errors.
 */
#include "ledger_store.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"

#include <sqlite3.h>

#include <map>
#include <system_error>

namespace ternivo {

namespace {

// The layout written to an empty file. The position column keeps each record's checks in draw
// order, and setting user_version inside the script marks the file as a ledger in the same
// transaction.
constexpr const char* create_tables = R"(
CREATE TABLE records (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  game TEXT NOT NULL,
  from_qs INTEGER NOT NULL,
  bet_type TEXT NOT NULL,
  bets TEXT NOT NULL,
  multiple INTEGER NOT NULL,
  draws INTEGER NOT NULL,
  stop_on_win INTEGER NOT NULL,
  note TEXT NOT NULL,
  plan TEXT NOT NULL,
  source TEXT NOT NULL,
  made_at TEXT NOT NULL
);
CREATE TABLE checks (
  record INTEGER NOT NULL,
  position INTEGER NOT NULL,
  qs INTEGER NOT NULL,
  hm INTEGER NOT NULL,
  winners INTEGER NOT NULL,
  chance_draws INTEGER NOT NULL,
  pair_bets INTEGER NOT NULL,
  distinct_bets INTEGER NOT NULL,
  PRIMARY KEY (record, position)
) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

constexpr const char* record_columns =
    "id, game, from_qs, bet_type, bets, multiple, draws, stop_on_win, note, plan, source, made_at";

/// Why SQLite failed, in the user's words.
std::string reason_of(int code) {
    // Masking the extended code with 0xff leaves the primary result code, so every SQLITE_IOERR
    // variant, for example, maps to the same reason.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return std::string(ledger_busy_message);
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
    case SQLITE_NOTADB:
        return "文件已损坏或不是投注记录文件";
    case SQLITE_NOMEM:
        return "内存不足";
    default:
        return sqlite3_errstr(code);
    }
}

// Both codes mean another connection holds a lock; callers turn them into busy_error rather than
// error.
bool is_busy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

std::string_view source_code(record_source source) {
    switch (source) {
    case record_source::filter:
        return "filter";
    case record_source::file:
        return "file";
    case record_source::pasted:
        return "pasted";
    }
    return "";
}

// Any text other than "filter" or "file" reads back as pasted.
record_source source_of_code(std::string_view code) {
    if (code == "filter") return record_source::filter;
    if (code == "file") return record_source::file;
    return record_source::pasted;
}

// Reads every run of digits as one number and treats any other character as a separator: "012 345
// 7" gives 12, 345 and 7, and an empty text gives no bets. This accepts the output of bets_text.
std::vector<int> bets_of_text(std::string_view text) {
    std::vector<int> bets;
    int n = -1;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            n = (n < 0 ? 0 : 10 * n) + (c - '0');
        } else if (n >= 0) {
            bets.push_back(n);
            n = -1;
        }
    }
    if (n >= 0) bets.push_back(n);
    return bets;
}

} // namespace

/// One prepared statement, finalized when it goes out of scope; failures name the ledger file.
class ledger_statement {
  public:
    ledger_statement(sqlite3* db, const std::filesystem::path& path, const char* sql)
        : m_db(db), m_path(path) {
        // A failed prepare throws from the constructor, so no half-built statement is ever
        // finalized.
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) fail("读取");
    }
    ledger_statement(const ledger_statement&) = delete;
    ledger_statement& operator=(const ledger_statement&) = delete;
    ~ledger_statement() { sqlite3_finalize(m_statement); }

    ledger_statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    ledger_statement& bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view's buffer may end before the
        // statement runs.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True while there is a row to read; throws when the step failed.
    bool step(std::string_view what = "读取") {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail(what);
        return false;
    }
    // Runs the statement to completion and then resets it, so the same prepared statement can be
    // bound and run again, as in the loop of write_checks.
    void run(std::string_view what) {
        step(what);
        sqlite3_reset(m_statement);
    }
    int integer(int column) const { return sqlite3_column_int(m_statement, column); }
    // A NULL column reads as an empty string. The byte count keeps text that contains embedded
    // zero bytes whole.
    std::string text(int column) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : "";
    }

  private:
    [[noreturn]] void fail(std::string_view what) const {
        const int code = sqlite3_extended_errcode(m_db);
        // A busy or locked file throws busy_error with the shared message, so callers can tell a
        // retryable lock from a real failure.
        if (is_busy(code)) throw busy_error(std::string(ledger_busy_message));
        throw error("投注记录文件 " + utf8_of(m_path) + " " + std::string(what) + "失败：" + reason_of(code));
    }

    sqlite3* m_db;
    const std::filesystem::path& m_path;
    sqlite3_stmt* m_statement = nullptr;
};

/// A consistent read: its own read transaction, unless it runs inside a write transaction already.
class ledger_read {
  public:
    ledger_read(sqlite3* db, const std::filesystem::path& path)
        : m_db(db), m_own(sqlite3_get_autocommit(db) != 0) {
        if (m_own) ledger_statement(db, path, "BEGIN").run("读取");
    }
    ledger_read(const ledger_read&) = delete;
    ledger_read& operator=(const ledger_read&) = delete;
    ~ledger_read() {
        if (m_own) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* m_db;
    bool m_own;
};

/// A write transaction: it takes the write lock at once and rolls back unless committed.
class ledger_store::transaction {
  public:
    // IMMEDIATE takes the write lock before anything is read, so two programs cannot both read and
    // then try to write. If another program holds the lock, this waits up to the busy timeout.
    explicit transaction(ledger_store& store) : m_store(store) { m_store.exec("BEGIN IMMEDIATE", "修改"); }
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;
    ~transaction() {
        // Runs when the scope is left by an exception or by an early return without commit, which
        // undoes every statement since BEGIN.
        if (!m_done) sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        m_store.exec("COMMIT", "保存修改");
        m_done = true;
    }

  private:
    ledger_store& m_store;
    bool m_done = false;
};

namespace {

bet_record record_of_row(const ledger_statement& row) {
    bet_record r;
    r.id = row.integer(0);
    // Unknown codes in the file fall back to fc3d and single instead of failing the whole read.
    r.game = game_of_code(row.text(1)).value_or(ternivo::game::fc3d);
    r.from_qs = row.integer(2);
    r.type = bet_type_of_code(row.text(3)).value_or(bet_type::single);
    r.bets = bets_of_text(row.text(4));
    r.multiple = row.integer(5);
    r.draws = row.integer(6);
    r.stop_on_win = row.integer(7) != 0;
    r.note = row.text(8);
    r.plan = row.text(9);
    r.source = source_of_code(row.text(10));
    r.made_at = row.text(11);
    return r;
}

// first is the column where the check's fields start: 1 when column 0 holds the record number, as
// in entries, and 0 otherwise.
record_check check_of_row(const ledger_statement& row, int first) {
    record_check c;
    c.qs = row.integer(first);
    c.hm = row.integer(first + 1);
    c.stakes.winners = row.integer(first + 2);
    c.stakes.chance_draws = row.integer(first + 3);
    c.stakes.pair_survivors = row.integer(first + 4);
    c.stakes.distinct_survivors = row.integer(first + 5);
    return c;
}

} // namespace

ledger_store::~ledger_store() {
    close();
}

// Like ledger_statement::fail, but it throws system_failure for failures of whole statements run
// through exec.
void ledger_store::fail(std::string_view what) const {
    const int code = sqlite3_extended_errcode(m_db);
    if (is_busy(code)) throw busy_error(std::string(ledger_busy_message));
    throw system_failure("投注记录文件 " + utf8_of(m_path) + " " + std::string(what) + "失败：" +
                         reason_of(code));
}

void ledger_store::exec(const char* statement, std::string_view what) {
    if (sqlite3_exec(m_db, statement, nullptr, nullptr, nullptr) != SQLITE_OK) fail(what);
}

void ledger_store::open(const std::filesystem::path& database_folder,
                        std::chrono::milliseconds busy_timeout) {
    // Opening again first drops any earlier connection, so one store holds at most one file.
    close();
    std::error_code ec;
    std::filesystem::create_directories(database_folder, ec);
    if (ec)
        throw error("无法创建数据文件夹 " + utf8_of(database_folder) + "（" + system_error_text(ec) + "）");
    m_path = database_folder / path_from_utf8(ledger_file_name);
    // A directory or other non-file at the ledger's path is refused before SQLite can touch it.
    if (std::filesystem::exists(m_path, ec) && !std::filesystem::is_regular_file(m_path, ec))
        throw error(not_a_regular_file_message(m_path));
    // One connection is only ever used by one thread at a time: no per-call locking.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(utf8_of(m_path).c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its code is read before the
        // handle is closed, and a missing handle counts as SQLITE_CANTOPEN.
        const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error("无法打开投注记录文件 " + utf8_of(m_path) + "（" + reason_of(code) + "）");
    }
    // Extended codes let is_busy and reason_of see the precise failure, which the 0xff mask then
    // reduces.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>(busy_timeout.count()));
    try {
        create_or_verify();
    } catch (...) {
        close();
        throw;
    }
}

void ledger_store::create_or_verify() {
    const std::string not_a_ledger =
        "文件 " + utf8_of(m_path) + " 不是有效的投注记录文件，程序没有改动它。请检查该文件或将其移走。";
    // version and tables are read in one read transaction so they describe the same state of the
    // file.
    int version = 0;
    int tables = 0;
    {
        // A file that is no SQLite database fails already here.
        const int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail("读取");
        try {
            ledger_statement v(m_db, m_path, "PRAGMA user_version");
            if (v.step()) version = v.integer(0);
            ledger_statement t(m_db, m_path, "SELECT count(*) FROM sqlite_master");
            if (t.step()) tables = t.integer(0);
        } catch (const error&) {
            // The code is captured before ROLLBACK, which would replace the connection's last
            // error code.
            const int code = sqlite3_extended_errcode(m_db) & 0xff;
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw error(not_a_ledger);
            throw;
        }
        exec("COMMIT", "读取");
    }
    if (version > ledger_schema_version)
        throw error("投注记录文件 " + utf8_of(m_path) +
                    " 由较新版本的程序写入，本程序无法读取，没有改动它。");
    // Version 0 with no tables is a new, empty file. Version 0 with any table is some other SQLite
    // database and is refused untouched.
    if (version == ledger_schema_version) return;
    if (tables > 0) throw error(not_a_ledger);
    transaction t(*this);
    // Another program may have made the tables meanwhile.
    ledger_statement v(m_db, m_path, "PRAGMA user_version");
    // Returning here without commit rolls back the empty transaction, which only releases the
    // lock.
    if (v.step() && v.integer(0) == ledger_schema_version) return;
    exec(create_tables, "创建投注记录");
    t.commit();
}

void ledger_store::close() {
    if (!m_db) return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

std::vector<ledger_entry> ledger_store::entries(ternivo::game g) {
    // Both queries run under this one read, so a check can never name a record that the first
    // query did not see.
    const ledger_read read(m_db, m_path);
    std::vector<ledger_entry> entries;
    std::map<int, std::size_t> index;
    {
        const std::string sql =
            std::string("SELECT ") + record_columns + " FROM records WHERE game = ?1 ORDER BY id";
        ledger_statement rows(m_db, m_path, sql.c_str());
        rows.bind(1, game_code(g));
        while (rows.step()) {
            // Maps each record number to its place in entries, so the checks, which arrive sorted
            // by record and then by position, can be appended in order.
            index[rows.integer(0)] = entries.size();
            entries.push_back({record_of_row(rows), {}});
        }
    }
    // The join filters on the same game as the first query, so index.at below finds every record
    // number it is given.
    ledger_statement rows(m_db, m_path,
                          "SELECT c.record, c.qs, c.hm, c.winners, c.chance_draws, c.pair_bets, "
                          "c.distinct_bets FROM checks c JOIN records r ON r.id = c.record "
                          "WHERE r.game = ?1 ORDER BY c.record, c.position");
    rows.bind(1, game_code(g));
    while (rows.step())
        entries[index.at(rows.integer(0))].checks.push_back(check_of_row(rows, 1));
    return entries;
}

// Opens no transaction of its own. It runs inside the read of entry, or inside the write
// transaction of change_bets.
std::vector<record_check> ledger_store::read_checks(int id) {
    ledger_statement rows(m_db, m_path,
                          "SELECT qs, hm, winners, chance_draws, pair_bets, distinct_bets FROM checks "
                          "WHERE record = ?1 ORDER BY position");
    rows.bind(1, id);
    std::vector<record_check> checks;
    while (rows.step())
        checks.push_back(check_of_row(rows, 0));
    return checks;
}

std::optional<ledger_entry> ledger_store::entry(int id) {
    const ledger_read read(m_db, m_path);
    const std::string sql = std::string("SELECT ") + record_columns + " FROM records WHERE id = ?1";
    ledger_statement row(m_db, m_path, sql.c_str());
    row.bind(1, id);
    if (!row.step()) return std::nullopt;
    return ledger_entry{record_of_row(row), read_checks(id)};
}

// Replaces a record's checks wholesale, writing positions 0, 1, 2… in the span's order. It must
// run inside a write transaction, or a failure midway would leave the checks cut short.
void ledger_store::write_checks(int id, std::span<const record_check> checks) {
    ledger_statement clear(m_db, m_path, "DELETE FROM checks WHERE record = ?1");
    clear.bind(1, id).run("写入");
    ledger_statement add(m_db, m_path,
                         "INSERT INTO checks (record, position, qs, hm, winners, chance_draws, pair_bets, "
                         "distinct_bets) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const record_check& c = checks[i];
        add.bind(1, id).bind(2, static_cast<std::int64_t>(i)).bind(3, c.qs).bind(4, c.hm);
        add.bind(5, c.stakes.winners).bind(6, c.stakes.chance_draws).bind(7, c.stakes.pair_survivors);
        add.bind(8, c.stakes.distinct_survivors).run("写入");
    }
}

int ledger_store::insert(const bet_record& record, std::span<const record_check> checks) {
    transaction t(*this);
    ledger_statement add(
        m_db, m_path,
        "INSERT INTO records (game, from_qs, bet_type, bets, multiple, draws, stop_on_win, "
        "note, plan, source, made_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    add.bind(1, game_code(record.game)).bind(2, record.from_qs).bind(3, bet_type_code(record.type));
    add.bind(4, bets_text(record.bets)).bind(5, record.multiple).bind(6, record.draws);
    add.bind(7, record.stop_on_win ? 1 : 0).bind(8, record.note).bind(9, record.plan);
    add.bind(10, source_code(record.source)).bind(11, record.made_at).run("写入");
    // AUTOINCREMENT keeps SQLite from reusing the number of a deleted row, so each insert gets a
    // new number.
    const int id = static_cast<int>(sqlite3_last_insert_rowid(m_db));
    write_checks(id, checks);
    t.commit();
    return id;
}

void ledger_store::change_bets(const bet_record& record) {
    transaction t(*this);
    // This is read inside the write transaction, so no check can be written between this test and
    // the update.
    if (!read_checks(record.id).empty()) throw error(started_record_message(record.id));
    ledger_statement change(
        m_db, m_path, "UPDATE records SET bet_type = ?2, bets = ?3, multiple = ?4, note = ?5 WHERE id = ?1");
    change.bind(1, record.id).bind(2, bet_type_code(record.type)).bind(3, bets_text(record.bets));
    change.bind(4, record.multiple).bind(5, record.note).run("写入");
    // Zero changed rows means no record has this number. The throw leaves the transaction
    // uncommitted, so it is rolled back.
    if (sqlite3_changes(m_db) != 1) throw error("没有第 " + std::to_string(record.id) + " 号投注记录");
    t.commit();
}

void ledger_store::change_note(int id, const std::string& note) {
    transaction t(*this);
    ledger_statement change(m_db, m_path, "UPDATE records SET note = ?2 WHERE id = ?1");
    change.bind(1, id).bind(2, note).run("写入");
    if (sqlite3_changes(m_db) != 1) throw error("没有第 " + std::to_string(id) + " 号投注记录");
    t.commit();
}

bool ledger_store::remove(int id) {
    transaction t(*this);
    // The checks go first. sqlite3_changes then counts only the record delete, so deleting checks
    // alone never reports a removal.
    ledger_statement checks(m_db, m_path, "DELETE FROM checks WHERE record = ?1");
    checks.bind(1, id).run("删除");
    ledger_statement record(m_db, m_path, "DELETE FROM records WHERE id = ?1");
    record.bind(1, id).run("删除");
    const bool removed = sqlite3_changes(m_db) == 1;
    t.commit();
    return removed;
}

int ledger_store::check(ternivo::game g, std::span<const ledger_draw> draws, progress* meter) {
    transaction t(*this);
    // Read inside the write transaction: what is checked is what is written back.
    std::vector<ledger_entry> all = entries(g);
    progress_steps steps(meter, 0, static_cast<int>(all.size()));
    int changed = 0;
    for (const ledger_entry& e : all) {
        // check_record reuses stored checks whose draw still matches, so unchanged records compare
        // equal and are not rewritten.
        const std::vector<record_check> checks = check_record(e.record, draws, e.checks);
        if (checks != e.checks) {
            write_checks(e.record.id, checks);
            ++changed;
        }
        steps.step();
    }
    t.commit();
    return changed;
}

int check_ledger_file(const std::filesystem::path& database_folder, ternivo::game g,
                      std::span<const ledger_draw> draws) {
    std::error_code ec;
    // When the data root has no ledger file, nothing is opened, so no empty ledger is created just
    // to check it.
    if (!std::filesystem::exists(database_folder / path_from_utf8(ledger_file_name), ec)) return 0;
    ledger_store store;
    store.open(database_folder);
    return store.check(g, draws);
}

} // namespace ternivo
