/*
 * Tests the window charts. It covers how a chart_window is chosen from a view position or a table
 * row and a period, the window's x axis and the tab-separated data text. It also covers the
 * moving-average, remainder, feature, change and omission-trend charts built from an analysed
 * series. analysed_table supplies rows with draw numbers counting from first_qs alongside a values
 * vector indexed by row. Each *_data function turns those values and a window into window_data
 * series, and each draw_* function draws them on a recording_canvas while filling a chart_frame
 * that the tests then inspect.
 */
#include "views/moving_average_chart.h"
#include "views/omission_trend_chart.h"
#include "views/value_charts.h"
#include "views/window_chart.h"

#include "core/error.h"
#include "core/history_series.h"
#include "series_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::analysed_table;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

// Draw number of row `index`, rows numbered one apart from first_qs.
constexpr std::int32_t qs(std::size_t index) {
    return table_fixture::first_qs + static_cast<std::int32_t>(index);
}

std::vector<int> cycle(int count, int period) {
    // Steps of 7 starting at 3, modulo `period`: with period 10 that is 3, 0, 7, 4, ..., and since
    // 7 shares no factor with 10 or 9 each value recurs exactly every `period` rows.
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back((i * 7 + 3) % period);
    return v;
}

/// Centres of the dots of `radius`, in drawing order.
std::vector<pixel_point> dots(const recording_canvas& cv, int radius) {
    // Keeps the ellipses whose width is twice `radius`, so dots of one size can be told from other
    // ellipses.
    std::vector<pixel_point> found;
    for (const auto& op : cv.of(kind::ellipse))
        if (op.x2 - op.x1 == 2 * radius) found.push_back({op.x1 + radius, op.y1 + radius});
    return found;
}

std::vector<recording_canvas::operation> texts_in(const recording_canvas& cv, colour ink) {
    // Texts drawn in font colour `ink`, used to pick out one series' labels.
    std::vector<recording_canvas::operation> found;
    for (const auto& op : cv.of(kind::text))
        if (op.font == ink) found.push_back(op);
    return found;
}

} // namespace

TEST(WindowChart, WindowAndItsXAxis) {
    analysed_table a(cycle(50, 10));
    const struct {
        std::size_t at;
        int period;
        std::size_t rows;
        std::vector<std::int32_t> labels; ///< draw numbers under the labelled ticks
    } cases[] = {
        {10,
         36,
         37,
         {qs(13), qs(16), qs(19), qs(22), qs(25), qs(28), qs(31), qs(34), qs(37), qs(40), qs(43), qs(46)}},
        {40, 36, 10, {qs(43), qs(46), qs(49)}}, // the end of the table: fewer rows, fewer labels
        {0, 45, 46, {}},
        {49, 66, 1, {}},
    };
    for (const auto& c : cases) {
        view_position position;
        position.set_index(a.f.draws(), c.at);
        const chart_window w = window_at(a.f.draws(), position, c.period);
        EXPECT_EQ(w.first, c.at);
        EXPECT_EQ(w.rows, c.rows) << c.at;
        recording_canvas cv(800, 600);
        chart_frame frame;
        set_window_x_axis(frame, cv, window_rows(a.f.draws(), w));
        // x_min is the 1-based row and x_max adds the full period even when fewer rows remain;
        // labelled ticks fall every third row, starting at at + 3.
        EXPECT_EQ(frame.x_min, static_cast<int>(c.at) + 1);
        EXPECT_EQ(frame.x_max, frame.x_min + c.period);
        if (!c.labels.empty()) {
            std::vector<std::string> expected;
            for (const auto q : c.labels)
                expected.push_back(std::to_string(q));
            EXPECT_EQ(frame.x_labels, expected) << c.at;
        }
    }
}

