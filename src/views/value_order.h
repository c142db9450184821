#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ternivo::views {

/// The prime test of the views: 1 is prime, 0 is not; otherwise prime when no number from 2 to
/// n - 1 divides n.
bool is_prime_value(std::int32_t n);

/// The values from..to arranged in groups, listed group by group, each group ascending.
struct value_order {
    std::vector<std::vector<std::int32_t>> groups;

    /// Number of values listed.
    std::size_t size() const;
    /// The group (0-based) holding the value at `position` (counted from 1); -1 when out of the listing.
    int group_at(std::size_t position) const;
};

/// Mode 0: one group in natural order; mode 1: the prime values, then the others; mode m in 2..20:
/// m groups, group r holding the values with value mod m = r. Any other mode makes no groups.
value_order build_value_order(int mode, std::int32_t from, std::int32_t to);

/// The value at `position` (counted from 1) of the listing; 1 when the position is not in it.
std::int32_t value_at_order(const value_order& order, std::size_t position);

/// The bound (largest value) of each of `zones` zones splitting range_from..range_to: n values in k
/// zones of n div k values each, the last n mod k zones one value more.
std::vector<std::int32_t> zone_bounds(std::int32_t range_from, std::int32_t range_to, int zones);
/// The zone (from 1) of a value: the first zone whose bound is at least the value; 0 when none is.
int zone_of(std::span<const std::int32_t> bounds, std::int32_t value);
/// "第1分区<=2;  第2分区<=5;  ..." for the 分区 memo.
std::string zone_memo(std::span<const std::int32_t> bounds);

} // namespace ternivo::views
