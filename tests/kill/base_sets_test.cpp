/*
 * Tests the base-set back-test. Covered here: the fixed number lists of the group styles, the grid
 * one run builds for each style, failure and listing output, the cut of surplus formulas, and
 * progress with cancellation. Most tests go through run_on, which builds a fresh table from plain
 * draw numbers and runs run_base_set_backtest from a start period given as an index. A grid starts
 * with a header row, then one row per draw, a prediction row, a second header and an accuracy row.
 * Column 3 holds the verdict and column 4 onward hold one formula each.
 */
#include "kill/base_sets.h"

#include "core/number_functions.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

// Each call gets its own fixture, so no case sees another's draws. The start index becomes a
// period text through qs_at, and bar may be null to run without progress.
kill_grid run_on(const std::vector<int>& draws, base_style style, const std::vector<std::string>& formulas,
                 std::size_t start, progress* bar = nullptr) {
    table_fixture f(draws);
    return run_base_set_backtest(f.draws(), style, formulas, qs_at(start), bar);
}

} // namespace

TEST(BaseSets, GroupLists) {
    const auto& six = group_list(base_style::group6);
    const auto& three = group_list(base_style::group3);
    const auto& all = group_list(base_style::group);
    // Group six has three distinct digits: C(10,3) = 120. Group three is a doubled digit with one
    // other: 10 × 9 = 90. Group holds both plus the ten triples from 000 to 999: 120 + 90 + 10 =
    // 220.
    ASSERT_EQ(six.size(), 120u);
    ASSERT_EQ(three.size(), 90u);
    ASSERT_EQ(all.size(), 220u);
    EXPECT_EQ(pad3(six.front()), "012");
    EXPECT_EQ(pad3(six[1]), "013");
    EXPECT_EQ(six.back(), 789);
    EXPECT_EQ(pad3(three[0]), "001");
    EXPECT_EQ(pad3(three[1]), "002");
    EXPECT_EQ(pad3(three[8]), "009");
    // Group three is ordered by value, so 009 is followed by 011 and then 022.
    EXPECT_EQ(pad3(three[9]), "011");
    EXPECT_EQ(pad3(three[10]), "022");
    EXPECT_EQ(three.back(), 899);
    EXPECT_EQ(pad3(all.front()), "000");
    EXPECT_EQ(pad3(all[1]), "001");
    EXPECT_EQ(all.back(), 999);
    EXPECT_TRUE(std::is_sorted(six.begin(), six.end()));
    EXPECT_TRUE(std::is_sorted(three.begin(), three.end()));
    // Single has no list, because its formula value is the number itself.
    EXPECT_TRUE(group_list(base_style::single).empty());
    // Digits are compared regardless of order, with repeats counted: 334 and 343 match, while 334
    // and 344 do not.
    EXPECT_TRUE(same_digits(334, 343));
    EXPECT_FALSE(same_digits(334, 344));
    EXPECT_EQ(base_style_by_text("组三"), base_style::group3);
    EXPECT_EQ(info(base_style::group).field, "zx_gs");
}

// A formula value picks an entry of the style's list by 1-based index: 1 gives 012 for group six
// and 220 gives 999 for group. Single pads the value to three digits. A hit appends the mark to
// the cell. The verdict is 是 on a hit, an exclusion text when the draw's shape can never win under
// the style, and 否 otherwise.
TEST(BaseSets, OneRowPerStyle) {
    struct {
        base_style style;
        int draw;
        const char* formula;
        const char* cell;
        const char* verdict;
    } cases[] = {
        {base_style::group6, 201, "1", "012    正确", "是"},
        {base_style::group6, 211, "1", "012", "组三除外"},
        {base_style::group6, 555, "1", "012", "豹子号除外"},
        {base_style::group6, 123, "1", "012", "否"},
        {base_style::group3, 555, "1", "001", "豹子号除外"},
        {base_style::group3, 123, "1", "001", "组六除外"},
        {base_style::group3, 100, "1", "001    正确", "是"},
        {base_style::group3, 122, "1", "001", "否"},
        {base_style::single, 7, "7", "007    正确", "是"},
        {base_style::single, 700, "7", "007", "否"},
        {base_style::group, 999, "220", "999    正确", "是"},
        {base_style::group, 998, "220", "999", "否"},
        // Values outside the list recommend nothing: an empty cell.
        {base_style::group, 123, "221", "", "否"},
        {base_style::group6, 123, "0", "", "否"},
        {base_style::single, 123, "1000", "", "否"},
        {base_style::single, 123, "0-1", "", "否"},
    };
    for (const auto& c : cases) {
        const kill_grid grid = run_on({c.draw}, c.style, {c.formula}, 0);
        const std::string context =
            std::string(info(c.style).text) + " " + std::to_string(c.draw) + " " + c.formula;
        // One draw gives five rows: header, the draw, prediction, a second header and accuracy.
        ASSERT_EQ(grid.row_count(), 5) << context;
        EXPECT_EQ(grid.cell(1, 4), c.cell) << context;
        EXPECT_EQ(grid.cell(1, 3), c.verdict) << context;
    }
}

