// One table file used by several programs at once, and a program killed in the middle of a write.
#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace ternivo;
using namespace std::chrono_literals;
using ternivo::testing::numbers_match_rows;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

namespace {

constexpr std::int32_t first_qs = table_fixture::first_qs;

std::vector<int> numbers(int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back((i * 379 + 17) % 1000);
    return v;
}

std::vector<std::int32_t> draw_numbers(const draw_table& t) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < t.row_count(); ++i)
        out.push_back(t.row(i).qs());
    return out;
}

/// A second program's view of the fixture's file.
struct other_program {
    explicit other_program(const table_fixture& f) {
        table.open(f.folder.path() / "database", "3dbasedata.db");
    }
    draw_table table;
};

/// The rows as the file holds them now.
std::vector<draw_row> stored_rows(const table_fixture& f) {
    other_program reader(f);
    return rows_of(reader.table);
}

/// Every stored derived field equals what importing the same draws into a fresh table gives.
void expect_derived_fields_consistent(const draw_table& t) {
    table_fixture fresh;
    std::vector<draw_entry> entries;
    for (const draw_row& r : rows_of(t))
        entries.push_back({r.qs(), r.hm(), 0});
    import_draws(fresh.table, entries, import_mode::replace, {});
    ASSERT_EQ(fresh.table.row_count(), t.row_count());
    for (std::size_t i = 0; i < t.row_count(); ++i)
        EXPECT_TRUE(fresh.table.row(i).operator==(t.row(i))) << "draw " << t.row(i).qs();
}

void add_draw(draw_table& t, std::int32_t qs, int hm) {
    t.append();
    t.write(field::qs, qs);
    t.write(field::hm, hm);
    t.post();
}

} // namespace

TEST(DrawTableSharing, AddingImportsOfTwoProgramsKeepEveryDraw) {
    table_fixture f(numbers(5));
    other_program b(f);

    EXPECT_EQ(import_draws(b.table, {{first_qs + 5, 111, 1}}, import_mode::add, {}), 1u);
    // The first table read the file before that import; it must see the new draw before it writes.
    EXPECT_EQ(import_draws(f.table, {{first_qs + 6, 222, 1}}, import_mode::add, {}), 1u);
    EXPECT_EQ(import_draws(f.table, {{first_qs + 5, 333, 1}}, import_mode::add, {}), 0u);

    ASSERT_EQ(f.table.row_count(), 7u);
    EXPECT_EQ(f.table.row(5).hm(), 111);
    EXPECT_EQ(f.table.row(6).hm(), 222);
    expect_derived_fields_consistent(f.table);
    const auto stored = stored_rows(f);
    ASSERT_EQ(stored.size(), 7u);
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_TRUE(stored[i].operator==(f.table.row(i))) << i;
}

TEST(DrawTableSharing, AnAddingImportLandsOnTheTableAnotherProgramReplaced) {
    table_fixture f(numbers(8));
    other_program b(f);
    import_draws(b.table, {{3000001, 5, 1}, {3000002, 5, 2}, {3000003, 123, 3}}, import_mode::replace, {});

    EXPECT_EQ(import_draws(f.table, {{3000004, 5, 1}}, import_mode::add, {}), 1u);

    EXPECT_EQ(draw_numbers(f.table), (std::vector<std::int32_t>{3000001, 3000002, 3000003, 3000004}));
    // The omission of 005 counts from 3000002, not from the deleted draws.
    EXPECT_EQ(f.table.row(3)[field::hmyl], 1);
    expect_derived_fields_consistent(f.table);
    EXPECT_EQ(stored_rows(f).size(), 4u);
}

TEST(DrawTableSharing, SingleRowWritesFirstTakeInWhatAnotherProgramChanged) {
    table_fixture f(numbers(6));
    other_program b(f);
    add_draw(b.table, first_qs + 6, 444);

    // Edit a row: the other program's new draw comes in, and both changes are in the file.
    f.at(1);
    f.table.edit();
    f.table.write(field::hm, 987);
    f.table.post();
    EXPECT_EQ(f.table.row_count(), 7u);
    EXPECT_EQ(f.table.current().qs(), first_qs + 1);
    EXPECT_EQ(f.table.current().hm(), 987);
    auto stored = stored_rows(f);
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[1].hm(), 987);
    EXPECT_EQ(stored[6].hm(), 444);

    // A row the other program deleted cannot be edited any more: refused, nothing written.
    b.table.seek(first_qs + 2);
    b.table.delete_row();
    f.at(2);
    f.table.edit();
    f.table.write(field::hm, 1);
    try {
        f.table.post();
        FAIL() << "edit of a deleted draw was saved";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(first_qs + 2)), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.table.state(), edit_state::browse);
    EXPECT_FALSE(f.table.find(first_qs + 2));
    EXPECT_EQ(stored_rows(f).size(), 6u);

    // Deleting takes in the other program's changes too, and deletes the draw meant.
    add_draw(b.table, first_qs + 7, 555);
    f.table.seek(first_qs + 4);
    f.table.delete_row();
    EXPECT_EQ(draw_numbers(f.table), (std::vector<std::int32_t>{first_qs, first_qs + 1, first_qs + 3,
                                                                first_qs + 5, first_qs + 6, first_qs + 7}));
    EXPECT_EQ(f.table.current().qs(), first_qs + 5);
    EXPECT_EQ(stored_rows(f).size(), 6u);
}

