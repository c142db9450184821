/*
 * Small value helpers for the views. is_prime_value tests primality. Value orders group a range as
 * one list, by prime and composite, or by remainder, and are read by a 1-based position across
 * their groups laid end to end. Zones split a range into near-equal parts with inclusive upper
 * bounds.
 */
#include "value_order.h"

#include <algorithm>

namespace ternivo::views {

bool is_prime_value(std::int32_t n) {
    // 1 counts as prime here and 0 does not; 2 and 3 pass because the loop never runs.
    if (n == 1) return true;
    if (n == 0) return false;
    // Divisors above the square root pair with ones below it; below 2 nothing is tested.
    for (std::int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

std::size_t value_order::size() const {
    std::size_t n = 0;
    for (const auto& g : groups)
        n += g.size();
    return n;
}

int value_order::group_at(std::size_t position) const {
    // Positions are 1-based across the groups laid end to end; 0 or any position past size() gives
    // -1. With group sizes 3 and 4, position 5 falls in group 1.
    if (position == 0) return -1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (position <= groups[g].size()) return static_cast<int>(g);
        position -= groups[g].size();
    }
    return -1;
}

value_order build_value_order(int mode, std::int32_t from, std::int32_t to) {
    value_order order;
    if (mode == 0) {
        order.groups.emplace_back();
        for (std::int32_t v = from; v <= to; ++v)
            order.groups[0].push_back(v);
    } else if (mode == 1) {
        order.groups.resize(2);
        for (std::int32_t v = from; v <= to; ++v)
            order.groups[is_prime_value(v) ? 0 : 1].push_back(v);
    } else if (mode >= 2 && mode <= 20) {
        // Values are grouped by v % mode: mode 3 over 0..7 gives {0,3,6}, {1,4,7}, {2,5}. Any mode
        // outside 0..20 leaves the order empty.
        order.groups.resize(static_cast<std::size_t>(mode));
        for (std::int32_t r = 0; r < mode; ++r)
            for (std::int32_t v = from; v <= to; ++v)
                if (v % mode == r) order.groups[static_cast<std::size_t>(r)].push_back(v);
    }
    return order;
}

std::int32_t value_at_order(const value_order& order, std::size_t position) {
    const int g = order.group_at(position);
    // An invalid position yields 1.
    if (g < 0) return 1;
    for (int k = 0; k < g; ++k)
        position -= order.groups[static_cast<std::size_t>(k)].size();
    // position is now 1-based within group g: position 5 in the example above becomes 2, giving 4.
    return order.groups[static_cast<std::size_t>(g)][position - 1];
}

std::vector<std::int32_t> zone_bounds(std::int32_t range_from, std::int32_t range_to, int zones) {
    std::vector<std::int32_t> bounds;
    if (zones <= 0) return bounds;
    const std::int32_t n = std::max(0, range_to - range_from + 1);
    const std::int32_t q = n / zones, r = n % zones;
    std::int32_t bound = range_from - 1;
    for (int z = 1; z <= zones; ++z) {
        // The last r zones take one extra value: 0..9 in 3 zones gives q 3, r 1 and bounds 2, 5,
        // 9.
        bound += q + (z > zones - r ? 1 : 0);
        bounds.push_back(bound);
    }
    return bounds;
}

int zone_of(std::span<const std::int32_t> bounds, std::int32_t value) {
    for (std::size_t z = 0; z < bounds.size(); ++z)
        if (bounds[z] >= value) return static_cast<int>(z) + 1;
    return 0;
}

std::string zone_memo(std::span<const std::int32_t> bounds) {
    std::string memo;
    for (std::size_t z = 0; z < bounds.size(); ++z)
        memo += "第" + std::to_string(z + 1) + "分区<=" + std::to_string(bounds[z]) + ";  ";
    return memo;
}

} // namespace ternivo::views
