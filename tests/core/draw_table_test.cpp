/*
 * Tests draw_table as a single program uses it: cursor moves and their end flags, seeking, where
 * posted rows land, refused duplicate draw numbers, edit, insert and browse states, deletes,
 * reopening, opening missing, foreign or empty files, and rollback of transactions. Each test
 * builds a table_fixture whose rows carry the given drawn numbers under consecutive draw numbers
 * from first_qs (2020001, as the ordering test shows). Cursor positions are checked through
 * current_qs, row order through row(i), and rollbacks by comparing rows_of before and after, both
 * in memory and after a reopen.
 */
#include "core/draw_table.h"
#include "core/error.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::numbers_match_rows;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;
using ternivo::testing::temp_folder;

namespace {

// The drawn numbers are spread over 0..999 and differ from one another for the first 1000 values,
// since 137 and 1000 share no factor: i = 0, 1, 2 give 11, 148, 285.
std::vector<int> numbers(int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back((i * 137 + 11) % 1000);
    return v;
}

std::int32_t current_qs(const draw_table& t) {
    return t.current().qs();
}

} // namespace

TEST(DrawTable, MovesReportRowsMovedAndSetFlagsOnlyWhenShort) {
    table_fixture f(numbers(10));
    draw_table& t = f.table;

    t.last();
    EXPECT_TRUE(t.at_end());
    EXPECT_FALSE(t.at_start());
    // From the last of 10 rows only 9 steps back exist, so the move returns -9, and because it
    // came up short it sets at_start.
    EXPECT_EQ(t.move_by(-36), -9);
    EXPECT_TRUE(t.at_start());
    EXPECT_FALSE(t.at_end());
    EXPECT_EQ(current_qs(t), f.first_qs);

    // A move towards an end whose flag is set returns 0 at once.
    EXPECT_EQ(t.move_by(-1), 0);
    // A successful move forwards clears the start flag that the short move set.
    EXPECT_EQ(t.move_by(3), 3);
    EXPECT_FALSE(t.at_start());

    // A successful move onto the first row sets no flag.
    f.at(1);
    // Moving from row 1 onto row 0 goes the full distance, so no flag is set; only the next move,
    // which cannot move at all, returns 0 and sets at_start.
    EXPECT_EQ(t.move_by(-1), -1);
    EXPECT_FALSE(t.at_start());
    EXPECT_FALSE(t.at_end());
    EXPECT_EQ(t.move_by(-1), 0);
    EXPECT_TRUE(t.at_start());

    f.at(8);
    EXPECT_EQ(t.move_by(1), 1);
    EXPECT_FALSE(t.at_end());
    EXPECT_EQ(t.move_by(1), 0);
    EXPECT_TRUE(t.at_end());
    // at_end is already set, so a move of any size towards that end returns 0.
    EXPECT_EQ(t.move_by(5), 0);

    t.first();
    EXPECT_TRUE(t.at_start());
    EXPECT_EQ(t.move_by(0), 0);
}

TEST(DrawTable, SeekFindsADrawOrLeavesTheCursor) {
    table_fixture f(numbers(5));
    draw_table& t = f.table;
    EXPECT_TRUE(t.seek(f.first_qs + 3));
    EXPECT_EQ(t.read(field::hm), numbers(5)[3]);
    // prediction_qs is not among the fixture's draws, so seek reports false and the cursor stays
    // on the draw found before.
    EXPECT_FALSE(t.seek(prediction_qs));
    EXPECT_EQ(current_qs(t), f.first_qs + 3);
}

TEST(DrawTable, EmptyTableHasBothFlagsAndMovesNowhere) {
    table_fixture f;
    draw_table& t = f.table;
    EXPECT_TRUE(t.is_empty());
    // An empty table has no current row, so both flags are set and any move returns 0.
    EXPECT_EQ(t.move_by(-1), 0);
    EXPECT_TRUE(t.at_start());
    EXPECT_TRUE(t.at_end());
    EXPECT_THROW(t.read(field::hm), error);
}

TEST(DrawTable, PostedRowsTakeTheirPlaceByKeyAndReservedRowsSortLast) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    // Whatever order they are posted in, the reserved numbers sort after every ordinary draw,
    // candidate_qs before prediction_qs, while 2019001 lands before the fixture's 2020001.
    for (const std::int32_t qs : {prediction_qs, candidate_qs, std::int32_t{2019001}}) {
        t.append();
        t.write(field::qs, qs);
        t.write(field::hm, 5);
        t.post();
        EXPECT_EQ(current_qs(t), qs);
    }
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < t.row_count(); ++i)
        order.push_back(t.row(i).qs());
    EXPECT_EQ(order,
              (std::vector<std::int32_t>{2019001, 2020001, 2020002, 2020003, candidate_qs, prediction_qs}));
}

