/*
 * Lays out and draws the cumulative profit chart. layout_profit_chart fixes the plot rectangle and
 * a value range that holds 0, x_of and y_of map point indexes and values into it, and
 * profit_axis_labels places the y axis texts. draw_profit_chart paints the axes, the labels, the
 * optional expected line and then the profit line, so later strokes lie on top.
 */
#include "profit_chart.h"

#include <algorithm>
#include <string>

namespace ternivo::views {

namespace {

constexpr std::string_view title = "累计盈亏（元）";
constexpr std::string_view expected_legend = "虚线：随机投注的期望盈亏";
constexpr int margin = 8;

} // namespace

int profit_chart_layout::x_of(std::size_t i, std::size_t count) const {
    // One point (or none) sits at the horizontal centre; otherwise the first point lands on left
    // and the last on right, e.g. left 50, right 450, count 5, i 2 gives 250. The product is taken
    // in 64 bits before dividing.
    if (count <= 1) return (left + right) / 2;
    return left + static_cast<int>(static_cast<std::int64_t>(right - left) * static_cast<std::int64_t>(i) /
                                   static_cast<std::int64_t>(count - 1));
}

int profit_chart_layout::y_of(std::int64_t value) const {
    // low maps to bottom and high to top; for a layout from layout_profit_chart, high - low is not
    // 0 because an empty range is widened to one unit.
    return bottom - static_cast<int>((value - low) * (bottom - top) / (high - low));
}

std::vector<profit_axis_label> profit_axis_labels(const profit_chart_layout& l, int text_height) {
    const int half_text = text_height / 2;
    // Label tops sit half a text height above their rows so the text is centred on the line: text
    // height 12 and zero row 100 give top 94, and a high end at row 98 is pushed up to top 82.
    const int zero = l.y_of(0) - half_text;
    std::vector<profit_axis_label> labels{{0, zero}};
    // An end of the range close to 0 is moved away from it, so that the two never overlap.
    if (l.high != 0) labels.push_back({l.high, std::min(l.y_of(l.high) - half_text, zero - text_height)});
    if (l.low != 0) labels.push_back({l.low, std::max(l.y_of(l.low) - half_text, zero + text_height)});
    return labels;
}

profit_chart_layout layout_profit_chart(canvas& cv, std::span<const std::int64_t> profits,
                                        std::span<const std::int64_t> expected) {
    profit_chart_layout l;
    // low and high start at 0, so the range holds 0 even when every value is positive or every
    // value is negative.
    for (const auto values : {profits, expected})
        for (const std::int64_t p : values) {
            l.low = std::min(l.low, p);
            l.high = std::max(l.high, p);
        }
    // All values 0, or none, would make y_of divide by zero; one unit of range prevents that.
    if (l.high == l.low) l.high = l.low + 1;
    const int label_width =
        std::max(cv.text_width(std::to_string(l.low)), cv.text_width(std::to_string(l.high)));
    const int text_height = cv.text_height(title);
    l.left = margin + label_width + margin;
    l.top = margin + text_height + margin;
    // Room for the last value beside its point.
    l.right = std::max(l.left + 1, cv.width() - margin - label_width - margin);
    l.bottom = std::max(l.top + 1, cv.height() - margin - text_height - margin);
    return l;
}

void draw_profit_chart(canvas& cv, std::span<const std::int64_t> profits, std::string_view first_qs,
                       std::string_view last_qs) {
    draw_profit_chart(cv, profits, {}, first_qs, last_qs);
}

void draw_profit_chart(canvas& cv, std::span<const std::int64_t> profits,
                       std::span<const std::int64_t> expected, std::string_view first_qs,
                       std::string_view last_qs) {
    cv.fill_rect(0, 0, cv.width(), cv.height(), colours::white);
    const profit_chart_layout l = layout_profit_chart(cv, profits, expected);
    cv.set_font(colours::black, true);
    cv.text_out(l.left, margin, title);
    cv.set_font(colours::black, false);
    cv.set_pen(colours::black, pen_style::solid);
    cv.line(l.left, l.top, l.left, l.bottom + 1);
    cv.line(l.left, l.bottom, l.right + 1, l.bottom);
    const int text_height = cv.text_height("0");
    const int half_text = text_height / 2;
    for (const profit_axis_label& label : profit_axis_labels(l, text_height)) {
        const std::string text = std::to_string(label.value);
        cv.text_out(l.left - margin - cv.text_width(text), label.top, text);
    }
    cv.set_pen(colours::grey, pen_style::dot);
    cv.line(l.left, l.y_of(0), l.right + 1, l.y_of(0));
    // With no profits only the frame, the axis labels and the zero line are drawn.
    if (profits.empty()) return;
    const int label_top = l.bottom + margin / 2;
    cv.text_out(l.left, label_top, first_qs);
    cv.text_out(std::max(l.left, l.right - cv.text_width(last_qs)), label_top, last_qs);

    const std::size_t n = profits.size();
    if (!expected.empty()) {
        cv.set_font(colours::green, false);
        cv.text_out(std::max(l.left, l.right - cv.text_width(expected_legend)), margin, expected_legend);
        cv.set_pen(colours::green, pen_style::dash);
        const std::size_t m = expected.size();
        // The expected line is spaced by its own length, so it spans the full plot width even when
        // its length differs from the profits'.
        for (std::size_t i = 1; i < m; ++i)
            cv.line(l.x_of(i - 1, m), l.y_of(expected[i - 1]), l.x_of(i, m), l.y_of(expected[i]));
    }
    cv.set_pen(colours::blue, pen_style::solid);
    for (std::size_t i = 1; i < n; ++i)
        cv.line(l.x_of(i - 1, n), l.y_of(profits[i - 1]), l.x_of(i, n), l.y_of(profits[i]));
    // For a single profit x_of returns the centre and the loop above draws nothing, so this dot
    // alone marks it.
    const int x = l.x_of(n - 1, n);
    const int y = l.y_of(profits.back());
    cv.set_brush(colours::blue, brush_style::solid);
    cv.ellipse(x - 2, y - 2, x + 3, y + 3);
    cv.set_font(profits.back() < 0 ? colours::red : colours::blue, true);
    cv.text_out(x + margin / 2, y - half_text, std::to_string(profits.back()));
}

} // namespace ternivo::views
