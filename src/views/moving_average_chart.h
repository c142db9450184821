#pragma once

#include "window_chart.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace ternivo::views {

/// The six lines of "均值走势图": the value (常规线) and its 2-, 3-, 4-, 5- and 10-draw averages.
inline constexpr std::size_t moving_average_lines = 6;

/// Check box names and captions, in line order.
struct moving_average_line {
    std::string_view box;
    std::string_view caption;
    colour ink;
    bool shown_by_default;
};
inline constexpr std::array<moving_average_line, moving_average_lines> moving_average_line_table = {{
    {"cb_cgx", "常规线", colours::black, true},
    {"cb_twojz", "二期均值", colours::green, true},
    {"cb_threejz", "三期均值", {163, 64, 191}, false},
    {"cb_fourjz", "四期均值", {248, 134, 7}, false},
    {"cb_fivejz", "五期均值", colours::red, false},
    {"cb_tenjz", "十期均值", colours::blue, false},
}};

inline constexpr std::string_view moving_average_legend =
    "黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    红色:五期均期    蓝色:十期均期   ";

/// Per row of the window: the analysed series ("value") and its moving averages in tenths ("avg2"
/// ... "avg10").
window_data moving_average_data(const history& table, std::span<const std::int32_t> series,
                                const chart_window& window);

/// "均值走势图": the value and the averages on one axis in tenths over the analysed range, the shown
/// lines in their colours with their labels.
void draw_moving_average_chart(chart_frame& frame, canvas& cv, const window_data& data,
                               std::int32_t range_from, std::int32_t range_to,
                               const std::array<bool, moving_average_lines>& shown);

} // namespace ternivo::views
