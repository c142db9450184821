/*
 * Turns an analysed series over a chart window into window_data series and draws them as stacked
 * charts on a canvas. Each *_data function starts from window_rows and adds named series, one per
 * chart, in the order the matching draw function plots them by index. Each draw function first
 * clears the canvas to white. Then, for each band, it places the chart, sets both axes and label
 * metrics, draws the frame and plots that band's series.
 */
#include "value_charts.h"

#include "value_order.h"

#include "core/held_series.h"
#include "core/rounding.h"

#include <cstdlib>

namespace ternivo::views {

namespace {

// Row s lists the divisors of style s; the trailing 0 of the two-divisor styles lies outside the
// span remainder_divisors returns.
constexpr std::array<std::int32_t, 3> style_divisors[] = {{3, 4, 5}, {6, 7, 0}, {8, 9, 0}};

constexpr std::array<chart_band, 3> thirds = {chart_band::upper_third, chart_band::middle_third,
                                              chart_band::lower_third};
constexpr std::array<chart_band, 2> halves = {chart_band::upper_half, chart_band::lower_half};

void start_picture(canvas& cv) {
    cv.fill_rect(0, 0, cv.width(), cv.height(), colours::white);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
}

} // namespace

std::span<const std::int32_t> remainder_divisors(int style) {
    // Any style outside 0..2 falls back to style 0.
    const std::size_t s = style >= 0 && style < 3 ? static_cast<std::size_t>(style) : 0;
    return std::span<const std::int32_t>(style_divisors[s].data(), s == 0 ? 3 : 2);
}

window_data remainder_data(const history& table, std::span<const std::int32_t> series,
                           const chart_window& window, int style) {
    window_data data = window_rows(table, window);
    const std::vector<std::int32_t> values = window_values(series, window);
    for (const std::int32_t m : remainder_divisors(style)) {
        // One series per divisor, named after it (e.g. "mod3"), in divisor order.
        plotted_series s{"mod" + std::to_string(m), {}, false};
        for (const std::int32_t v : values)
            s.values.push_back(remainder_of(v, m));
        data.series.push_back(std::move(s));
    }
    return data;
}

void draw_remainder_chart(chart_frame& frame, canvas& cv, const window_data& data, int style) {
    start_picture(cv);
    const auto divisors = remainder_divisors(style);
    // Three divisors use thirds and two use halves. k stops at the shorter of divisors and series,
    // so data built for another style draws fewer charts.
    for (std::size_t k = 0; k < divisors.size() && k < data.series.size(); ++k) {
        const std::int32_t m = divisors[k];
        place_window_chart(frame, cv, divisors.size() == 3 ? thirds[k] : halves[k]);
        set_window_x_axis(frame, cv, data);
        // Remainders by m run 0 to m - 1, which sets the axis; with m at most 9, a single "0"
        // sizes the labels.
        set_y_axis(frame, 0, m - 1, 1, 1, number_labels(1, 1, m - 1));
        frame.y_label_width = cv.text_width("0");
        frame.y_label_height = cv.text_height("0");
        draw_coordinate_frame(frame, cv, "除" + std::to_string(m) + "余数");
        plot_window_values(frame, cv, data, data.series[k].values, 4, true);
    }
}

double middle_value(std::int32_t range_from, std::int32_t range_to) {
    // Adding as doubles avoids int overflow and keeps the half: 0 and 27 give 13.5.
    return (static_cast<double>(range_from) + range_to) / 2.0;
}

std::string middle_value_text(std::int32_t range_from, std::int32_t range_to) {
    // The sum is widened to 64 bits before it reaches shortest_decimal, so extreme ranges cannot
    // overflow.
    return "中间值是:" + shortest_decimal(static_cast<std::int64_t>(range_from) + range_to, 2, 1);
}

window_data feature_data(const history& table, std::span<const std::int32_t> series,
                         const chart_window& window, std::int32_t range_from, std::int32_t range_to) {
    window_data data = window_rows(table, window);
    data.series = {{"odd_even", {}, false}, {"prime_composite", {}, false}, {"small_big", {}, false}};
    // A value equal to the middle counts as 大: with middle 13.5, 13 plots 1 and 14 plots 2; with
    // middle 13, 13 plots 2.
    const double middle = middle_value(range_from, range_to);
    for (const std::int32_t v : window_values(series, window)) {
        data.series[0].values.push_back(remainder_of(v, 2) + 1);
        data.series[1].values.push_back(is_prime_value(v) ? 2 : 1);
        data.series[2].values.push_back(v < middle ? 1 : 2);
    }
    return data;
}

void draw_feature_chart(chart_frame& frame, canvas& cv, const window_data& data) {
    static constexpr std::array<std::array<std::string_view, 2>, 3> names = {
        {{"偶数", "奇数"}, {"合数", "质数"}, {"小数", "大数"}}};
    start_picture(cv);
    for (std::size_t k = 0; k < thirds.size() && k < data.series.size(); ++k) {
        place_window_chart(frame, cv, thirds[k]);
        set_window_x_axis(frame, cv, data);
        // The 0..3 axis keeps heights 1 and 2 off the frame edges, and the names follow height
        // order, names[k][0] labelling height 1.
        set_y_axis(frame, 0, 3, 1, 1, {std::string(names[k][0]), std::string(names[k][1])});
        frame.y_label_width = cv.text_width(names[k][1]);
        frame.y_label_height = cv.text_height("0");
        draw_coordinate_frame(frame, cv, "");
        plot_window_values(frame, cv, data, data.series[k].values, 4, false);
    }
}

window_data change_data(const history& table, std::span<const std::int32_t> series,
                        const chart_window& window) {
    window_data data = window_rows(table, window);
    data.series = {{"value", {}, false}, {"change", {}, false}, {"tail", {}, false}};
    for (std::size_t r = 0; r < window.rows; ++r) {
        const std::size_t i = window.first + r;
        const std::int32_t v = value_in(series, i);
        // On the table's first row there is no draw before: no change.
        const std::int32_t before = i > 0 ? value_in(series, i - 1) : v;
        data.series[0].values.push_back(v);
        data.series[1].values.push_back(
            static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(v) - before)));
        data.series[2].values.push_back(
            static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(v)) % 10));
    }
    return data;
}

