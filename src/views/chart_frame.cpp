/*
 * Holds the geometry shared by all charts: a chart_frame maps units to pixels, with x growing
 * right from origin_x and y growing up from origin_y. Callers fill in the frame's extent, steps
 * and labels; draw_coordinate_frame then derives scales and tick counts through
 * compute_frame_scales and draws ticks, labels and axes. column_at, row_at and plot_value_point
 * depend on those scales, so they are meaningful only after the frame has been drawn. fitted_range
 * widens a value range to round steps, the crosshair helpers draw inverted lines over a finished
 * picture, and the period helpers map the period box texts to counts.
 */
#include "chart_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ternivo::views {

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int round_half_even(double value) {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

namespace {

/// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least `least`.
std::int64_t round_step_at_least(std::int64_t least) {
    // least 7 passes 1, 2 and 5 and returns 10; a least of 0 or less returns 1.
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t m : {1, 2, 5})
            if (m * power >= least) return m * power;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // Integer division truncates toward zero; subtracting 1 when the signs differ and there is a
    // remainder floors instead: floor_div(-7, 5) is -2, not -1.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

} // namespace

value_range fitted_range(value_range range, std::int32_t lowest, std::int32_t highest) {
    // A range that already holds both extremes is returned unchanged.
    if (lowest >= range.from && highest <= range.to) return range;
    // 64-bit arithmetic keeps the widened span and the negation below from overflowing at the
    // limits of int32.
    const std::int64_t from = std::min<std::int64_t>(range.from, lowest);
    const std::int64_t to = std::max<std::int64_t>(range.to, highest);
    // About ten steps over the widened range, as the axes are labelled in ten steps.
    const std::int64_t step = round_step_at_least(std::max<std::int64_t>(1, (to - from + 9) / 10));
    // Only the exceeded end moves, outward to a multiple of the step: range 0..33 with highest 47
    // gives span 47, step 5 and to = 50; with lowest -3 instead, span 36, step 5 and from = -5.
    if (lowest < range.from) range.from = static_cast<std::int32_t>(floor_div(lowest, step) * step);
    if (highest > range.to)
        range.to = static_cast<std::int32_t>(-floor_div(-std::int64_t{highest}, step) * step);
    return range;
}

value_range fitted_range(value_range range, std::span<const std::int32_t> values) {
    // An empty series keeps the range.
    if (values.empty()) return range;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return fitted_range(range, *lowest, *highest);
}

void compute_frame_scales(chart_frame& c) {
    const int dx = std::abs(c.x_max - c.x_min);
    const int dy = std::abs(c.y_max - c.y_min);
    // The views never pass an empty range or a zero step; guard anyway so that a frame without
    // extent draws its axes and nothing else.
    c.x_scale = dx > 0 ? c.width / static_cast<float>(dx) : 0.0f;
    c.y_scale = dy > 0 ? c.height / static_cast<float>(dy) : 0.0f;
    // Steps are in units, so their pixel sizes follow from the scale; e.g. width 540 over 36 units
    // gives 15 pixels per unit.
    c.x_minor_px = static_cast<float>(c.x_minor_step) * c.x_scale;
    c.x_major_px = static_cast<float>(c.x_major_step) * c.x_scale;
    c.y_minor_px = static_cast<float>(c.y_minor_step) * c.y_scale;
    c.y_major_px = static_cast<float>(c.y_major_step) * c.y_scale;
    // Counts are the whole steps that fit in the extent; a remainder adds no tick, as 330 tenths
    // in steps of 40 give 8 major ticks.
    const auto count = [](int extent, int step) { return step > 0 ? extent / step : 0; };
    c.x_minor_count = count(dx, c.x_minor_step);
    c.y_minor_count = count(dy, c.y_minor_step);
    c.x_major_count = count(dx, c.x_major_step);
    c.y_major_count = count(dy, c.y_major_step);
}

void draw_coordinate_frame(chart_frame& c, canvas& cv, std::string_view title) {
    // Scales are recomputed on every draw, so changing the frame's extent or steps before drawing
    // needs no separate call.
    compute_frame_scales(c);
    const int plot_width = round_half_even(c.width);
    const int plot_height = round_half_even(c.height);
    // The title is centred over the plot, 20 pixels above its top.
    if (!title.empty())
        cv.text_out(c.origin_x + round_half_even(c.width / 2) - cv.text_width(title) / 2,
                    c.origin_y - plot_height - 20, title);
    for (int i = 1; i <= c.x_minor_count; ++i) {
        const int x = c.origin_x + round_half_even(i * static_cast<double>(c.x_minor_px));
        cv.line(x, c.origin_y, x, c.origin_y - c.minor_tick);
    }
    for (int j = 1; j <= c.y_minor_count; ++j) {
        const int y = c.origin_y - round_half_even(j * static_cast<double>(c.y_minor_px));
        cv.line(c.origin_x, y, c.origin_x + c.minor_tick, y);
    }
    for (int k = 1; k <= c.x_major_count; ++k) {
        const int x = c.origin_x + round_half_even(k * static_cast<double>(c.x_major_px));
        cv.line(x, c.origin_y, x, c.origin_y - c.major_tick);
        // The k-th x label belongs to the k-th major tick; the loop ends right after drawing the
        // first major tick that has no label.
        if (static_cast<std::size_t>(k) > c.x_labels.size()) break;
        const std::string& label = c.x_labels[static_cast<std::size_t>(k) - 1];
        // The prediction row's draw number stands for the forecast.
        cv.text_out(x - c.x_label_width / 2, c.origin_y + 5,
                    label == std::to_string(prediction_qs) ? std::string_view("预测区") : label);
    }
    for (int k = 1; k <= c.y_major_count; ++k) {
        const int y = c.origin_y - round_half_even(k * static_cast<double>(c.y_major_px));
        cv.line(c.origin_x, y, c.origin_x + c.major_tick, y);
        if (static_cast<std::size_t>(k) > c.y_labels.size()) break;
        // y labels start y_label_width + 7 pixels left of the axis and are centred vertically on
        // their tick.
        cv.text_out(c.origin_x - c.y_label_width - 7, y - c.y_label_height / 2,
                    c.y_labels[static_cast<std::size_t>(k) - 1]);
    }
    // The axes are drawn last, over the tick lines.
    cv.line(c.origin_x, c.origin_y, c.origin_x, c.origin_y - plot_height);
    cv.line(c.origin_x, c.origin_y, c.origin_x + plot_width, c.origin_y);
}

// units are measured from the origin, not from x_min or y_min; plot_value_point subtracts the
// minima before calling these.
int column_at(const chart_frame& c, double units) {
    return c.origin_x + round_half_even(units * static_cast<double>(c.x_scale));
}

int row_at(const chart_frame& c, double units) {
    return c.origin_y - round_half_even(units * static_cast<double>(c.y_scale));
}

bool is_forecast_row(const history& table, std::size_t index) {
    // Only the table's last row can be the forecast row, and only when its draw number is
    // prediction_qs.
    return index + 1 == table.row_count() && table.row(index).qs() == prediction_qs;
}

pixel_point plot_value_point(const chart_frame& c, canvas& cv, double x, int radius, double y,
                             bool forecast_row) {
    const pixel_point p{column_at(c, std::abs(x - c.x_min)), row_at(c, std::abs(y - c.y_min))};
    if (forecast_row) {
        // The forecast band is one minor x step wide, centred on the point, and spans the full
        // plot height with a clear brush so what lies below stays visible.
        const int half = round_half_even(c.x_minor_px / 2.0);
        cv.set_pen(colours::red, pen_style::dot);
        cv.set_brush(colours::white, brush_style::clear);
        cv.rectangle(p.x - half, round_half_even(c.origin_y - static_cast<double>(c.height)), p.x + half,
                     c.origin_y);
    }
    cv.set_pen(colours::black);
    cv.set_brush(colours::blue);
    cv.ellipse(p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    // The brush is reset to white and the pen left black for the caller's next lines and labels.
    cv.set_brush(colours::white);
    return p;
}

void clear_category_labels(category_labels& labels) {
    // Clears the names at indices 0 to 20; use_labels is left as it is.
    for (std::size_t k = 0; k <= 20; ++k)
        labels.labels[k].clear();
}

std::string value_label(const category_labels& labels, std::int32_t value) {
    if (!labels.use_labels) return std::to_string(value);
    // A value without a name, negative or past the list, gives an empty label.
    if (value < 0 || static_cast<std::size_t>(value) >= labels.labels.size()) return {};
    return labels.labels[static_cast<std::size_t>(value)];
}

namespace {

void draw_crosshair_lines(canvas& cv, int x, int y) {
    cv.line(x, 0, x, cv.height());
    cv.line(0, y, cv.width(), y);
}

void begin_invert(canvas& cv) {
    cv.set_pen(colours::black, pen_style::dot);
    cv.set_pen_mode(pen_mode::invert);
}

void end_invert(canvas& cv) {
    cv.set_pen_mode(pen_mode::copy);
    cv.set_pen(colours::black);
}

} // namespace

// In invert mode, drawing the new lines and redrawing the old ones leaves only the new crosshair;
// the old pair is redrawn only when one is shown, so after clear() nothing stale is inverted.
void move_crosshair(canvas& cv, crosshair_position& position, int x, int y) {
    begin_invert(cv);
    draw_crosshair_lines(cv, x, y);
    if (position.shown()) draw_crosshair_lines(cv, position.x, position.y);
    position.x = x;
    position.y = y;
    end_invert(cv);
}

// Returns early when nothing is shown, since inverting again would draw lines rather than erase
// them.
void erase_crosshair(canvas& cv, crosshair_position& position) {
    if (!position.shown()) return;
    begin_invert(cv);
    draw_crosshair_lines(cv, position.x, position.y);
    end_invert(cv);
    position.clear();
}

namespace {

constexpr std::array<std::string_view, 5> period_items = {"显示36期", "显示45期", "显示54期", "显示60期",
                                                          "显示66期"};
constexpr std::array<int, 5> period_counts = {36, 45, 54, 60, 66};

} // namespace

std::span<const std::string_view> period_count_items() {
    return period_items;
}

int period_count_of(std::string_view text) {
    for (std::size_t i = 0; i < period_items.size(); ++i)
        if (period_items[i] == text) return period_counts[i];
    // Unknown text falls back to 36 periods, the first item.
    return period_counts[0];
}

} // namespace ternivo::views
