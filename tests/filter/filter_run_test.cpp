/*
 * Tests run_filter, which keeps the bets whose number, taken as the next draw after the table,
 * passes every enabled condition, custom formula and rule. Tolerated failures are counted against
 * an optional limit. Kept numbers are compared with predicates over 0..999 built by numbers_where.
 * Other cases show that a failing formula or a bad limit leaves the table as it was, and
 * cross-check condition_tester::screen against passes for every candidate.
 */
#include "core/error.h"
#include "core/next_draw.h"
#include "filter/filter_run.h"
#include "formula/formula_engine.h"
#include "support/condition_setup.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace ternivo;
using ternivo::testing::index_of;
using ternivo::testing::require;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

namespace {

// The newest draw is 555; before it 123, 789, 456, 123.
const std::vector<int> past_draws = {123, 456, 789, 123, 555};

bet_list all_singles() {
    return generate_bets(bet_type::single, {});
}

bet_list of(std::initializer_list<int> numbers) {
    bet_list out;
    for (const int n : numbers)
        out.add_number(n);
    return out;
}

// Sum of the three decimal digits, so 555 gives 15.
int digit_sum(int n) {
    return n / 100 + n / 10 % 10 + n % 10;
}

// The numbers 0..999 that keep accepts, in ascending order, for comparing with run_filter's
// numbers().
std::vector<int> numbers_where(const std::function<bool(int)>& keep) {
    std::vector<int> out;
    for (int n = 0; n < 1000; ++n)
        if (keep(n)) out.push_back(n);
    return out;
}

// True when each of the three digits is in set.
bool all_digits_in(int n, std::initializer_list<int> set) {
    const auto in = [&](int d) { return std::find(set.begin(), set.end(), d) != set.end(); };
    return in(n / 100) && in(n / 10 % 10) && in(n % 10);
}

} // namespace

TEST(FilterRun, EachCandidateIsJudgedAsTheNextDraw) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    const struct {
        const char* condition;
        std::vector<std::int32_t> values;
        std::function<bool(int)> expected;
    } cases[] = {
        // Sum 15 was drawn last (omission 0), sum 24 three draws back (omission 2).
        {"hzyl", {0}, [](int n) { return digit_sum(n) == 15; }},
        {"hzyl", {2}, [](int n) { return digit_sum(n) == 24; }},
        // Amplitude from the newest sum 15.
        {"hzzf", {9}, [](int n) { return digit_sum(n) == 6 || digit_sum(n) == 24; }},
        {"hmyl", {1}, [](int n) { return n == 123; }},
        // The newest draw 555 had never been drawn before it: omission 4. 123 now has omission 1,
        // 789 omission 2.
        {"hmylzf", {2, 3}, [](int n) { return n == 123 || n == 789; }},
        // Repeats of the newest draw's digits.
        {"ycz", {3}, [](int n) { return n == 555; }},
        // Over the five draws 1, 2, 3 and 5 were seen twice (warm), the others at most once (cold).
        {"lwrwmgs",
         {3},
         [](int n) {
             return all_digits_in(n, {1, 2, 3, 5});
         }},
        {"mjz", {18}, [](int n) { return n / 100 == 9 && n % 10 == 0; }},
    };
    // Each case uses a fresh filter_conditions holding just its one condition.
    for (const auto& c : cases) {
        filter_conditions conditions;
        require(conditions, c.condition, c.values);
        EXPECT_EQ(run_filter(f.draws(), all_singles(), conditions, lwr).numbers(), numbers_where(c.expected))
            << c.condition;
    }
}

