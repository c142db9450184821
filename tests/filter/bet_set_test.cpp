/*
 * Tests bet_set's functions on bet_list. They generate the four bet types from per-position digit
 * sets, count and price them, and convert between single and group forms. Others match numbers
 * written in free text and build result-grid rows.
 */
#include "filter/bet_set.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ternivo;

namespace {

// Default digit sets let every digit through, as the 1000 singles show.
std::array<digit_set, 3> all_digits() {
    return {};
}

bet_list of(std::initializer_list<int> numbers) {
    bet_list out;
    for (const int n : numbers)
        out.add_number(n);
    return out;
}

} // namespace

// Group3 has 10 × 9 = 90 numbers, one doubled digit with another digit. Group6 has C(10,3) = 120,
// and group_all adds both plus the 10 triples to give 220. Each bet costs 2 yuan.
TEST(BetSet, CountsAndCostOfTheFourBetTypes) {
    const struct {
        bet_type type;
        int count;
        const char* amount;
    } cases[] = {{bet_type::single, 1000, "投注金额：2000元"},
                 {bet_type::group3, 90, "投注金额：180元"},
                 {bet_type::group6, 120, "投注金额：240元"},
                 {bet_type::group_all, 220, "投注金额：440元"}};
    for (const auto& c : cases) {
        const bet_list bets = generate_bets(c.type, all_digits());
        EXPECT_EQ(bets.count(), c.count);
        EXPECT_EQ(bet_amount_text(bets), c.amount);
        EXPECT_EQ(bet_count_text(bets), "投注：" + std::to_string(c.count) + "注");
        const auto numbers = bets.numbers();
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    }
}

TEST(BetSet, GroupThreeHasNoTriplesAndGroupAllHasThem) {
    for (const int n : generate_bets(bet_type::group3, all_digits()).numbers()) {
        const int a = n / 100, b = n / 10 % 10, c = n % 10;
        // Exactly one neighbouring pair matches, since group3 numbers are written with their equal
        // digits side by side.
        EXPECT_TRUE((a == b) != (b == c)) << n;
    }
    int triples = 0;
    for (const int n : generate_bets(bet_type::group_all, all_digits()).numbers())
        triples += n % 111 == 0;
    EXPECT_EQ(triples, 10);
}

TEST(BetSet, DigitSetsApplyByPositionToTheWrittenForm) {
    auto digits = all_digits();
    digits[0].choose({0});
    const bet_list bets = generate_bets(bet_type::group6, digits);
    EXPECT_EQ(bets.count(), 36);
    // Group6 is written in ascending order, so with the first digit 0 the list runs from 012 to
    // 089.
    EXPECT_EQ(bets.entry(1).number(), 12);
    EXPECT_EQ(bets.entry(36).number(), 89);
    EXPECT_EQ(digits[0].text, "0  ");

    digits[1].choose({});
    // An empty choice at one position leaves no singles at all.
    EXPECT_EQ(generate_bets(bet_type::single, digits).count(), 0);
    EXPECT_EQ(digits[1].text, "");
    digits[1].reset();
    EXPECT_EQ(digits[1].text, "0  1  2  3  4  5  6  7  8  9");
}

TEST(BetSet, ConversionsBetweenSingleAndGroup) {
    EXPECT_EQ(single_to_group(of({123, 321, 213})).numbers(), std::vector<int>({123}));
    EXPECT_EQ(group_to_single(of({112})).numbers(), std::vector<int>({112, 121, 211}));
    EXPECT_EQ(group_to_single(of({123, 132})).numbers(), std::vector<int>({123, 132, 213, 231, 321, 312}));
    // A triple has only one ordering.
    EXPECT_EQ(group_to_single(of({777})).numbers(), std::vector<int>({777}));
}

TEST(BetSet, NumbersListedInFreeText) {
    // A number is listed when its three written digits appear in a row, so 1234 holds 123 and 234,
    // while 12 does not hold 012.
    EXPECT_TRUE(is_listed("1234", 123));
    EXPECT_TRUE(is_listed("1234", 234));
    EXPECT_FALSE(is_listed("12", 12));
    // 添加 with an empty memo sorts and removes repeats; 滤除 keeps order and repeats of the rest.
    EXPECT_EQ(add_listed(of({500, 7, 500}), "").numbers(), std::vector<int>({7, 500}));
    EXPECT_EQ(add_listed(of({500}), "007 123").numbers(), std::vector<int>({7, 123, 500}));
    EXPECT_EQ(remove_listed(of({7, 500, 123, 7, 9}), "007,123").numbers(), std::vector<int>({500, 9}));
}

TEST(BetSet, ResultGridRows) {
    const auto rows = result_grid_rows(of({7, 45, 990}));
    ASSERT_EQ(rows.size(), 3u);
    // Each row pairs a 1-based index with the number padded to three digits.
    EXPECT_EQ(rows[0], std::make_pair(std::string("1"), std::string("007")));
    EXPECT_EQ(rows[1].second, "045");
    EXPECT_EQ(rows[2].first, "3");
    EXPECT_EQ(bet_count_text(bet_list{}), "投注：0注");
}
