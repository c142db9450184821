#pragma once

#include "canvas.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// Where the profit chart puts its plot and how it scales the values.
struct profit_chart_layout {
    int left = 0, top = 0, right = 0, bottom = 0; ///< the plot's pixels, right and bottom included
    std::int64_t low = 0, high = 0;               ///< the values at the bottom and the top

    /// Pixel column of the i-th of `count` points, and pixel row of a value.
    int x_of(std::size_t i, std::size_t count) const;
    int y_of(std::int64_t value) const;
};

/// The layout of a chart of `profits` (and `expected`) on a canvas: the value range holds 0 and
/// every value.
profit_chart_layout layout_profit_chart(canvas& cv, std::span<const std::int64_t> profits,
                                        std::span<const std::int64_t> expected = {});

/// A value written left of the y axis, and the top of its text.
struct profit_axis_label {
    std::int64_t value;
    int top;
};
/// The y axis labels: 0 level with the zero line and the ends of the range level with theirs, an
/// end closer to 0 than a line of text moved away from it; an end that is 0 is written once.
std::vector<profit_axis_label> profit_axis_labels(const profit_chart_layout& layout, int text_height);

/// "累计盈亏": the cumulative profit after each checked draw as a blue line (a dot for a single
/// draw) over a dotted zero line, the range's ends and 0 written left of the y axis, the first and
/// last draw numbers under the x axis and the last value beside its point, red when it is a loss.
void draw_profit_chart(canvas& cv, std::span<const std::int64_t> profits, std::string_view first_qs,
                       std::string_view last_qs);
/// The same beside the expected line, drawn first: `expected` holds for each draw what random bets
/// of the same kinds would have netted up to it on average, a dashed green line named at the top right.
void draw_profit_chart(canvas& cv, std::span<const std::int64_t> profits,
                       std::span<const std::int64_t> expected, std::string_view first_qs,
                       std::string_view last_qs);

} // namespace ternivo::views
