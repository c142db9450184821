/*
 * Tests the two list-based views of an analysed series. The first lists the occurrences of one
 * value with their gaps; the second cuts the series into fixed-length segments, each with a
 * statistic. Each view is checked as a free function and as text output. Each is also checked as a
 * page owned by indicator_analysis once begin() hands it the series; paging there moves the first
 * shown entry, and draw() writes to a recording canvas whose operations are then inspected. The
 * helpers turn row indices into draw numbers and entries into comparable pairs.
 */
#include "views/indicator_analysis.h"
#include "views/segment_chart.h"
#include "views/single_value_chart.h"

#include "core/error.h"
#include "core/history_series.h"
#include "series_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::analysed_table;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

// Draw number of the row at this index in the fixture table.
constexpr std::int32_t qs(int index) {
    return table_fixture::first_qs + index;
}

struct entry_case {
    std::int32_t qs;
    std::int32_t gap;
};

// Keeps only the draw number and gap of each entry, so whole lists compare with ==.
std::vector<entry_case> entries_of(const value_occurrences& list) {
    std::vector<entry_case> found;
    for (const auto& e : list.entries)
        found.push_back({e.qs, e.gap});
    return found;
}

// Found by vector's == through argument-dependent lookup, since entry_case lives in this same
// namespace.
bool operator==(const entry_case& a, const entry_case& b) {
    return a.qs == b.qs && a.gap == b.gap;
}

// Series 0..9 repeating, so each value recurs every ten rows.
std::vector<int> count_up(int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(i % 10);
    return v;
}

} // namespace

TEST(SingleValueChart, OccurrenceLists) {
    // For value 1 in 1, 2, 1, 1, 3, 2: row 0 has gap 0, row 2 skips row 1 (gap 1), row 3 follows
    // at once (gap 0), and the pending last row counts rows 4 and 5 (gap 2).
    analysed_table a({1, 2, 1, 1, 3, 2});
    const struct {
        std::int32_t value;
        std::vector<entry_case> entries;
        std::int32_t largest;
    } cases[] = {
        // Gaps back to the previous occurrence or the table's first row; the last row pending.
        {1, {{qs(0), 0}, {qs(2), 1}, {qs(3), 0}, {qs(5), 2}}, 2},
        // Drawn in the last draw: no pending entry.
        {2, {{qs(1), 1}, {qs(5), 3}}, 3},
        // Never drawn: one entry, the last row, counting every row of the table.
        {7, {{qs(5), 6}}, 6},
    };
    for (const auto& c : cases) {
        const value_occurrences list = occurrence_list(a.f.draws(), a.values, c.value);
        EXPECT_EQ(list.value, c.value);
        EXPECT_TRUE(entries_of(list) == c.entries) << c.value;
        EXPECT_EQ(list.largest_gap, c.largest) << c.value;
    }
    // A header line, then one line per entry; the change on the second line is 3 - 1 = 2.
    EXPECT_EQ(occurrence_list_text(occurrence_list(a.f.draws(), a.values, 2)),
              "qs\tgap\tchange\n" + std::to_string(qs(1)) + "\t1\t1\n" + std::to_string(qs(5)) + "\t3\t2\n");
}