TEST(DrawTableSharing, ALockHeldElsewhereRefusesEveryChangeAndChangesNothing) {
    table_fixture f(numbers(5));
    f.table.set_busy_timeout(50ms);
    other_program b(f);
    const auto before = rows_of(f.table);
    {
        table_transaction held(b.table);
        add_draw(b.table, first_qs + 9, 999);

        const auto expect_busy = [&](const char* what, const std::function<void()>& change) {
            try {
                change();
                ADD_FAILURE() << what << " went through while the lock was held";
            } catch (const error& e) {
                EXPECT_EQ(std::string(e.what()), table_busy_message) << what;
                EXPECT_EQ(e.kind(), error_kind::busy) << what;
            }
            if (f.table.state() != edit_state::browse) f.table.cancel();
            EXPECT_EQ(rows_of(f.table), before) << what;
            EXPECT_FALSE(f.table.in_bulk()) << what;
        };
        expect_busy("import", [&] { import_draws(f.table, {{first_qs + 5, 1, 1}}, import_mode::add, {}); });
        expect_busy("delete", [&] {
            f.at(1);
            f.table.delete_row();
        });
        expect_busy("edit", [&] {
            f.at(2);
            f.table.edit();
            f.table.write(field::hm, 7);
            f.table.post();
        });
        expect_busy("append", [&] { add_draw(f.table, first_qs + 5, 1); });
        EXPECT_EQ(f.table.row_count(), 5u);
    }
    // Once the other program is done, changes go through again.
    EXPECT_EQ(import_draws(f.table, {{first_qs + 5, 1, 1}}, import_mode::add, {}), 1u);
    EXPECT_EQ(stored_rows(f).size(), 6u);
}

// Readers never wait for a writer: they read the last committed table, also while another program
// holds the file's exclusive lock, and take in its rows once it has committed.
TEST(DrawTableSharing, AReaderReadsTheLastCommittedTableWhileAWriterHoldsTheFile) {
    table_fixture f(numbers(5));
    const auto path = f.folder.path() / "database" / "3dbasedata.db";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &writer), SQLITE_OK);
    // An exclusive lock, as a writer holds while it commits.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO t_basedata (qs, hm) VALUES (2020006, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    draw_table reader;
    reader.set_busy_timeout(0ms);
    EXPECT_NO_THROW(reader.open(f.folder.path() / "database", "3dbasedata.db"));
    EXPECT_EQ(reader.row_count(), 5u);
    // A change is still refused at once while the writer holds the file.
    EXPECT_THROW(add_draw(reader, 2020007, 7), error);
    reader.cancel();
    ASSERT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    EXPECT_TRUE(reader.reload_if_changed());
    EXPECT_EQ(reader.row_count(), 6u);
}

TEST(DrawTableSharing, ReloadIfChangedTakesInAnotherProgramsRowsAndKeepsTheCursorsDraw) {
    table_fixture f(numbers(5));
    other_program b(f);
    EXPECT_FALSE(f.table.reload_if_changed());
    EXPECT_TRUE(numbers_match_rows(f.table));

    f.at(3);

    b.table.seek(first_qs);
    b.table.delete_row();
    add_draw(b.table, first_qs + 5, 654);

    EXPECT_TRUE(f.table.reload_if_changed());
    EXPECT_EQ(draw_numbers(f.table), (std::vector<std::int32_t>{first_qs + 1, first_qs + 2, first_qs + 3,
                                                                first_qs + 4, first_qs + 5}));
    EXPECT_EQ(f.table.current().qs(), first_qs + 3);
    EXPECT_EQ(f.table.row(4).hm(), 654);
    EXPECT_TRUE(numbers_match_rows(f.table)); // the rows moved up by one
    EXPECT_FALSE(f.table.reload_if_changed());
}

