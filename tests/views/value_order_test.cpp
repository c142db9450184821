/*
 * Tests value_order: the prime test, the listing build_value_order makes for each mode over a
 * value range, the group of each listing position, and zone bounds and membership. Expected
 * listings are read back one position at a time through value_at_order, with positions counting
 * from 1.
 */
#include "views/value_order.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ternivo::views;

namespace {

// Reads positions 1..size in turn; position 0 is not part of a listing.
std::vector<std::int32_t> listing(const value_order& order) {
    std::vector<std::int32_t> values;
    for (std::size_t p = 1; p <= order.size(); ++p)
        values.push_back(value_at_order(order, p));
    return values;
}

} // namespace

TEST(ValueOrder, PrimeTest) {
    const struct {
        int n;
        bool prime;
    } cases[] = {{0, false},  {1, true},   {2, true},  {3, true},   {4, false},  {9, false},
                 {25, false}, {27, false}, {29, true}, {997, true}, {999, false}};
    for (const auto& c : cases)
        EXPECT_EQ(is_prime_value(c.n), c.prime) << c.n;
}

TEST(ValueOrder, Listings) {
    const struct {
        int mode, from, to;
        std::vector<std::int32_t> expected;
        std::size_t groups;
    } cases[] = {
        {0, 0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {1, 0, 9, {1, 2, 3, 5, 7, 0, 4, 6, 8, 9}, 2},
        {2, 0, 9, {0, 2, 4, 6, 8, 1, 3, 5, 7, 9}, 2},
        {3, 0, 9, {0, 3, 6, 9, 1, 4, 7, 2, 5, 8}, 3},
        {5, 3, 12, {5, 10, 6, 11, 7, 12, 3, 8, 4, 9}, 5},
        {20, 0, 3, {0, 1, 2, 3}, 20},
        {21, 0, 9, {}, 0},
        {-1, 0, 9, {}, 0},
    };
    for (const auto& c : cases) {
        const value_order order = build_value_order(c.mode, c.from, c.to);
        EXPECT_EQ(listing(order), c.expected) << "mode " << c.mode;
        EXPECT_EQ(order.groups.size(), c.groups) << "mode " << c.mode;
    }
}

TEST(ValueOrder, PositionsOutsideTheListingGiveOne) {
    const value_order none = build_value_order(30, 0, 9);
    // Any position outside a listing, including an empty listing, gives 1.
    EXPECT_EQ(value_at_order(none, 1), 1);
    const value_order three = build_value_order(3, 0, 9);
    EXPECT_EQ(value_at_order(three, 0), 1);
    EXPECT_EQ(value_at_order(three, 11), 1);
    // Mode 3 over 0..9 lists 0, 3, 6, 9 first, so position 5 holds 1.
    EXPECT_EQ(value_at_order(three, 5), 1); // the first of the remainder-1 group
    // group_at takes a 1-based position and gives a 0-based group: position 4 (value 9) is still
    // in group 0.
    EXPECT_EQ(three.group_at(4), 0);
    EXPECT_EQ(three.group_at(5), 1);
    EXPECT_EQ(three.group_at(10), 2);
}

TEST(ValueOrder, Zones) {
    const struct {
        int from, to, zones;
        std::vector<std::int32_t> bounds;
    } cases[] = {
        {0, 9, 3, {2, 5, 9}},  {0, 9, 2, {4, 9}},     {0, 27, 5, {4, 9, 15, 21, 27}},
        {10, 12, 2, {10, 12}}, {0, 1, 3, {-1, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zone_bounds(c.from, c.to, c.zones), c.bounds) << c.from << ".." << c.to << " / " << c.zones;

    const auto bounds = zone_bounds(0, 9, 3);
    // Zones count from 1; a value above the last bound gives 0.
    const struct { int value, zone; } members[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 0}};
    for (const auto& m : members)
        EXPECT_EQ(zone_of(bounds, m.value), m.zone) << m.value;
    EXPECT_EQ(zone_memo(bounds), "第1分区<=2;  第2分区<=5;  第3分区<=9;  ");
}
