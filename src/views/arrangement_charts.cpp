/*
 * Draws two charts that place each value of the analysed series at a vertical position. The
 * distribution chart orders values 0..distribution_largest_value by `build_value_order`, one order
 * per figure. The field chart uses fixed layouts of two-digit values in four rows. Each chart has
 * a refusal for ranges it cannot show, a height function, and a data builder through
 * `arranged_data`, which stores the raw values as series 0 and their heights as series 1. Each
 * draw function starts with `start_arranged_chart`, sets its own axes and finishes with
 * `plot_circled_values`, which reads both series.
 */
#include "arrangement_charts.h"

#include "value_order.h"

#include <algorithm>
#include <cmath>

namespace ternivo::views {

namespace {

using arrangement = std::array<std::int32_t, distribution_largest_value + 1>;

/// Position of every value 0..33 in each figure.
const std::array<arrangement, distribution_figures>& distribution_positions() {
    // Built once, on first use. Figure k uses `build_value_order(k + 1, …)`; order positions are
    // 1-based, so each value stores its position minus one.
    static const auto positions = [] {
        std::array<arrangement, distribution_figures> all{};
        for (int figure = 1; figure <= distribution_figures; ++figure) {
            const value_order order = build_value_order(figure + 1, 0, distribution_largest_value);
            for (std::size_t p = 1; p <= order.size(); ++p)
                all[static_cast<std::size_t>(figure - 1)]
                   [static_cast<std::size_t>(value_at_order(order, p))] = static_cast<std::int32_t>(p - 1);
        }
        return all;
    }();
    return positions;
}

int figure_index(int figure) {
    // A figure outside 1..distribution_figures falls back to the first one.
    return figure >= 1 && figure <= distribution_figures ? figure - 1 : 0;
}

int layout_index(int layout) {
    // Likewise, an unknown layout falls back to layout 0.
    return layout >= 0 && layout < static_cast<int>(field_layouts.size()) ? layout : 0;
}

std::string two_digits(std::int32_t value) {
    // 7 gives "07" and 12 gives "12"; negative numbers get no padding.
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

/// Per row of the window: the analysed series and its height by `height_of`.
template <class Height>
window_data arranged_data(const history& table, std::span<const std::int32_t> series,
                          const chart_window& window, std::string name, Height height_of) {
    window_data data = window_rows(table, window);
    data.series = {{"value", {}, false}, {std::move(name), {}, false}};
    // Only the values inside the chart window are taken, each paired with its height.
    for (const std::int32_t v : window_values(series, window)) {
        data.series[0].values.push_back(v);
        data.series[1].values.push_back(height_of(v));
    }
    return data;
}

void start_arranged_chart(chart_frame& frame, canvas& cv, const window_data& data) {
    cv.fill_rect(0, 0, cv.width(), cv.height(), colours::white);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
    // Sets the vertical origin and height; each chart sets its own horizontal origin and width
    // afterwards.
    frame.origin_y = cv.height() - 40;
    frame.height = static_cast<float>(cv.height() - 60);
    set_window_x_axis(frame, cv, data);
    frame.y_label_height = cv.text_height("160");
}

void draw_level_lines(const chart_frame& frame, canvas& cv, const std::vector<double>& levels) {
    for (const double level : levels)
        draw_middle_line(frame, cv, level);
}

/// The first draw as a small dot; every later one joined to the dot before, circled in blue with its
/// value in two white digits.
void plot_circled_values(const chart_frame& frame, canvas& cv, const window_data& data) {
    const auto& values = data.series[0].values;
    const auto& heights = data.series[1].values;
    const int shift = cv.text_width("16") / 2;
    const int drop = cv.text_height("100") / 2;
    bool has_previous = false;
    pixel_point previous;
    for (std::size_t r = 0; r < data.rows(); ++r) {
        // A value without a height is skipped. The next plotted value then joins the last one that
        // was plotted.
        if (heights[r] == no_height) continue;
        // x positions are 1-based.
        const double x = static_cast<double>(data.index_of(r)) + 1;
        const pixel_point p = plot_value_point(frame, cv, x, 1, heights[r], data.forecast[r]);
        if (has_previous) {
            // The line starts at the edge of the previous circle.
            const double dx = p.x - previous.x, dy = p.y - previous.y;
            const double length = std::hypot(dx, dy);
            // The line starts 10 pixels from the previous centre along the direction to the new
            // point. For dx = 30 and dy = 40 (length 50), the offset is (6, 8). Coinciding points
            // start at the centre.
            const int from_x = length > 0 ? previous.x + round_half_even(10 * dx / length) : previous.x;
            const int from_y = length > 0 ? previous.y + round_half_even(10 * dy / length) : previous.y;
            cv.line(from_x, from_y, p.x, p.y);
            cv.set_pen(colours::black);
            cv.set_brush(colours::blue);
            cv.ellipse(p.x - 10, p.y - 10, p.x + 10, p.y + 10);
            cv.set_font(colours::white, true);
            cv.text_out(p.x - shift, p.y - drop, two_digits(values[r]));
            cv.set_font(colours::black);
            // The brush and font are set back so later drawing is not blue or white.
            cv.set_brush(colours::white);
        }
        previous = p;
        has_previous = true;
    }
}

} // namespace

std::optional<std::string> distribution_refusal(std::int32_t range_to) {
    // No refusal (nullopt) means the chart can be drawn.
    if (range_to <= distribution_largest_value) return std::nullopt;
    return "你所分析的指标不适合作分布图，请另选取值范围在0至33以内的指标.";
}

std::int32_t distribution_height(int figure, std::int32_t value) {
    if (value < 0 || value > distribution_largest_value) return no_height;
    return distribution_positions()[static_cast<std::size_t>(figure_index(figure))]
                                   [static_cast<std::size_t>(value)];
}

std::vector<double> distribution_group_lines(int figure) {
    // Uses the same order for a figure as `distribution_positions`. For each group boundary except
    // the last, a line goes half a step above the group's top position: groups of 3 then 4 give a
    // line at 2.5, between positions 2 and 3.
    const value_order order = build_value_order(figure_index(figure) + 2, 0, distribution_largest_value);
    std::vector<double> lines;
    std::size_t below = 0;
    for (std::size_t g = 0; g + 1 < order.groups.size(); ++g) {
        below += order.groups[g].size();
        lines.push_back(static_cast<double>(below) - 0.5);
    }
    return lines;
}

window_data distribution_data(const history& table, std::span<const std::int32_t> series,
                              const chart_window& window, int figure) {
    return arranged_data(table, series, window, "height",
                         [figure](std::int32_t v) { return distribution_height(figure, v); });
}

void draw_distribution_chart(chart_frame& frame, canvas& cv, const window_data& data, int figure) {
    start_arranged_chart(frame, cv, data);
    frame.origin_x = 30;
    frame.width = static_cast<float>(cv.width() - 60);
    const value_order order = build_value_order(figure_index(figure) + 2, 0, distribution_largest_value);
    std::vector<std::string> labels;
    // One label for each p from 1 to distribution_largest_value, taken from order p + 1.
    for (std::size_t p = 1; p <= distribution_largest_value; ++p)
        labels.push_back(std::to_string(value_at_order(order, p + 1)));
    set_y_axis(frame, 0, distribution_largest_value, 1, 1, std::move(labels));
    frame.y_label_width = cv.text_width("160");
    draw_coordinate_frame(frame, cv, "");
    draw_level_lines(frame, cv, distribution_group_lines(figure));
    // Points are drawn only when the data carries both the value series and the height series.
    if (data.series.size() >= 2) plot_circled_values(frame, cv, data);
}

// Five layouts, each of four rows with nine comma-separated two-digit values; `field_row` returns
// the 1-based row a value appears in.
const std::array<field_layout, 5> field_layouts = {{
    {"田野走势图一",
     {"00,04,08,12,16,20,24,28,32", "01,05,09,13,17,21,25,29,33", "02,06,10,14,18,22,26,30,34",
      "03,07,11,15,19,23,27,31,35"}},
    {"田野走势图二",
     {"00,07,08,15,16,23,24,31,32", "01,06,09,14,17,22,25,30,33", "02,05,10,13,18,21,26,29,34",
      "03,04,11,12,19,20,27,28,35"}},
    {"田野走势图三",
     {"00,01,02,03,04,05,06,07,08", "09,10,11,12,13,14,15,16,17", "18,19,20,21,22,23,24,25,26",
      "27,28,29,30,31,32,33,34,35"}},
    {"田野走势图四",
     {"00,21,20,19,18,17,16,15,14", "01,22,35,34,33,32,31,30,13", "02,23,24,25,26,27,28,29,12",
      "03,04,05,06,07,08,09,10,11"}},
    {"田野走势图五",
     {"00,01,02,03,04,05,06,07,08", "21,22,23,24,25,26,27,28,09", "20,35,34,33,32,31,30,29,10",
      "19,18,17,16,15,14,13,12,11"}},
}};

std::optional<std::string> field_refusal(std::int32_t range_to) {
    if (range_to <= field_largest_value) return std::nullopt;
    return "你所分析的指标不适合作田野走势图，请另选取值范围在0至35以内的指标.";
}

std::int32_t field_row(int layout, std::int32_t value) {
    // Only values that fit in two digits can be looked up.
    if (value < 0 || value > 99) return no_height;
    const std::string text = two_digits(value);
    const field_layout& l = field_layouts[static_cast<std::size_t>(layout_index(layout))];
    for (std::size_t row = 0; row < l.rows.size(); ++row) {
        const std::string_view s = l.rows[row];
        // Steps of 3 skip the commas. Value 5 becomes "05", which is found in the second row of
        // layout 0, so it returns 2.
        for (std::size_t at = 0; at + 2 <= s.size(); at += 3)
            if (s.substr(at, 2) == text) return static_cast<std::int32_t>(row) + 1;
    }
    return no_height;
}

window_data field_data(const history& table, std::span<const std::int32_t> series, const chart_window& window,
                       int layout) {
    return arranged_data(table, series, window, "row",
                         [layout](std::int32_t v) { return field_row(layout, v); });
}

void draw_field_chart(chart_frame& frame, canvas& cv, const window_data& data, int layout) {
    start_arranged_chart(frame, cv, data);
    frame.x_label_width = cv.text_width("2007001");
    const field_layout& l = field_layouts[static_cast<std::size_t>(layout_index(layout))];
    // Rows sit at heights 1 to 4 on an axis running from 0 to 5; the level lines at 1.5, 2.5 and
    // 3.5 separate them.
    set_y_axis(frame, 0, 5, 1, 1, std::vector<std::string>(l.rows.begin(), l.rows.end()));
    frame.y_label_width = cv.text_width("000000000000000000000000");
    // A font whose commas are wide moves the axis right rather than cut the row labels off.
    for (const std::string_view row : l.rows)
        frame.y_label_width = std::max(frame.y_label_width, cv.text_width(row));
    // The axis starts at least 180 pixels in, and further in when the labels are wider.
    frame.origin_x = std::max(180, frame.y_label_width + 10);
    frame.width = static_cast<float>(cv.width() - frame.origin_x - 40);
    draw_coordinate_frame(frame, cv, "");
    draw_level_lines(frame, cv, {1.5, 2.5, 3.5});
    if (data.series.size() >= 2) plot_circled_values(frame, cv, data);
}

} // namespace ternivo::views
