#pragma once

#include "window_chart.h"

#include <cstdint>

namespace ternivo::views {

/// Rows after the window's first row whose omission scales the chart, whatever the period count.
inline constexpr std::size_t omission_trend_scale_rows = 66;

/// What "遗漏值走势" plots: per row of the window "testyl" (the omission of the analysed series) and
/// "testyl_zf" (its change from the row before, 0 on the table's first row), and the value that scales both
/// halves: the largest omission over the window's first row and the 66 rows after it, or a larger
/// change of a shown row.
struct omission_trend {
    window_data data;
    std::int32_t largest = 0;
};

omission_trend omission_trend_data(const history& table, std::span<const std::int32_t> series,
                                   const chart_window& window);

/// "遗漏值走势": the omissions in the upper half ("遗漏值"), their changes in the lower half ("遗漏值振幅"),
/// on the same scale.
void draw_omission_trend_chart(chart_frame& frame, canvas& cv, const omission_trend& trend);

} // namespace ternivo::views
