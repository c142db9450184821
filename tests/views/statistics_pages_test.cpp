/*
 * Tests the statistics views built on an analysed value series: draw spans picked by draw number,
 * occurrence counts with their chart and paging, category splits, and the distribution grid. Each
 * test builds a table_fixture or analysed_table, whose rows carry draw numbers counting up from
 * table_fixture::first_qs. It then calls either the free counting functions directly or a page of
 * indicator_analysis. For a page, begin must first be given a name, a value range and the series.
 * Drawing goes to a recording_canvas, so the tests can count rectangles and lines and look up
 * drawn texts by their content.
 */
#include "views/category_statistics.h"
#include "views/distribution_grid.h"
#include "views/draw_span.h"
#include "views/indicator_analysis.h"
#include "views/occurrence_counts.h"

#include "core/error.h"
#include "series_fixture.h"
#include "support/recording_canvas.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::analysed_table;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

// Draw number of fixture row `index`; the fixture numbers rows one apart, so qs(0) is the first
// row's number.
constexpr std::int32_t qs(int index) {
    return table_fixture::first_qs + index;
}

// The same draw number as text, the form the pages' count and refresh methods take from their edit
// fields.
std::string text(int index) {
    return std::to_string(qs(index));
}

} // namespace

// Five rows, indices 0..4; a range that reaches past either end is clamped to the table, while a
// reversed range or one lying wholly after the last draw gives an empty span whose first and last
// are not checked.
TEST(DrawSpan, RangesOfDrawNumbers) {
    table_fixture f({1, 2, 3, 4, 5});
    const struct {
        std::int32_t from, to;
        bool empty;
        std::size_t first, last;
    } cases[] = {
        {qs(1), qs(3), false, 1, 3},
        {qs(0) - 5000, qs(2), false, 0, 2}, // before the first draw: from the first row
        {qs(3), 9999999, false, 3, 4},      // after the last draw: to the last row
        {qs(3), qs(1), true, 0, 0},
        {qs(9), qs(12), true, 0, 0},
    };
    for (const auto& c : cases) {
        const draw_span s = span_between(f.draws(), c.from, c.to);
        EXPECT_EQ(s.empty, c.empty) << c.from << ".." << c.to;
        if (!c.empty) {
            EXPECT_EQ(s.first, c.first);
            EXPECT_EQ(s.last, c.last);
        }
    }
    // size counts both ends: rows 0 through 4 give 5.
    EXPECT_EQ(span_between(f.draws(), qs(0), qs(4)).size(), 5u);
    // Only these two points are checked: 250 items start at 150, and 40 items start at 0.
    EXPECT_EQ(default_start_item(250), 150u);
    EXPECT_EQ(default_start_item(40), 0u);
    // A draw number with a non-digit in it throws the core error instead of giving a value.
    EXPECT_THROW(draw_number_of("20x"), error);
}

TEST(OccurrenceCounts, CountsSortingAndText) {
    const std::vector<std::int32_t> series = {2, 5, 2, 7, 7, 2, 30, 30, 30, 30, -4, 2500};
    // The range 2..7 gives six slots, one per value; value 2 occurs at indices 0, 2 and 5, so slot
    // 0 holds 3, and slot 5 (value 7) holds 2; rows counts all 12 entries, including -4, 30 and
    // 2500 which lie outside the range.
    occurrence_table t = count_occurrences(series, 2, 7);
    EXPECT_EQ(t.rows, 12);
    EXPECT_EQ(t.largest, 4); // value 30 lies outside the range but scales the chart
    ASSERT_EQ(t.value_slots.size(), 6u);
    EXPECT_EQ(t.value_slots[0].count, 3);
    EXPECT_EQ(t.value_slots[5].count, 2);
    // With false the slots end up largest count first; slots with equal counts keep their value
    // order.
    sort_by_count(t, false);
    EXPECT_EQ(t.value_slots[0].value, 2);
    EXPECT_EQ(t.value_slots[1].value, 7);
    EXPECT_EQ(t.value_slots[2].value, 5);
    EXPECT_EQ(t.value_slots[3].value, 3); // zeros keep their order: 3, 4, 6
    EXPECT_EQ(t.value_slots[5].value, 6);
    // restore_value_order puts the slots back in value order, which the text needs: a header line,
    // then one tab-separated line for every slot, zero counts included.
    restore_value_order(t);
    EXPECT_EQ(occurrence_text(t, header_style::names), "value\tcount\n2\t3\n3\t0\n4\t0\n5\t1\n6\t0\n7\t2\n");
}

