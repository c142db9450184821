/*
 * Tests compute_omission_statistics, which turns a span of series values and a value range into
 * one record per value. Each record holds hits, the longest, shortest, average and last gap, and
 * the current omission. The text, sorting, colour and chart functions that read those records are
 * tested too. Hand-worked and rounding cases fix the definitions. A brute-force walk over a random
 * table checks the fast results for several spans chosen with span_between and span_values. Chart
 * tests draw on a recording canvas and check positions, labels and that every figure fits the
 * image.
 */
#include "views/draw_span.h"
#include "views/omission_statistics.h"

#include "series_fixture.h"
#include "support/recording_canvas.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <random>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

// Expected fields of one value's record, in the order expect_record checks them.
struct expected_record {
    std::int32_t value, hits, max_gap, min_gap, avg_gap, last_gap, current;
};

// Compares all seven fields, tagging each failure with the value.
void expect_record(const value_omission& got, const expected_record& e) {
    EXPECT_EQ(got.value, e.value);
    EXPECT_EQ(got.hits, e.hits) << "value " << e.value;
    EXPECT_EQ(got.max_gap, e.max_gap) << "value " << e.value;
    EXPECT_EQ(got.min_gap, e.min_gap) << "value " << e.value;
    EXPECT_EQ(got.avg_gap, e.avg_gap) << "value " << e.value;
    EXPECT_EQ(got.last_gap, e.last_gap) << "value " << e.value;
    EXPECT_EQ(got.current_omission, e.current) << "value " << e.value;
}

/// The statistics walked the slow way, draw by draw: for every value and every occurrence, back to
/// the previous occurrence, to a row before draw `a` or past the first row of the table.
std::vector<value_omission> walked_statistics(const draw_table& t, const std::vector<std::int32_t>& series,
                                              std::int32_t a, std::int32_t b, std::int32_t from,
                                              std::int32_t to) {
    // The series is indexed by table row, the same rows that t.row() gives.
    const auto test_at = [&](std::size_t i) { return series[i]; };
    // Counts rows before r, newest first, until one holds v, one's draw number is below a, or row
    // 0 has been passed; decrementing j before use keeps the unsigned index from wrapping below 0.
    const auto gap_before = [&](std::size_t r, std::int32_t v) {
        std::int32_t gap = 0;
        for (std::size_t j = r; j > 0;) {
            --j;
            if (t.row(j).qs() < a || test_at(j) == v) break;
            ++gap;
        }
        return gap;
    };
    // The span's end rows, found from the draw numbers.
    const std::size_t row_a = *t.find(a), row_b = *t.find(b);
    std::vector<value_omission> result;
    for (std::int32_t v = from; v <= to; ++v) {
        value_omission s;
        s.value = v;
        // The current omission counts the end row itself when it is not v, plus the run of rows
        // before it.
        s.current_omission = test_at(row_b) == v ? 0 : 1 + gap_before(row_b, v);
        // max starts at -1, so it stays negative when v never occurs; min starts above any gap
        // these test tables can reach.
        std::int32_t max = -1, min = 99999, last = 0;
        std::int64_t sum = 0;
        for (std::size_t r = row_a; r <= row_b; ++r) {
            if (test_at(r) != v) continue;
            const std::int32_t g = gap_before(r, v);
            ++s.hits;
            max = std::max(max, g);
            min = std::min(min, g);
            sum += g;
            last = g;
        }
        // With no hits, the record keeps its default gap fields, and the fast result must match
        // them.
        if (max >= 0) {
            s.max_gap = max;
            s.min_gap = min;
            s.last_gap = last;
            // Halves to even, by hand.
            const std::int64_t q = sum / s.hits, r2 = 2 * (sum % s.hits);
            s.avg_gap = static_cast<std::int32_t>(r2 > s.hits || (r2 == s.hits && q % 2 == 1) ? q + 1 : q);
        }
        result.push_back(s);
    }
    return result;
}

} // namespace

