/*
 * Runs the command-line tool on table fixtures and checks its exact output and exit status for the
 * stats, occurrences, trend, list and chart commands. Each test builds a table_fixture from
 * three-digit draw numbers, whose draws are numbered from 2020001, and closes the fixture's table
 * before running. It then calls the local run_cli, which keeps either standard output or error
 * output. Successful runs print tab-separated text with a header line. Refusals exit 1 with a
 * one-line message, and formula failures exit 2 with a line starting "error\t".
 */
#include "support/cli_runner.h"
#include "support/table_fixture.h"
#include "views/chart_tabs.h"

#include <gtest/gtest.h>

#include <algorithm>

using ternivo::testing::table_fixture;

namespace {

// Holds the exit status and only the one stream the caller asked for, so each expectation compares
// a single string.
struct cli_result {
    int status;
    std::string text;
};

/// Runs ternivo-cli on the fixture's data root and gives its standard output, or its error output
/// when `errors` is set.
cli_result run_cli(const table_fixture& f, const std::string& args, bool errors = false) {
    // The support helper gives both streams; the data root passed is the fixture folder, so every
    // run reads that fixture's draws.
    ternivo::testing::cli_result r = ternivo::testing::run_cli(f.folder.path(), args);
    return {r.status, errors ? r.err : r.out};
}

// Column order shared by every stats output; each following row is one value of the requested
// range in this order.
constexpr const char* stats_header =
    "value\thits\tmax_gap\tmin_gap\tavg_gap\tlast_gap\tcurrent_omission\tskew_index\n";

} // namespace

TEST(CliViews, StatsOfAFormulaAndOfTheSum) {
    // Sums 6, 15, 24, 3, 14, 9; by 3: 0, 0, 0, 0, 2, 0.
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    // Value 0 is hit on draws 1 to 4 and 6: gaps 0, 0, 0 and 1, so its maximum gap is 1 and its
    // average rounds to 0. Value 1 is never hit: its gaps print 9999 and its current omission is
    // all 6 draws, giving a skew index of 6 / 3 = 200. Value 2, last seen one draw ago, gives 1 /
    // 3 = 33.3.
    const cli_result remainders =
        run_cli(f, "stats --formula 'hz%3' --range 0,2 --from 2020001 --to 2020006");
    EXPECT_EQ(remainders.status, 0);
    EXPECT_EQ(remainders.text, std::string(stats_header) + "0\t5\t1\t0\t0\t1\t0\t0\n"
                                                           "1\t0\t9999\t9999\t9999\t9999\t6\t200\n"
                                                           "2\t1\t4\t4\t4\t4\t1\t33.3\n");
    // The sum's skew index divides by its theoretical period: 13 for 14, 14 for 15.
    const cli_result sums = run_cli(f, "stats --key hz --range 14,15 --from 2020002 --to 2020006");
    // From 2020002 the sums are 15, 24, 3, 14, 9: 14 comes after three draws (gap 3), and 15 is
    // the window's first draw, four draws ago.
    EXPECT_EQ(sums.text, std::string(stats_header) + "14\t1\t3\t3\t3\t3\t1\t7.7\n"
                                                     "15\t1\t0\t0\t0\t0\t4\t28.6\n");
}

TEST(CliViews, Occurrences) {
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    // Every value of the range gets a row, so 4 and 5 print a count of 0.
    const cli_result r = run_cli(f, "occurrences --key hz --range 3,6 --from 2020001 --to 2020006");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.text, "value\tcount\n3\t1\n4\t0\n5\t0\n6\t1\n");
}

TEST(CliViews, Refusals) {
    table_fixture f({123, 456, 789});
    f.table.close();
    // A formula that fails to evaluate exits 2 rather than 1; rfind at position 0 checks that the
    // text starts with the prefix.
    const cli_result formula =
        run_cli(f, "stats --formula 'hz/(bai-1)' --range 0,9 --from 2020001 --to 2020003", true);
    EXPECT_EQ(formula.status, 2);
    EXPECT_EQ(formula.text.rfind("error\t", 0), 0u) << formula.text;
    const cli_result draw = run_cli(f, "occurrences --key hz --range 0,27 --from 2020001 --to 2020009", true);
    EXPECT_EQ(draw.status, 1);
    EXPECT_EQ(draw.text, "no draw 2020009\n");
    // A missing --to, both --key and --formula at once, and an unknown key are each refused with
    // status 1.
    EXPECT_EQ(run_cli(f, "stats --key hz --range 0,27 --from 2020001").status, 1);
    EXPECT_EQ(run_cli(f, "stats --key hz --formula hz --range 0,27 --from 2020001 --to 2020003").status, 1);
    EXPECT_EQ(run_cli(f, "stats --key nokey --range 0,27 --from 2020001 --to 2020003").status, 1);
}