TEST(BaseSets, GridRowByRow) {
    // The third formula, 999, lies beyond the 120 entries of group six, so its cells stay empty.
    const kill_grid grid = run_on({123, 201, 211}, base_style::group6, {"1", "[-1]hm%120+1", "999"}, 0);
    const std::string header = "序号\t期号\t开奖号\t是否中奖\t组六公式1\t组六公式2\t组六公式3";
    EXPECT_EQ(grid.row_text(0), header);
    // [-1]hm%120+1 at the first two rows: 123%120+1 = 4, entry 4 of the group-six list is 015.
    EXPECT_EQ(grid.row_text(1), "1\t2020001\t123\t否\t012\t015\t");
    EXPECT_EQ(grid.row_text(2), "2\t2020002\t201\t是\t012    正确\t015\t");
    // 201%120+1 = 82: 348. 211 has two equal digits: group six can never win it.
    EXPECT_EQ(grid.row_text(3),
              "3\t2020003\t211\t组三除外\t012\t" + pad3(group_list(base_style::group6)[81]) + "\t");
    // The prediction row reads the newest draw: 211 % 120 + 1 = 92, which is index 91.
    EXPECT_EQ(grid.row_text(4),
              "\t预测期\t\t\t012\t" + pad3(group_list(base_style::group6)[211 % 120]) + "\t");
    EXPECT_EQ(grid.row_text(5), header);
    // Accuracy is hits over draw rows in percent with one decimal: one hit in three gives 33.3. No
    // hit shows a bare 0.
    EXPECT_EQ(grid.row_text(6), "\t正确率\t\t\t33.3\t0\t0");
    EXPECT_EQ(grid.widths()[4].text, "0000正确");

    const colour green{139, 248, 145}, excluded{214, 234, 235}, white{255, 255, 255};
    // In column 5 the background follows the row's verdict. Row 2 is green because its verdict is
    // 是, even though 015 itself misses 201.
    EXPECT_EQ(grid.colours(2, 5).background, green);
    EXPECT_EQ(grid.colours(3, 5).background, excluded);
    EXPECT_EQ(grid.colours(1, 5).background, white);
    EXPECT_EQ(grid.colours(2, 3).text, (colour{194, 75, 24}));
    EXPECT_EQ(grid.colours(2, 4).text, (colour{13, 4, 172}));
}

TEST(BaseSets, FailuresAndListing) {
    const kill_grid grid = run_on({123, 456}, base_style::single, {"45", "45", "102", "hz+"}, 0);
    EXPECT_EQ(grid.failure(), "第4条公式有误：运算符号后只能接指标或数据或括号");
    // Repeated values appear once, in ascending order, each padded to three digits and followed by
    // two spaces.
    EXPECT_EQ(*list_base_set(grid, 3), "045  102  ");
    EXPECT_EQ(*list_base_set(grid, 5), "");
    const kill_grid hit = run_on({45}, base_style::single, {"45", "7"}, 0);
    EXPECT_EQ(hit.cell(1, 4), "045    正确");
    EXPECT_EQ(*list_base_set(hit, 1), "007  045  ");
    const kill_grid empty = run_on({45}, base_style::single, {"1000", "7"}, 0);
    // One formula on this row recommends nothing, and the listing is then absent as a whole rather
    // than holding only 007.
    EXPECT_EQ(list_base_set(empty, 1), std::nullopt);
}

// The group three list has 90 entries, so only 90 of the 95 formulas are kept: 4 fixed columns +
// 90 = 94.
TEST(BaseSets, AFormulaCountBeyondTheListIsCut) {
    std::vector<std::string> formulas(95, "1");
    const kill_grid grid = run_on({123}, base_style::group3, formulas, 0);
    EXPECT_EQ(grid.formulas(), 90);
    EXPECT_EQ(grid.column_count(), 94);
}

namespace {

// Records the range it is given and counts steps. It asks to stop once the count reaches
// cancel_after.
class counting_progress final : public progress {
  public:
    explicit counting_progress(int cancel_after) : m_cancel_after(cancel_after) {}
    void set_range(int minimum, int maximum) override { range = {minimum, maximum}; }
    void step() override { ++steps; }
    bool cancel_requested() override { return steps >= m_cancel_after; }
    std::pair<int, int> range;
    int steps = 0;

  private:
    int m_cancel_after;
};

} // namespace

TEST(BaseSets, TheProgressBarMovesOneStepPerRowAndCanStopTheRun) {
    table_fixture f({1, 2, 3, 4, 5, 6});
    f.at(2);
    // The snapshot is compared after the cancelled run, which must leave the table exactly as it
    // was.
    const table_snapshot before(f.table);
    counting_progress full(100);
    run_base_set_backtest(f.draws(), base_style::single, std::vector<std::string>{"1"}, qs_at(1), &full);
    EXPECT_EQ(full.range, std::make_pair(1, 6));
    EXPECT_EQ(full.steps, 6);

    // cancel_requested turns true at the third step, so the run throws operation_cancelled with
    // exactly three steps taken.
    counting_progress stopping(3);
    EXPECT_THROW(run_base_set_backtest(f.draws(), base_style::single, std::vector<std::string>{"1"}, qs_at(1),
                                       &stopping),
                 operation_cancelled);
    EXPECT_EQ(stopping.steps, 3);
    EXPECT_EQ(table_snapshot(f.table), before);
}
