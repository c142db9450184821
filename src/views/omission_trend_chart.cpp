/*
 * Builds and draws the omission trend chart: omission_trend_data turns a window of the history
 * into two per-row series, the omission of the analysed series and its absolute change from the
 * row before, plus one value that scales both, and draw_omission_trend_chart plots the first
 * series in the upper half and the second in the lower half on one shared y axis.
 */
#include "omission_trend_chart.h"

#include "core/held_series.h"

#include <algorithm>
#include <cstdlib>

namespace ternivo::views {

namespace {

std::int32_t omission_change_at(std::span<const std::int32_t> series, std::size_t index) {
    // The table's first row has no row before it, so its change is 0; any other index is compared
    // with index - 1, even when that row lies before the window.
    if (index == 0) return 0;
    return std::abs(omission_in(series, index) - omission_in(series, index - 1));
}

} // namespace

omission_trend omission_trend_data(const history& table, std::span<const std::int32_t> series,
                                   const chart_window& window) {
    omission_trend trend;
    trend.data = window_rows(table, window);
    trend.data.series = {{"testyl", {}, false}, {"testyl_zf", {}, false}};
    for (std::size_t r = 0; r < window.rows; ++r) {
        trend.data.series[0].values.push_back(omission_in(series, window.first + r));
        trend.data.series[1].values.push_back(omission_change_at(series, window.first + r));
    }
    if (window.rows > 0) {
        // The scan stops at the table's last row: a window starting at row 100 scans rows 100..129
        // of a 130-row table, and rows 100..166 of a 200-row table.
        const std::size_t end = std::min(table.row_count(), window.first + omission_trend_scale_rows + 1);
        for (std::size_t i = window.first; i < end; ++i)
            trend.largest = std::max(trend.largest, omission_in(series, i));
    }
    // The first row's change is taken from the row before the window, whose omission may exceed every
    // omission shown: the scale covers it, so that its dot stays in the lower half.
    for (const std::int32_t change : trend.data.series[1].values)
        trend.largest = std::max(trend.largest, change);
    return trend;
}

void draw_omission_trend_chart(chart_frame& frame, canvas& cv, const omission_trend& trend) {
    cv.fill_rect(0, 0, cv.width(), cv.height(), colours::white);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
    if (trend.data.series.size() < 2) return;
    // The step s gives ten steps that reach past the largest value: largest 37 gives s 4 and an
    // axis 0..40, and largest 0 gives s 1 and an axis 0..10.
    const std::int32_t s = trend.largest / 10 + 1;
    const struct {
        chart_band band;
        std::string_view title;
        std::string_view width_sample;
    } halves[] = {{chart_band::upper_half, "遗漏值", "奇数"}, {chart_band::lower_half, "遗漏值振幅", "质数"}};
    for (std::size_t k = 0; k < 2; ++k) {
        place_window_chart(frame, cv, halves[k].band);
        set_window_x_axis(frame, cv, trend.data);
        set_y_axis(frame, 0, 10 * s, s, s, number_labels(s, s, 10));
        frame.y_label_width = cv.text_width(halves[k].width_sample);
        frame.y_label_height = cv.text_height("0");
        draw_coordinate_frame(frame, cv, halves[k].title);
        plot_window_values(frame, cv, trend.data, trend.data.series[k].values, 4, true);
    }
}

} // namespace ternivo::views