TEST(CliViews, TrendPrintsEveryChartOfARadio) {
    // Sums 6, 15, 24, 3, 14, 9.
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    // Each chart prints a "chart" line with its index, title and value range, then one row per
    // draw from --at to the end of the table. The amplitude rows are the sum's change from the
    // previous draw, e.g. |3 - 24| = 21.
    const cli_result sums = run_cli(f, "trend rb_hz --at 2020003");
    EXPECT_EQ(sums.status, 0);
    EXPECT_EQ(sums.text, "chart\t1\t和值\t0\t27\n"
                         "2020003\t24\n2020004\t3\n2020005\t14\n2020006\t9\n"
                         "chart\t2\t和值振幅\t0\t27\n"
                         "2020003\t9\n2020004\t21\n2020005\t11\n2020006\t5\n");
    const cli_result types = run_cli(f, "trend rb_012ltz --at 2020005");
    // 905: roads 0, 0, 2 -> (1-1)*9 + (1-1)*3 + 3; 270: 2, 1, 0 -> 2*9 + 1*3 + 1.
    EXPECT_EQ(types.text, "chart\t0\t\t0\t28\n2020005\t3\n2020006\t22\n");
}

TEST(CliViews, TrendPlotsTheFirstDrawAndThePeriodsAfterIt) {
    std::vector<int> numbers;
    for (int i = 0; i < 120; ++i)
        numbers.push_back(i * 7 % 1000);
    table_fixture f(numbers);
    f.table.close();
    // With 120 draws the table runs far past 2020010, so the row count depends only on --periods.
    // This radio prints three charts, each with one header line plus periods + 1 rows; for 36 that
    // is 3 * 38 = 114 lines.
    for (const int periods : {36, 45, 66}) {
        const cli_result r = run_cli(f, "trend rb_wdlgc --at 2020010 --periods " + std::to_string(periods));
        EXPECT_EQ(r.status, 0);
        const auto lines = static_cast<int>(std::count(r.text.begin(), r.text.end(), '\n'));
        EXPECT_EQ(lines, 3 * (1 + periods + 1)) << periods;
    }
}

TEST(CliViews, ListsPrintTheGridTexts) {
    table_fixture f({139, 345, 512, 778});
    f.table.close();
    // One header row, then one row per draw of the range.
    const cli_result types = run_cli(f, "list types1 --from 2020002 --to 2020003");
    EXPECT_EQ(types.status, 0);
    EXPECT_EQ(types.text,
              "期号\t开奖号\t大小类型\t大小比\t大中小类型\t大中小比\t奇偶类型\t奇偶比\t质合类型\t质合比\t012"
              "路类型\t012路比\n"
              "2020002\t345\t小小大\t1:2\t中中中\t0:3:0\t奇偶奇\t2:1\t质合质\t2:1\t零壹贰\t1:1:1\n"
              "2020003\t512\t大小小\t1:2\t中小小\t0:1:2\t奇奇偶\t2:1\t质质质\t3:0\t贰壹贰\t0:1:2\n");
    // After the draw rows the header repeats, followed by five statistics rows; a digit never seen
    // again after its first draw prints 9999 for its gaps.
    const cli_result digits = run_cli(f, "list digits --from 2020001 --to 2020004");
    EXPECT_EQ(digits.status, 0);
    EXPECT_EQ(digits.text, "期号\t开奖号\t指标值\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
                           "2020001\t139\t139\t1\t1\t1\t3\t1\t1\t1\t1\t1\t9\n"
                           "2020002\t345\t345\t2\t1\t2\t3\t4\t5\t2\t2\t2\t1\n"
                           "2020003\t512\t512\t3\t1\t2\t1\t1\t5\t3\t3\t3\t2\n"
                           "2020004\t778\t778\t4\t1\t1\t2\t2\t1\t4\t7\t8\t3\n"
                           "期号\t开奖号\t指标值\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
                           "\t出现次数\t\t0\t2\t1\t2\t1\t2\t0\t1\t1\t1\n"
                           "\t最大遗漏\t\t9999\t1\t2\t0\t1\t1\t9999\t3\t3\t9999\n"
                           "\t平均遗漏\t\t9999\t0\t2\t0\t1\t0\t9999\t3\t3\t9999\n"
                           "\t上次遗漏\t\t9999\t1\t2\t0\t1\t0\t9999\t3\t3\t9999\n"
                           "\t本次遗漏\t\t4\t1\t1\t2\t2\t1\t4\t0\t0\t3\n");
    // The third table judges cold and warm digits with --lwr; its header has seventeen columns.
    const cli_result two = run_cli(f, "--lwr 3,0,2 list types2 --from 2020004 --to 2020004");
    EXPECT_EQ(
        two.text,
        "期号\t开奖号\t邻孤传类型\t邻孤传比\t下期邻号\t下期孤号\t下期传号\t复隔中类型\t复隔中比\t下期复号\t"
        "下期隔号\t下期中号\t冷温热类型\t冷温热比\t下期冷号\t下期温号\t下期热号\n"
        "2020004\t778\t孤孤孤\t0:3:0\t69\t012345\t78\t中中中\t0:0:3\t78\t125\t03469\t冷冷冷\t3:0:0\t"
        "069\t123478\t5\n");
}