TEST(SingleValueChart, PagingAndDrawing) {
    // The value 3 every tenth draw: 100 entries over 1000 draws.
    analysed_table a(count_up(1000));
    indicator_analysis analysis(a.f.draws());
    analysis.begin({"x", 0, 9, a.values});
    single_value_page& page = analysis.single_value();
    // Value 3 lies on rows 3, 13, ..., 993; the last row holds 9, so a pending entry is added.
    page.compute("3");
    ASSERT_EQ(page.list().entries.size(), 101u); // and the pending last row
    // By default the last 36 entries are shown, starting at 101 - 36 = 65.
    EXPECT_EQ(page.first_shown(), 101u - 36);
    // Prior moves go back by 36 and stop at 0. next_page steps by 36 but stops at index 100, the
    // last entry, and next_one stops there too.
    const struct {
        void (single_value_page::*move)();
        std::size_t first;
    } moves[] = {
        {&single_value_page::prior_page, 29}, {&single_value_page::prior_page, 0},
        {&single_value_page::prior_one, 0},   {&single_value_page::next_one, 1},
        {&single_value_page::next_page, 37},  {&single_value_page::next_page, 73},
        {&single_value_page::next_page, 100}, {&single_value_page::next_one, 100},
    };
    for (const auto& m : moves) {
        (page.*m.move)();
        EXPECT_EQ(page.first_shown(), m.first);
    }
    // A non-numeric value is rejected.
    EXPECT_THROW(page.compute("x"), error);

    // Recomputing shows the last 36 entries again, from entry 65, which is row 653.
    page.compute("3");
    recording_canvas cv(900, 600);
    page.draw(cv);
    EXPECT_NE(cv.text_op("3的遗漏走势"), nullptr);
    EXPECT_NE(cv.text_op("3的遗漏振幅走势"), nullptr);
    std::size_t dots = 0;
    for (const auto& op : cv.of(kind::ellipse))
        dots += op.x2 - op.x1 == 10;
    EXPECT_EQ(dots, 2u * 36);
    // Each draw number in two lines under both axes: "2020" at 5 pixels, the rest at 20.
    const auto* head = cv.text_op("2020");
    ASSERT_NE(head, nullptr);
    // The axis row the labels are measured from: 600 / 2 - 35 = 265.
    const int y_axis = 600 / 2 - 35;
    EXPECT_EQ(head->y1, y_axis + 5);
    // The characters from the fifth on of the draw number of entry 65 (row 653), the first one
    // shown.
    const std::string tail = std::to_string(qs(65 * 10 + 3)).substr(4);
    const auto* rest = cv.text_op(tail);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->y1, y_axis + 20);
}

// Offset 0, or an offset at or above the length, gives a full segment. A positive offset below the
// length gives the length minus the offset. A negative offset gives its size, as in 10, -3 giving
// 3.
TEST(SegmentChart, NewestSegmentSizes) {
    const struct {
        int length, offset, newest;
    } cases[] = {{10, 1, 9}, {10, 0, 10}, {10, 10, 10}, {10, -3, 3},
                 {10, 9, 1}, {5, 7, 5},   {3, 10, 3},   {2, -1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(newest_segment_draws(c.length, c.offset), c.newest) << c.length << " " << c.offset;
}

TEST(SegmentChart, SegmentListsAndStatistics) {
    // Shared table for the statistic checks after the loop.
    analysed_table a(count_up(25));
    const struct {
        int rows;
        int length, offset;
        std::vector<int> draws;
    } cases[] = {
        {25, 10, 1, {9, 10, 6}},
        {25, 10, 0, {10, 10, 5}},
        {20, 10, 0, {10, 10}}, // ends on a boundary: no empty segment after it
        {25, 10, -3, {3, 10, 10, 2}},
    };
    for (const auto& c : cases) {
        analysed_table t(count_up(c.rows));
        // The cursor is moved to row 4 to check that segment_list leaves it there.
        t.f.at(4);
        // Segments run from the newest row back: the first holds newest_segment_draws rows, the
        // rest full lengths, and the remainder comes last. For example, 25 rows with 10 and 1 give
        // 9, 10, 6.
        const std::vector<segment> list = segment_list(t.f.draws(), t.values, c.length, c.offset, "区段总和");
        std::vector<int> draws;
        for (const segment& s : list)
            draws.push_back(s.draws);
        EXPECT_EQ(draws, c.draws) << c.rows << " " << c.length << " " << c.offset;
        EXPECT_EQ(t.f.table.cursor(), 4u);
    }
    // 25 draws valued 0..9, 0..9, 0..4, by 10 from the newest shortened by one.
    const std::vector<segment> list = segment_list(a.f.draws(), a.values, 10, 1, "区段总和");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].newest_qs, qs(24));
    EXPECT_EQ(list[0].oldest_qs, qs(16));
    // Rows 16..24 hold 6..9 and 0..4, which sum to 40.
    EXPECT_EQ(list[0].statistic, 6 + 7 + 8 + 9 + 0 + 1 + 2 + 3 + 4);
    EXPECT_EQ(list[2].oldest_qs, qs(0));
    EXPECT_EQ(list[2].statistic, 0 + 1 + 2 + 3 + 4 + 5);
    // The middle segment covers rows 6..15, whose largest value is 9.
    EXPECT_EQ(segment_list(a.f.draws(), a.values, 10, 1, "区段最大值")[1].statistic, 9);
    const std::string text = segment_list_text(list, "区段总和");
    // The first text line is the header, ending with the statistic's name.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "newest\toldest\tdraws\t区段总和\n");
    EXPECT_NE(text.find(std::to_string(qs(24)) + "\t" + std::to_string(qs(16)) + "\t9\t40\n"),
              std::string::npos);
}

