/*
 * Tests bet_filter on a five-draw table fixture. generate_bets fills the bet set, and run_filter
 * applies the conditions chosen through the chooser, filling the result set while the bet set
 * stays for later runs. Several calls return nothing on success and a message otherwise. Also
 * covered are the single prediction row stored under prediction_qs, random, imported and pasted
 * bets, and hand edits, which become the new bet set.
 */
#include "core/error.h"
#include "core/history_series.h"
#include "filter/bet_filter.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

// Draws in table order. The last 456 is followed by three draws, which the prediction test relies
// on.
const std::vector<int> past_draws = {123, 456, 789, 123, 555};

// Sum of the three digits: 456 gives 4 + 5 + 6 = 15.
int digit_sum(int n) {
    return n / 100 + n / 10 % 10 + n % 10;
}

} // namespace

TEST(BetFilter, ChoosingSumsThroughTheChooserAndFiltering) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    EXPECT_FALSE(filter.generate_bets());
    EXPECT_EQ(filter.count_text(), "投注：1000注");

    const std::size_t hz = *condition_index_by_name("hz");
    filter.conditions().set_condition_enabled(hz, true);
    // The request supplies the first value, the last value and a reference for choose_by_rules. A
    // range of 10 to 12 then chooses those three sums.
    const chooser_request request = filter.condition_chooser(hz);
    chooser_rules rules;
    rules.range = {true, "10", "12"};
    const rule_choice choice = choose_by_rules(rules, request.first, request.last, *request.reference);
    filter.conditions().set_condition_values(
        hz, std::vector<std::int32_t>(choice.chosen.begin(), choice.chosen.end()));
    // Each chosen value is followed by two spaces.
    EXPECT_EQ(filter.conditions().condition(hz).text, "10  11  12  ");

    // Puts the table cursor on row 1, so the run can be shown to leave it there.
    f.at(1);
    EXPECT_FALSE(filter.run_filter());
    int expected = 0;
    // Counts by brute force every number from 000 to 999 whose digit sum is 10, 11 or 12.
    for (int n = 0; n < 1000; ++n)
        expected += digit_sum(n) >= 10 && digit_sum(n) <= 12;
    EXPECT_EQ(filter.results().count(), expected);
    for (const int n : filter.results().numbers())
        EXPECT_TRUE(digit_sum(n) >= 10 && digit_sum(n) <= 12) << n;
    EXPECT_EQ(filter.bets().count(), 1000) << "the bet set stays for the next run";
    EXPECT_TRUE(filter.caption().starts_with("投注过滤  耗时"));
    EXPECT_TRUE(filter.caption().ends_with("微秒"));
    EXPECT_EQ(f.table.cursor(), 1u);

    // A second run with other conditions starts again from all 1000 bets.
    filter.conditions().set_condition_values(hz, std::vector<std::int32_t>{0});
    // Only 000 has digit sum 0, so filtering from the full 1000 bets leaves exactly that one.
    filter.run_filter();
    EXPECT_EQ(filter.results().numbers(), std::vector<int>({0}));
    filter.reset();
    EXPECT_EQ(filter.results().count(), 1) << "重置 keeps the result set";
    EXPECT_EQ(filter.bets().count(), 1000);

    // Another game's draws judged these survivors: a switch forgets them, once, and keeps the bets.
    EXPECT_EQ(filter.forget_results(), std::string(results_forgotten_message));
    EXPECT_TRUE(filter.results().empty());
    EXPECT_EQ(filter.caption(), "投注过滤");
    EXPECT_EQ(filter.bets().count(), 1000);
    // A second call has nothing left to forget and returns no message.
    EXPECT_FALSE(filter.forget_results());
}

TEST(BetFilter, PredictionRowIsClearedBeforeBetsOrARun) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    EXPECT_EQ(filter.run_filter(), "请先进行投注。");
    filter.generate_bets();
    EXPECT_EQ(filter.store_prediction(std::nullopt), "请先在右边的列表框中选择一组号码");
    // Grid rows count from 1, so row 0 selects nothing.
    EXPECT_EQ(filter.store_prediction(0), "请先在右边的列表框中选择一组号码");

    f.at(2);
    EXPECT_FALSE(filter.store_prediction(457)); // grid row 457 holds 456
    EXPECT_EQ(f.table.cursor(), 2u);
    const auto row = f.table.find(prediction_qs);
    ASSERT_TRUE(row);
    EXPECT_EQ(f.table.row(*row).hm(), 456);
    // shi holds the tens digit, which is 5 for 456.
    EXPECT_EQ(f.table.row(*row).shi(), 5);
    EXPECT_EQ(f.table.row(*row)[field::hmyl], 3) << "three draws came after 456";
    // Storing again overwrites the same prediction row, here with 000.
    EXPECT_FALSE(filter.store_prediction(1));
    EXPECT_EQ(f.table.row_count(), 6u) << "a single prediction row";
    EXPECT_EQ(f.table.row(*f.table.find(prediction_qs)).hm(), 0);

    // A run that finds the prediction row removes it and returns a message without filtering.
    EXPECT_EQ(filter.run_filter(), std::string(prediction_row_present_message));
    EXPECT_FALSE(f.table.find(prediction_qs));
    EXPECT_EQ(filter.results().count(), 1000) << "no filtering took place";

    // A tolerance limit that is no whole number stops the run before the prediction row is touched.
    filter.store_prediction(1);
    filter.conditions().set_tolerance_limit_enabled(true);
    filter.conditions().set_tolerance_text("1.5");
    EXPECT_THROW(filter.run_filter(), error);
    EXPECT_TRUE(f.table.find(prediction_qs));
    // Like run_filter, generate_bets removes a present prediction row and reports it instead of
    // generating.
    EXPECT_EQ(filter.generate_bets(), std::string(prediction_row_present_message));
    EXPECT_FALSE(f.table.find(prediction_qs));
    // At this point the table no longer holds the prediction row, so its five draws remain.
    filter.clear_prediction();
    EXPECT_EQ(f.table.row_count(), 5u);
}

