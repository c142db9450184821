#pragma once

#include <cstdint>
#include <string>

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

/// num / den (den > 0) rounded to `places` decimals, halves to the even neighbour, written with
/// exactly `places` decimals: 1 / 8 at two places gives "0.12", 2 at one place "2.0".
inline std::string fixed_decimal(std::int64_t num, std::int64_t den, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const std::int64_t scaled = round_half_even_div(num * scale, den);
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / scale);
    if (places <= 0) return text;
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return text + "." + fraction;
}

/// num / den (den > 0) rounded to `places` decimals, halves to the even neighbour, written as the
/// shortest decimal text: 0.862 at one place after scaling by 100 gives "86.2", 1 gives "1", 0 gives "0".
inline std::string shortest_decimal(std::int64_t num, std::int64_t den, int places) {
    std::string text = fixed_decimal(num, den, places);
    if (places <= 0) return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace ternivo
