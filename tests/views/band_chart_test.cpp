#include "views/band_chart.h"

#include "series_fixture.h"
#include "support/recording_canvas.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <span>

#include <algorithm>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

std::vector<int> numbers(int count) {
    std::vector<int> n;
    for (int i = 0; i < count; ++i)
        n.push_back((i * 137 + 11) % 1000);
    return n;
}

struct band_chart_case {
    table_fixture f{numbers(80)};
    recording_canvas cv{960, 600};
    chart_frame frame;
    category_labels labels;
    crosshair_position cross{5, 5};

    /// The series the chart plots, one value per row of the table.
    std::vector<std::int32_t> series = std::vector<std::int32_t>(80, 0);

    void draw(chart_band band, int y_max, int y_min, int period = 36) {
        series.resize(f.table.row_count()); // a row added since (the prediction row) plots 0
        const std::span<const std::int32_t> from_cursor = std::span(series).subspan(f.table.cursor());
        draw_band_chart(frame, cv, f.draws(), f.table.cursor(), from_cursor, labels, band, y_max, y_min,
                        "标题", period, cross);
    }
};

} // namespace

TEST(BandChart, YLabelsFollowTheValueRange) {
    const struct {
        int y_min, y_max;
        std::vector<std::string> drawn; ///< labels written at the labelled y ticks
    } cases[] = {
        {0, 9, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {0, 27, {"3", "6", "9", "12", "15", "18", "21", "24", "27"}},
        {0, 999, {"100", "200", "300", "400", "500", "600", "700", "800", "900"}},
        {1, 3, {"2", "3"}},
    };
    for (const auto& c : cases) {
        band_chart_case b;
        // Values inside the range: it is drawn as given.
        b.series = std::vector<int>(80, c.y_min);
        b.f.at(10);
        b.draw(chart_band::whole, c.y_max, c.y_min);
        EXPECT_EQ(b.frame.y_major_count, static_cast<int>(c.drawn.size())) << c.y_max;
        for (const auto& label : c.drawn) {
            const auto* op = b.cv.text_op(label);
            ASSERT_NE(op, nullptr) << label;
            EXPECT_EQ(op->x1, b.frame.origin_x - b.frame.y_label_width - 7) << label;
        }
        EXPECT_EQ(b.frame.y_min, c.y_min * 10);
        EXPECT_EQ(b.frame.y_max, c.y_max * 10);
    }
}

TEST(BandChart, CategoryNamesAndGuideLines) {
    band_chart_case b;
    b.f.at(10);
    clear_category_labels(b.labels);
    b.labels.use_labels = true;
    b.labels.labels[1] = "0路";
    b.labels.labels[2] = "1路";
    b.labels.labels[3] = "2路";
    b.series = std::vector<int>(80, 2);
    b.f.at(10);
    b.draw(chart_band::upper_third, 4, 0);
    ASSERT_EQ(b.frame.y_labels, (std::vector<std::string>{"0路", "1路", "2路", ""}));
    const auto* first = b.cv.text_op("0路");
    ASSERT_NE(first, nullptr);
    // Guide lines half-way between the category levels: 0.5, 1.5, 2.5, 3.5 units.
    std::vector<int> guide_rows;
    for (const auto& op : b.cv.of(kind::line))
        if (op.pen == colours::grey) {
            EXPECT_EQ(op.style, pen_style::dot);
            guide_rows.push_back(op.y1);
        }
    const float unit = b.frame.y_scale * 10;
    ASSERT_EQ(guide_rows.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(guide_rows[static_cast<std::size_t>(i)],
                  b.frame.origin_y - round_half_even((i + 0.5) * unit));
    // The value labels above the dots are the category names.
    const auto texts = b.cv.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1路"), 1 + 36);
}

TEST(BandChart, BandGeometry) {
    const struct {
        chart_band band;
        int origin_y, height;
        bool clears;
    } cases[] = {
        {chart_band::whole, 560, 540, true},         {chart_band::upper_half, 270, 250, true},
        {chart_band::lower_half, 570, 250, false},   {chart_band::upper_third, 170, 150, true},
        {chart_band::middle_third, 370, 150, false}, {chart_band::lower_third, 570, 150, false},
    };
    for (const auto& c : cases) {
        band_chart_case b;
        b.f.at(10);
        b.draw(c.band, 27, 0);
        EXPECT_EQ(b.frame.origin_y, c.origin_y);
        EXPECT_FLOAT_EQ(b.frame.height, static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(b.frame.width, 900.0f);
        EXPECT_EQ(!b.cv.of(kind::fill).empty(), c.clears);
        EXPECT_FALSE(b.cross.shown());
    }
}

TEST(BandChart, WindowOfDrawsWithLabelsAndDots) {
    band_chart_case b;
    std::vector<int> values(80);
    for (int i = 0; i < 80; ++i)
        values[static_cast<std::size_t>(i)] = i % 10;
    b.series = values;
    b.f.at(20);
    b.draw(chart_band::whole, 9, 0);
    // 36 draws after the first: 37 dots; x labels every third draw: 12.
    EXPECT_EQ(b.cv.of(kind::ellipse).size(), 37u);
    ASSERT_EQ(b.frame.x_labels.size(), 12u);
    EXPECT_EQ(b.frame.x_labels[0], std::to_string(table_fixture::first_qs + 23));
    EXPECT_EQ(b.frame.x_min, 21);
    EXPECT_EQ(b.frame.x_max, 57);
    EXPECT_EQ(b.f.table.cursor(), 20u);
    // The mid-range line is purple and dashed, at 4.5 units.
    bool mid_line = false;
    for (const auto& op : b.cv.of(kind::line))
        if (op.pen == colours::purple) {
            mid_line = true;
            EXPECT_EQ(op.style, pen_style::dash);
            EXPECT_EQ(op.y1, b.frame.origin_y - round_half_even(45 * b.frame.y_scale));
        }
    EXPECT_TRUE(mid_line);
    // The dot of row 21 (value 1) carries its label; the first dot has none.
    const auto dots = b.cv.of(kind::ellipse);
    const int cx = (dots[1].x1 + dots[1].x2) / 2, cy = (dots[1].y1 + dots[1].y2) / 2;
    int placed = 0;
    for (const auto& op : b.cv.of(kind::text))
        placed += op.text == "1" && op.x1 == cx - 7 && op.y1 == cy - 12 - 5;
    EXPECT_EQ(placed, 1);
    const int first_x = (dots[0].x1 + dots[0].x2) / 2;
    for (const auto& op : b.cv.of(kind::text))
        EXPECT_NE(op.x1, first_x - 7) << op.text;
}

TEST(BandChart, LastRowShowsOneDotAndThePredictionRowItsBand) {
    {
        band_chart_case b;
        b.f.table.last();
        b.draw(chart_band::whole, 9, 0);
        EXPECT_EQ(b.cv.of(kind::ellipse).size(), 1u);
        EXPECT_TRUE(b.frame.x_labels.empty());
    }
    band_chart_case b;
    ternivo::testing::append_prediction_row(b.f.table, 123);
    // 81 rows: the prediction row is three rows after the window's first row.
    b.f.table.last();
    b.f.table.move_by(-3);
    b.draw(chart_band::whole, 9, 0);
    EXPECT_NE(b.cv.text_op("预测区"), nullptr);
    const auto rectangles = b.cv.of(kind::rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].pen, colours::red);
    EXPECT_EQ(rectangles[0].y1, b.frame.origin_y - 540);
    EXPECT_EQ(rectangles[0].y2, b.frame.origin_y);
}

TEST(BandChart, RangeWidensToValuesBeyondIt) {
    const struct {
        value_range range;
        std::int32_t lowest, highest;
        value_range fitted;
    } cases[] = {
        {{0, 2000}, 5, 1999, {0, 2000}},   // inside: the range stays
        {{0, 2000}, 0, 3344, {0, 3500}},   // above: to the next step of 500
        {{0, 2000}, 0, 2001, {0, 2500}},   // just above
        {{0, 9}, 0, 12, {0, 12}},          // small ranges in steps of 2
        {{0, 27}, -3, 20, {-5, 27}},       // below: the span of 30 goes in steps of 5
        {{10, 20}, 7, 20, {6, 20}},        // below only, in steps of 2
        {{0, 2000}, 0, 20000, {0, 20000}}, // on a step exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitted_range(c.range, c.lowest, c.highest), c.fitted) << c.highest << " " << c.lowest;
}

TEST(BandChart, ValuesAboveTheRangeStayInsideTheirBand) {
    for (const chart_band band : {chart_band::upper_half, chart_band::lower_half}) {
        band_chart_case b;
        std::vector<int> values(80, 100);
        values[30] = 3344;
        values[40] = 3221;
        b.series = values;
        b.f.at(20);
        b.draw(band, 2000, 0);
        const band_geometry g = geometry_of(band, 600);
        EXPECT_EQ(b.frame.y_max, 35000);
        for (const auto& dot : b.cv.of(kind::ellipse)) {
            EXPECT_GE(dot.y1 + 5, g.origin_y - g.height);
            EXPECT_LE(dot.y2 - 5, g.origin_y);
        }
        // The labels follow the widened range.
        EXPECT_NE(b.cv.text_op("702"), nullptr);
    }
    // Within the range it stays as given.
    band_chart_case b;
    b.series = std::vector<int>(80, 100);
    b.f.at(20);
    b.draw(chart_band::whole, 2000, 0);
    EXPECT_EQ(b.frame.y_max, 20000);
}

TEST(MovingAverages, DivisorsStayFixedAtTheTableStart) {
    const std::vector<std::int32_t> series = {10, 17, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Two rows summed (27) and divided by 2, 3, 4, 5 and 10, in tenths.
    const std::array<std::int32_t, 5> start = {135, 90, 68, 54, 27};
    EXPECT_EQ(moving_averages_at(series, 1), start);
    // 12+11 = 23 / 2; 33 / 3; 42 / 4 = 10.5; 50 / 5; rows 2..11 sum 75 / 10.
    const std::array<std::int32_t, 5> later = {115, 110, 105, 100, 75};
    EXPECT_EQ(moving_averages_at(series, 11), later);
    // A row added after the analysis reads 0: 12 / 2.
    EXPECT_EQ(moving_averages_at(series, 12)[0], 60);
}
