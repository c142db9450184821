/*
 * Reads values, omissions and amplitudes from a series held apart from the table. Every read goes
 * through `value_in`, so a row past the series' end counts as 0.
 */
#include "held_series.h"

#include <cstdlib>

namespace ternivo {

namespace {

std::int32_t abs_diff(std::int32_t a, std::int32_t b) {
    // The difference is taken in 64 bits, so the subtraction itself cannot overflow.
    return static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(a) - b));
}

} // namespace

std::int32_t value_in(std::span<const std::int32_t> series, std::size_t row) {
    return row < series.size() ? series[row] : 0;
}

std::vector<std::int32_t> values_in(std::span<const std::int32_t> series, std::size_t first,
                                    std::size_t count) {
    std::vector<std::int32_t> values;
    values.reserve(count);
    // Rows past the series' end come back as 0 rather than ending the vector early.
    for (std::size_t i = first; i < first + count; ++i)
        values.push_back(value_in(series, i));
    return values;
}

std::int32_t omission_in(std::span<const std::int32_t> series, std::size_t row) {
    const std::int32_t v = value_in(series, row);
    std::int32_t count = 0;
    // For example, the series {5, 3, 5} gives row 2 an omission of 1 and row 0 an omission of 0.
    for (std::size_t j = row; j > 0;) {
        --j;
        if (value_in(series, j) == v) break;
        ++count;
    }
    return count;
}

std::int32_t derived_in(std::span<const std::int32_t> series, derivation kind, std::size_t row) {
    switch (kind) {
    case derivation::value:
        return value_in(series, row);
    case derivation::omission:
        return omission_in(series, row);
    case derivation::amplitude:
        return abs_diff(value_in(series, row), row > 0 ? value_in(series, row - 1) : 0);
    case derivation::omission_amplitude:
        return abs_diff(omission_in(series, row), row > 0 ? omission_in(series, row - 1) : 0);
    }
    // This is reached only for a value outside the listed derivations.
    return 0;
}

} // namespace ternivo
