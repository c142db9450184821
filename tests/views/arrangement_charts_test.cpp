/*
 * Checks the arrangement chart helpers: distribution heights and group lines per figure, field
 * rows per layout, and the range limits each chart accepts. It also draws both charts onto a
 * recording canvas, whose operations are filtered by kind to count dots and circles and to read
 * text positions, colours and axis labels. Values outside a chart's range map to no_height.
 */
#include "views/arrangement_charts.h"

#include "series_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::analysed_table;
using ternivo::testing::recording_canvas;
using kind = recording_canvas::kind;

TEST(DistributionChart, HeightsByRemainderGroups) {
    const struct {
        int figure;
        std::int32_t value, height;
    } cases[] = {
        {2, 4, 13},  // the remainder-1 group starts at 12, after the twelve multiples of 3
        {2, 33, 11}, // the last multiple of 3
        {2, 0, 0},   {1, 1, 17}, {1, 32, 16}, {8, 9, 1}, {8, 8, 31}, {1, 34, no_height}, {1, -1, no_height},
    };
    // Each failure prints its figure and value.
    for (const auto& c : cases)
        EXPECT_EQ(distribution_height(c.figure, c.value), c.height) << c.figure << " " << c.value;
}

TEST(DistributionChart, GroupLines) {
    // Entry figure - 1 lists that figure's line positions. Figure k has k lines, and every line
    // lies on a half unit between heights.
    const std::vector<double> expected[] = {
        {16.5},
        {11.5, 22.5},
        {8.5, 17.5, 25.5},
        {6.5, 13.5, 20.5, 27.5},
        {5.5, 11.5, 17.5, 23.5, 28.5},
        {4.5, 9.5, 14.5, 19.5, 24.5, 29.5},
        {4.5, 9.5, 13.5, 17.5, 21.5, 25.5, 29.5},
        {3.5, 7.5, 11.5, 15.5, 19.5, 23.5, 27.5, 30.5},
    };
    for (int figure = 1; figure <= 8; ++figure)
        EXPECT_EQ(distribution_group_lines(figure), expected[figure - 1]) << figure;
}

TEST(FieldChart, RowsOfTheLayouts) {
    const struct {
        int layout;
        std::int32_t value, row;
    } cases[] = {
        {1, 7, 1},  {1, 8, 1},  {1, 6, 2},  {1, 9, 2}, // 田野走势图二
        {0, 35, 4}, {2, 17, 2}, {3, 22, 2}, {4, 35, 3}, {0, 36, no_height}, {0, -2, no_height},
    };
    // Values 36 and -2 fall outside every layout and give no_height.
    for (const auto& c : cases)
        EXPECT_EQ(field_row(c.layout, c.value), c.row) << c.layout << " " << c.value;
    // Every layout places each value 0..35 in exactly one row.
    for (int layout = 0; layout < 5; ++layout)
        for (std::int32_t v = 0; v <= 35; ++v)
            EXPECT_NE(field_row(layout, v), no_height) << layout << " " << v;
}

TEST(ArrangementCharts, RangeRefusals) {
    const struct {
        std::int32_t range_to;
        bool distribution, field;
    } cases[] = {{33, true, true}, {34, false, true}, {35, false, true}, {36, false, false}};
    // An empty refusal means the chart accepts the range. Distribution accepts up to 33 and field
    // accepts up to 35.
    for (const auto& c : cases) {
        EXPECT_EQ(!distribution_refusal(c.range_to), c.distribution) << c.range_to;
        EXPECT_EQ(!field_refusal(c.range_to), c.field) << c.range_to;
    }
    EXPECT_EQ(*distribution_refusal(34), "你所分析的指标不适合作分布图，请另选取值范围在0至33以内的指标.");
    EXPECT_EQ(*field_refusal(36), "你所分析的指标不适合作田野走势图，请另选取值范围在0至35以内的指标.");
}

TEST(ArrangementCharts, FirstDrawADotLaterDrawsCircledValues) {
    analysed_table a({4, 8, 40, 33, 12});
    const window_data d =
        distribution_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36), 2);
    // With figure 2, the values 4, 8, 40, 33, 12 map to heights 13, 25, none, 11, 4.
    EXPECT_EQ(d.series[1].values, (std::vector<std::int32_t>{13, 25, no_height, 11, 4}));
    recording_canvas cv(800, 600);
    chart_frame frame;
    draw_distribution_chart(frame, cv, d, 2);

    std::vector<recording_canvas::operation> small, circles;
    for (const auto& op : cv.of(kind::ellipse))
        (op.x2 - op.x1 == 2 ? small : circles).push_back(op);
    EXPECT_EQ(small.size(), 4u); // the value 40 has no height
    // The three circles belong to the draws after the first that have a height: 8, 33 and 12.
    ASSERT_EQ(circles.size(), 3u);
    for (const auto& c : circles) {
        EXPECT_EQ(c.x2 - c.x1, 20);
        EXPECT_EQ(c.brush, colours::blue);
        EXPECT_EQ(c.pen, colours::black);
    }
    const auto* eight = cv.text_op("08");
    ASSERT_NE(eight, nullptr);
    EXPECT_TRUE(eight->bold);
    EXPECT_EQ(eight->font, colours::white);
    // The label's x is the circle's centre less half the width of "16".
    EXPECT_EQ(eight->x1, circles[0].x1 + 10 - cv.text_width("16") / 2);
    EXPECT_EQ(cv.text_op("04"), nullptr); // the first draw is not circled
    // The y axis lists the values by their place: 3 at height 1, 4 at 13.
    EXPECT_EQ(frame.y_labels[0], "3");
    EXPECT_EQ(frame.y_labels[12], "4");
    // The line to a circle starts 10 pixels from the previous dot's centre.
    const auto lines = cv.of(kind::line);
    // The first dot's centre. Some line must start 9 to 11 pixels from it (squared distance
    // 81..121) and end at the first circle's centre x.
    const int first_x = small[0].x1 + 1, first_y = small[0].y1 + 1;
    const bool joined = std::any_of(lines.begin(), lines.end(), [&](const auto& op) {
        const int dx = op.x1 - first_x, dy = op.y1 - first_y;
        return op.x2 == circles[0].x1 + 10 && dx * dx + dy * dy >= 81 && dx * dx + dy * dy <= 121;
    });
    EXPECT_TRUE(joined);

    recording_canvas field(800, 600);
    draw_field_chart(frame, field,
                     field_data(a.f.draws(), a.values, window_from(a.f.draws(), a.f.table.cursor(), 36), 1),
                     1);
    // In layout 1, the first y label lists the values that share its row.
    EXPECT_EQ(frame.y_labels[0], "00,07,08,15,16,23,24,31,32");
    EXPECT_GE(frame.origin_x, 180);
    EXPECT_NE(field.text_op("08"), nullptr);
    EXPECT_NE(field.text_op("33"), nullptr);
}
