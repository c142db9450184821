/*
 * Tests the money and statistics figures computed from checked ledger entries: per-draw rows,
 * totals over all or part of the draws, the cumulative net curve beside the expected return, and
 * period bounds typed as text. A small worked example is traced by hand with the default
 * prize_table. A larger one is compared figure by figure with run_filter_check on the same draws,
 * so the ledger and the historical check must agree.
 */
#include "ledger/ledger_summary.h"

#include "core/chance.h"
#include "core/error.h"
#include "filter/filter_check.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

constexpr std::int32_t first = 2020001;

// Builds an entry and checks it at once against the given draws.
ledger_entry checked(bet_type type, std::vector<int> bets, int multiple, std::int32_t from, int count,
                     const std::vector<ledger_draw>& draws) {
    ledger_entry e;
    e.record.type = type;
    e.record.bets = std::move(bets);
    e.record.multiple = multiple;
    e.record.from_qs = from;
    e.record.draws = count;
    e.checks = check_record(e.record, draws, {});
    return e;
}

/// 2020001 123, 2020002 112 (组三), 2020003 456, 2020004 111 (豹子).
const std::vector<ledger_draw> draws = {{first, 123}, {first + 1, 112}, {first + 2, 456}, {first + 3, 111}};

/// A: singles 123 and 456, three times, four draws from 2020001. B: group bets 112, 123 and 111, twice,
/// three draws from 2020002.
std::vector<ledger_entry> worked_example() {
    return {checked(bet_type::single, {123, 456}, 3, first, 4, draws),
            checked(bet_type::group_all, {112, 123, 111}, 2, first + 1, 3, draws)};
}

} // namespace

TEST(LedgerSummary, MoneyWorkedByHand) {
    const auto entries = worked_example();
    const prize_table prizes;
    // A: 2 bets × 2 yuan × 3 = 12 a draw; 123 and 456 each win 1040 × 3 once.
    EXPECT_EQ(ledger_draw_rows(entries[0], prizes),
              (std::vector<std::array<std::string, 6>>{{"2020001", "123", "单选 1 注", "12", "3120", "3108"},
                                                       {"2020002", "112", "未中奖", "12", "0", "3096"},
                                                       {"2020003", "456", "单选 1 注", "12", "3120", "6204"},
                                                       {"2020004", "111", "未中奖", "12", "0", "6192"}}));
    // B: 3 bets × 2 yuan × 2 = 12 a draw; 112 wins 组三 346 × 2 on 112; 111 wins nothing on 豹子.
    EXPECT_EQ(
        ledger_draw_rows(entries[1], prizes),
        (std::vector<std::array<std::string, 6>>{{"2020002", "112", "组三 1 注", "12", "692", "680"},
                                                 {"2020003", "456", "未中奖", "12", "0", "668"},
                                                 {"2020004", "111", "豹子 1 注，不派奖", "12", "0", "656"}}));
    // 4 + 3 = 7 checks and 4 winning bets (123, 456, 112 and the triple 111, which pays nothing);
    // cost 48 + 36 = 84, prize 6240 + 692 = 6932, net 6848, and 6932 / 84 gives 8252.4 percent.
    const ledger_totals t = totals_of(entries, prizes);
    EXPECT_EQ(t.records, 2);
    EXPECT_EQ(t.checks, 7);
    EXPECT_EQ(t.hits, 4);
    EXPECT_EQ(t.cost, 84);
    EXPECT_EQ(t.prize, 6932);
    EXPECT_EQ(t.net(), 6848);
    EXPECT_EQ(t.return_rate_text(), "8252.4");
    // Random bets: A 2 × 1040 × 3 a draw over 1000 draws, B (3 × 346 + 6 × 173) × 2: 37416 thousandths
    // of a yuan on 84 yuan.
    EXPECT_EQ(t.theoretical_rate_text(), "44.5");
    // A wins on 2 of the 1000 possible draws, B on 3 + 6 + 1.
    EXPECT_EQ(t.expected_hits_text(), "0.04");
    // Expected hits add the chances of every check: 4 × 2/1000 + 3 × 10/1000 = 0.038, shown as
    // 0.04.
    EXPECT_EQ(t.money_text(),
              "投注 84 元，中奖 6932 元，盈亏 6848 元，返奖率 8252.4%（随机投注理论返奖率 44.5%）");

    // Only 2020003 and 2020004: two checks of each record, cost 4 × 12 = 48, prize 3120 from 456;
    // both records still count.
    const ledger_totals late = totals_of(entries, prizes, draw_period{first + 2, first + 3});
    EXPECT_EQ(late.records, 2);
    EXPECT_EQ(late.checks, 4);
    EXPECT_EQ(late.cost, 48);
    EXPECT_EQ(late.prize, 3120);

    // The list: 编号 起始期号 期数 状态 投注方式 注数 倍数 投注金额 中奖金额 盈亏 返奖率.
    const auto row = ledger_list_row(entries[1], prizes);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 11),
              (std::vector<std::string>{"2020002", "3/3", "已结束", "组选", "3", "2", "36", "692", "656",
                                        "1922.2%"}));

    // Other prizes, as 设置 may hold them.
    const ledger_totals dearer = totals_of(entries, prize_table{4, 1000, 300, 150});
    EXPECT_EQ(dearer.cost, 168);
    EXPECT_EQ(dearer.prize, 2 * 1000 * 3 + 300 * 2);
}