TEST(OmissionStatistics, WorkedByHand) {
    // Draws 0..6 of the range; value 0 and 4 never occur.
    const std::vector<std::int32_t> series = {3, 1, 3, 3, 2, 1, 3};
    const omission_table t = compute_omission_statistics(series, 0, 4);
    EXPECT_EQ(t.total_rows, 7);
    ASSERT_EQ(t.value_slots.size(), 5u);
    const expected_record expected[] = {
        {0, 0, 9999, 9999, 9999, 9999, 7}, // never seen: 本次遗漏 counts every draw
        {1, 2, 3, 1, 2, 3, 1},
        {2, 1, 4, 4, 4, 4, 2},
        {3, 4, 2, 0, 1, 2, 0}, // the end draw's value: 本次遗漏 0; gaps 0, 1, 0, 2
        {4, 0, 9999, 9999, 9999, 9999, 7},
    };
    for (std::size_t k = 0; k < 5; ++k)
        expect_record(t.value_slots[k], expected[k]);
    // A current omission of 0 gives a skew index of 0.
    EXPECT_EQ(skew_index_text(t.value_slots[3].current_omission, theoretical_period("x", 3, 0, 4)), "0");
}

TEST(OmissionStatistics, NoDrawsInTheRange) {
    // An empty span: no rows, and every value's current omission is 0.
    const omission_table t = compute_omission_statistics({}, 0, 2);
    EXPECT_EQ(t.total_rows, 0);
    ASSERT_EQ(t.value_slots.size(), 3u);
    expect_record(t.value_slots[1], {1, 0, 9999, 9999, 9999, 9999, 0});
    recording_canvas cv(960, 600);
    chart_frame frame;
    // With percentages on and zero rows, the figures are written as 0%.
    draw_omission_chart(frame, cv, t, "x", 0, true);
    EXPECT_NE(cv.text_op("0%"), nullptr);
}

TEST(OmissionStatistics, AverageGapRoundsHalvesToEven) {
    const struct {
        std::vector<std::int32_t> series;
        std::int32_t average;
    } cases[] = {
        {{5, 0, 5}, 0},          // gaps 0, 1: 0.5
        {{0, 5, 0, 0, 5}, 2},    // gaps 1, 2: 1.5
        {{0, 5, 0, 0, 0, 5}, 2}, // gaps 1, 3: 2
        {{5, 5, 0, 5}, 0},       // gaps 0, 0, 1: 0.33
    };
    // Only value 5 is counted (range 5..5), so slot 0 is its record.
    for (const auto& c : cases)
        EXPECT_EQ(compute_omission_statistics(c.series, 5, 5).value_slots[0].avg_gap, c.average);
}

TEST(OmissionStatistics, SameAsTheDrawByDrawWalk) {
    // A fixed seed keeps the random table and series the same on every run.
    std::mt19937 random(20240611);
    std::vector<int> numbers(300);
    for (int& n : numbers)
        n = static_cast<int>(random() % 1000);
    table_fixture f(numbers);
    std::vector<std::int32_t> series(numbers.size());
    // Values run from -1 to 12, so rows holding -1 match no counted value in either version.
    for (std::int32_t& v : series)
        v = static_cast<int>(random() % 14) - 1; // some values lie outside the range 0..12

    // The spans include the whole table, single rows at the start and inside it, and the last two
    // rows.
    const struct {
        std::size_t a, b;
    } spans[] = {{0, 299}, {0, 0}, {17, 17}, {40, 250}, {100, 120}, {298, 299}};
    for (const auto& s : spans) {
        const std::int32_t a = table_fixture::first_qs + static_cast<std::int32_t>(s.a);
        const std::int32_t b = table_fixture::first_qs + static_cast<std::int32_t>(s.b);
        // The rows from draw a to draw b are taken from the table, and their series values are
        // passed on.
        const omission_table fast =
            compute_omission_statistics(span_values(series, span_between(f.draws(), a, b)), 0, 12);
        const auto slow = walked_statistics(f.table, series, a, b, 0, 12);
        // total_rows is the number of rows in the span.
        EXPECT_EQ(fast.total_rows, static_cast<std::int32_t>(s.b - s.a + 1));
        ASSERT_EQ(fast.value_slots.size(), slow.size());
        for (std::size_t k = 0; k < slow.size(); ++k) {
            const value_omission& w = slow[k];
            expect_record(fast.value_slots[k],
                          {w.value, w.hits, w.max_gap, w.min_gap, w.avg_gap, w.last_gap, w.current_omission});
        }
    }
}

