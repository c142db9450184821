/*
 * Tests the bet-record rules: which table rows count as real draws, which draws a record is
 * checked on and when it stops, how single and group bets win, how stored checks are reused when
 * draws grow, change or shrink, and which records are refused before they are stored. Each test
 * builds records and consecutive draws through the helpers below. It then compares what
 * check_record, state_of and refuse_unsettled_record give against expectations worked out by hand.
 * The last test covers the conversions between types, codes and text.
 */
#include "ledger/bet_record.h"

#include "core/error.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ternivo;

namespace {

// Issue number of the first draw the helpers make; cases count from it, so first + 3 is the draw
// after the newest of a four-draw table.
constexpr std::int32_t first = 2020001;

/// Draws 2020001, 2020002, ... with these numbers.
std::vector<ledger_draw> draws_of(const std::vector<int>& numbers) {
    std::vector<ledger_draw> draws;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        draws.push_back({first + static_cast<std::int32_t>(i), numbers[i]});
    return draws;
}

// Sets only the fields the rules under test read; multiple and game stay at their defaults, which
// refuse_unsettled_record accepts in the passing cases below.
bet_record record(bet_type type, std::vector<int> bets, std::int32_t from, int draws, bool stop = false) {
    bet_record r;
    r.type = type;
    r.bets = std::move(bets);
    r.from_qs = from;
    r.draws = draws;
    r.stop_on_win = stop;
    return r;
}

// Reduces checks to their issue numbers, in order, so a case can compare which draws were checked.
std::vector<std::int32_t> numbers_of(const std::vector<record_check>& checks) {
    std::vector<std::int32_t> qs;
    for (const record_check& c : checks)
        qs.push_back(c.qs);
    return qs;
}

// Winning bets of each check, in the same order as numbers_of.
std::vector<int> winners_of(const std::vector<record_check>& checks) {
    std::vector<int> winners;
    for (const record_check& c : checks)
        winners.push_back(c.stakes.winners);
    return winners;
}

} // namespace

// Rows whose qs is candidate_qs or prediction_qs are reserved; real_draws keeps the other rows in
// order as (qs, hm) pairs.
TEST(BetRecord, RealDrawsLeaveTheReservedRowsOut) {
    std::vector<draw_row> rows(4);
    rows[0][field::qs] = first;
    rows[0][field::hm] = 70;
    rows[1][field::qs] = first + 1;
    rows[1][field::hm] = 999;
    rows[2][field::qs] = candidate_qs;
    rows[2][field::hm] = 123;
    rows[3][field::qs] = prediction_qs;
    rows[3][field::hm] = 456;
    EXPECT_EQ(real_draws(rows), (std::vector<ledger_draw>{{first, 70}, {first + 1, 999}}));
}

TEST(BetRecord, ARecordRunsItsDrawsFromItsStartAndStopsAfterAWinWhenAsked) {
    // Draws 123, 456, 123 and 789 from 2020001; of the bets 123 and 555 only 123 wins, on 2020001
    // and 2020003.
    const auto draws = draws_of({123, 456, 123, 789});
    struct test_case {
        std::int32_t from;
        int count;
        bool stop;
        std::vector<std::int32_t> checked;
        std::vector<int> winners;
        record_state state;
    };
    // Traces: from 2020001 with stop set, the win on the first draw ends the record after one
    // check although three were bought; five draws from 2020002 without stop find only three
    // draws, so it is still running; from 2020005 no draw exists yet, so it is waiting.
    const test_case cases[] = {
        {first, 3, false, {first, first + 1, first + 2}, {1, 0, 1}, record_state::done},
        {first, 3, true, {first}, {1}, record_state::done},
        {first + 1, 2, true, {first + 1, first + 2}, {0, 1}, record_state::done},
        {first + 1, 5, true, {first + 1, first + 2}, {0, 1}, record_state::done},
        {first + 1, 5, false, {first + 1, first + 2, first + 3}, {0, 1, 0}, record_state::running},
        {first + 3, 3, false, {first + 3}, {0}, record_state::running},
        {first + 4, 3, false, {}, {}, record_state::waiting},
        // A start between draws (a number the year skipped) starts at the next draw.
        {2019999, 1, false, {first}, {1}, record_state::done},
    };
    for (const test_case& c : cases) {
        const bet_record r = record(bet_type::single, {123, 555}, c.from, c.count, c.stop);
        const auto checks = check_record(r, draws, {});
        EXPECT_EQ(numbers_of(checks), c.checked) << c.from << " " << c.count << " " << c.stop;
        EXPECT_EQ(winners_of(checks), c.winners) << c.from;
        // A record is done once all bought draws are checked or, with stop set, once it has won;
        // running with some checks; waiting with none.
        EXPECT_EQ(state_of(r, checks), c.state) << c.from << " " << c.count << " " << c.stop;
    }
}

