/*
 * Exercises run_filter_check, which replays the filter over the last N draws of a table. For each
 * checked draw it filters the bets on the history before that draw, then records whether the drawn
 * number survived, how many bets survived and which conditions failed. The tests cover the
 * report's per-draw records, its rates and texts, its money and chance figures under prize tables,
 * and its per-condition exclusion counts. They also cover cancellation through a progress object
 * and the refusal of bad input. table_fixture's first_qs is the period number of its first row,
 * and require enables a condition with the chosen values.
 */
#include "core/draw_row.h"
#include "core/error.h"
#include "core/indicators.h"
#include "filter/bet_filter.h"
#include "filter/filter_check.h"
#include "filter/filter_run.h"
#include "support/condition_setup.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace ternivo;
using ternivo::testing::index_of;
using ternivo::testing::require;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

namespace {

// Sums 6, 15, 24, 10, 15, 10.
const std::vector<int> past_draws = {123, 456, 789, 118, 555, 901};

// Gives the inclusive range low..high, so range(10, 17) is the eight values 10..17. Callers keep
// high at least low - 1.
std::vector<std::int32_t> range(int low, int high) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(high - low + 1));
    std::iota(v.begin(), v.end(), low);
    return v;
}

// Every single bet, which is the 1000 numbers, as the bet_count of 1000 below shows.
bet_list all_singles() {
    return generate_bets(bet_type::single, {});
}

// Builds a bet list from literal numbers in the given order; 19 stands for the number 019.
bet_list of(std::initializer_list<int> numbers) {
    bet_list out;
    for (const int n : numbers)
        out.add_number(n);
    return out;
}

/// A progress that asks to stop after `steps` steps.
class stopping_progress final : public progress {
  public:
    // m_left counts down once per step, and cancel_requested turns true after `steps` calls to
    // step. m_maximum keeps the maximum passed to set_range, so the test can check that the period
    // length was announced.
    explicit stopping_progress(int steps) : m_left(steps) {}
    void set_range(int, int maximum) override { m_maximum = maximum; }
    void step() override { --m_left; }
    bool cancel_requested() override { return m_left <= 0; }
    int m_maximum = -1;

  private:
    int m_left;
};

} // namespace

TEST(FilterCheck, SumTenToSeventeenWorkedByHand) {
    table_fixture f(past_draws);
    filter_conditions c;
    require(c, "hz", range(10, 17));
    // 560 of the 1000 singles have a sum 10..17; of the last four draws only 789 (24) misses.
    const filter_check_report r = run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 4);
    ASSERT_EQ(r.draws.size(), 4u);
    EXPECT_EQ(r.bet_count, 1000);
    // Each record is the period, the drawn number, the hit, the survivor count and the names of
    // the failed conditions. The survivor count is 560 at every draw.
    const std::vector<checked_draw> expected = {
        {f.first_qs + 2, 789, false, 560, {"hz"}},
        {f.first_qs + 3, 118, true, 560, {}},
        {f.first_qs + 4, 555, true, 560, {}},
        {f.first_qs + 5, 901, true, 560, {}},
    };
    EXPECT_EQ(r.draws, expected);
    // The hit rate is 3/4. The baseline is average survivors over bet_count, 560/1000 = 56%. The
    // ratio is hit rate over baseline, 0.75/0.56 ≈ 1.34.
    EXPECT_EQ(r.hits(), 3);
    EXPECT_EQ(r.hit_rate_text(), "75");
    EXPECT_EQ(r.baseline_text(), "56");
    EXPECT_EQ(r.ratio_text(), "1.34"); // 3 × 1000 / 2240
    EXPECT_EQ(r.average_survivors_text(), "560");
    // Each enabled condition is listed with the number of checked draws at which it excluded the
    // drawn number; here hz did so once, at 789.
    EXPECT_EQ(r.conditions, std::vector<condition_exclusion>({{"hz", 1}}));
    EXPECT_EQ(r.summary_text(),
              "命中 3/4 期，命中率 75%，平均剩余 560 注（投注 1000 注），随机基准 56%，倍数 1.34");
    // People read captions, programs keys.
    EXPECT_EQ(r.grid_rows()[0], (std::array<std::string, 5>{"2020003", "789", "否", "560", "和值"}));
    EXPECT_EQ(r.grid_rows(condition_naming::keys)[0][4], "hz");
    // copy_text adds money columns to each row: 560 bets at 2 each cost 1120, nothing is won, and
    // the running balance is -1120. The exclusion table follows the rows, which is where the
    // "\n和值\t1\n" line comes from.
    EXPECT_EQ(r.copy_text().substr(0, r.copy_text().find('\n', r.copy_text().find('\n') + 1) + 1),
              "期号\t开奖号\t命中\t剩余注数\t投注金额\t中奖金额\t累计盈亏\t未通过条件\n"
              "2020003\t789\t否\t560\t1120\t0\t-1120\t和值\n");
    EXPECT_NE(r.copy_text().find("\n和值\t1\n"), std::string::npos);
}

