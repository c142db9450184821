#pragma once

#include "core/draw_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ternivo::views {

/// The rows of a statistics range, by index: first..last inclusive. Empty when no row lies between
/// the two draw numbers.
struct draw_span {
    std::size_t first = 0;
    std::size_t last = 0;
    bool empty = true;
    std::size_t size() const { return empty ? 0 : last - first + 1; }
};

/// The rows from draw `from_qs` to draw `to_qs`. A draw number no row has is taken as the nearest
/// row inside the range: the first row after `from_qs`, the last row before `to_qs`.
draw_span span_between(const history& table, std::int32_t from_qs, std::int32_t to_qs);

/// An analysed series' values at the rows of a span, oldest first.
std::vector<std::int32_t> span_values(std::span<const std::int32_t> series, const draw_span& span);

/// The draw numbers of all rows, oldest first: the items of the range boxes.
std::vector<std::int32_t> draw_numbers(const history& table);

/// The item a start box selects among `count` draw numbers: 100 from the end, the first when there
/// are fewer.
std::size_t default_start_item(std::size_t count);

/// A draw-number text of a range box or edit as a number; `error` naming the text otherwise.
std::int32_t draw_number_of(std::string_view text);

} // namespace ternivo::views
