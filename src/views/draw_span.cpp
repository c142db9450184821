/*
 * Maps typed draw numbers to row indexes and turns a range of draw numbers into an inclusive span
 * of rows, whose series values the statistics pages then read. Lookups use a binary search over
 * the rows, so they rely on the rows ascending by draw number.
 */
#include "draw_span.h"

#include "core/held_series.h"
#include "core/text_values.h"

#include <string>

namespace ternivo::views {

namespace {

/// Index of the first row whose draw number is at least `qs` (the row count when none).
std::size_t first_at_or_after(const history& table, std::int32_t qs) {
    // Half-open search over [lo, hi); lo ends at the first row not below qs, like
    // std::lower_bound.
    std::size_t lo = 0, hi = table.row_count();
    while (lo < hi) {
        // Taking half the difference keeps lo + hi from overflowing.
        const std::size_t mid = lo + (hi - lo) / 2;
        if (table.row(mid).qs() < qs)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

draw_span span_between(const history& table, std::int32_t from_qs, std::int32_t to_qs) {
    draw_span span;
    if (!table.is_open() || table.is_empty()) return span;
    const std::size_t first = first_at_or_after(table, from_qs);
    const std::size_t end = first_at_or_after(table, to_qs);
    // The last row at or before to_qs.
    const std::size_t last_plus_one = end < table.row_count() && table.row(end).qs() == to_qs ? end + 1 : end;
    // A start after the end, or a range between two neighbouring rows, leaves the span empty.
    if (first >= last_plus_one) return span;
    span.first = first;
    span.last = last_plus_one - 1;
    span.empty = false;
    return span;
}

std::vector<std::int32_t> span_values(std::span<const std::int32_t> series, const draw_span& span) {
    return values_in(series, span.first, span.size());
}

std::vector<std::int32_t> draw_numbers(const history& table) {
    std::vector<std::int32_t> numbers;
    if (!table.is_open()) return numbers;
    numbers.reserve(table.row_count());
    for (std::size_t i = 0; i < table.row_count(); ++i)
        numbers.push_back(table.row(i).qs());
    return numbers;
}

std::size_t default_start_item(std::size_t count) {
    // 250 draws select item 150; 40 draws select item 0.
    return count >= 100 ? count - 100 : 0;
}

std::int32_t draw_number_of(std::string_view text) {
    return whole_number_or_throw(text, "期号");
}

} // namespace ternivo::views