// The money and the chance of a plan worked out by hand. Without conditions every bet survives; the
// last three draws are 118 (组三), 555 (豹子) and 901 (组六).
//   Group bets 118, 557 (组三: 3 draws each) and 019, 345 (组六: 6 draws each): 18 of the 1000
//   possible draws win, so 0.018 a draw and 0.054 expected hits. 118 wins 346 on 118, nothing wins on
//   555, 019 wins 173 on 901; 4 bets × 2 = 8 a draw, 24 in all. Return 519 / 24 = 2162.5 %; random
//   group bets return 346 × 3 / 1000 / 2 = 51.9 %. At least 2 hits of 3 at 0.018:
//   3 × 0.018² × 0.982 + 0.018³ = 0.000960336.
//   Singles 118, 901, 222, 123: 4 of 1000 a draw, 0.012 expected; 118 and 901 win 1040 each.
//   At least 2 of 3 at 0.004: 3 × 0.004² × 0.996 + 0.004³ = 0.000047872.
//   With the prizes 1000, 300, 150 and 1 a bet, the group plan costs 12 and wins 450.
TEST(FilterCheck, MoneyAndChanceOfAPlanByHand) {
    table_fixture f(past_draws);
    // Each money row is cost, prize and running balance. The first group row is 8, 346 and 346 - 8
    // = 338, and the single rows run 1040 - 8 = 1032, then 1024, then 1024 + 1040 - 8 = 2056. In
    // the second case the prize table {1, 1000, 300, 150} costs 1 a bet: 4 a draw, 12 in all.
    // There 118 wins 300 and 901 wins 150, giving 450 / 12 = 3750% and a random rate of 300 × 3 /
    // 1000 / 1 = 90%.
    struct {
        bet_type type;
        bet_list bets;
        prize_table prizes;
        std::vector<std::array<std::string, 3>> rows;
        std::int64_t cost, prize;
        const char *rate, *theoretical, *expected_hits;
        double p;
        std::vector<draw_stakes> stakes;
    } cases[] = {
        {bet_type::group_all,
         of({118, 557, 19, 345}),
         {},
         {{"8", "346", "338"}, {"8", "0", "330"}, {"8", "173", "495"}},
         24,
         519,
         "2162.5",
         "51.9",
         "0.05",
         0.000960336,
         {{1, 18, 2, 2}, {0, 18, 2, 2}, {1, 18, 2, 2}}},
        {bet_type::group_all,
         of({118, 557, 19, 345}),
         {1, 1000, 300, 150},
         {{"4", "300", "296"}, {"4", "0", "292"}, {"4", "150", "438"}},
         12,
         450,
         "3750.0",
         "90.0",
         "0.05",
         0.000960336,
         {{1, 18, 2, 2}, {0, 18, 2, 2}, {1, 18, 2, 2}}},
        {bet_type::single,
         of({118, 901, 222, 123}),
         {},
         {{"8", "1040", "1032"}, {"8", "0", "1024"}, {"8", "1040", "2056"}},
         24,
         2080,
         "8666.7",
         "52.0",
         "0.01",
         0.000047872,
         {{1, 4, 0, 0}, {0, 4, 0, 0}, {1, 4, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        // With no conditions every bet survives, and a period of 3 checks 118, 555 and 901.
        const filter_check_report r = run_filter_check(f.draws(), c.bets, c.type, filter_conditions{}, {}, 3);
        ASSERT_EQ(r.draws.size(), 3u);
        // In all three cases 118 and 901 are hits and 555 is not, so there are two hits.
        EXPECT_EQ(r.hits(), 2);
        EXPECT_EQ(r.stakes, c.stakes);
        EXPECT_EQ(r.money_rows(c.prizes), c.rows);
        EXPECT_EQ(r.total_cost(c.prizes), c.cost);
        EXPECT_EQ(r.total_prize(c.prizes), c.prize);
        EXPECT_EQ(r.return_rate_text(c.prizes), c.rate);
        EXPECT_EQ(r.theoretical_rate_text(c.prizes), c.theoretical);
        EXPECT_EQ(r.expected_hits_text(), c.expected_hits);
        // p_value is the chance of at least this many hits at random, given by the formulas in the
        // comment above.
        EXPECT_NEAR(r.p_value(), c.p, 1e-12);
    }
    // With the default prize table, significance_text rounds 0.054 expected hits to 0.05 and p =
    // 0.000960336 to 0.0010.
    const filter_check_report group =
        run_filter_check(f.draws(), of({118, 557, 19, 345}), bet_type::group_all, filter_conditions{}, {}, 3);
    EXPECT_EQ(group.money_text({}),
              "投注 24 元，中奖 519 元，盈亏 495 元，返奖率 2162.5%（随机投注理论返奖率 51.9%）");
    EXPECT_EQ(group.significance_text(), "期望命中 0.05 期，优于随机（p = 0.0010）");
    EXPECT_NE(group.copy_text().find("\n投注 24 元"), std::string::npos);
}

TEST(FilterCheck, HistoryEndsBeforeEachCheckedDraw) {
    // The omission of the sum as the next draw depends on the draws before the checked one only.
    table_fixture f(past_draws);
    filter_conditions c;
    require(c, "hzyl", {1});
    // A period of 2 checks 555 (index 4) and 901 (index 5). Only hzyl value 1 is allowed, so each
    // check keeps the bets whose hz was last seen exactly one draw back.
    const filter_check_report r =
        run_filter_check(f.draws(), of({901, 555, 118}), bet_type::single, c, {}, 2);
    ASSERT_EQ(r.draws.size(), 2u);
    // Before 555: sum 10 (118) has omission 0, sum 24 (789) 1, sum 15 (456) 2; no bet has sum 24.
    EXPECT_EQ(r.draws[0].survivors, 0);
    EXPECT_FALSE(r.draws[0].hit);
    EXPECT_EQ(r.draws[0].failed, std::vector<std::string>({"hzyl"}));
    // Before 901: sum 15 has omission 0, sum 10 omission 1: 901 and 118 survive.
    EXPECT_EQ(r.draws[1].survivors, 2);
    EXPECT_TRUE(r.draws[1].hit);
    EXPECT_EQ(r.baseline_text(), "33.3"); // (0 + 2) / (2 × 3)
    EXPECT_EQ(r.ratio_text(), "1.5");     // 1 × 3 / 2
}

// Cross-checks run_filter_check against run_filter on a table cut just before each checked draw.
// Tolerated and plain standard conditions, a custom formula, a tolerated rule, lwr settings and a
// tolerance limit of 1 are all active at once.
TEST(FilterCheck, GivesWhatTheFilterGivesOnTheHistoryBeforeEachDraw) {
    const std::vector<int> longer = {123, 456, 789, 118, 555, 901, 372, 640, 118, 909, 246, 555};
    table_fixture f(longer);
    filter_conditions c;
    require(c, "hzyl", range(0, 4), true);
    require(c, "kd", range(2, 8));
    require(c, "hmyl", range(0, 6), true);
    require(c, "lwrlmgs", {0, 1, 2});
    c.set_custom_enabled(true);
    c.append_custom_condition("abs(hz-[-1]hz)", range(0, 9), true);
    c.add_rule_text("D:不定位二码|12|RC");
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("1");
    const lwr_settings lwr{4, 1, 2};
    const bet_list bets = all_singles();
    const filter_check_report r = run_filter_check(f.draws(), bets, bet_type::single, c, lwr, 6);
    ASSERT_EQ(r.draws.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        // drawn_at runs over indices 6..11 of the 12 draws. The cut table holds indices
        // 0..drawn_at-1, so run_filter on it judges candidates as the drawn one's position.
        const std::size_t drawn_at = longer.size() - 6 + k;
        table_fixture cut(
            std::vector<int>(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(drawn_at)), lwr);
        const std::vector<int> survivors = run_filter(cut.draws(), bets, c, lwr).numbers();
        const int drawn = longer[drawn_at];
        SCOPED_TRACE(drawn_at);
        EXPECT_EQ(r.draws[k].qs, f.first_qs + static_cast<std::int32_t>(drawn_at));
        EXPECT_EQ(r.draws[k].survivors, static_cast<int>(survivors.size()));
        EXPECT_EQ(r.draws[k].hit, std::find(survivors.begin(), survivors.end(), drawn) != survivors.end());
    }
}

TEST(FilterCheck, ConditionThatFailsEveryDraw) {
    table_fixture f(past_draws);
    filter_conditions c;
    require(c, "hz", {27});
    require(c, "kd", range(0, 9));
    // A period of 100 is longer than the six rows, so it is clipped to every draw. Among the
    // singles only 999 meets hz 27, so one bet survives each draw and none of the drawn numbers
    // hits: the baseline is 1/1000 = 0.1%.
    const filter_check_report r = run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 100);
    ASSERT_EQ(r.draws.size(), past_draws.size()) << "a period longer than the table checks every draw";
    EXPECT_EQ(r.hits(), 0);
    EXPECT_EQ(r.total_survivors(), 6); // 999 alone, every time
    EXPECT_EQ(r.hit_rate_text(), "0");
    EXPECT_EQ(r.baseline_text(), "0.1");
    EXPECT_EQ(r.ratio_text(), "0");
    // kd with every value 0..9 excludes nothing and is still listed, ahead of hz, which is not the
    // order of the require calls.
    EXPECT_EQ(r.conditions, std::vector<condition_exclusion>({{"kd", 0}, {"hz", 6}}));
    for (const checked_draw& d : r.draws)
        EXPECT_EQ(d.failed, std::vector<std::string>({"hz"}));

    // require replaces hz's values with {0}, which neither 123 nor 456 meets. No bets survive, the
    // baseline is zero, and the ratio text becomes "-".
    require(c, "hz", {0}); // none of the bets survives
    const filter_check_report none = run_filter_check(f.draws(), of({123, 456}), bet_type::single, c, {}, 3);
    EXPECT_EQ(none.total_survivors(), 0);
    EXPECT_EQ(none.ratio_text(), "-");
}

TEST(FilterCheck, ToleranceAndRules) {
    table_fixture f(past_draws);
    const struct {
        bool tolerated;
        std::optional<const char*> limit;
        int hits;
    } cases[] = {
        // Of the last four draws hz fails 789, the rule (no 5 at all) fails 555.
        {false, std::nullopt, 2},
        {true, std::nullopt, 4}, // tolerated without a limit: nothing is put out
        {true, "0", 2},          // limit 0: any failure puts the number out
        {true, "1", 4},          // one tolerated failure each is allowed
    };
    // The rule text ends in |RC exactly when hz is tolerated, so hz and the rule are either both
    // tolerated or both plain. With a limit of 1 each draw has only one failure, so all four draws
    // are hits.
    for (const auto& k : cases) {
        filter_conditions c;
        require(c, "hz", range(10, 17), k.tolerated);
        // add_rule_text gives a falsy result when it accepts the rule.
        ASSERT_FALSE(
            c.add_rule_text(k.tolerated ? "R:不定位胆码|5=1,0,0,0;0|RC" : "R:不定位胆码|5=1,0,0,0;0"));
        if (k.limit) {
            c.set_tolerance_limit_enabled(true);
            c.set_tolerance_text(*k.limit);
        }
        const filter_check_report r = run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 4);
        SCOPED_TRACE(std::string(k.tolerated ? "tolerated " : "plain ") + k.limit.value_or("none"));
        EXPECT_EQ(r.hits(), k.hits);
        // Last four: 789 (hz), 118, 555 (rule), 901.
        EXPECT_EQ(r.draws[0].failed, std::vector<std::string>({"hz"}));
        EXPECT_EQ(r.draws[2].failed, std::vector<std::string>({"R:不定位胆码|5=1,0,0,0;0" +
                                                               std::string(k.tolerated ? "|RC" : "")}));
        // The list holds hz, then the rule, and each excluded one drawn number.
        EXPECT_EQ(r.conditions.size(), 2u);
        EXPECT_EQ(r.conditions[1].excluded, 1);
    }
}

TEST(FilterCheck, GroupBetsMatchTheDrawnDigitsInAnyOrder) {
    table_fixture f({123, 456, 321, 447});
    filter_conditions c;
    const bet_list groups = generate_bets(bet_type::group6, {});
    // 321 and 447 are checked. With no conditions all 120 group-6 bets survive (10 choose 3). 447
    // repeats a digit, so it fails with not_in_bets_reason rather than a condition name.
    const filter_check_report r = run_filter_check(f.draws(), groups, bet_type::group6, c, {}, 2);
    EXPECT_TRUE(r.draws[0].hit) << "321 wins with 123";
    EXPECT_EQ(r.draws[0].survivors, 120);
    EXPECT_FALSE(r.draws[1].hit) << "447 is no group-6 number";
    EXPECT_EQ(r.draws[1].failed, std::vector<std::string>({std::string(not_in_bets_reason)}));
}

TEST(FilterCheck, TableAndCachedValuesAsBeforeAlsoWhenCancelled) {
    table_fixture f(past_draws);
    filter_conditions c;
    require(c, "hzyl", range(0, 3));
    // f.at(2) puts the cursor on row 2. Neither a cancelled check nor a full one may change the
    // rows, the cursor, the edit state or bulk mode, add a candidate_qs row, or change the newest
    // row's cached hzyl value.
    f.at(2);
    const auto rows = rows_of(f.table);
    const key_ref omission = *resolve_key("hzyl");
    const std::int32_t newest = value_at(f.draws(), omission, past_draws.size() - 1);
    {
        stopping_progress stop(2);
        // stopping_progress(2) asks to stop after two steps, so the check throws
        // operation_cancelled partway through.
        EXPECT_THROW(run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 5, &stop),
                     operation_cancelled);
        // set_range got the period of 5 as its maximum.
        EXPECT_EQ(stop.m_maximum, 5);
    }
    EXPECT_EQ(rows_of(f.table), rows);
    EXPECT_EQ(f.table.cursor(), 2u);
    EXPECT_EQ(f.table.state(), edit_state::browse);
    EXPECT_FALSE(f.table.in_bulk());

    run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 5);
    EXPECT_EQ(rows_of(f.table), rows);
    EXPECT_EQ(f.table.cursor(), 2u);
    EXPECT_FALSE(f.table.find(candidate_qs));
    EXPECT_EQ(value_at(f.draws(), omission, past_draws.size() - 1), newest);
}