TEST(OccurrenceCounts, ChartAndPaging) {
    // Six draws holding 0, 1, 1, 2, 2, 2; the range 0..39 gives 40 slots, more than one chart page
    // holds.
    analysed_table a({0, 1, 1, 2, 2, 2});
    indicator_analysis analysis(a.f.draws());
    analysis.begin({"x", 0, 39, a.values});
    auto& page = analysis.occurrence();
    page.count(text(0), text(5));
    EXPECT_EQ(page.counts().rows, 6);
    recording_canvas cv(960, 600);
    page.draw(cv);
    const auto bars = cv.of(kind::rectangle);
    // One bar for each slot in view: 35 of the 40 are drawn from first_shown 0.
    ASSERT_EQ(bars.size(), 35u);
    EXPECT_EQ(bars[0].brush, colours::red);
    // The largest count, 3 for value 2, appears among the drawn texts.
    EXPECT_NE(cv.text_op("3"), nullptr);

    // Three-digit y labels leave the axis 30 pixels from the edge.
    EXPECT_EQ(cv.of(kind::line).back().x1, 30);
    // next_page moves by 35; from 35 the next page would start at 70, past the last slot 39, so it
    // stays; next_one then gives 36, prior_page goes back 35 to 1, a second prior_page would go
    // below 0 and stays at 1, and prior_one reaches 0.
    page.next_page();
    EXPECT_EQ(page.first_shown(), 35u);
    page.next_page(); // 70 is beyond the range: stays
    EXPECT_EQ(page.first_shown(), 35u);
    page.next_one();
    EXPECT_EQ(page.first_shown(), 36u);
    page.prior_page();
    EXPECT_EQ(page.first_shown(), 1u);
    page.prior_page();
    EXPECT_EQ(page.first_shown(), 1u);
    page.prior_one();
    EXPECT_EQ(page.first_shown(), 0u);

    // In percent mode a bar's text is its count over the 6 rows with one decimal: 3/6 gives 50%,
    // 2/6 gives 33.3%.
    page.set_percent(true);
    recording_canvas pc(960, 600);
    page.draw(pc);
    EXPECT_NE(pc.text_op("50%"), nullptr);
    EXPECT_NE(pc.text_op("33.3%"), nullptr);
}

TEST(OccurrenceCounts, LongYLabelsMoveTheAxis) {
    // 1200 draws of one value: y steps of 121, the top label "1210" is 28 pixels wide.
    const occurrence_table t = count_occurrences(std::vector<std::int32_t>(1200, 4), 0, 9);
    recording_canvas cv(960, 600);
    chart_frame frame;
    // All 1200 counts fall in the single slot for 4, so the top y label is wider than the
    // three-digit ones of the previous test.
    draw_occurrence_chart(frame, cv, t, 0, false);
    EXPECT_EQ(frame.y_labels.back(), "1210");
    // The axis sits 10 pixels right of the widest label, and the label itself stays inside the
    // canvas.
    EXPECT_EQ(frame.origin_x, 28 + 10);
    const auto* top = cv.text_op("1210");
    ASSERT_NE(top, nullptr);
    EXPECT_GE(top->x1, 0);
}

