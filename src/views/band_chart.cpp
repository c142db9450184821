/*
 * Lays out and draws the band trend charts, and computes the moving averages shown beside them.
 * draw_band_chart takes the band's pixel geometry from geometry_of and widens the y range through
 * band_chart_range unless category names are in use. It then fills in the chart_frame's steps and
 * labels, lets draw_coordinate_frame draw the axes, and plots the window's rows as joined dots.
 * Everything on the y axis is kept in tenths, so a value v is drawn at height 10·v. Bands that
 * share an image must be drawn top band first, since only the whole, upper-half and upper-third
 * bands clear it.
 */
#include "band_chart.h"

#include "core/held_series.h"
#include "core/rounding.h"

#include <algorithm>

namespace ternivo::views {

// For h = 600: whole gives axis 560 and height 540, upper_half 270/250, lower_half 570/250,
// upper_third 170/150, middle_third 370/150, lower_third 570/150; each plot's top lies 20 pixels
// below its band's top edge, where the title goes.
band_geometry geometry_of(chart_band band, int h) {
    switch (band) {
    case chart_band::whole:
        return {h - 40, h - 60};
    case chart_band::upper_half:
        return {h / 2 - 30, h / 2 - 50};
    case chart_band::lower_half:
        return {h - 30, h / 2 - 50};
    case chart_band::upper_third:
        return {h / 3 - 30, h / 3 - 50};
    case chart_band::middle_third:
        return {(h / 3) * 2 - 30, h / 3 - 50};
    case chart_band::lower_third:
        return {h - 30, h / 3 - 50};
    }
    // A value outside the enumerators falls back to the whole-image geometry.
    return {h - 40, h - 60};
}

namespace {

bool starts_picture(chart_band band) {
    return band == chart_band::whole || band == chart_band::upper_half || band == chart_band::upper_third;
}

} // namespace

value_range band_chart_range(std::span<const std::int32_t> values, std::size_t plotted, bool use_labels,
                             std::int32_t y_min, std::int32_t y_max) {
    // Clamping keeps the minmax scan inside `values` when the caller asks for more rows than the
    // series holds.
    plotted = std::min(plotted, values.size());
    if (use_labels || plotted == 0) return {y_min, y_max};
    // Values beyond the range widen it for this picture, so that no dot leaves its band.
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.begin() + plotted);
    return fitted_range({y_min, y_max}, *lowest, *highest);
}