TEST(FilterRun, ToleranceArithmetic) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    // 123 breaks both tolerated conditions: sum 6 and span 2.
    filter_conditions c;
    require(c, "hz", {0}, true);
    require(c, "kd", {0}, true);
    // 123 fails both tolerated conditions, which is two failures. With the limit enabled it is
    // kept only when the limit is at least 2.
    EXPECT_EQ(run_filter(f.draws(), of({123}), c, lwr).count(), 1)
        << "without cb_rcnum tolerated failures are free";
    c.set_tolerance_limit_enabled(true);
    for (int limit = 0; limit <= 10; ++limit) {
        c.set_tolerance_text(std::to_string(limit));
        EXPECT_EQ(run_filter(f.draws(), of({123}), c, lwr).count(), limit >= 2 ? 1 : 0) << "limit " << limit;
    }
    // A condition without 容错 rejects whatever the limit.
    require(c, "ac", {1});
    c.set_tolerance_limit_enabled(false);
    EXPECT_EQ(run_filter(f.draws(), of({123}), c, lwr).count(), 0);

    // Rules marked |RC count like tolerated conditions.
    filter_conditions rules;
    rules.add_rule_text("D:不定位二码|12|RC");
    rules.add_rule_text("R:不定位胆码|9=1,0,0,0;0|RC");
    rules.set_tolerance_limit_enabled(true);
    rules.set_tolerance_text("1");
    // 123 fails only the D: rule because it holds 1 and 2. 129 fails both rules because it holds a
    // 9, and 456 fails neither. Under a limit of 1 that keeps 123 and 456.
    EXPECT_EQ(run_filter(f.draws(), of({123, 129, 456}), rules, lwr).numbers(), std::vector<int>({123, 456}));
}

TEST(FilterRun, ToleranceTextThatIsNoNumberStopsBeforeAnyRow) {
    table_fixture f(past_draws);
    filter_conditions c;
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("2x");
    f.at(1);
    const std::uint64_t version = f.table.version();
    // The text "2x" is refused before the table is touched, so its version stays the same.
    EXPECT_THROW(run_filter(f.draws(), of({123}), c, lwr_settings{}), error);
    EXPECT_EQ(f.table.version(), version);
}

TEST(FilterRun, EmptyValueSetsAndNoConditionsKeepEveryNumber) {
    table_fixture f(past_draws);
    filter_conditions c;
    const bet_list bets = of({5, 123, 5, 999});
    // The duplicate 5 is kept. A condition that is enabled but has no values keeps every bet.
    EXPECT_EQ(run_filter(f.draws(), bets, c, lwr_settings{}), bets);
    c.set_condition_enabled(index_of("hz"), true);
    EXPECT_EQ(run_filter(f.draws(), bets, c, lwr_settings{}), bets);
}

// On 150 draws of 000 every span but 0 has been missing for 150 draws, more than 跨度遗漏值's range
// 0..120: only "121及以上" keeps those numbers, and choosing every value keeps every number.
TEST(FilterRun, ValuesAboveTheRangeOfAnOmissionAreChosenTogether) {
    table_fixture f(std::vector<int>(150, 0));
    std::vector<std::int32_t> range(121);
    std::iota(range.begin(), range.end(), 0);
    std::vector<std::int32_t> everything = range;
    everything.push_back(121);
    const auto span_zero = [](int n) { return n / 100 == n / 10 % 10 && n / 10 % 10 == n % 10; };
    const struct {
        std::vector<std::int32_t> chosen;
        std::function<bool(int)> expected;
    } cases[] = {
        {range, span_zero},
        {everything, [](int) { return true; }},
        {{121}, [&](int n) { return !span_zero(n); }},
        {{0}, span_zero},
        {{120}, [](int) { return false; }},
    };
    // The range 0..120 keeps only the numbers whose span has omission 0. Adding 121 keeps all of
    // them. {120} keeps nothing, since every other span has omission 150.
    for (const auto& c : cases) {
        filter_conditions conditions;
        conditions.set_condition_enabled(index_of("kdyl"), true);
        conditions.choose_condition_values(index_of("kdyl"), c.chosen);
        EXPECT_EQ(run_filter(f.draws(), all_singles(), conditions, lwr_settings{}).numbers(),
                  numbers_where(c.expected))
            << c.chosen.size() << " values from " << c.chosen.front();
    }
}

TEST(FilterRun, CustomConditionsByKeyOrByFormula) {
    table_fixture f(past_draws);
    const lwr_settings lwr;
    const struct {
        const char* text;
        std::vector<std::int32_t> values;
        std::function<bool(int)> expected;
    } cases[] = {
        // A key the formula language cannot spell is taken by key: all three digits on road 0.
        {"012ltz",
         {1},
         [](int n) {
             return all_digits_in(n, {0, 3, 6, 9});
         }},
        {"hzyl", {0}, [](int n) { return digit_sum(n) == 15; }},
        {"hz%3", {0}, [](int n) { return digit_sum(n) % 3 == 0; }},
        {"[-1]hz+ge", {20}, [](int n) { return n % 10 == 5; }},
    };
    for (const auto& c : cases) {
        filter_conditions conditions;
        conditions.append_custom_condition(c.text, c.values, false);
        EXPECT_EQ(run_filter(f.draws(), all_singles(), conditions, lwr).numbers(), numbers_where(c.expected))
            << c.text;
    }
}

