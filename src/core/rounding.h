#pragma once

#include <cstdint>

namespace ternivo {

/// num / den rounded to the nearest integer, halves to the even neighbour (den > 0).
constexpr std::int64_t round_half_even_div(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) { // floor division
        r += den;
        --q;
    }
    const std::int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    return q;
}

} // namespace ternivo