// chance_draws counts the draws out of 1000 a bet list wins on: one per single bet, three per
// group3 number, six per group6 number, and group_all takes each bet by its own kind, so 112 and
// 123 give 3 + 6 = 9. A triple such as 111 does not win a group3 bet of 112.
TEST(BetRecord, GroupBetsWinOnTheirDigitsInAnyOrder) {
    struct test_case {
        bet_type type;
        std::vector<int> bets;
        int drawn;
        int winners;
        int chance_draws; ///< of the 1000 possible draws, those a bet wins on
    };
    const test_case cases[] = {
        {bet_type::single, {123, 321}, 321, 1, 2},    {bet_type::group3, {112}, 121, 1, 3},
        {bet_type::group3, {112, 211}, 211, 2, 3},    {bet_type::group3, {112}, 111, 0, 3},
        {bet_type::group6, {123}, 312, 1, 6},         {bet_type::group6, {123, 456}, 124, 0, 12},
        {bet_type::group_all, {112, 123}, 231, 1, 9},
    };
    for (const test_case& c : cases) {
        const bet_record r = record(c.type, c.bets, first, 1);
        const auto checks = check_record(r, draws_of({c.drawn}), {});
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].stakes.winners, c.winners) << c.drawn;
        EXPECT_EQ(checks[0].stakes.chance_draws, c.chance_draws) << c.drawn;
    }
}

// Passing the earlier checks as the third argument lets check_record keep a check whose draw is
// unchanged and compute only new draws or draws whose number differs; the 999 marks show which
// checks were reused, since a single bet's real chance_draws is 1.
TEST(BetRecord, ChecksMadeAreKeptAndOnlyNewOrCorrectedDrawsComputed) {
    const bet_record r = record(bet_type::single, {123}, first, 4);
    auto stored = check_record(r, draws_of({123, 456}), {});
    // A mark no computation gives: kept checks keep it.
    stored[0].stakes.chance_draws = 999;
    stored[1].stakes.chance_draws = 999;

    // One new draw: both stored checks come back untouched and only 2020003 is computed.
    const auto grown = check_record(r, draws_of({123, 456, 123}), stored);
    EXPECT_EQ(numbers_of(grown), (std::vector<std::int32_t>{first, first + 1, first + 2}));
    EXPECT_EQ(grown[0].stakes.chance_draws, 999);
    EXPECT_EQ(grown[1].stakes.chance_draws, 999);
    EXPECT_EQ(grown[2].stakes.chance_draws, 1);

    // Draw 2020002 corrected to 123: redone, and the one before it kept.
    const auto corrected = check_record(r, draws_of({123, 123, 123}), grown);
    EXPECT_EQ(corrected[0].stakes.chance_draws, 999);
    EXPECT_EQ(corrected[1].stakes.winners, 1);
    EXPECT_EQ(corrected[1].stakes.chance_draws, 1);

    // The newest draw deleted: its check goes and the record waits for it again.
    const auto shortened = check_record(r, draws_of({123, 123}), corrected);
    EXPECT_EQ(numbers_of(shortened), (std::vector<std::int32_t>{first, first + 1}));
    EXPECT_EQ(state_of(r, shortened), record_state::running);
    // With no draws at all every stored check is dropped.
    EXPECT_EQ(state_of(r, check_record(r, {}, shortened)), record_state::waiting);
}