// fork() is POSIX; on Windows the same is checked with a killed ternivo-cli (cli_core_test).
#ifndef _WIN32
TEST(DrawTableSharing, AWriteLeftHalfDoneByAKilledProgramIsRolledBackOnOpen) {
    table_fixture f(numbers(300));
    const auto folder = f.folder.path() / "database";
    const auto path = folder / "3dbasedata.db";
    auto log = path;
    log += "-wal";
    const auto before = rows_of(f.table);
    f.table.close();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child replaces the table by many draws and is killed once its write-ahead log holds
        // part of the write.
        draw_table t;
        t.open(folder, "3dbasedata.db");
        table_transaction transaction(t);
        t.delete_all();
        for (std::int32_t k = 0; k < 2000000; ++k) {
            add_draw(t, 1000000 + k, k % 1000);
            std::error_code ec;
            if (k % 1000 == 999 && std::filesystem::file_size(log, ec) > (std::uintmax_t{1} << 20))
                raise(SIGKILL);
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed mid-way";
    ASSERT_TRUE(std::filesystem::exists(log));

    draw_table reopened;
    reopened.open(folder, "3dbasedata.db");
    EXPECT_EQ(rows_of(reopened), before);
    reopened.close();
    EXPECT_FALSE(std::filesystem::exists(log));
}
#endif

// The file's unused columns (an older program's working values) are neither read nor kept: a post
// writes zeros there.
TEST(DrawTableSharing, ValuesAnotherProgramLeftInTheUnusedColumnsAreNotLoaded) {
    table_fixture f(numbers(3));
    const auto path = f.folder.path() / "database" / "3dbasedata.db";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &writer), SQLITE_OK);
    const std::string update = "UPDATE t_basedata SET hmyl = 77, test = 5, testyl = 6, testyl_zf = 7, "
                               "temp = 8 WHERE qs = " +
                               std::to_string(first_qs + 1);
    ASSERT_EQ(sqlite3_exec(writer, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    draw_table reader;
    reader.open(f.folder.path() / "database", "3dbasedata.db");
    const auto at = reader.find(first_qs + 1);
    ASSERT_TRUE(at);
    const draw_row& row = reader.row(*at);
    EXPECT_EQ(row[field::hmyl], 77) << "stored fields are read as written";
    reader.seek(first_qs + 1);
    reader.edit();
    reader.write(field::hmyl, 78);
    reader.post();
    reader.close();
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &writer), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    const std::string query =
        "SELECT test + testyl + testyl_zf + temp FROM t_basedata WHERE qs = " + std::to_string(first_qs + 1);
    ASSERT_EQ(sqlite3_prepare_v2(writer, query.c_str(), -1, &select, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 0);
    sqlite3_finalize(select);
    sqlite3_close(writer);
}

// Rows the program never writes (a drawn number that is no integer, a draw number out of range) are
// read past and named; the table is not changed until they are removed.
TEST(DrawTableSharing, BadStoredRowsAreReportedAndTheTableIsLeftAloneUntilTheyAreRemoved) {
    table_fixture f(numbers(4));
    f.table.close();
    const auto path = f.folder.path() / "database" / "3dbasedata.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    const std::string damage =
        "UPDATE t_basedata SET hm = '99a' WHERE qs = " + std::to_string(first_qs + 3) +
        "; UPDATE t_basedata SET qs = 99999999999 WHERE qs = " + std::to_string(first_qs);
    ASSERT_EQ(sqlite3_exec(other, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    draw_table t;
    t.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(draw_numbers(t), (std::vector<std::int32_t>{first_qs + 1, first_qs + 2}));
    ASSERT_EQ(t.bad_rows().size(), 2u);
    EXPECT_EQ(t.bad_rows()[0].description(), "第 " + std::to_string(first_qs + 3) + " 期的 hm 是“99a”");
    EXPECT_EQ(t.bad_rows()[1].description(), "第 99999999999 期的 qs 是“99999999999”");

    const std::string before = read_file_bytes(path);
    try {
        import_draws(t, {{2030001, 123, 1}}, import_mode::add, {});
        ADD_FAILURE() << "imported over bad rows";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("中有 2 行无效数据"), std::string::npos) << e.what();
    }
    EXPECT_THROW(refresh_all_computed_fields(t, {}), error);
    EXPECT_THROW(add_draw(t, 2030002, 5), error);
    t.cancel();
    EXPECT_EQ(read_file_bytes(path), before);

    EXPECT_EQ(t.remove_bad_rows(), 2u);
    EXPECT_TRUE(t.bad_rows().empty());
    EXPECT_EQ(import_draws(t, {{2030001, 123, 1}}, import_mode::add, {}), 1u);
    other_program reader(f);
    EXPECT_EQ(draw_numbers(reader.table), (std::vector<std::int32_t>{first_qs + 1, first_qs + 2, 2030001}));
}