TEST(OmissionStatistics, SkewIndexAndPercentages) {
    const struct {
        const char* caption;
        std::int32_t value, current;
        const char* skew;
    } cases[] = {
        {"自定义指标", 1, 1, "20"},                               // period 5
        {"自定义指标", 0, 7, "140"}, {"自定义指标", 2, 5, "100"}, // current omission equal to the period
        {"和值", 1, 1, "0.3"},                                    // period 333
        {"和值", 2, 2, "1.2"},                                    // period 167
        {"和值", 13, 9, "69.2"},                                  // period 13
        {"和值", 40, 5, "100"},                                   // beyond the sums: the range's period
    };
    // The skew index is the current omission over the theoretical period, times 100, to one
    // decimal with a trailing .0 dropped: 9 / 13 gives 69.2, and 1 / 5 gives 20.
    for (const auto& c : cases)
        EXPECT_EQ(skew_index_text(c.current, theoretical_period(c.caption, c.value, 0, 4)), c.skew)
            << c.caption << " " << c.value;
    // 2 / 3 * 100 gives 66.7.
    EXPECT_EQ(skew_index_text(2, 3), "66.7");
    EXPECT_EQ(percent_text(1, 3), "33.3%");
    EXPECT_EQ(percent_text(3, 3), "100%");
    // A zero total gives 0% instead of dividing.
    EXPECT_EQ(percent_text(0, 0), "0%");
}

TEST(OmissionStatistics, SortingIsStableAndMovesTheRecords) {
    // Current omissions of values 0..4 are 7, 1, 2, 0, 7.
    omission_table t = compute_omission_statistics(std::vector<std::int32_t>{3, 1, 3, 3, 2, 1, 3}, 0, 4);
    // Ascending by current omission; values 0 and 4 tie at 7 and keep their order.
    sort_by_current_omission(t, true);
    std::vector<std::int32_t> order;
    for (const auto& s : t.value_slots)
        order.push_back(s.value);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 2, 0, 4}));
    EXPECT_EQ(t.value_slots[1].max_gap, 3); // value 1's record moved with it
    // Descending puts the tied values 0 and 4 first, still 0 before 4, so the sort is stable both
    // ways.
    sort_by_current_omission(t, false);
    order.clear();
    for (const auto& s : t.value_slots)
        order.push_back(s.value);
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 4, 2, 1, 3}));
    // restore_value_order returns the slots to value order, and of_value finds a record by its
    // value.
    restore_value_order(t);
    EXPECT_EQ(t.value_slots[0].value, 0);
    EXPECT_EQ(t.of_value(2).hits, 1);
}

TEST(OmissionStatistics, TextForScriptsAndSpreadsheets) {
    // Value 0 is on row 1 with gap 1 and current omission 1. Value 1 has gaps 0 and 1, averaging
    // 0.5, which rounds to 0.
    const omission_table t = compute_omission_statistics(std::vector<std::int32_t>{1, 0, 1}, 0, 1);
    EXPECT_EQ(omission_statistics_text(t, "x", header_style::names),
              "value\thits\tmax_gap\tmin_gap\tavg_gap\tlast_gap\tcurrent_omission\tskew_index\n"
              "0\t1\t1\t1\t1\t1\t1\t50\n"
              "1\t2\t1\t0\t0\t1\t0\t0\n");
    // substr counts bytes: 12 bytes are four three-byte UTF-8 characters.
    EXPECT_EQ(omission_statistics_text(t, "x", header_style::captions).substr(0, 12), "指标取值");
}

TEST(OmissionStatistics, ColumnColours) {
    const struct {
        std::int32_t current, avg, last, max;
        colour expected;
    } cases[] = {
        {3, 3, 1, 1, colours::black},          {4, 3, 5, 9, colour{237, 160, 18}},
        {6, 3, 5, 9, colour{236, 84, 19}},     {10, 3, 5, 9, colours::red},
        {7, 9999, 9999, 9999, colours::black},
    };
    // Black while the current omission is at most the average gap, which covers the 9999 of a
    // value never seen. Above the average comes the first colour, above the last gap the second,
    // and above the longest gap red.
    for (const auto& c : cases) {
        value_omission v;
        v.current_omission = c.current;
        v.avg_gap = c.avg;
        v.last_gap = c.last;
        v.max_gap = c.max;
        EXPECT_EQ(omission_warning_colour(v), c.expected) << c.current;
    }
}