TEST(FilterCheck, RefusedWithoutDrawsPeriodOrWithAPredictionRow) {
    filter_conditions c;
    table_fixture empty;
    // An empty table, a period of 0 and a tolerance text that is not a number are each refused
    // with error.
    EXPECT_THROW(run_filter_check(empty.draws(), all_singles(), bet_type::single, c, {}, 10), error);
    table_fixture f(past_draws);
    EXPECT_THROW(run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 0), error);
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("x");
    EXPECT_THROW(run_filter_check(f.draws(), all_singles(), bet_type::single, c, {}, 3), error);

    // The bet filter deletes a prediction row first and says so, as 过滤 does.
    const lwr_settings lwr;
    bet_filter filter(f.table, f.draws(), lwr);
    // check_history gives no_bets_message until bets are generated. Once a prediction row is
    // stored, its first call deletes that row and gives prediction_row_present_message; the next
    // call gives nullopt and fills check_report with 3 draws.
    EXPECT_EQ(filter.check_history(3), std::optional<std::string>(no_bets_message));
    filter.generate_bets();
    filter.store_prediction(1);
    EXPECT_EQ(filter.check_history(3), std::optional<std::string>(prediction_row_present_message));
    EXPECT_FALSE(f.table.find(prediction_qs));
    EXPECT_EQ(filter.check_history(3), std::nullopt);
    EXPECT_EQ(filter.check_report().draws.size(), 3u);
}
