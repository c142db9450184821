#pragma once

#include "window_chart.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

// --- "数据分布图": the values 0..33 on the y axis grouped by their remainder, 图一 (by 2) .. 图八 (by 9)

inline constexpr int distribution_figures = 8;
inline constexpr std::int32_t distribution_largest_value = 33;

/// The refusal of a range the distribution chart cannot show (`range_to` of 34 or more), else nothing.
std::optional<std::string> distribution_refusal(std::int32_t range_to);

/// The height of `value` in figure `figure` (1..8): its position, from 0, in the values 0..33 grouped
/// by their remainder modulo figure + 1; `no_height` outside 0..33.
std::int32_t distribution_height(int figure, std::int32_t value);

/// Heights of the purple lines between the remainder groups of a figure (图一: 16.5).
std::vector<double> distribution_group_lines(int figure);

/// Per row of the window: "value" (the analysed series) and "height" in the figure.
window_data distribution_data(const history& table, std::span<const std::int32_t> series,
                              const chart_window& window, int figure);

/// "数据分布图": the values on the arranged axis, each later draw circled with its two digits.
void draw_distribution_chart(chart_frame& frame, canvas& cv, const window_data& data, int figure);

// --- "田野走势图": the values 0..35 in four rows of nine, five layouts

inline constexpr std::int32_t field_largest_value = 35;

struct field_layout {
    std::string_view name;
    std::array<std::string_view, 4> rows; ///< row 1 (drawn lowest) first
};
extern const std::array<field_layout, 5> field_layouts;

/// The refusal of a range the field chart cannot show (`range_to` of 36 or more), else nothing.
std::optional<std::string> field_refusal(std::int32_t range_to);

/// The row (1..4) of layout `layout` (0..4) whose string lists `value` as two digits; `no_height` when
/// none does.
std::int32_t field_row(int layout, std::int32_t value);

/// Per row of the window: "value" (the analysed series) and "row" in the layout.
window_data field_data(const history& table, std::span<const std::int32_t> series, const chart_window& window,
                       int layout);

/// "田野走势图": the rows of the layout on the y axis, each later draw circled with its two digits.
void draw_field_chart(chart_frame& frame, canvas& cv, const window_data& data, int layout);

} // namespace ternivo::views
