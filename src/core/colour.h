#pragma once

#include <cstdint>

namespace ternivo {

/// An RGB colour, as the charts and the result grids paint it.
struct colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const colour&) const = default;
};

} // namespace ternivo