TEST(CliViews, TrendAndListRefusals) {
    table_fixture f({123, 456, 789});
    f.table.close();
    const struct {
        const char* args;
        const char* message; ///< the start of stderr; empty: only the status counts
    } cases[] = {
        {"trend rb_nosuch --at 2020001", "unknown radio rb_nosuch\n"},
        {"trend rb_hz --at 2020009", "no draw 2020009\n"},
        {"trend rb_hz --at 2020001 --periods 40", ""},
        {"trend rb_hz", ""},
        {"list digits --from 2020001 --to 2020009", "no draw 2020009\n"},
        {"list squares --from 2020001 --to 2020003", ""},
        {"list digits --from 2020001", ""},
    };
    for (const auto& c : cases) {
        // Error output is kept, since that is where each refusal message goes.
        const cli_result r = run_cli(f, c.args, true);
        EXPECT_EQ(r.status, 1) << c.args;
        // An empty message means the case checks only the exit status, e.g. 40 is not one of the
        // period counts offered.
        if (*c.message) {
            EXPECT_EQ(r.text, c.message) << c.args;
        }
    }
}

TEST(CliViews, ChartData) {
    // Sums 6, 15, 24, 3, 14, 9.
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    // Each case is run as "chart " plus its args and compared exactly with standard output. In
    // ts_change at 2020004 the change is |3 - 24| = 21 and the tail is the value's last digit. In
    // ts_zhzs avg2 at 2020005 is (0 + 2) / 2 = 1.0, and avg10 is 2 / 10 = 0.2 although only five
    // draws exist. In ts_yszsd the sum 14 gives 14 mod 6 = 2 and 14 mod 7 = 0.
    const struct {
        std::string args;
        std::string text;
    } cases[] = {
        // A window that reaches the end of the table: three rows.
        {"ts_change --key hz --at 2020004",
         "qs\tvalue\tchange\ttail\n2020004\t3\t21\t3\n2020005\t14\t11\t4\n2020006\t9\t5\t9\n"},
        // By 3: 0, 0, 0, 0, 2, 0; averages in tenths with one decimal.
        {"ts_zhzs --formula 'hz%3' --at 2020005 --periods 45",
         "qs\tvalue\tavg2\tavg3\tavg4\tavg5\tavg10\n2020005\t2\t1.0\t0.7\t0.5\t0.4\t0.2\n"
         "2020006\t0\t1.0\t0.7\t0.5\t0.4\t0.2\n"},
        {"ts_yszsd --key hz --at 2020005 --option style=1", "qs\tmod6\tmod7\n2020005\t2\t0\n2020006\t3\t2\n"},
        {"ts_tzd --key hz --at 2020005 --range 0,9", "qs\todd_even\tprime_composite\tsmall_big\n"
                                                     "2020005\t1\t1\t2\n2020006\t2\t1\t2\n"},
        {"ts_ylzzs --key hz --at 2020005", "qs\ttestyl\ttestyl_zf\n2020005\t4\t1\n2020006\t5\t1\n"},
        // 15 drawn once: its gap, then the pending last draw.
        {"ts_dgqzylzs --key hz --option value=15", "qs\tgap\tchange\n2020002\t1\t1\n2020006\t4\t3\n"},
        {"ts_sjzfdzs --key hz --option length=4 --option statistic=区段最大值",
         "newest\toldest\tdraws\t区段最大值\n2020006\t2020004\t3\t14\n2020003\t2020001\t3\t24\n"},
        {"ts_mlsjfbd --key hz --at 2020001 --option figure=2",
         "qs\tvalue\theight\n2020001\t6\t2\n2020002\t15\t5\n2020003\t24\t8\n2020004\t3\t1\n"
         "2020005\t14\t27\n2020006\t9\t3\n"},
        {"ts_mlsjtyzsd --key hz --at 2020005 --option layout=2",
         "qs\tvalue\trow\n2020005\t14\t2\n2020006\t9\t2\n"},
    };
    for (const auto& c : cases) {
        const cli_result r = run_cli(f, "chart " + c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.text, c.text) << c.args;
    }
}

