#pragma once

#include "window_chart.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ternivo::views {

// --- "余数走势图"

/// The items of `cb_ysstyle`: divisors 3, 4 and 5 in thirds; 6 and 7 in halves; 8 and 9 in halves.
inline constexpr std::array<std::string_view, 3> remainder_style_items = {"除三、除四、除五余数",
                                                                          "除六、除七余数", "除八、除九余数"};
/// The divisors of a style (item index; any other index is the first style).
std::span<const std::int32_t> remainder_divisors(int style);

/// Per row of the window: the analysed series mod each divisor of the style ("mod3", ...).
window_data remainder_data(const history& table, std::span<const std::int32_t> series,
                           const chart_window& window, int style);

/// "余数走势图": one chart per divisor, titled "除3余数" ..., the remainders as labelled dots.
void draw_remainder_chart(chart_frame& frame, canvas& cv, const window_data& data, int style);

// --- "特征图"

/// The middle of the analysed range, a draw below it being 小: (from + to) / 2.
double middle_value(std::int32_t range_from, std::int32_t range_to);
/// The text of `l_zzxs`: "中间值是:" and the middle value rounded to one decimal, shortest form.
std::string middle_value_text(std::int32_t range_from, std::int32_t range_to);

inline constexpr std::string_view feature_caption =
    "上：奇偶走势                     中：质合走势                        下：大小走势";

/// Per row of the window the plotted heights, 1 or 2: "odd_even" (1 偶数, 2 奇数), "prime_composite"
/// (1 合数, 2 质数), "small_big" (1 小数 below the middle value, 2 大数).
window_data feature_data(const history& table, std::span<const std::int32_t> series,
                         const chart_window& window, std::int32_t range_from, std::int32_t range_to);

/// "特征图": three charts of two categories each, no value labels.
void draw_feature_chart(chart_frame& frame, canvas& cv, const window_data& data);

// --- "变化量及尾数图"

inline constexpr std::string_view change_legend = "上:常规图;中:绝对振幅图;下:尾数图";

/// Per row of the window: "value" (the analysed series), "change" (|value - value of the row
/// before|, 0 on the table's first row) and "tail" (the last digit).
window_data change_data(const history& table, std::span<const std::int32_t> series,
                        const chart_window& window);

/// "变化量及尾数图": the value over the analysed range, its absolute change and its tail.
void draw_change_chart(chart_frame& frame, canvas& cv, const window_data& data, std::int32_t range_from,
                       std::int32_t range_to);

} // namespace ternivo::views
