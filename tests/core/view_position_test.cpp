#include "core/view_position.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

TEST(ViewPosition, StaysOnItsDrawWhileRowsChange) {
    table_fixture f({100, 200, 300, 400, 500});
    view_position position;
    EXPECT_EQ(position.index_in(f.draws()), 0u); // not set yet
    position.set_index(f.draws(), 2);
    const std::int32_t draw = f.table.row(2).qs();

    // An older draw put in before it: the position keeps its draw, one row further on.
    f.table.append();
    f.table.write(field::qs, f.first_qs - 1);
    f.table.write(field::hm, 7);
    f.table.post();
    EXPECT_EQ(position.index_in(f.draws()), 3u);
    EXPECT_EQ(f.table.row(position.index_in(f.draws())).qs(), draw);

    // Its draw deleted: the next row; then the newest rows deleted: the newest left.
    ASSERT_TRUE(f.table.seek(draw));
    f.table.delete_row();
    EXPECT_EQ(f.table.row(position.index_in(f.draws())).qs(), draw + 1);
    while (f.table.row_count() > 2) {
        f.table.last();
        f.table.delete_row();
    }
    EXPECT_EQ(position.index_in(f.draws()), 1u);
}

// Put before the newest draw, the position stays so many rows before it as draws come, so the views
// show them (an import, a prediction row); a move puts it on a draw, which it keeps.
TEST(ViewPosition, BeforeTheNewestItFollowsNewDrawsUntilMoved) {
    table_fixture f({100, 200, 300, 400, 500});
    view_position position;
    position.before_newest(f.draws(), 2);
    EXPECT_EQ(position.index_in(f.draws()), 2u);
    const auto add = [&](std::int32_t qs) {
        f.table.append();
        f.table.write(field::qs, qs);
        f.table.write(field::hm, 7);
        f.table.post();
    };
    add(f.first_qs + 5);
    add(f.first_qs + 6);
    EXPECT_EQ(position.index_in(f.draws()), 4u);
    position.move_by(f.draws(), -1);
    EXPECT_EQ(position.index_in(f.draws()), 3u);
    add(f.first_qs + 7);
    EXPECT_EQ(position.index_in(f.draws()), 3u);
    EXPECT_EQ(f.table.row(3).qs(), f.first_qs + 3);

    table_fixture empty;
    position.before_newest(empty.draws(), 36);
    EXPECT_EQ(position.index_in(empty.draws()), 0u);
    empty.fill(std::vector<int>(50, 123));
    EXPECT_EQ(position.index_in(empty.draws()), 13u);
}

TEST(ViewPosition, MovesStopAtTheEndsAndSeeksOnlyDrawsThatExist) {
    table_fixture f({100, 200, 300, 400, 500});
    const std::size_t cursor = f.table.cursor();
    view_position position;
    position.before_newest(f.draws(), 1);
    EXPECT_EQ(position.index_in(f.draws()), 3u);
    position.before_newest(f.draws(), 36);
    EXPECT_EQ(position.index_in(f.draws()), 0u);
    position.move_by(f.draws(), 3);
    EXPECT_EQ(position.index_in(f.draws()), 3u);
    position.move_by(f.draws(), 10);
    EXPECT_EQ(position.index_in(f.draws()), 4u);
    position.move_by(f.draws(), -10);
    EXPECT_EQ(position.index_in(f.draws()), 0u);
    EXPECT_FALSE(position.seek(f.draws(), f.first_qs - 5));
    EXPECT_EQ(position.index_in(f.draws()), 0u);
    EXPECT_TRUE(position.seek(f.draws(), f.first_qs + 2));
    EXPECT_EQ(position.index_in(f.draws()), 2u);
    // The table's own cursor is not moved by any of it.
    EXPECT_EQ(f.table.cursor(), cursor);
}
