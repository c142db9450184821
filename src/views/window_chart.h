#pragma once

#include "band_chart.h"
#include "chart_frame.h"

#include "core/draw_table.h"
#include "core/view_position.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// The draws a window chart shows: the row the views stand on and up to `period_count` rows after it.
struct chart_window {
    std::size_t first = 0; ///< table index of the window's first row
    std::size_t rows = 0;  ///< rows shown: period_count + 1, fewer at the end of the table
    int period_count = 36;
};

/// The window starting at the views' position (no rows on an empty table).
chart_window window_at(const history& table, const view_position& position, int period_count);
/// The window starting at row `first`.
chart_window window_from(const history& table, std::size_t first, int period_count);

/// A plotted value that has no place on the chart's axis (drawn as nothing, written as an empty field).
inline constexpr std::int32_t no_height = std::numeric_limits<std::int32_t>::min();

/// One series a chart plots: a name for the data header and one value per row.
struct plotted_series {
    std::string name;
    std::vector<std::int32_t> values;
    bool tenths = false; ///< values in tenths, written with one decimal ("13.5")
};

/// What a window chart plots: per row of the window its draw number, whether it is the forecast row,
/// and the values of every series.
struct window_data {
    chart_window window;
    std::vector<std::int32_t> qs;
    std::vector<bool> forecast;
    std::vector<plotted_series> series;

    std::size_t rows() const { return qs.size(); }
    /// The table index of row `r` of the window.
    std::size_t index_of(std::size_t r) const { return window.first + r; }
};

/// The draw numbers and forecast flags of the window's rows, no series yet.
window_data window_rows(const history& table, const chart_window& window);
/// An analysed series' values at every row of the window.
std::vector<std::int32_t> window_values(std::span<const std::int32_t> series, const chart_window& window);

/// The chart's data as tab-separated text: "qs" and the series names, then one line per row.
std::string window_data_text(const window_data& data);

/// A value in tenths written as whole tenths: 135 → "13.5", 130 → "13.0", -5 → "-0.5".
std::string tenths_text(std::int32_t tenths);
/// The remainder of `value` divided by `divisor`, from 0 to divisor - 1 also for negative values.
std::int32_t remainder_of(std::int32_t value, std::int32_t divisor);

/// The x axis of a window chart: x from the first row's ordinal to f steps right, a minor tick per
/// draw and a labelled one every third draw, labelled with its draw number; label metrics from
/// "2006001". Leaves origin_x and width to the caller.
void set_window_x_axis(chart_frame& frame, canvas& cv, const window_data& data);

/// Places a window chart in `band` of the image: origin_x 30, plot width image width - 60.
void place_window_chart(chart_frame& frame, const canvas& cv, chart_band band);

/// y from y_min to y_max with the two steps and these labels for the labelled ticks.
void set_y_axis(chart_frame& frame, std::int32_t y_min, std::int32_t y_max, int minor_step, int major_step,
                std::vector<std::string> labels);

/// Numeric labels first, first + step, ... for up to `count` ticks.
std::vector<std::string> number_labels(std::int32_t first, std::int32_t step, int count);

/// Plots `values` of the window's rows with dots of `radius` joined by black lines (the forecast
/// row gets its band). With `labelled`, every dot but the first has its value written centred above
/// it, one text height of `label_sample` plus 5 pixels up. Rows without a height are left out.
void plot_window_values(const chart_frame& frame, canvas& cv, const window_data& data,
                        const std::vector<std::int32_t>& values, int radius, bool labelled,
                        std::string_view label_sample = "0");

/// A purple dashed line across the plot `units` y units above the x axis; the pen is solid black
/// afterwards.
void draw_middle_line(const chart_frame& frame, canvas& cv, double units);

} // namespace ternivo::views
