/*
 * Tests empty_prediction_row. While it lives, the table holds a row marked prediction_qs after the
 * newest draw. When it leaves scope, the table is put back both in memory and in the database
 * file, even when leaving by an exception. stored_rows compares the file with memory.
 */
#include "core/candidate_row.h"
#include "core/progress.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace ternivo;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

namespace {

/// Reopens the table file, to see what reached it.
std::vector<draw_row> stored_rows(const table_fixture& f) {
    // A freshly opened table sees only what reached the file, not the fixture's in-memory rows.
    draw_table reopened;
    reopened.open(f.folder.path() / "database", "3dbasedata.db");
    return rows_of(reopened);
}

} // namespace

TEST(EmptyPredictionRow, IsAnEmptyRowAfterTheNewestDrawAndLeavesTheTableAsItWas) {
    table_fixture f({123, 456, 789});
    // Moving the cursor to row 1 first shows that the cursor of 3 below comes from the prediction
    // row.
    f.at(1);
    const auto before = rows_of(f.table);
    {
        empty_prediction_row row(f.table);
        // With three draws, the added row is the fourth, at index 3.
        ASSERT_EQ(f.table.row_count(), 4u);
        EXPECT_EQ(row.index(), 3u);
        draw_row expected;
        // Every field but qs is left at its default.
        expected[field::qs] = prediction_qs;
        EXPECT_EQ(f.table.row(3), expected);
        EXPECT_EQ(f.table.cursor(), 3u);
    }
    EXPECT_EQ(rows_of(f.table), before);
    EXPECT_EQ(stored_rows(f), before);
}

TEST(EmptyPredictionRow, PutsBackAPredictionRowStoredBeforeEvenWhenTheWorkFails) {
    table_fixture f({123, 456, 789});
    // Stores a prediction row with a number beforehand, so the guard must reuse that row and later
    // restore it.
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.write(field::hm, 321);
    f.table.write(field::bai, 3);
    f.table.post();
    const auto before = rows_of(f.table);
    try {
        empty_prediction_row row(f.table);
        // The row count stays 4, because the stored row is emptied rather than a new one added.
        EXPECT_EQ(f.table.row(row.index()).hm(), 0); // the stored number is set aside meanwhile
        EXPECT_EQ(f.table.row_count(), before.size());
        // The throw tests the restore on unwinding, not just on normal scope exit.
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rows_of(f.table), before);
    EXPECT_EQ(stored_rows(f), before);
}

namespace {

class scripted_progress final : public progress {
  public:
    explicit scripted_progress(int cancel_at) : m_cancel_at(cancel_at) {}
    void set_range(int minimum, int maximum) override {
        range = {minimum, maximum};
        position = minimum;
    }
    void step() override { ++position; }
    bool cancel_requested() override { return position >= m_cancel_at; }

    std::pair<int, int> range{0, 0};
    int position = 0;

  private:
    int m_cancel_at;
};

} // namespace

TEST(ProgressSteps, MoveTheBarAndStopWhenTheUserCancels) {
    scripted_progress bar(4);
    progress_steps steps(&bar, 1, 10);
    EXPECT_EQ(bar.range, std::make_pair(1, 10));
    steps.step();
    steps.step();
    EXPECT_EQ(bar.position, 3);
    // The position reaches 4 here, so this step throws.
    EXPECT_THROW(steps.step(), operation_cancelled);

    progress_steps none(nullptr, 1, 10); // no bar: steps do nothing and never cancel
    for (int i = 0; i < 20; ++i)
        none.step();
}
