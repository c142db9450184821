/*
 * Checks the integer rounding helpers on a fraction num/den. Exact halves go to the even
 * neighbour. shortest_decimal drops trailing zeros, while fixed_decimal keeps every place.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

using namespace ternivo;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct {
        std::int64_t num, den, expected;
    } cases[] = {{5, 2, 2},  {7, 2, 4},  {-5, 2, -2}, {-7, 2, -4},
                 {10, 4, 2}, {11, 4, 3}, {1, 3, 0},   {2, 3, 1}};
    // For example, 5/2 is 2.5 and rounds to 2, while 7/2 is 3.5 and rounds to 4. Negative values
    // mirror this, so -5/2 gives -2. 11/4 is 2.75, not a half, and gives 3.
    for (const auto& c : cases)
        EXPECT_EQ(round_half_even_div(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

TEST(Rounding, ShortestDecimalOfTheRoundedValue) {
    struct {
        std::int64_t num, den;
        int places;
        const char* expected;
    } cases[] = {
        {862 * 100, 1000, 1, "86.2"}, // an accuracy of 0.862 as a percentage
        {100, 1, 1, "100"},
        {0, 7, 1, "0"},
        {2, 3, 1, "0.7"},
        {200, 3, 1, "66.7"},
        {1, 8, 2, "0.12"},
        {3, 8, 2, "0.38"},
        {-1, 4, 1, "-0.2"},
        {1, 20, 1, "0"},
        {3, 20, 1, "0.2"},
        {25, 10, 0, "2"},
        {35, 10, 0, "4"},
    };
    // For example, 1/8 is 0.125 and rounds to 0.12 at two places, while 3/8 gives 0.38. 1/20 is
    // 0.05 and rounds to 0.0 at one place, shown as "0". 25/10 gives 2 and 35/10 gives 4.
    for (const auto& c : cases)
        EXPECT_EQ(shortest_decimal(c.num, c.den, c.places), c.expected) << c.num << "/" << c.den;
}

TEST(Rounding, FixedDecimalKeepsEveryPlace) {
    struct {
        std::int64_t num, den;
        int places;
        const char* expected;
    } cases[] = {{1, 8, 2, "0.12"}, {3, 8, 2, "0.38"},  {2, 1, 1, "2.0"},      {519 * 100, 24, 1, "2162.5"},
                 {0, 5, 2, "0.00"}, {-1, 4, 1, "-0.2"}, {54, 1000, 2, "0.05"}, {7, 2, 0, "4"}};
    // For example, 2/1 keeps its place as "2.0". 519*100/24 is exactly 2162.5, and 54/1000 is
    // 0.054, which gives "0.05".
    for (const auto& c : cases)
        EXPECT_EQ(fixed_decimal(c.num, c.den, c.places), c.expected) << c.num << "/" << c.den;
}
