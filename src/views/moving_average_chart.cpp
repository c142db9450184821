/*
 * Builds the per-row data of the moving-average chart for a window of rows, then paints it.
 * moving_average_data fills six series: the raw value first, then the averages that
 * moving_averages_at returns. draw_moving_average_chart indexes the series,
 * moving_average_line_table and the shown flags with the same k, so all three must keep one order.
 * Everything shares one y axis in tenths: whole values are multiplied by ten, and the tenths
 * series are plotted as stored.
 */
#include "moving_average_chart.h"

#include "core/held_series.h"

namespace ternivo::views {

window_data moving_average_data(const history& table, std::span<const std::int32_t> series,
                                const chart_window& window) {
    window_data data = window_rows(table, window);
    // The order matches moving_average_line_table; true marks series already held in tenths.
    data.series = {{"value", {}, false}, {"avg2", {}, true}, {"avg3", {}, true},
                   {"avg4", {}, true},   {"avg5", {}, true}, {"avg10", {}, true}};
    for (std::size_t r = 0; r < window.rows; ++r) {
        const std::size_t i = window.first + r;
        data.series[0].values.push_back(value_in(series, i));
        const auto averages = moving_averages_at(series, i);
        // Average k goes to series k + 1, after the value series.
        for (std::size_t k = 0; k < averages.size(); ++k)
            data.series[k + 1].values.push_back(averages[k]);
    }
    return data;
}

void draw_moving_average_chart(chart_frame& frame, canvas& cv, const window_data& data,
                               std::int32_t range_from, std::int32_t range_to,
                               const std::array<bool, moving_average_lines>& shown) {
    cv.fill_rect(0, 0, cv.width(), cv.height(), colours::white);
    place_window_chart(frame, cv, chart_band::whole);
    set_window_x_axis(frame, cv, data);

    // Values beyond the range widen it; the averages lie between the values.
    if (!data.series.empty()) {
        // Only the value series widens the range, since each average lies within the values it
        // averages.
        const value_range fitted = fitted_range({range_from, range_to}, data.series[0].values);
        range_from = fitted.from;
        range_to = fitted.to;
    }
    // The axis is in tenths, so that the averages share it with the whole values.
    const std::int32_t n = range_to - range_from;
    // Range 0..27 gives n 27, major 30 tenths (labels every 3 units, from 3) and minor 10; n 5
    // gives major 10 with unit labels from range_from + 1; above 200 the minor step equals the
    // major one.
    const int major = n < 10 ? 10 : (n / 10) * 10 + 10;
    const int minor = n <= 200 ? 10 : major;
    std::vector<std::string> labels = n >= 10 ? number_labels(range_from + major / 10, major / 10, 10)
                                              : number_labels(range_from + 1, 1, n);
    set_y_axis(frame, range_from * 10, range_to * 10, minor, major, std::move(labels));
    frame.y_label_width = cv.text_width("160");
    frame.y_label_height = cv.text_height("160");
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
    draw_coordinate_frame(frame, cv, "");
    // The middle line lies at the range's midpoint, measured from range_from in tenths: range
    // 0..27 puts it at 135.
    draw_middle_line(frame, cv, ((range_to + range_from) / 2.0 - range_from) * 10.0);

    // Labels sit a text height plus 5 pixels above their point, shifted left by half the width of
    // a two-digit number.
    const int rise = cv.text_height("100") + 5;
    const int shift = cv.text_width("16") / 2;
    std::array<pixel_point, moving_average_lines> previous{};
    for (std::size_t r = 0; r < data.rows(); ++r) {
        // x counts window columns from 1.
        const double x = static_cast<double>(data.index_of(r)) + 1;
        std::array<pixel_point, moving_average_lines> points{};
        for (std::size_t k = 0; k < moving_average_lines; ++k) {
            const plotted_series& s = data.series[k];
            const double y = s.tenths ? s.values[r] : s.values[r] * 10.0;
            // One band for the forecast row is enough: the six points share the column.
            points[k] = plot_value_point(frame, cv, x, 0, y, data.forecast[r] && k == 0);
        }
        // The first row has no earlier point, so segments and labels begin with the second row.
        if (r > 0) {
            for (std::size_t k = 0; k < moving_average_lines; ++k) {
                // A hidden line gets neither its segment nor its label.
                if (!shown[k]) continue;
                const colour ink = moving_average_line_table[k].ink;
                const plotted_series& s = data.series[k];
                cv.set_pen(ink);
                cv.line(previous[k].x, previous[k].y, points[k].x, points[k].y);
                cv.set_font(ink);
                const std::string label = s.tenths ? tenths_text(s.values[r]) : std::to_string(s.values[r]);
                cv.text_out(points[k].x - shift, points[k].y - rise, label);
            }
            // Back to black, so that later drawing is not in the last line's colour.
            cv.set_pen(colours::black);
            cv.set_font(colours::black);
        }
        // All six points are kept, hidden ones included, so a segment always joins consecutive
        // rows.
        previous = points;
    }
}

} // namespace ternivo::views
