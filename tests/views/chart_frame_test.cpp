#include "views/chart_frame.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::recording_canvas;
using kind = recording_canvas::kind;

namespace {

chart_frame frame_of(int x_min, int x_max, int y_min, int y_max, float width, float height) {
    chart_frame c;
    c.origin_x = 30;
    c.origin_y = 400;
    c.x_min = x_min;
    c.x_max = x_max;
    c.y_min = y_min;
    c.y_max = y_max;
    c.width = width;
    c.height = height;
    return c;
}

} // namespace

TEST(ChartFrame, ScalesStepsAndCounts) {
    chart_frame c = frame_of(1, 30, 0, 50, 870, 300);
    c.x_minor_step = 1;
    c.x_major_step = 3;
    c.y_minor_step = 5;
    c.y_major_step = 10;
    compute_frame_scales(c);
    EXPECT_FLOAT_EQ(c.x_scale, 30.0f);
    EXPECT_FLOAT_EQ(c.y_scale, 6.0f);
    EXPECT_FLOAT_EQ(c.x_major_px, 90.0f);
    EXPECT_FLOAT_EQ(c.y_minor_px, 30.0f);
    EXPECT_EQ(c.x_minor_count, 29);
    EXPECT_EQ(c.x_major_count, 9); // 29 div 3
    EXPECT_EQ(c.y_minor_count, 10);
    EXPECT_EQ(c.y_major_count, 5);

    // A reversed range measures its extent the same way.
    chart_frame r = frame_of(30, 1, 50, 0, 870, 300);
    r.x_minor_step = r.x_major_step = r.y_minor_step = r.y_major_step = 1;
    compute_frame_scales(r);
    EXPECT_FLOAT_EQ(r.x_scale, 30.0f);
    EXPECT_EQ(r.y_major_count, 50);
}

TEST(ChartFrame, DrawsTicksLabelsTitleAndAxes) {
    recording_canvas cv(960, 500);
    chart_frame c = frame_of(0, 4, 0, 2, 400, 200);
    c.x_minor_step = c.x_major_step = c.y_minor_step = c.y_major_step = 1;
    c.x_labels = {"2024001", "9999999"}; // fewer labels than ticks: the labelled ticks stop there
    c.y_labels = {"1", "2"};
    c.x_label_width = 50;
    c.y_label_width = 14;
    c.y_label_height = 12;
    draw_coordinate_frame(c, cv, "标题");

    const auto* title = cv.text_op("标题");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x1, 30 + 200 - 24 / 2);
    EXPECT_EQ(title->y1, 400 - 200 - 20);

    // Tick k of x at origin + k * 100 px; label left edge half the label width before it.
    const auto* first = cv.text_op("2024001");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x1, 130 - 25);
    EXPECT_EQ(first->y1, 405);
    // The prediction row's draw number reads 预测区.
    EXPECT_EQ(cv.text_op("9999999"), nullptr);
    const auto* forecast = cv.text_op("预测区");
    ASSERT_NE(forecast, nullptr);
    EXPECT_EQ(forecast->x1, 230 - 25);
    const auto* y2 = cv.text_op("2");
    ASSERT_NE(y2, nullptr);
    EXPECT_EQ(y2->x1, 30 - 14 - 7);
    EXPECT_EQ(y2->y1, 400 - 200 - 6);

    const auto lines = cv.of(kind::line);
    // 4 minor x and 2 minor y ticks; major x ticks up to the one after the last label (3), 2 major
    // y ticks; the two axes.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0].x1, 130);
    EXPECT_EQ(lines[0].y2, 395); // minor tick 5 pixels
    EXPECT_EQ(lines[6].y2, 390); // first major x tick: 10 pixels
    const auto& y_axis = lines[11];
    EXPECT_EQ(y_axis.x1, 30);
    EXPECT_EQ(y_axis.y2, 200);
    const auto& x_axis = lines[12];
    EXPECT_EQ(x_axis.x2, 430);
    EXPECT_EQ(x_axis.y2, 400);
    EXPECT_EQ(cv.texts().size(), 5u); // title, two x labels, two y labels
}

