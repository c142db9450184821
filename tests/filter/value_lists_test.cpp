/*
 * Tests two fixed-capacity lists. value_list holds up to 2001 int32 values, read by position
 * counting from 1. bet_list holds up to 1010 three-digit entries. Adding past either capacity
 * throws and leaves the count as it was.
 */
#include "core/error.h"
#include "filter/value_lists.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using namespace ternivo;

TEST(Tseqlist, PositionsFromOneAndMinusOneBeyondTheCount) {
    value_list list;
    list.add(7);
    list.add(3);
    list.add(7);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1), 7);
    EXPECT_EQ(list.item(2), 3);
    EXPECT_EQ(list.item(3), 7);
    // Positions count from 1. Any position past the count, including any position on a cleared
    // list, gives -1 instead of throwing.
    EXPECT_EQ(list.item(4), -1);
    EXPECT_EQ(list.display_text(), "7  3  7  ");
    list.clear();
    EXPECT_EQ(list.item(1), -1);
}

TEST(Tseqlist, HoldsExactly2001Values) {
    value_list list;
    for (int v = 0; v <= 2000; ++v)
        list.add(v);
    EXPECT_EQ(list.item(2001), 2000);
    // The 2002nd value is refused, and the count stays at 2001.
    EXPECT_THROW(list.add(5), error);
    EXPECT_EQ(list.count(), 2001);
}

TEST(Tseqlist, AssignTakesUpTo2001ValuesAndRefusesMoreLeavingTheListUnchanged) {
    std::vector<std::int32_t> values(2002);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(i);
    value_list list;
    list.add(42);
    // assign checks the size first: 2002 values throw and the old single value 42 is kept. 2001
    // values fit, and an empty span empties the list.
    EXPECT_THROW(list.assign(values), error);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1), 42);
    list.assign(std::span(values).first(2001));
    EXPECT_EQ(list.count(), 2001);
    EXPECT_EQ(list.item(2001), 2000);
    list.assign({});
    EXPECT_TRUE(list.empty());
}

TEST(Tseqlist, DisplayTextWritesEveryValueInFullFollowedByTwoBlanks) {
    const struct {
        std::vector<std::int32_t> values;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{0}, "0  "},
        {{-1, 10, 999}, "-1  10  999  "},
        {{2147483647, -2147483647 - 1}, "2147483647  -2147483648  "},
    };
    // Values are written in full with no padding, down to the lowest int32, and each is followed
    // by two blanks.
    for (const auto& c : cases) {
        value_list list;
        list.assign(c.values);
        EXPECT_EQ(list.display_text(), c.text);
    }
}

TEST(Ttzhmz, KeepsDigitsInOrderAndHolds1010Entries) {
    bet_list bets;
    bets.add(0, 0, 7);
    bets.add_number(450);
    // add takes the three digits in order, so 0, 0, 7 is the number 7, and a digit of 10 throws.
    EXPECT_EQ(bets.entry(1).number(), 7);
    EXPECT_EQ(bets.entry(2), (bet_number{4, 5, 0}));
    EXPECT_THROW(bets.add(1, 10, 2), error);
    for (int i = bets.count(); i < bet_list::capacity; ++i)
        bets.add_number(i % 1000);
    EXPECT_THROW(bets.add_number(1), error);
    EXPECT_EQ(bets.count(), 1010);
}
