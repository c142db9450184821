#include "views/profit_chart.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace ternivo::views;
using ternivo::testing::recording_canvas;
using kind = recording_canvas::kind;

namespace {

bool has_text(const recording_canvas& cv, const std::string& text) {
    const auto texts = cv.of(kind::text);
    return std::any_of(texts.begin(), texts.end(), [&](const auto& op) { return op.text == text; });
}

} // namespace

// The line runs through every draw's cumulative profit, the range holds 0 and every value, the
// zero line is dotted, and the last value is written beside its point (red for a loss).
TEST(ProfitChart, LineThroughEveryDrawOnARangeHoldingZero) {
    const struct {
        std::vector<std::int64_t> profits;
        std::int64_t low, high;
        colour last_colour;
    } cases[] = {
        {{338, 330, 495}, 0, 495, colours::blue},
        {{-10, -30}, -30, 0, colours::red},
        {{0}, 0, 1, colours::blue},
    };
    for (const auto& c : cases) {
        recording_canvas cv{400, 300};
        draw_profit_chart(cv, c.profits, "2020004", "2020006");
        const profit_chart_layout l = layout_profit_chart(cv, c.profits);
        EXPECT_EQ(l.low, c.low);
        EXPECT_EQ(l.high, c.high);
        EXPECT_EQ(l.y_of(c.low), l.bottom);
        EXPECT_EQ(l.y_of(c.high), l.top);
        EXPECT_GT(l.right, l.left);

        std::vector<recording_canvas::operation> blue;
        for (const auto& op : cv.of(kind::line))
            if (op.pen == colours::blue) blue.push_back(op);
        ASSERT_EQ(blue.size(), c.profits.size() - 1);
        const std::size_t n = c.profits.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            EXPECT_EQ(blue[i].x1, l.x_of(i, n));
            EXPECT_EQ(blue[i].y1, l.y_of(c.profits[i]));
            EXPECT_EQ(blue[i].x2, l.x_of(i + 1, n));
            EXPECT_EQ(blue[i].y2, l.y_of(c.profits[i + 1]));
        }
        if (n > 1) {
            EXPECT_EQ(l.x_of(0, n), l.left);
            EXPECT_EQ(l.x_of(n - 1, n), l.right);
        }
        const auto lines = cv.of(kind::line);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& op) {
            return op.style == pen_style::dot && op.y1 == l.y_of(0) && op.y2 == l.y_of(0);
        }));
        const auto texts = cv.of(kind::text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().text, std::to_string(c.profits.back()));
        EXPECT_EQ(texts.back().font, c.last_colour);
        EXPECT_TRUE(has_text(cv, "2020004"));
        EXPECT_TRUE(has_text(cv, "2020006"));
        EXPECT_TRUE(has_text(cv, "累计盈亏（元）"));
    }
}

// The expected line is dashed green, under the profit line, and the range holds both lines.
TEST(ProfitChart, TheExpectedLineBesideTheProfits) {
    const std::vector<std::int64_t> profits = {100, 90, 80};
    const std::vector<std::int64_t> expected = {-5, -10, -400};
    recording_canvas cv{400, 300};
    draw_profit_chart(cv, profits, expected, "2020001", "2020003");
    const profit_chart_layout l = layout_profit_chart(cv, profits, expected);
    EXPECT_EQ(l.low, -400);
    EXPECT_EQ(l.high, 100);
    std::vector<recording_canvas::operation> dashed;
    for (const auto& op : cv.of(kind::line))
        if (op.pen == colours::green && op.style == pen_style::dash) dashed.push_back(op);
    ASSERT_EQ(dashed.size(), 2u);
    EXPECT_EQ(dashed[1].y2, l.y_of(-400));
    EXPECT_EQ(dashed[1].y2, l.bottom);
    EXPECT_EQ(dashed[0].x1, l.left);
    EXPECT_TRUE(has_text(cv, "虚线：随机投注的期望盈亏"));
    // Without an expected line, nothing of it is drawn.
    recording_canvas plain{400, 300};
    draw_profit_chart(plain, profits, "2020001", "2020003");
    EXPECT_FALSE(has_text(plain, "虚线：随机投注的期望盈亏"));
}

// The labels of the y axis never overlap: an end of the range within a line of text of 0 moves away
// from it, and an end that is 0 is written once.
TEST(ProfitChart, AxisLabelsKeepApart) {
    const struct {
        std::vector<std::int64_t> profits;
        std::vector<std::int64_t> labelled;
    } cases[] = {
        {{-1000, -40000, 368}, {0, 368, -40000}},
        {{200, 736, -20000}, {0, 736, -20000}},
        {{500, -3}, {0, 500, -3}},
        {{-10, -30}, {0, -30}},
        {{5, 9}, {0, 9}},
    };
    for (const auto& c : cases) {
        recording_canvas cv{400, 200};
        const profit_chart_layout l = layout_profit_chart(cv, c.profits, {});
        const auto labels = profit_axis_labels(l, 12);
        std::vector<std::int64_t> values;
        for (const auto& label : labels) {
            values.push_back(label.value);
            EXPECT_GE(label.top, 0);
            EXPECT_LE(label.top + 12, cv.height());
        }
        EXPECT_EQ(values, c.labelled);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_GE(std::abs(labels[i].top - labels[j].top), 12)
                    << labels[i].value << " and " << labels[j].value;
        // Those that are not crowded stay level with their lines.
        EXPECT_EQ(labels[0].top, l.y_of(0) - 6);
        draw_profit_chart(cv, c.profits, "2020001", "2020500");
        for (const auto& label : labels)
            EXPECT_TRUE(has_text(cv, std::to_string(label.value)));
    }
}