TEST(DrawTable, DuplicateDrawNumberIsRefusedAndCancelLeavesTableAsBefore) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    t.append();
    t.write(field::qs, f.first_qs + 1);
    // A refused post keeps the insert state, so the pending row can still be corrected or
    // cancelled.
    EXPECT_THROW(t.post(), error);
    EXPECT_EQ(t.state(), edit_state::insert);
    t.cancel();
    EXPECT_EQ(t.row_count(), 3u);
    EXPECT_EQ(t.state(), edit_state::browse);

    // Changing a draw number onto another is refused the same way.
    f.at(0);
    t.edit();
    t.write(field::qs, f.first_qs + 2);
    EXPECT_THROW(t.post(), error);
    t.cancel();
    EXPECT_EQ(t.row(0).qs(), f.first_qs);
}

TEST(DrawTable, EditedDrawNumberMovesTheRowToItsNewPlace) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    f.at(0);
    t.edit();
    t.write(field::qs, 2030001);
    t.post();
    // 2030001 is above every other draw number, so the row moves from index 0 to 2 and the cursor
    // follows it.
    EXPECT_EQ(t.cursor(), 2u);
    EXPECT_EQ(t.row(2).hm(), 100);
    EXPECT_EQ(t.row(0).qs(), f.first_qs + 1);
}

TEST(DrawTable, MovingAwayFromAnEditedRowPostsIt) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    f.at(1);
    t.edit();
    t.write(field::hm, 777);
    // Moving the cursor first posts the pending edit, which leaves the table in browse with 777
    // stored.
    EXPECT_EQ(t.move_by(-1), -1);
    EXPECT_EQ(t.state(), edit_state::browse);
    EXPECT_EQ(t.row(1).hm(), 777);
}

TEST(DrawTable, DeleteMakesTheNextRowCurrent) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    f.at(1);
    // With three rows, deleting row 1 makes the draw after it current; deleting that last row
    // leaves no next draw, so the one before it becomes current.
    t.delete_row();
    EXPECT_EQ(current_qs(t), f.first_qs + 2);
    t.delete_row();
    EXPECT_EQ(current_qs(t), f.first_qs);
    t.delete_row();
    EXPECT_TRUE(t.is_empty());
}

TEST(DrawTable, RowsSurviveReopening) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    t.append();
    t.write(field::qs, prediction_qs);
    t.write(field::hm, 9);
    t.post();
    const draw_row third = t.row(2);

    t.close();
    t.open(f.folder.path() / "database", "3dbasedata.db");
    ASSERT_EQ(t.row_count(), 4u);
    EXPECT_EQ(t.row(2), third);
    EXPECT_EQ(t.row(3).qs(), prediction_qs);
}

TEST(DrawTable, MissingFileGivesAnEmptyTableAndForeignFileIsLeftUntouched) {
    temp_folder folder;
    draw_table t;
    // A missing table file is created empty rather than refused.
    t.open(folder / "database", "pl3basedata.db");
    EXPECT_TRUE(t.is_empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "database" / "pl3basedata.db"));
    t.close();

    const std::string junk = "this is not a table\r\n2004001 123\r\n";
    {
        std::ofstream out(folder / "database" / "3dbasedata.db", std::ios::binary);
        out << junk;
    }
    // A file that is not a table makes open throw and leaves the table closed; the check below
    // shows its bytes are unchanged.
    EXPECT_THROW(t.open(folder / "database", "3dbasedata.db"), error);
    EXPECT_FALSE(t.is_open());
    EXPECT_EQ(read_file_bytes(folder / "database" / "3dbasedata.db"), junk);

    // An empty file is what a creation cut short leaves: it becomes an empty table.
    std::ofstream(folder / "database" / "pl3basedata.db", std::ios::trunc | std::ios::binary).close();
    t.open(folder / "database", "pl3basedata.db");
    EXPECT_TRUE(t.is_empty());
    t.append();
    t.write(field::qs, 2020001);
    t.post();
    t.close();
    t.open(folder / "database", "pl3basedata.db");
    EXPECT_EQ(t.row_count(), 1u);
}