TEST(LedgerSummary, TheCurveAddsAllRecordsDrawByDrawBesideTheExpectedReturn) {
    const ledger_curve curve = curve_of(worked_example(), prize_table{});
    EXPECT_EQ(curve.qs, (std::vector<std::int32_t>{first, first + 1, first + 2, first + 3}));
    // Net after each draw over both records: 3120 − 12 = 3108; 3108 − 12 + 692 − 12 = 3776; 3776 +
    // 3120 − 12 − 12 = 6872; 6872 − 24 = 6848.
    EXPECT_EQ(curve.net, (std::vector<std::int64_t>{3108, 3776, 6872, 6848}));
    // Each draw: A 6.240 − 12 and, from the second, B 4.152 − 12 yuan, rounded to whole yuan.
    EXPECT_EQ(curve.expected, (std::vector<std::int64_t>{-6, -19, -33, -47}));
    // Only 2020004: both records lose 12 and nothing pays, so −24.
    EXPECT_EQ(curve_of(worked_example(), prize_table{}, draw_period{first + 3, first + 3}).net,
              std::vector<std::int64_t>{-24});
}

TEST(LedgerSummary, TheFiguresAreThoseOfTheHistoricalCheckForTheSameDraws) {
    std::vector<int> numbers;
    for (int i = 0; i < 120; ++i)
        numbers.push_back((i * 379 + 17) % 1000);
    numbers[100] = 123;
    numbers[107] = 321;
    // With 123 at 2020101 and 321 at 2020108 both bet lists win within the last twenty draws, the
    // same draws the record covers from first + 100.
    table_fixture f(numbers);
    const std::vector<ledger_draw> all = real_draws(f.table.rows());
    struct test_case {
        bet_type type;
        std::vector<int> bets;
    };
    const test_case cases[] = {
        {bet_type::single, {123, 555, 17, 396, 775}},
        {bet_type::group_all, {123, 112, 999, 48}},
    };
    for (const test_case& c : cases) {
        bet_list bets;
        for (const int n : c.bets)
            bets.add_number(n);
        const filter_check_report report =
            run_filter_check(f.draws(), bets, c.type, filter_conditions{}, lwr_settings{}, 20);
        const std::vector<ledger_entry> entries = {checked(c.type, c.bets, 1, first + 100, 20, all)};
        const ledger_totals t = totals_of(entries, prize_table{});
        EXPECT_EQ(t.hits, report.hits());
        EXPECT_GT(t.hits, 0);
        EXPECT_EQ(t.p_value(), report.p_value());
        // Compared exactly and also at the four decimals shown to a user.
        EXPECT_EQ(fixed_decimals(t.p_value(), 4), fixed_decimals(report.p_value(), 4));
        EXPECT_EQ(t.expected_hits_text(), report.expected_hits_text());
        EXPECT_EQ(t.cost, report.total_cost(prize_table{}));
        EXPECT_EQ(t.prize, report.total_prize(prize_table{}));
        EXPECT_EQ(t.return_rate_text(), report.return_rate_text(prize_table{}));
        EXPECT_EQ(t.theoretical_rate_text(), report.theoretical_rate_text(prize_table{}));
    }
}

TEST(LedgerSummary, PeriodsAsTyped) {
    // Both bounds blank gives no period; spaces around a bound are ignored; a blank bound leaves
    // that side open; text that is not a number throws.
    EXPECT_FALSE(period_of("", " "));
    const auto both = period_of(" 2020001", "2020009 ");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->from, 2020001);
    EXPECT_EQ(both->to, 2020009);
    EXPECT_TRUE(period_of("2020005", "")->holds(2029001));
    EXPECT_FALSE(period_of("", "2020005")->holds(2020006));
    EXPECT_THROW(period_of("2020x", ""), error);
}

TEST(LedgerSummary, NothingCheckedYet) {
    // With no checks both rates print "-", the expected hits print 0.00 and the p-value is 1.
    const ledger_totals t = totals_of({}, prize_table{});
    EXPECT_EQ(t.return_rate_text(), "-");
    EXPECT_EQ(t.theoretical_rate_text(), "-");
    EXPECT_EQ(t.expected_hits_text(), "0.00");
    EXPECT_EQ(t.p_value(), 1.0);
}