TEST(WindowChart, DataTextAndNumberForms) {
    window_data d;
    d.qs = {2020001, 2020002};
    d.forecast = {false, false};
    d.series = {{"value", {7, -3}, false}, {"avg2", {135, -5}, true}, {"height", {no_height, 4}, false}};
    // Series marked as tenths print one decimal: 135 gives 13.5 and -5 gives -0.5; no_height
    // prints as an empty field.
    EXPECT_EQ(window_data_text(d), "qs\tvalue\tavg2\theight\n2020001\t7\t13.5\t\n2020002\t-3\t-0.5\t4\n");
    EXPECT_EQ(tenths_text(130), "13.0");
    EXPECT_EQ(tenths_text(0), "0.0");
    EXPECT_EQ(remainder_of(10, 3), 1);
    // Remainders are never negative: -1 gives 2, -9 gives 0.
    EXPECT_EQ(remainder_of(-1, 3), 2);
    EXPECT_EQ(remainder_of(-9, 3), 0);
}

TEST(MovingAverageChart, AveragesInTenthsAndOnlyTheCheckedLines) {
    analysed_table a({3, 4, 8, 8, 2});
    const window_data d =
        moving_average_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36));
    ASSERT_EQ(d.rows(), 5u);
    // Row 3 (values 3, 4, 8): 6.0, 5.0, 15/4 = 3.75 -> 37.5 tenths -> 38, 3.0, 1.5; the three-draw
    // average of row 2 is 7/3 = 2.33 -> 23.3 tenths -> 2.3.
    EXPECT_EQ(d.series[0].values[2], 8);
    EXPECT_EQ(d.series[1].values[2], 60);
    EXPECT_EQ(d.series[2].values[2], 50);
    EXPECT_EQ(d.series[3].values[2], 38);
    EXPECT_EQ(d.series[4].values[2], 30);
    EXPECT_EQ(d.series[5].values[2], 15);

    recording_canvas cv(800, 600);
    chart_frame frame;
    // Only the value and the three-draw average are checked, so no green line is drawn.
    draw_moving_average_chart(frame, cv, d, 0, 9, {true, false, true, false, false, false});
    // Tenths on the y axis: 0..9 gets the labels 1..9 one unit (10 tenths) apart.
    EXPECT_EQ(frame.y_min, 0);
    EXPECT_EQ(frame.y_max, 90);
    EXPECT_EQ(frame.y_labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    const colour purple_line{163, 64, 191};
    std::size_t black_lines = 0, purple_lines = 0, green_lines = 0;
    for (const auto& op : cv.of(kind::line)) {
        black_lines += op.pen == colours::black && op.x1 != op.x2 && op.y1 != op.y2;
        purple_lines += op.pen == purple_line;
        green_lines += op.pen == colours::green;
    }
    EXPECT_EQ(purple_lines, 4u); // from the second row on
    EXPECT_EQ(green_lines, 0u);
    std::vector<std::string> purple_labels;
    for (const auto& op : texts_in(cv, purple_line))
        purple_labels.push_back(op.text);
    // The three-draw average divides by 3 even at the start: row 1 gives 7/3 = 2.3, row 3 gives
    // 20/3 = 6.7, row 4 gives 18/3 = 6.0.
    EXPECT_EQ(purple_labels, (std::vector<std::string>{"2.3", "5.0", "6.7", "6.0"}));
    // The value's labels are the whole values, the first row has none.
    const auto black = texts_in(cv, colours::black);
    EXPECT_TRUE(std::any_of(black.begin(), black.end(), [](const auto& op) { return op.text == "2"; }));
    // A dashed purple line at the middle of the range, 4.5.
    const auto lines = cv.of(kind::line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& op) {
        // The middle of 0..9, 4.5, is 45 tenths; row_at turns it into the pixel row of the dashed
        // line.
        return op.pen == colours::purple && op.style == pen_style::dash && op.y1 == row_at(frame, 45);
    }));
}