// The command line prints every chart tab the window lists as printed, and no other.
TEST(CliViews, ChartTabsAreTheWindowsTabs) {
    table_fixture f({123, 456, 789});
    f.table.close();
    // A tab not marked printed must be refused with "unknown chart tab", and a printed tab must
    // not draw that message, whatever else its run reports.
    for (const ternivo::views::chart_tab_info& tab : ternivo::views::chart_tabs()) {
        const cli_result r =
            run_cli(f, "chart " + std::string(tab.object_name) + " --key hz --at 2020001", true);
        EXPECT_EQ(r.text.find("unknown chart tab") == std::string::npos, tab.printed) << tab.object_name;
    }
    // A name missing from chart_tabs() gets the same message.
    EXPECT_NE(run_cli(f, "chart ts_nothing --key hz --at 2020001", true).text.find("unknown chart tab"),
              std::string::npos);
}

TEST(CliViews, ChartRefusals) {
    table_fixture f({123, 456, 789});
    f.table.close();
    // The hm key is refused for the distribution chart with its fixed message.
    const cli_result wide = run_cli(f, "chart ts_mlsjfbd --key hm --at 2020001", true);
    EXPECT_EQ(wide.status, 1);
    EXPECT_EQ(wide.text, "你所分析的指标不适合作分布图，请另选取值范围在0至33以内的指标.\n");
    // The layout chart accepts a range up to 0,35 and refuses 0,36.
    EXPECT_EQ(run_cli(f, "chart ts_mlsjtyzsd --key hz --range 0,36 --at 2020001").status, 1);
    EXPECT_EQ(run_cli(f, "chart ts_mlsjtyzsd --key hz --range 0,35 --at 2020001").status, 0);
    const cli_result draw = run_cli(f, "chart ts_zhzs --key hz --at 2020009", true);
    EXPECT_EQ(draw.status, 1);
    EXPECT_EQ(draw.text, "no draw 2020009\n");
    const cli_result formula = run_cli(f, "chart ts_change --formula 'hz/(bai-1)' --at 2020001", true);
    EXPECT_EQ(formula.status, 2);
    EXPECT_EQ(formula.text.rfind("error\t", 0), 0u) << formula.text;
    // Each of these argument lists is refused with status 1.
    for (const char* args : {
             "chart ts_nothing --key hz --at 2020001",                 // no such tab
             "chart ts_zhzs --key hz",                                 // a window chart needs --at
             "chart ts_zhzs --key hz --at 2020001 --periods 40",       // not a period count of the box
             "chart ts_yszsd --key hz --at 2020001 --option figure=2", // an option of another tab
             "chart ts_yszsd --key hz --at 2020001 --option style=3",
             "chart ts_sjzfdzs --key hz --option statistic=总和",
         })
        EXPECT_EQ(run_cli(f, args).status, 1) << args;
}