TEST(ChartFrame, ValuePointAndForecastBand) {
    recording_canvas cv(960, 500);
    chart_frame c = frame_of(10, 20, 0, 100, 400, 200);
    c.x_minor_step = c.x_major_step = 1;
    c.y_minor_step = c.y_major_step = 10;
    compute_frame_scales(c);

    const pixel_point p = plot_value_point(c, cv, 12, 5, 50, false);
    EXPECT_EQ(p.x, 30 + 80);
    EXPECT_EQ(p.y, 400 - 100);
    ASSERT_EQ(cv.ops.size(), 1u);
    EXPECT_EQ(cv.ops[0].what, kind::ellipse);
    EXPECT_EQ(cv.ops[0].x1, 105);
    EXPECT_EQ(cv.ops[0].y2, 305);
    EXPECT_EQ(cv.ops[0].brush, colours::blue);
    EXPECT_EQ(cv.ops[0].pen, colours::black);

    cv.ops.clear();
    plot_value_point(c, cv, 20, 5, 0, true);
    ASSERT_EQ(cv.ops.size(), 2u);
    const auto& band = cv.ops[0];
    EXPECT_EQ(band.what, kind::rectangle);
    EXPECT_EQ(band.pen, colours::red);
    EXPECT_EQ(band.style, pen_style::dot);
    EXPECT_EQ(band.brush_style, brush_style::clear);
    // One x step wide around the point, the full plot height.
    EXPECT_EQ(band.x1, 430 - 20);
    EXPECT_EQ(band.x2, 430 + 20);
    EXPECT_EQ(band.y1, 200);
    EXPECT_EQ(band.y2, 400);
    EXPECT_EQ(cv.ops[1].what, kind::ellipse);
    EXPECT_EQ(cv.ops[1].style, pen_style::solid);

    // The brush is white again afterwards.
    cv.rectangle(0, 0, 1, 1);
    EXPECT_EQ(cv.ops.back().brush, colours::white);
}

TEST(ChartFrame, CrosshairDrawsAndErasesItsLines) {
    recording_canvas cv(200, 100);
    crosshair_position cross;
    EXPECT_FALSE(cross.shown());
    move_crosshair(cv, cross, 50, 40);
    ASSERT_EQ(cv.ops.size(), 2u);
    for (const auto& op : cv.ops) {
        EXPECT_EQ(op.mode, pen_mode::invert);
        EXPECT_EQ(op.style, pen_style::dot);
        EXPECT_EQ(op.pen, colours::black);
    }
    EXPECT_EQ(cv.ops[0].x1, 50);
    EXPECT_EQ(cv.ops[0].y2, 100);
    EXPECT_EQ(cv.ops[1].y1, 40);
    EXPECT_EQ(cv.ops[1].x2, 200);

    cv.ops.clear();
    move_crosshair(cv, cross, 60, 45);
    // The new lines, then the old ones again, which erases them.
    ASSERT_EQ(cv.ops.size(), 4u);
    EXPECT_EQ(cv.ops[0].x1, 60);
    EXPECT_EQ(cv.ops[2].x1, 50);
    EXPECT_EQ(cv.ops[3].y1, 40);
    EXPECT_EQ(cross.x, 60);

    cv.ops.clear();
    erase_crosshair(cv, cross);
    ASSERT_EQ(cv.ops.size(), 2u);
    EXPECT_EQ(cv.ops[0].x1, 60);
    EXPECT_FALSE(cross.shown());
    // Copy mode and a solid pen are restored.
    cv.line(0, 0, 1, 1);
    EXPECT_EQ(cv.ops.back().mode, pen_mode::copy);
    EXPECT_EQ(cv.ops.back().style, pen_style::solid);
}

TEST(ChartFrame, PeriodCounts) {
    const struct {
        const char* text;
        int count;
    } cases[] = {{"显示36期", 36}, {"显示45期", 45}, {"显示54期", 54}, {"显示60期", 60},
                 {"显示66期", 66}, {"显示99期", 36}, {"", 36}};
    for (const auto& c : cases)
        EXPECT_EQ(period_count_of(c.text), c.count) << c.text;
    ASSERT_EQ(period_count_items().size(), 5u);
    EXPECT_EQ(period_count_items().front(), "显示36期");
}

TEST(ChartFrame, CategoryLabels) {
    category_labels labels;
    labels.labels[1] = "0路";
    labels.labels[25] = "kept";
    EXPECT_EQ(value_label(labels, 1), "1");
    labels.use_labels = true;
    EXPECT_EQ(value_label(labels, 1), "0路");
    EXPECT_EQ(value_label(labels, 99), "");
    clear_category_labels(labels);
    EXPECT_EQ(labels.labels[1], "");
    EXPECT_EQ(labels.labels[25], "kept"); // only 0..20 are emptied
}