TEST(ValueCharts, RemaindersByStyle) {
    analysed_table a({10, 3, 7, 11, 0});
    const window_data d =
        remainder_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36), 0);
    ASSERT_EQ(d.series.size(), 3u);
    // 10, 3, 7, 11, 0 modulo 3 give 1, 0, 1, 2, 0, and modulo 5 give 0, 3, 2, 1, 0.
    EXPECT_EQ(d.series[0].values, (std::vector<std::int32_t>{1, 0, 1, 2, 0}));
    EXPECT_EQ(d.series[2].values, (std::vector<std::int32_t>{0, 3, 2, 1, 0}));

    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_remainder_chart(frame, cv, d, 0);
    for (const char* title : {"除3余数", "除4余数", "除5余数"})
        EXPECT_NE(cv.text_op(title), nullptr) << title;
    // The value 10 in the upper third: at height 1 of 0..2, without a label (first dot).
    const auto d4 = dots(cv, 4);
    // Three charts of five rows each give 15 dots of radius 4.
    ASSERT_EQ(d4.size(), 15u);
    // The upper third ends 30 pixels above y 200 and has 150 pixels of height, so value 1 of 0..2
    // lies 75 pixels up.
    const int origin_y = 600 / 3 - 30, height = 600 / 3 - 50;
    EXPECT_EQ(d4[0].y, origin_y - height / 2);
    // After drawing, the frame holds labels 1..4, the remainder range of 5.
    EXPECT_EQ(frame.y_labels, (std::vector<std::string>{"1", "2", "3", "4"}));

    recording_canvas halves(800, 600);
    draw_remainder_chart(
        frame, halves,
        remainder_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36), 2), 2);
    EXPECT_NE(halves.text_op("除8余数"), nullptr);
    EXPECT_NE(halves.text_op("除9余数"), nullptr);
    EXPECT_EQ(halves.text_op("除3余数"), nullptr);
    // Style 2 draws two charts in halves, and the frame is left with the lower one's origin 30
    // pixels above the bottom.
    EXPECT_EQ(frame.origin_y, 600 - 30);
}

TEST(ValueCharts, FeaturesAroundTheMiddleValue) {
    EXPECT_EQ(middle_value_text(0, 9), "中间值是:4.5");
    EXPECT_EQ(middle_value_text(0, 27), "中间值是:13.5");
    // An even middle value is written without decimals.
    EXPECT_EQ(middle_value_text(0, 10), "中间值是:5");
    analysed_table a({4, 5, 1, 0, 9});
    const window_data d =
        feature_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36), 0, 9);
    // 1 marks even and 2 odd; the next series marks primes (1 included) with 2; the last is 2
    // above the middle value 4.5.
    EXPECT_EQ(d.series[0].values, (std::vector<std::int32_t>{1, 2, 2, 1, 2}));
    EXPECT_EQ(d.series[1].values, (std::vector<std::int32_t>{1, 2, 2, 1, 1}));
    EXPECT_EQ(d.series[2].values, (std::vector<std::int32_t>{1, 2, 1, 1, 2})); // 4 小, 5 大

    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_feature_chart(frame, cv, d);
    EXPECT_EQ(frame.y_labels, (std::vector<std::string>{"小数", "大数"}));
    EXPECT_EQ(frame.y_label_width, cv.text_width("大数"));
    const auto* odd = cv.text_op("奇数");
    ASSERT_NE(odd, nullptr);
    // Chart names sit left of the axis at x 30, 7 pixels clear of it.
    EXPECT_EQ(odd->x1, 30 - cv.text_width("奇数") - 7);
    // Two names and one x label per chart, no value labels.
    EXPECT_EQ(cv.texts().size(), 6u + 3);
}

TEST(ValueCharts, ChangeAndTail) {
    analysed_table a({5, 5, 9, 2, 12, 12});
    // Starting at row 0 puts the table's first row in the window.
    a.f.at(0);
    const window_data d =
        change_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36));
    EXPECT_EQ(d.series[0].values, (std::vector<std::int32_t>{5, 5, 9, 2, 12, 12}));
    // No change at the table's first row; an equal value gives 0.
    EXPECT_EQ(d.series[1].values, (std::vector<std::int32_t>{0, 0, 4, 7, 10, 0}));
    // The third series keeps the last digit: 12 gives 2.
    EXPECT_EQ(d.series[2].values, (std::vector<std::int32_t>{5, 5, 9, 2, 2, 2}));
    // A window starting later takes its first change from the row before it.
    a.f.at(3);
    // From row 3 the first change is |2 - 9| = 7, taken from row 2 outside the window.
    EXPECT_EQ(change_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36))
                  .series[1]
                  .values.front(),
              7);

    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_change_chart(frame, cv, d, 0, 27);
    // Over 0..27 the y labels step by 3 with minor ticks of 1.
    EXPECT_EQ(frame.y_labels, (std::vector<std::string>{"3", "6", "9"}));
    EXPECT_EQ(frame.y_major_step, 3);
    EXPECT_EQ(frame.y_minor_step, 1);
    // Three series of six rows each give 18 dots.
    EXPECT_EQ(dots(cv, 4).size(), 18u);
}