// refuse_unsettled_record throws error for a record that could never be settled. The passing cases
// accept starts from 2020001 and the draw count 100, so the draw count must lie in 1 to 100. The
// cases that only fault the bets or the count start at first + 3, the draw after the newest, a
// start the passing cases accept.
TEST(BetRecord, RecordsThatCouldNeverBeSettledAreRefusedWithTheReason) {
    const auto draws = draws_of({123, 456, 789});
    struct test_case {
        bet_record r;
        const char* reason;
    };
    const test_case cases[] = {
        {record(bet_type::single, {}, first + 3, 1), "没有投注号码"},
        {record(bet_type::group3, {112, 123}, first + 3, 1), "号码 123 不是组三号码"},
        {record(bet_type::group6, {121}, first + 3, 1), "号码 121 不是组六号码"},
        {record(bet_type::group_all, {1000}, first + 3, 1), "号码 1000 不是组选号码"},
        {record(bet_type::single, {123}, first + 3, 0), "追号期数必须是 1～100 的整数"},
        {record(bet_type::single, {123}, first + 3, 101), "追号期数必须是 1～100 的整数"},
        {record(bet_type::single, {123}, prediction_qs, 1), "起始期号 9999999 不是开奖期号"},
        {record(bet_type::single, {123}, -5, 1), "起始期号 -5 不是开奖期号"},
        {record(bet_type::single, {123}, 2019360, 1), "第 2019360 期早于福彩3D的最新一期（2020003）"},
        {record(bet_type::single, {123}, first + 1 - 10, 1), "却不在开奖数据中"},
    };
    for (const test_case& c : cases) {
        try {
            refuse_unsettled_record(c.r, draws);
            ADD_FAILURE() << c.reason;
        } catch (const error& e) {
            // Matched with find because the full message carries more text around the reason, as
            // the command-line test shows.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Both 0 and 100 are refused, on either side of the 1 to 99 range the command-line message
    // states.
    for (const int multiple : {0, 100}) {
        bet_record r = record(bet_type::single, {123}, first + 3, 1);
        r.multiple = multiple;
        EXPECT_THROW(refuse_unsettled_record(r, draws), error) << multiple;
    }
    // A draw the other game has, this one not.
    try {
        // The third argument lists the other game's issue numbers; a start found there but not
        // among this game's draws gets its own reason.
        refuse_unsettled_record(record(bet_type::single, {123}, 2019358, 1), draws,
                                std::vector<std::int32_t>{2019357, 2019358});
        ADD_FAILURE() << "a draw of the other game";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("是体彩排列三的期号"), std::string::npos) << e.what();
    }
    // Settled in time: a draw in the table, the next draw, any later one.
    for (const std::int32_t from : {first, first + 2, first + 3, 2021001})
        EXPECT_NO_THROW(refuse_unsettled_record(record(bet_type::single, {123}, from, 100), draws)) << from;
    // A group_all record accepts a triple, a group3 and a group6 number together.
    EXPECT_NO_THROW(refuse_unsettled_record(record(bet_type::group_all, {111, 211, 321}, first, 1), draws));
}

// draw_after_newest is the newest qs plus one and throws on an empty table; bet type codes
// round-trip and an unknown code gives nullopt; bets_text pads each number to three digits.
TEST(BetRecord, TheDrawAfterTheNewestAndNames) {
    EXPECT_EQ(draw_after_newest(draws_of({1, 2, 3})), first + 3);
    EXPECT_THROW(draw_after_newest({}), error);
    for (const bet_type t : {bet_type::single, bet_type::group3, bet_type::group6, bet_type::group_all})
        EXPECT_EQ(bet_type_of_code(bet_type_code(t)), t);
    EXPECT_EQ(bet_type_of_code("triple"), std::nullopt);
    EXPECT_EQ(game_of_code(game_code(game::pl3)), game::pl3);
    EXPECT_EQ(bets_text(std::vector<int>{7, 123, 90}), "007 123 090");
    const std::string now = local_time_text();
    // Nineteen characters with '-' at index 4 and ':' at 13, the layout of a date followed by a
    // time with seconds.
    ASSERT_EQ(now.size(), 19u) << now;
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[13], ':');
}
