#pragma once

#include "chart_frame.h"

#include "core/draw_table.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ternivo::views {

/// Where a band chart sits on the image: 0 the whole image, 1 and 2 the upper and lower half,
/// 3, 4 and 5 the upper, middle and lower third. Bands 0, 1 and 3 start a new picture.
enum class chart_band { whole = 0, upper_half, lower_half, upper_third, middle_third, lower_third };

/// The pixel row of a band's x axis and the height of its plot on an image `h` pixels high.
struct band_geometry {
    int origin_y;
    int height;
};
band_geometry geometry_of(chart_band band, int h);

/// The standard trend chart of a window of draws: the series `values` (values[k] for the k-th row from
/// row `first`) of row `first` and of up to `period_count` rows after it, plotted in tenths
/// between y_min and y_max, with every third draw number under the axis (the range widened to values beyond
/// it, see fitted_range), a forecast band at the prediction row and, when `labels` are in use, category names
/// instead of numbers. The crosshair is forgotten since the picture below it
/// was redrawn.
void draw_band_chart(chart_frame& frame, canvas& cv, const history& table, std::size_t first,
                     std::span<const std::int32_t> values, const category_labels& labels, chart_band band,
                     std::int32_t y_max, std::int32_t y_min, std::string_view title, int period_count,
                     crosshair_position& crosshair);

/// The y range a band chart draws in: y_min..y_max, widened (see fitted_range) to the first
/// `plotted` of `values` that lie beyond it; as given for a chart with category names.
value_range band_chart_range(std::span<const std::int32_t> values, std::size_t plotted, bool use_labels,
                             std::int32_t y_min, std::int32_t y_max);

/// The 2-, 3-, 4-, 5- and 10-draw averages of an analysed series ending at row `index`, in tenths.
/// Near the start of the table fewer rows are summed but the divisors stay 2, 3, 4, 5 and 10.
std::array<std::int32_t, 5> moving_averages_at(std::span<const std::int32_t> series, std::size_t index);

} // namespace ternivo::views