TEST(OmissionTrendChart, OmissionsWrittenAroundTheWindow) {
    analysed_table a(cycle(120, 9));
    a.f.at(20);
    const chart_window w = window_from(a.f.draws(), a.f.table.cursor(), 36);
    // The window from row 20 has 37 rows, and every earlier occurrence lies far enough back.
    const omission_trend t = omission_trend_data(a.f.draws(), a.values, w);
    ASSERT_EQ(t.data.rows(), 37u);
    // Every value comes back after 9 draws: from the tenth row on each omission is 8.
    for (std::size_t r = 0; r < 37; ++r) {
        EXPECT_EQ(t.data.series[0].values[r], 8);
        EXPECT_EQ(t.data.series[1].values[r], 0);
    }
    const std::int32_t largest = 8;
    EXPECT_EQ(t.largest, largest);

    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_omission_trend_chart(frame, cv, t);
    EXPECT_NE(cv.text_op("遗漏值"), nullptr);
    EXPECT_NE(cv.text_op("遗漏值振幅"), nullptr);
    // With the largest omission 8, s = 8 / 10 + 1 = 1, so the axis reaches 10 and its first label
    // is 1.
    const std::int32_t s = largest / 10 + 1;
    EXPECT_EQ(frame.y_max, 10 * s);
    EXPECT_EQ(frame.y_labels.front(), std::to_string(s));
}

TEST(OmissionTrendChart, TheScaleCoversTheFirstRowsChange) {
    // The row before the window has a long omission (40: its value was never drawn before); the
    // first row's change, |2 - 40|, is larger than any omission of the window.
    std::vector<int> v(60, 1);
    // Row 41 holds 1, last seen at row 38, so its omission is 2; row 40 holds 7, seen nowhere
    // before, so its omission is 40.
    v[40] = 7;
    v[39] = 5;
    analysed_table a(v);
    a.f.at(41);
    const omission_trend t =
        omission_trend_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36));
    EXPECT_EQ(t.data.series[0].values.front(), 2);
    EXPECT_EQ(t.data.series[1].values.front(), 38);
    // largest takes the first row's change 38, although every omission in the window stays small.
    EXPECT_EQ(t.largest, 38);
}

TEST(WindowChart, ForecastRowShowsTheBand) {
    table_fixture f(cycle(60, 1000));
    // 60 draws plus the prediction row make 61 rows, matched by 61 analysed values.
    ternivo::testing::append_prediction_row(f.table, 512);
    const std::vector<int> analysed = cycle(61, 28);
    const std::vector<std::int32_t> values(analysed.begin(), analysed.end());
    f.table.last();
    // From the last row back 36 puts the window on rows 24..60, the prediction row last.
    f.table.move_by(-36);
    const window_data d = remainder_data(f.draws(), values, window_from(f.draws(), f.table.cursor(), 36), 0);
    EXPECT_TRUE(d.forecast.back());
    // Only the prediction row is marked as a forecast.
    EXPECT_EQ(std::count(d.forecast.begin(), d.forecast.end(), true), 1);
    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_remainder_chart(frame, cv, d, 0);
    std::size_t bands = 0;
    for (const auto& op : cv.of(kind::rectangle))
        bands += op.pen == colours::red && op.style == pen_style::dot;
    // One dotted red band for each of the three remainder charts.
    EXPECT_EQ(bands, 3u);
    EXPECT_NE(cv.text_op("预测区"), nullptr);
    EXPECT_EQ(cv.text_op("9999999"), nullptr);
}