void draw_band_chart(chart_frame& frame, canvas& cv, const history& table, std::size_t first,
                     std::span<const std::int32_t> values, const category_labels& labels, chart_band band,
                     std::int32_t y_max, std::int32_t y_min, std::string_view title, int period_count,
                     crosshair_position& crosshair) {
    const bool has_rows = table.is_open() && first < table.row_count() && !values.empty();
    // rows is one past the last table row that has a value; last is inclusive, so up to
    // period_count + 1 rows are plotted, e.g. first 100 and period_count 36 plot rows 100..136
    // when the table and series reach that far.
    const std::size_t rows = has_rows ? std::min(table.row_count(), first + values.size()) : 0;
    const std::size_t last =
        has_rows ? std::min(rows - 1, first + static_cast<std::size_t>(period_count)) : 0;
    const auto value = [&](std::size_t r) { return values[r - first]; };
    if (has_rows) {
        // Only the plotted rows widen the range, so a value after the window does not rescale it.
        const value_range range = band_chart_range(values, last - first + 1, labels.use_labels, y_min, y_max);
        y_min = range.from;
        y_max = range.to;
    }

    const int image_height = cv.height();
    if (starts_picture(band)) cv.fill_rect(0, 0, cv.width(), image_height, colours::white);
    const band_geometry g = geometry_of(band, image_height);
    frame.origin_y = g.origin_y;
    frame.height = static_cast<float>(g.height);
    // 60 pixels are kept for the y labels on the left and a margin on the right.
    frame.width = static_cast<float>(cv.width() - 60);

    // Steps are in tenths: 10 is one unit.
    const std::int32_t n = y_max - y_min;
    frame.x_minor_step = 1;
    frame.x_major_step = 3;
    // For y_min 0 and y_max 33, n = 33 gives a major step of 40 tenths (4 units) and, as n ≤ 100,
    // a minor step of one unit; the frame then has 33 minor ticks and 8 major ticks labelled 4, 8,
    // …, 32.
    frame.y_major_step = n < 10 || labels.use_labels ? 10 : ((n / 10) + 1) * 10;
    frame.y_minor_step = n <= 100 ? 10 : frame.y_major_step;

    // A range of zero units pushes no label, leaving the y axis unlabelled and its label width 0.
    frame.y_labels.clear();
    if (n >= 10 && !labels.use_labels) {
        for (int i = 1; i <= 10; ++i)
            frame.y_labels.push_back(std::to_string(y_min + i * frame.y_major_step / 10));
    } else if (n >= 10) {
        // With category names every unit is a major tick, and names 1..n-1 go to those ticks in
        // order; names past the end of the list are left out.
        for (int i = 1; i <= n - 1 && static_cast<std::size_t>(i) < labels.labels.size(); ++i)
            frame.y_labels.push_back(labels.labels[static_cast<std::size_t>(i)]);
    } else if (n >= 1) {
        // A range under ten units labels each unit tick, e.g. 3..8 gives 4, 5, 6, 7, 8.
        for (int i = 1; i <= n; ++i)
            frame.y_labels.push_back(labels.use_labels ? value_label(labels, i + y_min)
                                                       : std::to_string(y_min + i));
    }

    frame.x_labels.clear();
    // One label per major x step of three rows: the draw numbers of rows first+3, first+6, …,
    // stopping at the last row with a value.
    for (int i = 1; i <= period_count / 3; ++i) {
        const std::size_t r = first + 3 * static_cast<std::size_t>(i);
        if (r >= rows) break;
        frame.x_labels.push_back(std::to_string(table.row(r).qs()));
    }
    // Ordinal positions count from 1, as the x values of the rows do.
    frame.x_min = static_cast<int>(first) + 1;
    frame.x_max = frame.x_min + period_count;

    // Label sizes are measured on sample texts of typical width: a seven-digit draw number and a
    // three-digit value.
    frame.x_label_width = cv.text_width("2006001");
    frame.x_label_height = cv.text_height("2006001");
    frame.y_label_height = cv.text_height("160");
    frame.y_label_width = frame.y_labels.empty() ? 0 : cv.text_width(frame.y_labels.front());
    frame.origin_x = frame.y_label_width + 10;
    frame.y_min = y_min * 10;
    frame.y_max = y_max * 10;
    frame.minor_tick = 5;
    frame.major_tick = 10;
    cv.set_pen(colours::black);
    draw_coordinate_frame(frame, cv, title);

    const int right = frame.origin_x + round_half_even(frame.width);
    if (labels.use_labels) {
        cv.set_pen(colours::grey, pen_style::dot);
        for (std::size_t i = 0; i < frame.y_labels.size(); ++i) {
            // Guide lines run at 0.5, 1.5, … units above the axis, between the unit ticks, one per
            // y label.
            const int y = frame.origin_y - round_half_even((static_cast<double>(i) + 0.5) * frame.y_minor_px);
            cv.line(frame.origin_x, y, right, y);
        }
    } else {
        cv.set_pen(colours::purple, pen_style::dash);
        // The dashed line marks the middle of the range: for 0..33 it runs at 16.5 units, 165
        // tenths above the axis.
        const int y = row_at(frame, ((y_max + y_min) / 2.0 - y_min) * 10.0);
        cv.line(frame.origin_x, y, right, y);
    }
    cv.set_pen(colours::black);

    if (has_rows) {
        // Value labels sit a text height plus 5 pixels above the dot, shifted left by half a
        // two-digit width.
        const int label_rise = cv.text_height("100") + 5;
        const int label_shift = cv.text_width("16") / 2;
        const auto plot = [&](std::size_t r) {
            // x is r + 1 to match x_min = first + 1, so row `first` lands on the y axis; y is
            // passed in tenths, and plot_value_point subtracts y_min itself.
            return plot_value_point(frame, cv, static_cast<double>(r) + 1, 5,
                                    static_cast<double>(value(r)) * 10, is_forecast_row(table, r));
        };
        // The first row only starts the polyline; each later row is joined to the one before and
        // gets its value or category name above its dot.
        pixel_point previous = plot(first);
        cv.set_font(colours::black);
        for (std::size_t r = first + 1; r <= last; ++r) {
            const pixel_point p = plot(r);
            cv.line(previous.x, previous.y, p.x, p.y);
            cv.text_out(p.x - label_shift, p.y - label_rise, value_label(labels, value(r)));
            previous = p;
        }
    }
    // Only the position is forgotten: the redraw already covered the old inverted lines, and
    // inverting them again would mark the new picture.
    crosshair.clear();
}

// Walks back from `index` over at most ten rows; the value i rows back (counting from 1) enters
// every average whose span is at least i, so one pass fills all five sums.
std::array<std::int32_t, 5> moving_averages_at(std::span<const std::int32_t> series, std::size_t index) {
    static constexpr std::array<int, 5> spans = {2, 3, 4, 5, 10};
    std::array<std::int64_t, 5> sums{};
    for (int i = 1; i <= 10; ++i) {
        const std::size_t back = static_cast<std::size_t>(i - 1);
        // At index 2 only three rows exist, so the 5-draw sum covers three values yet is still
        // divided by 5.
        if (back > index) break;
        const std::int32_t v = value_in(series, index - back);
        for (std::size_t k = 0; k < spans.size(); ++k)
            if (i <= spans[k]) sums[k] += v;
    }
    std::array<std::int32_t, 5> averages{};
    for (std::size_t k = 0; k < spans.size(); ++k) {
        // Rounded to two decimals first, then to tenths.
        const std::int64_t hundredths = round_half_even_div(sums[k] * 100, spans[k]);
        averages[k] = static_cast<std::int32_t>(round_half_even_div(hundredths, 10));
    }
    return averages;
}

} // namespace ternivo::views