TEST(OmissionStatistics, Chart) {
    // Values 0..39: 40 slots, so the chart shows 29 of them from the first shown slot.
    std::vector<std::int32_t> series;
    // 7 and 40 share no factor, so the 120 rows hold every value 0..39 three times.
    for (int i = 0; i < 120; ++i)
        series.push_back((i * 7) % 40);
    const omission_table t = compute_omission_statistics(series, 0, 39);
    recording_canvas cv(960, 600);
    chart_frame frame;
    // Slots are drawn from 20 on, with counts rather than percentages.
    draw_omission_chart(frame, cv, t, "x", 20, false);
    EXPECT_EQ(frame.origin_y, 480);
    EXPECT_FLOAT_EQ(frame.height, 460.0f);
    EXPECT_EQ(frame.x_min, 1);
    EXPECT_EQ(frame.x_max, 30);
    // 20 slots are left from slot 20: labels and bars stop at the range's end.
    ASSERT_EQ(frame.x_labels.size(), 20u);
    EXPECT_EQ(frame.x_labels.front(), "20");
    const auto bars = cv.of(kind::rectangle);
    ASSERT_EQ(bars.size(), 20u);
    EXPECT_EQ(bars[0].brush, colours::green);
    // M = 39 (value 0 ... largest current omission): s = 4, y up to 40.
    std::int32_t largest = 0;
    for (const auto& s : t.value_slots)
        largest = std::max(largest, s.current_omission);
    // The y step is largest / 10 + 1 with integer division, and the axis ends at ten steps.
    EXPECT_EQ(frame.y_major_step, largest / 10 + 1);
    EXPECT_EQ(frame.y_max, 10 * frame.y_major_step);
    // Bar k spans k - 0.5 .. k + 0.5 units from the axis, up to the current omission.
    const value_omission& first = t.value_slots[20];
    // Bars start from origin_x 56, with their offsets rounded half to even.
    EXPECT_EQ(bars[0].x1, 56 + round_half_even(0.5 * frame.x_scale));
    EXPECT_EQ(bars[0].x2, 56 + round_half_even(1.5 * frame.x_scale));
    EXPECT_EQ(bars[0].y1, 480 - round_half_even(first.current_omission * frame.y_scale));
    // Row headings, then per column the statistics rows in the warning colour.
    for (const auto heading : omission_row_headings)
        EXPECT_NE(cv.text_op(heading), nullptr) << heading;
    // The headings end left of the axis, which leaves them room: 48 pixels and 8 more.
    EXPECT_EQ(frame.origin_x, 56);
    // The last heading sits 95 pixels below the axis and starts 48 + 4 pixels left of it.
    const auto* heading = cv.text_op("偏态指数");
    EXPECT_EQ(heading->y1, 480 + 95);
    EXPECT_EQ(heading->x1, 56 - 4 - 48);

    recording_canvas percent(960, 600);
    // The same frame is redrawn with percentages, each figure a current omission over the 120
    // rows.
    draw_omission_chart(frame, percent, t, "x", 0, true);
    EXPECT_NE(percent.text_op(percent_text(t.value_slots[0].current_omission, 120)), nullptr);
}

TEST(OmissionStatistics, EveryColumnStaysOnTheImageAndAskesForRoomItNeeds) {
    // 40 values with long gaps: 29 columns with four- and five-character figures.
    std::vector<std::int32_t> series;
    // Value 39 falls on rows 0, 997, 1994 and 2991, leaving gaps near 997; the other rows cycle
    // through 0..38.
    for (int i = 0; i < 3000; ++i)
        series.push_back(i % 997 == 0 ? 39 : (i * 7) % 39);
    const omission_table t = compute_omission_statistics(series, 0, 39);
    for (const int width : {1280, 1000, 700}) {
        recording_canvas cv(width, 600);
        chart_frame frame;
        // The return value is the least width the chart needs.
        const int least = draw_omission_chart(frame, cv, t, "x", 0, true);
        // Every bar and every figure lies inside the image.
        for (const auto& op : cv.of(kind::rectangle))
            EXPECT_LE(op.x2, width) << width;
        for (const auto& op : cv.of(kind::text))
            EXPECT_LE(op.x1 + static_cast<int>(op.text.size()) * 7, width) << width << " " << op.text;
        // At the least width asked for, neighbouring figures of a row keep apart.
        recording_canvas roomy(std::max(width, least), 600);
        // The least width comes out the same whatever the canvas width.
        EXPECT_EQ(draw_omission_chart(frame, roomy, t, "x", 0, true), least);
        const std::vector<recording_canvas::operation> figures = roomy.of(kind::text);
        std::map<int, std::vector<const recording_canvas::operation*>> rows;
        for (const auto& op : figures)
            if (op.y1 > frame.origin_y + 10) rows[op.y1].push_back(&op);
        for (auto& [y, texts] : rows) {
            std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
            for (std::size_t k = 2; k < texts.size(); ++k) // the heading first, then the columns
                EXPECT_LT(texts[k - 1]->x1 + static_cast<int>(texts[k - 1]->text.size()) * 7, texts[k]->x1)
                    << width << " " << texts[k - 1]->text << " " << texts[k]->text;
        }
    }
}