TEST(BetFilter, RandomBets) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    // Blanks around the count are trimmed, and the random bets fill both sets.
    EXPECT_FALSE(filter.random_bets(" 1010 "));
    EXPECT_EQ(filter.bets().count(), 1010);
    EXPECT_EQ(filter.results(), filter.bets());
    // 1011 and a non-number are refused with a message.
    EXPECT_TRUE(filter.random_bets("1011"));
    EXPECT_TRUE(filter.random_bets("12a"));
    EXPECT_EQ(filter.bets().count(), 1010) << "a refused count changes nothing";
    EXPECT_FALSE(filter.random_bets("0"));
    EXPECT_EQ(filter.bets().count(), 0);
}

TEST(BetFilter, ImportReplacesOrAppendsUpTo1000) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    const auto file = f.folder / "numbers.txt";
    std::ofstream(file, std::ios::binary) << "123\r\n456\r\n";
    // Passing true replaces both sets with the file's numbers, and passing false appends them, so
    // the two lines give four.
    filter.import_numbers(file, true);
    EXPECT_EQ(filter.results().numbers(), std::vector<int>({123, 456}));
    EXPECT_EQ(filter.bets(), filter.results());
    filter.import_numbers(file, false);
    EXPECT_EQ(filter.results().count(), 4);

    filter.random_bets("995");
    filter.import_numbers(file, false);
    // 995 random bets plus the file's 2 make 997. Of the next file's eight numbers, only three fit
    // under 1000.
    EXPECT_EQ(filter.results().count(), 997);
    std::ofstream(file, std::ios::binary) << "1 2 3 4 5 6 7 8";
    filter.import_numbers(file, false);
    EXPECT_EQ(filter.results().count(), 1000);

    std::ofstream(file, std::ios::binary) << "12 x9";
    EXPECT_THROW(filter.import_numbers(file, true), error);
    EXPECT_EQ(filter.results().count(), 1000) << "a refused file changes nothing";
}

TEST(BetFilter, NumbersTakenAsImportTakesAFile) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    // Repeats are kept as given, and the call returns how many numbers it took.
    const std::vector<int> pasted = {152, 7, 152};
    EXPECT_EQ(filter.take_numbers(pasted, true), 3);
    EXPECT_EQ(filter.results().numbers(), pasted);
    EXPECT_EQ(filter.bets(), filter.results());
    EXPECT_EQ(filter.take_numbers(std::vector<int>{990}, false), 1);
    EXPECT_EQ(filter.results().numbers(), std::vector<int>({152, 7, 152, 990}));

    const std::vector<int> many(1200, 5);
    // Four numbers are already there, so only 996 of the 1200 fit.
    EXPECT_EQ(filter.take_numbers(many, false), 996) << "the result set keeps 1000 at most";
    EXPECT_EQ(filter.results().count(), 1000);
    EXPECT_EQ(filter.take_numbers(many, true), 1000);
    EXPECT_EQ(filter.take_numbers(std::vector<int>{}, true), 0);
    EXPECT_TRUE(filter.results().empty());
}

TEST(BetFilter, HandEditsBecomeTheNewBetSet) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    filter.set_bet_type(bet_type::group6);
    // With the first written digit 0, group6 gives 0ab with 0 < a < b, which is C(9,2) = 36
    // numbers.
    filter.conditions().choose_digits(0, {0});
    filter.generate_bets();
    EXPECT_EQ(filter.results().count(), 36);
    filter.remove_numbers("012,013");
    EXPECT_EQ(filter.results().count(), 34);
    filter.group_to_single();
    // Each group6 number has six orderings, so 34 × 6 = 204.
    EXPECT_EQ(filter.results().count(), 204);
    EXPECT_EQ(filter.bets(), filter.results());
    filter.single_to_group();
    EXPECT_EQ(filter.results().count(), 34);
    filter.add_numbers("999");
    // Entries count from 1, so the added 999 follows the 34 kept numbers as entry 35.
    EXPECT_EQ(filter.results().entry(35).number(), 999);
    EXPECT_EQ(filter.bets(), filter.results());
}