TEST(DrawTable, RolledBackTransactionRestoresRowsCursorAndFile) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    f.at(1);
    {
        // The transaction is destroyed without commit, so every change inside it is rolled back,
        // including the cursor, which returns to first_qs + 1.
        table_transaction tx(t);
        t.delete_all();
        t.append();
        t.write(field::qs, 1);
        t.post();
    }
    EXPECT_EQ(t.row_count(), 3u);
    EXPECT_EQ(current_qs(t), f.first_qs + 1);
    t.close();
    t.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(t.row_count(), 3u);
}

// Every kind of change a bulk change may make, rolled back in one go: the rows come back exactly,
// in memory and in the file. The compact column of drawn numbers follows every step.
TEST(DrawTable, RollbackUndoesEveryKindOfChange) {
    table_fixture f({100, 200, 300, 400, 500, 600});
    draw_table& t = f.table;
    const std::vector<draw_row> before = rows_of(t);
    EXPECT_TRUE(numbers_match_rows(t));
    const auto put = [&](std::int32_t qs, int hm) {
        t.append();
        t.write(field::qs, qs);
        t.write(field::hm, hm);
        t.write(field::ge, hm % 10);
        t.post();
        EXPECT_TRUE(numbers_match_rows(t)) << "after putting " << qs;
    };
    const auto change = [&](std::int32_t qs, field fd, std::int32_t value) {
        ASSERT_TRUE(t.seek(qs));
        t.edit();
        t.write(fd, value);
        t.post();
        EXPECT_TRUE(numbers_match_rows(t)) << "after changing " << qs;
    };
    const std::int32_t q = f.first_qs;
    f.at(2);
    {
        table_transaction tx(t);
        put(q + 10, 1); // appended at the end, three in a run
        put(q + 11, 2);
        put(q + 12, 3);
        put(q - 5, 4);                    // an older draw, put in at the start
        change(q + 1, field::hm, 999);    // edited in place
        change(q + 1, field::shi, 9);     // a digit edited in place
        change(q + 2, field::qs, q + 20); // moved towards the end
        change(q + 11, field::qs, q - 9); // moved to the start
        ASSERT_TRUE(t.seek(q + 3));
        t.delete_row();
        EXPECT_TRUE(numbers_match_rows(t));
        {
            // The inner commit does not survive the outer rollback: the draw it adds is undone
            // with the rest.
            table_transaction inner(t);
            put(q + 30, 5);
            inner.commit();
        }
        ASSERT_TRUE(t.seek(q + 4));
        t.edit();
        // This edit is still pending when the transaction ends, and it is discarded along with the
        // committed steps.
        t.write(field::hm, 1); // left pending
        t.write(field::bai, 7);
        EXPECT_TRUE(numbers_match_rows(t));
        // Six rows, plus four puts, minus one delete, plus one inner put gives 10; the moves of
        // draw numbers leave the count unchanged.
        EXPECT_EQ(t.row_count(), 10u);
    }
    EXPECT_EQ(rows_of(t), before);
    EXPECT_TRUE(numbers_match_rows(t));
    // The cursor is back on the draw that f.at(2) chose before the transaction began.
    EXPECT_EQ(current_qs(t), q + 2);

    // A table emptied and filled again, then rolled back.
    {
        table_transaction tx(t);
        t.delete_all();
        EXPECT_TRUE(numbers_match_rows(t));
        put(q, 5);
        put(q + 1, 6);
    }
    EXPECT_EQ(rows_of(t), before);
    EXPECT_TRUE(numbers_match_rows(t));
    t.close();
    // The compact column of numbers is still expected to match the rows after close.
    EXPECT_TRUE(numbers_match_rows(t));
    t.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(rows_of(t), before);
    EXPECT_TRUE(numbers_match_rows(t));
}

// On an exception, cursor_guard puts the cursor back on its draw and drops the half-made appended
// row, leaving three rows and the browse state.
TEST(CursorGuard, PutsTheCursorBackAndDropsAHalfMadeRowOnError) {
    table_fixture f({100, 200, 300});
    draw_table& t = f.table;
    f.at(1);
    EXPECT_THROW(
        {
            cursor_guard guard(t);
            t.last();
            t.append();
            t.write(field::qs, 2021001);
            throw error("boom");
        },
        error);
    EXPECT_EQ(current_qs(t), f.first_qs + 1);
    EXPECT_EQ(t.row_count(), 3u);
    EXPECT_EQ(t.state(), edit_state::browse);
}
