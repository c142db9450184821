/*
 * Builds and draws the window charts: window_from or window_at picks a run of table rows from a
 * start row, window_rows takes each row's draw number and forecast flag, and window_values cuts an
 * analysed series to the same rows. The caller then fills window_data::series and sets up the
 * frame with place_window_chart, set_window_x_axis and set_y_axis before plot_window_values and
 * draw_middle_line draw on the canvas. window_data_text writes the same data as tab-separated
 * text. Row r of a window is always table index first + r, so every series must be indexed the
 * same way.
 */
#include "window_chart.h"

#include "core/held_series.h"

#include <cstdlib>

namespace ternivo::views {

// A closed table, or a start at or past the row count, leaves first and rows at 0, so every later
// loop over the window draws and writes nothing; only period_count is kept.
chart_window window_from(const history& table, std::size_t first, int period_count) {
    chart_window w;
    w.period_count = period_count;
    if (!table.is_open() || first >= table.row_count()) return w;
    w.first = first;
    // The + 1 counts the start row itself: 36 periods from row 90 of a 100-row table gives min(37,
    // 10) = 10 rows.
    w.rows = std::min(static_cast<std::size_t>(period_count) + 1, table.row_count() - first);
    return w;
}

chart_window window_at(const history& table, const view_position& position, int period_count) {
    return window_from(table, position.index_in(table), period_count);
}

window_data window_rows(const history& table, const chart_window& window) {
    window_data data;
    data.window = window;
    data.qs.reserve(window.rows);
    data.forecast.reserve(window.rows);
    for (std::size_t r = 0; r < window.rows; ++r) {
        const std::size_t i = window.first + r;
        data.qs.push_back(table.row(i).qs());
        data.forecast.push_back(is_forecast_row(table, i));
    }
    return data;
}

std::vector<std::int32_t> window_values(std::span<const std::int32_t> series, const chart_window& window) {
    return values_in(series, window.first, window.rows);
}

// A no_height value writes nothing between its tabs, so every line keeps the header's column
// count; each series needs at least rows() values.
std::string window_data_text(const window_data& data) {
    std::string text = "qs";
    for (const plotted_series& s : data.series)
        text += "\t" + s.name;
    text += "\n";
    for (std::size_t r = 0; r < data.rows(); ++r) {
        text += std::to_string(data.qs[r]);
        for (const plotted_series& s : data.series) {
            const std::int32_t v = s.values[r];
            text += "\t";
            if (v != no_height) text += s.tenths ? tenths_text(v) : std::to_string(v);
        }
        text += "\n";
    }
    return text;
}

std::string tenths_text(std::int32_t tenths) {
    // The magnitude is taken in 64 bits so abs of the smallest int32 cannot overflow, and the sign
    // comes from the original value, since magnitude / 10 alone would turn -5 into "0.5".
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(tenths));
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::int32_t remainder_of(std::int32_t value, std::int32_t divisor) {
    // C++ % keeps the dividend's sign (-7 % 3 is -1), so a negative remainder is shifted up by the
    // divisor to 2; divisor must be positive.
    const std::int32_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

void set_window_x_axis(chart_frame& frame, canvas& cv, const window_data& data) {
    const int f = data.window.period_count;
    frame.x_min = static_cast<int>(data.window.first) + 1;
    frame.x_max = frame.x_min + f;
    frame.x_minor_step = 1;
    frame.x_major_step = 3;
    frame.x_labels.clear();
    // Labels start at i = 1, so the window's first row (r = 0) is never labelled; with f = 36 the
    // labels fall on rows 3, 6, ..., 36, and the loop stops early when the window has fewer rows.
    for (int i = 1; i <= f / 3; ++i) {
        const std::size_t r = 3 * static_cast<std::size_t>(i);
        if (r >= data.rows()) break;
        frame.x_labels.push_back(std::to_string(data.qs[r]));
    }
    // Measured on a seven-digit sample so every draw-number label gets the same box.
    frame.x_label_width = cv.text_width("2006001");
    frame.x_label_height = cv.text_height("2006001");
    frame.minor_tick = 5;
    frame.major_tick = 10;
}

void place_window_chart(chart_frame& frame, const canvas& cv, chart_band band) {
    const band_geometry g = geometry_of(band, cv.height());
    frame.origin_x = 30;
    frame.origin_y = g.origin_y;
    frame.width = static_cast<float>(cv.width() - 60);
    frame.height = static_cast<float>(g.height);
}

void set_y_axis(chart_frame& frame, std::int32_t y_min, std::int32_t y_max, int minor_step, int major_step,
                std::vector<std::string> labels) {
    frame.y_min = y_min;
    frame.y_max = y_max;
    frame.y_minor_step = minor_step;
    frame.y_major_step = major_step;
    frame.y_labels = std::move(labels);
}

std::vector<std::string> number_labels(std::int32_t first, std::int32_t step, int count) {
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i)
        labels.push_back(std::to_string(first + i * step));
    return labels;
}

void plot_window_values(const chart_frame& frame, canvas& cv, const window_data& data,
                        const std::vector<std::int32_t>& values, int radius, bool labelled,
                        std::string_view label_sample) {
    const int rise = cv.text_height(label_sample) + 5;
    // Dots are joined in row order over the rows that have a height, so a no_height row is skipped
    // and its neighbours are joined directly.
    bool has_previous = false;
    pixel_point previous;
    cv.set_font(colours::black);
    for (std::size_t r = 0; r < data.rows(); ++r) {
        if (values[r] == no_height) continue;
        // Table index + 1 matches x_min = first + 1 from set_window_x_axis, so the window's first
        // row sits at the left end of the axis.
        const double x = static_cast<double>(data.index_of(r)) + 1;
        const pixel_point p = plot_value_point(frame, cv, x, radius, values[r], data.forecast[r]);
        if (has_previous) cv.line(previous.x, previous.y, p.x, p.y);
        // The test is on r, not on the dots drawn: if row 0 has no height, the first dot drawn is
        // still labelled.
        if (labelled && r > 0) {
            const std::string label = std::to_string(values[r]);
            cv.text_out(p.x - cv.text_width(label) / 2, p.y - rise, label);
        }
        previous = p;
        has_previous = true;
    }
}

void draw_middle_line(const chart_frame& frame, canvas& cv, double units) {
    cv.set_pen(colours::purple, pen_style::dash);
    const int y = row_at(frame, units);
    // The plot width is a float, rounded half to even to whole pixels for the line's end.
    cv.line(frame.origin_x, y, frame.origin_x + round_half_even(frame.width), y);
    cv.set_pen(colours::black);
}

} // namespace ternivo::views
