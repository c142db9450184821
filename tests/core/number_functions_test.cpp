/*
 * Checks the digit helpers against hand-worked numbers, then checks contains_pair case by case.
 * Each expectation pins one input to its result, so a change to a helper shows up as the exact
 * number that moved.
 */
#include "core/number_functions.h"

#include <gtest/gtest.h>

using namespace ternivo;

TEST(NumberFunctions, WorkedExamples) {
    // The digits 9, 6 and 0 sort to 0, 6, 9, and the leading zero falls away, giving 69.
    EXPECT_EQ(sorted_number(960), 69);
    EXPECT_EQ(sorted_number(7), 7);
    EXPECT_EQ(permutations_of(123), (std::array<int, 6>{123, 132, 213, 231, 321, 312}));
    // Repeated digits are not merged: 112 still gives six entries, with 112, 121 and 211 each
    // appearing twice.
    EXPECT_EQ(permutations_of(112), (std::array<int, 6>{112, 121, 112, 121, 211, 211}));
    // All three digits alike give 1, two alike give 2, and all different give 0.
    EXPECT_EQ(number_form(555), 1);
    EXPECT_EQ(number_form(505), 2);
    EXPECT_EQ(number_form(123), 0);
    EXPECT_EQ(dzx_pattern_text(741), "大中小");
    EXPECT_EQ(pad3(7), "007");
    EXPECT_EQ(pad3(52), "052");
    EXPECT_EQ(pad3(999), "999");
    EXPECT_EQ(dzx_class_low_first(2, 0), 1);
    EXPECT_EQ(dzx_class_low_first(6, 0), 2);
    EXPECT_EQ(dzx_class_low_first(7, 0), 3);
    // An input outside the classes checked above returns the second argument unchanged, here -5.
    EXPECT_EQ(dzx_class_low_first(10, -5), -5);
}

TEST(NumberFunctions, ContainsPairNeedsTwoDifferentPositions) {
    struct {
        int pair, n;
        bool expected;
    } cases[] = {
        {12, 123, true}, {21, 123, true},  {13, 301, true}, {11, 123, false},
        {11, 121, true}, {45, 123, false}, {0, 100, true},  {0, 102, false},
    };
    // Both digits of the pair must stand at different positions, in either order: 11 is not in
    // 123, which has one 1. Pair 0 reads as two zeros, so it is in 100 but not in 102.
    for (const auto& c : cases)
        EXPECT_EQ(contains_pair(c.pair, c.n), c.expected) << c.pair << " in " << c.n;
}