TEST(FilterRun, TableAndCursorAsBeforeAlsoWhenAFormulaFails) {
    table_fixture f(past_draws);
    f.at(2);
    const std::vector<draw_row> before = rows_of(f.table);

    std::vector<std::int32_t> sums(28);
    std::iota(sums.begin(), sums.end(), 0);
    filter_conditions c;
    c.append_custom_condition("hz/0", sums, false);
    c.append_custom_condition("foo(1)", sums, false);
    // Both formulas fail for every number, and a failure counts against the number, so none of the
    // 1000 is kept.
    EXPECT_EQ(run_filter(f.draws(), all_singles(), c, lwr_settings{}).count(), 0);

    EXPECT_EQ(rows_of(f.table), before);
    EXPECT_EQ(f.table.cursor(), 2u);
    EXPECT_EQ(f.table.current().qs(), table_fixture::first_qs + 2);
    EXPECT_FALSE(f.table.find(candidate_qs));

    // With 容错 the failing formulas are tolerated.
    filter_conditions tolerated;
    tolerated.append_custom_condition("hz/0", sums, true);
    // Without the limit, the tolerated failing formula keeps both bets; enabling the limit with no
    // text set excludes both.
    EXPECT_EQ(run_filter(f.draws(), of({1, 2}), tolerated, lwr_settings{}).count(), 2);
    tolerated.set_tolerance_limit_enabled(true);
    EXPECT_EQ(run_filter(f.draws(), of({1, 2}), tolerated, lwr_settings{}).count(), 0);
    EXPECT_EQ(f.table.cursor(), 2u);
}

// Screening all numbers a test at a time keeps exactly the numbers that pass one at a time, with
// conditions, rules and formulas mixed, tolerated or not, under each kind of tolerance limit.
TEST(FilterRun, ScreeningAllNumbersAgreesWithTestingEachAlone) {
    std::vector<int> draws;
    // 300 deterministic draws, (i × 379 + 41) mod 1000, give a varied history.
    for (int i = 0; i < 300; ++i)
        draws.push_back((i * 379 + 41) % 1000);
    table_fixture f(draws);
    const lwr_settings lwr{6, 1, 2};
    filter_conditions c;
    require(c, "hz", {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, true);
    require(c, "kd", {2, 3, 4, 5, 6, 7, 8});
    require(c, "hzyl", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    require(c, "lgczt", {2, 3, 5, 6, 8, 9});
    require(c, "lwrwmgs", {0, 1}, true);
    c.append_custom_condition("hmyl", std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 300, 301},
                              true);
    c.append_custom_condition("(hz+[-1]kd)%4", std::vector<std::int32_t>{0, 1, 2}, true);
    c.add_rule_text("D:不定位二码|12|RC");
    const std::vector<int> numbers = all_singles().numbers();
    // The empty text turns the limit off, and "0", "1" and "2" set a limit. screen gives one char
    // per number, and each must agree with passes on that number's candidate_draw.
    for (const char* limit : {"", "0", "1", "2"}) {
        c.set_tolerance_limit_enabled(*limit != 0);
        c.set_tolerance_text(limit);
        const condition_tester tester(c);
        formula_evaluator formulas(f.draws());
        const std::size_t next = f.table.row_count();
        const std::vector<char> screened = tester.screen(f.draws(), formulas, next, numbers, lwr);
        std::size_t kept = 0;
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            const next_draw candidate = candidate_draw(f.draws(), next, numbers[j], lwr);
            ASSERT_EQ(screened[j] != 0, tester.passes(f.draws(), formulas, candidate))
                << numbers[j] << " limit '" << limit << "'";
            kept += screened[j] != 0;
        }
        // Some numbers are kept and some are dropped, so the comparison sees both outcomes.
        EXPECT_GT(kept, 0u) << limit;
        EXPECT_LT(kept, numbers.size()) << limit;
    }
}
