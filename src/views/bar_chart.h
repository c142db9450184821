#pragma once

#include "chart_frame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ternivo::views {

/// Starts a picture of counted bars: white background, plot `least_origin_x` pixels right of the left
/// edge (more when the y labels need it) and
/// `below_axis` pixels above the bottom (up to 20 pixels from the top), x from x_min to x_max in
/// steps of one with `x_labels` under the ticks, and ten labelled y steps reaching past `largest`.
void begin_bar_chart(chart_frame& frame, canvas& cv, int below_axis, int x_min, int x_max,
                     std::int32_t largest, std::vector<std::string> x_labels, int least_origin_x = 30);

/// A bar one x step wide centred on labelled tick `tick`, from the axis up to `value`, with `label`
/// right-aligned above its right edge. Returns the pixel column of the tick.
int draw_bar(const chart_frame& frame, canvas& cv, std::size_t tick, std::int32_t value, colour fill,
             const std::string& label);

} // namespace ternivo::views