TEST(SegmentChart, PagingAndDrawing) {
    analysed_table a(count_up(250));
    indicator_analysis analysis(a.f.draws());
    analysis.begin({"x", 0, 9, a.values});
    segment_page& page = analysis.segments();
    // A length of 0 and an unknown statistic name are both rejected.
    EXPECT_THROW(page.set_boxes("0", "1", "区段总和"), error);
    EXPECT_THROW(page.set_boxes("10", "1", "区段和"), error);
    page.set_boxes("10", "0", "区段平均值");
    // 250 rows in lengths of 10 give 25 segments; show_from_start sets shown() to 20, counting
    // from 1.
    page.show_from_start();
    ASSERT_EQ(page.segments().size(), 25u);
    EXPECT_EQ(page.shown(), 20u);
    const struct {
        void (segment_page::*move)();
        std::size_t shown;
    } moves[] = {
        {&segment_page::prior_page, 25}, {&segment_page::prior_one, 25}, {&segment_page::next_page, 5},
        {&segment_page::next_page, 1},   {&segment_page::prior_one, 2},  {&segment_page::next_one, 1},
    };
    for (const auto& m : moves) {
        (page.*m.move)();
        EXPECT_EQ(page.shown(), m.shown);
    }

    // From 1, prior_page gives 21.
    page.prior_page();
    EXPECT_EQ(page.shown(), 21u);
    recording_canvas cv(1000, 600);
    page.draw(cv);
    // Segment 21 at the y axis, then 20 .. 1 one tick each (the last beyond the axis's end).
    std::vector<pixel_point> dots;
    for (const auto& op : cv.of(kind::ellipse))
        if (op.x2 - op.x1 == 10) dots.push_back({op.x1 + 5, op.y1 + 5});
    // Segment 21 and the 20 segments after it each get one dot.
    ASSERT_EQ(dots.size(), 21u);
    // The y labels (1 .. 10) are narrower than "160", which sets the axis.
    EXPECT_EQ(dots[0].x, std::max(30, cv.text_width("160") + 10));
    // Under tick 1 (segment 20): its oldest draw, its newest draw at 20 pixels, its length at 40.
    const segment& s20 = page.segments()[19];
    const auto* oldest = cv.text_op(std::to_string(s20.oldest_qs));
    const auto* newest = cv.text_op(std::to_string(s20.newest_qs));
    ASSERT_NE(oldest, nullptr);
    ASSERT_NE(newest, nullptr);
    // The labels lie 80 pixels above the bottom, at offsets 5, 20 and 40.
    EXPECT_EQ(oldest->y1, 600 - 80 + 5);
    EXPECT_EQ(newest->y1, 600 - 80 + 20);
    const auto* length = cv.text_op("(共10期)");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->y1, 600 - 80 + 40);
    // The averages of 0..9 are 4 (4.5 to the even neighbour): the scale is (4 div 10 + 1) = 1 per step.
    EXPECT_NE(cv.text_op("4"), nullptr);
    EXPECT_NE(cv.text_op("10"), nullptr);
}
