#pragma once

#include "canvas.h"

#include "core/draw_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// Half-way values go to the even neighbour, as every rounding of the views does.
int round_half_even(double value);

/// The coordinate record of a chart: the plot's place on the image, the value ranges, the tick steps
/// and the axis labels. Callers fill the inputs; `compute_frame_scales` derives the rest.
struct chart_frame {
    int origin_x = 0; ///< pixel column of the y axis
    int origin_y = 0; ///< pixel row of the x axis (bottom of the plot)
    int x_minor_step = 1;
    int x_major_step = 1;
    int y_minor_step = 1;
    int y_major_step = 1;
    float x_minor_px = 0; ///< derived: step × scale
    float x_major_px = 0;
    float y_minor_px = 0;
    float y_major_px = 0;
    int minor_tick = 5;
    int major_tick = 10;
    int x_min = 0; ///< x value at the y axis
    int x_max = 0; ///< x value at the right end
    int y_min = 0; ///< y value at the x axis
    int y_max = 0; ///< y value at the top
    /// Texts under labelled x ticks 1, 2, ... and left of labelled y ticks 1, 2, ... (at most 100 each).
    std::vector<std::string> x_labels;
    std::vector<std::string> y_labels;
    float width = 0;   ///< plot width in pixels
    float height = 0;  ///< plot height in pixels
    float x_scale = 0; ///< derived: pixels per x unit
    float y_scale = 0;
    int x_minor_count = 0; ///< derived tick counts
    int y_minor_count = 0;
    int x_major_count = 0;
    int y_major_count = 0;
    int x_label_width = 0;  ///< text width used to centre an x label
    int y_label_width = 0;  ///< width of the y label column
    int x_label_height = 0; ///< text height of an x label
    int y_label_height = 0; ///< text height used to centre a y label
};

inline constexpr std::size_t max_axis_labels = 100;

/// A value range of a chart, both ends included.
struct value_range {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool operator==(const value_range&) const = default;
};

/// The range a chart draws `lowest`..`highest` in: `range` itself while the values lie inside it;
/// otherwise the side they pass is widened to a round step (1, 2 or 5 times a power of ten, about a
/// tenth of the widened range) beyond them, so that no point leaves its chart.
value_range fitted_range(value_range range, std::int32_t lowest, std::int32_t highest);
/// The same for every value of `values` (the range itself when there are none).
value_range fitted_range(value_range range, std::span<const std::int32_t> values);

/// Derives the scales, the pixel steps and the tick counts from the ranges, sizes and steps.
void compute_frame_scales(chart_frame& c);

/// Draws the title, the ticks with their labels and both axes with the canvas's current pen.
void draw_coordinate_frame(chart_frame& c, canvas& cv, std::string_view title);

/// Pixel column of a point `units` x units right of the y axis, and pixel row `units` y units above
/// the x axis.
int column_at(const chart_frame& c, double units);
int row_at(const chart_frame& c, double units);

struct pixel_point {
    int x = 0;
    int y = 0;
};

/// True for the prediction row when it is the table's last row: the chart marks its column with the
/// forecast band.
bool is_forecast_row(const history& table, std::size_t index);

/// Plots the value y at x as a blue dot of `radius` and returns its centre. For the forecast row a
/// red dotted band one x step wide over the full plot height is drawn first. Leaves a solid black
/// pen and a white brush.
pixel_point plot_value_point(const chart_frame& c, canvas& cv, double x, int radius, double y,
                             bool forecast_row);

/// Category names of the y axis: with `use_labels` set, label k names the category plotted at
/// height k and replaces the value written above a dot. Label 0 is never shown.
struct category_labels {
    bool use_labels = false;
    std::array<std::string, 51> labels;
};

/// Empties labels 0..20, as callers do before filling them.
void clear_category_labels(category_labels& labels);

/// The label text of a value: the category name when labels are in use, else the value itself.
std::string value_label(const category_labels& labels, std::int32_t value);

/// The last position of the mouse crosshair on a chart image; (-1, -1) when none is drawn.
struct crosshair_position {
    int x = -1;
    int y = -1;
    bool shown() const { return x >= 0 || y >= 0; }
    void clear() { x = y = -1; }
};

/// Draws the crosshair through (x, y) across the whole image and erases the previous one: both with
/// a dotted black pen in invert mode, so drawing twice restores the picture.
void move_crosshair(canvas& cv, crosshair_position& position, int x, int y);
/// Erases the crosshair that is shown (if any) and forgets it.
void erase_crosshair(canvas& cv, crosshair_position& position);

/// The items of every period-count box, "显示36期" first (the default).
std::span<const std::string_view> period_count_items();
/// The number of draws a period-count text shows; any other text gives 36.
int period_count_of(std::string_view text);

} // namespace ternivo::views