void draw_change_chart(chart_frame& frame, canvas& cv, const window_data& data, std::int32_t range_from,
                       std::int32_t range_to) {
    start_picture(cv);
    // Without all three series, only the blank white picture remains.
    if (data.series.size() < 3) return;
    // Values beyond the range widen it, and the changes' range with it.
    const value_range fitted = fitted_range({range_from, range_to}, data.series[0].values);
    range_from = fitted.from;
    range_to = fitted.to;
    const std::int32_t n = range_to - range_from;
    // The step keeps about ten labels: a span of 27 gives s = 3, a span of 9 gives s = 1.
    const int s = n < 10 ? 1 : n / 10 + 1;
    // The same "-15" sample sizes the labels of all three charts.
    const auto metrics = [&] {
        frame.y_label_width = cv.text_width("-15");
        frame.y_label_height = cv.text_height("-15");
    };

    place_window_chart(frame, cv, chart_band::upper_third);
    set_window_x_axis(frame, cv, data);
    set_y_axis(frame, range_from, range_to, s, s,
               n < 10 ? number_labels(range_from + 1, 1, n) : number_labels(range_from + s, s, 10));
    metrics();
    draw_coordinate_frame(frame, cv, "");
    plot_window_values(frame, cv, data, data.series[0].values, 4, true, "16");

    place_window_chart(frame, cv, chart_band::middle_third);
    set_window_x_axis(frame, cv, data);
    // The changes are plotted from 0 to n, the width of the fitted range, with the same step as
    // the values.
    set_y_axis(frame, 0, n, s, s, n < 10 ? number_labels(1, 1, n) : number_labels(s, s, 10));
    metrics();
    draw_coordinate_frame(frame, cv, "");
    plot_window_values(frame, cv, data, data.series[1].values, 4, true);

    place_window_chart(frame, cv, chart_band::lower_third);
    set_window_x_axis(frame, cv, data);
    // Tails run 0 to 9 and are labelled every third unit.
    set_y_axis(frame, 0, 9, 1, 3, {"3", "6", "9"});
    metrics();
    draw_coordinate_frame(frame, cv, "");
    plot_window_values(frame, cv, data, data.series[2].values, 4, true);
}

} // namespace ternivo::views