TEST(CategoryStatistics, Splits) {
    // Twelve values over the range 0..9; 12 lies above the range.
    const std::vector<std::int32_t> series = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 12};
    const struct {
        category_split split;
        int parameter;
        std::vector<std::int32_t> counts;
        std::vector<std::string> labels;
    } cases[] = {
        {category_split::odd_even, 0, {6, 6}, {"奇", "偶"}},
        {category_split::prime_composite, 0, {5, 7}, {"质", "合"}},
        {category_split::zones, 3, {3, 3, 5}, {"1", "2", "3"}}, // 12 is beyond the last zone
        {category_split::remainders, 4, {4, 4, 2, 2}, {"0", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        const category_counts counts = count_categories(series, c.split, c.parameter, 0, 9);
        EXPECT_EQ(counts.counts, c.counts);
        EXPECT_EQ(counts.labels, c.labels);
        // rows counts every entry of the series, even ones no category took.
        EXPECT_EQ(counts.rows, 12);
    }
}

TEST(CategoryStatistics, PageSetsTheRangeAndDrawsBars) {
    analysed_table a({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    indicator_analysis analysis(a.f.draws());
    analysis.begin({"x", 0, 27, a.values});
    auto& page = analysis.categories();
    // The zone count comes in as text, as from an edit field, and count takes both the draw range
    // and the value range as text.
    page.set_split(category_split::zones);
    page.set_zone_count("3");
    page.count(text(0), text(9), "0", "9");
    // begin set the range to 27; count replaces it with the form's upper bound.
    EXPECT_EQ(analysis.series().range_to, 9); // the tab's range becomes the form's
    // The memo lists the zone bounds from zone_bounds(0, 9, 3): 2, 5 and 9.
    EXPECT_EQ(page.memo(), "第1分区<=2;  第2分区<=5;  第3分区<=9;  ");
    recording_canvas cv(960, 600);
    page.draw(cv);
    // One bar per zone; the third zone (6..9) holds four values, and its count 4 is drawn.
    EXPECT_EQ(cv.of(kind::rectangle).size(), 3u);
    EXPECT_NE(cv.text_op("4"), nullptr);
    // A divisor of 1 is refused, and so are a reversed value range and an upper bound of 2001.
    EXPECT_THROW(page.set_divisor("1"), error);
    EXPECT_THROW(page.count(text(0), text(9), "5", "2"), error);
    EXPECT_THROW(page.count(text(0), text(9), "0", "2001"), error);
    page.set_split(category_split::odd_even);
    page.count(text(0), text(9), "0", "9");
    // The memo only describes zones: after an odd/even count it is empty.
    EXPECT_EQ(page.memo(), "");
}

TEST(DistributionGrid, CellsAndSummaryRows) {
    // Values of draws 0..5; the grid covers 0..9 by remainder of 3.
    analysed_table a({3, 1, 1, 5, 3, 0});
    // Columns ordered by remainder of 3, as value_order mode 3 gives, with every value shown.
    const grid_layout layout{3, 2, display_filter::all};
    const distribution_grid g(a.f.draws(), a.values, span_between(a.f.draws(), qs(0), qs(5)), 0, 9, layout);
    // Three leading columns (draw number, then two more, the third holding the value) plus one per
    // value 0..9; rows are the header, six draw rows, then a repeated header and five summary
    // rows.
    ASSERT_EQ(g.column_count(), 13);
    ASSERT_EQ(g.row_count(), 1 + 6 + 6);
    const std::vector<std::int32_t> columns = {0, 3, 6, 9, 1, 4, 7, 2, 5, 8};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(g.column_value(c + 3), columns[static_cast<std::size_t>(c)]);
    EXPECT_EQ(g.cell(0, 0).text, "期号");
    EXPECT_EQ(g.cell(0, 2).text, "指标值");
    EXPECT_EQ(g.cell(0, 4).text, "3");
    EXPECT_EQ(g.cell(1, 0).text, text(0));
    EXPECT_EQ(g.cell(1, 2).text, "3");

    // Column of value 3 (column 4): hit, then 1, 2, 3, hit, 1.
    const std::vector<std::string> column3 = {"3", "1", "2", "3", "3", "1"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(g.cell(r + 1, 4).text, column3[static_cast<std::size_t>(r)]) << r;
    // Value 0 never before the last row: 1, 2, 3, 4, 5, then the hit.
    EXPECT_EQ(g.cell(1, 3).text, "1");
    EXPECT_EQ(g.cell(5, 3).text, "5");
    EXPECT_EQ(g.cell(6, 3).text, "0");

    // Zones: the three remainder groups alternate pink, blue, pink.
    const colour pink{255, 219, 247}, blue{231, 239, 255};
    // Zone fill goes by remainder group, alternating pink and blue: group 0 and group 2 share
    // pink.
    EXPECT_EQ(g.cell(2, 3).fill, pink);                  // value 0, group 0
    EXPECT_EQ(g.cell(2, 8).fill, blue);                  // value 4, group 1
    EXPECT_EQ(g.cell(2, 10).fill, pink);                 // value 2, group 2
    // A hit cell takes its own fill and ink, different from the zone fill and omission ink around
    // it.
    EXPECT_EQ(g.cell(1, 4).fill, (colour{190, 39, 35})); // the hit of 3
    EXPECT_EQ(g.cell(1, 4).ink, (colour{252, 254, 216}));
    EXPECT_EQ(g.cell(2, 4).ink, (colour{53, 96, 142}));
    EXPECT_EQ(g.cell(1, 0).ink, colours::blue);
    EXPECT_EQ(g.cell(1, 2).ink, (colour{223, 95, 245}));

    // The header again, then hits and gaps.
    EXPECT_EQ(g.cell(7, 0).text, "期号");
    EXPECT_EQ(g.cell(7, 0).fill, (colour{255, 203, 179}));
    const struct {
        int row;
        const char* heading;
        const char* value3; // of value 3
        const char* value6; // of value 6, never seen
    } summary[] = {{8, "出现次数", "2", "0"},
                   {9, "最大遗漏", "3", "9999"},
                   {10, "平均遗漏", "2", "9999"},
                   {11, "上次遗漏", "3", "9999"},
                   {12, "本次遗漏", "1", "6"}};
    for (const auto& s : summary) {
        EXPECT_EQ(g.cell(s.row, 0).text, s.heading);
        EXPECT_EQ(g.cell(s.row, 4).text, s.value3) << s.heading;
        EXPECT_EQ(g.cell(s.row, 5).text, s.value6) << s.heading;
        // Summary rows alternate two fills by row parity: rows 8, 10 and 12 get one, 9 and 11 the
        // other.
        EXPECT_EQ(g.cell(s.row, 4).fill, s.row % 2 ? (colour{176, 240, 182}) : (colour{236, 176, 240}));
    }
    // The last draw holds 0, so value 0's current omission is 0.
    EXPECT_EQ(g.cell(12, 3).text, "0"); // value 0 is the last draw's
}

TEST(DistributionGrid, NaturalOrderZonesAndDisplayFilter) {
    analysed_table a({3, 1, 1, 5, 3, 0});
    // Natural order puts value v in column 3 + v; three zones split 0..9 as zone_bounds gives, at
    // 2, 5 and 9.
    const distribution_grid g(a.f.draws(), a.values, span_between(a.f.draws(), qs(0), qs(5)), 0, 9,
                              grid_layout{0, 3, display_filter::odd});
    const colour pink{255, 219, 247}, blue{231, 239, 255};
    // Zones 0..2, 3..5, 6..9.
    EXPECT_EQ(g.cell(1, 3 + 2).fill, pink);
    // Row 1 is draw 0, whose value is 3, so that cell is a hit.
    EXPECT_EQ(g.cell(1, 3 + 3).fill, (colour{190, 39, 35})); // value 3 is drawn in row 1
    EXPECT_EQ(g.cell(2, 3 + 3).fill, blue);
    EXPECT_EQ(g.cell(2, 3 + 6).fill, pink);
    // Even values show no text in the draw rows; the summary rows keep theirs.
    EXPECT_EQ(g.cell(1, 3 + 2).text, "");
    EXPECT_EQ(g.cell(1, 3 + 1).text, "1");
    EXPECT_EQ(g.cell(8, 3 + 0).text, "1");
}

TEST(DistributionGrid, RefusesRangesOfMoreThan200Values) {
    analysed_table a({3, 1, 1, 5, 3, 0});
    indicator_analysis analysis(a.f.draws());
    // 0..200 holds 201 values, one more than the grid accepts.
    analysis.begin({"x", 0, 200, a.values});
    // refresh returns a message only when it refuses; the grid is then left with no rows.
    const auto message = analysis.distribution().refresh(text(0), text(5), {});
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, grid_range_too_wide_message);
    EXPECT_EQ(analysis.distribution().grid().row_count(), 0);
    analysis.begin({"x", 0, 199, a.values});
    EXPECT_FALSE(analysis.distribution().refresh(text(0), text(5), {}));
    // 0..199 is exactly 200 values: accepted, giving 3 leading columns plus 200.
    EXPECT_EQ(analysis.distribution().grid().column_count(), 203);
}
