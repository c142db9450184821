/*
 * Drives the ternivo-cli executable end to end on a temporary data root. Draws are imported from
 * text files, records are added from number files or from a filter, and the list, show, summary
 * and delete output is compared as exact text. cli_fixture writes the input files and reads the
 * stored ledger back through ledger_store, so a test can check both what a command printed and
 * what it saved. Further tests show that importing, replacing and updating re-check stored records
 * against the changed draws, and that summary figures equal those of filter-check on the same
 * draws.
 */
#include "ledger/ledger_store.h"

#include "core/text_codec.h"
#include "support/cli_runner.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::cli_result;
using ternivo::testing::temp_folder;

namespace {

/// A data root for ternivo-cli with files to import and numbers to bet.
class cli_fixture {
  public:
    // Runs one command line with the fixture folder as its data root and returns its status, out
    // and err.
    cli_result run(const std::string& args) const { return ternivo::testing::run_cli(folder.path(), args); }

    /// Writes a file of the folder and gives its path as the command line takes it.
    std::string file(const std::string& name, const std::string& text) const {
        // Binary mode keeps the "\r\n" line ends exactly as given.
        std::ofstream(folder / name, std::ios::binary) << text;
        // Quoted so the path reaches the command as one argument.
        return "'" + (folder / name).string() + "'";
    }

    /// Draws `first`, `first` + 1, ... with these numbers, as an import file.
    std::string draws(const std::string& name, std::int32_t first, const std::vector<int>& numbers) const {
        std::string text;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            text += std::to_string(first + static_cast<std::int32_t>(i)) + " " + std::to_string(numbers[i]) +
                    "\r\n";
        return file(name, text);
    }

    /// The ledger as stored, read without checking it.
    std::vector<ledger_entry> stored(game g = game::fc3d) const {
        // Opens the database folder the command writes, so the test sees the records and checks
        // the commands stored.
        ledger_store store;
        store.open(folder.path() / "database");
        return store.entries(g);
    }

    temp_folder folder;
};

// How many checks each entry holds, in stored order, to see which draws a change checked again.
std::vector<std::size_t> checked_counts(const std::vector<ledger_entry>& entries) {
    std::vector<std::size_t> counts;
    for (const ledger_entry& e : entries)
        counts.push_back(e.checks.size());
    return counts;
}

} // namespace

TEST(CliLedger, RecordsFromANumberFileAndFromAFilterRunListedShownAndSummed) {
    cli_fixture f;
    ASSERT_EQ(f.run("import " + f.draws("a.txt", 2020001, {123, 456, 789})).out, "imported 3\n");
    // The second line's digits 1,2,4 are read as the one number 124, so the file gives the bets
    // 123, 456 and 124.
    const std::string numbers = f.file("numbers.txt", "123 456\r\n1,2,4\r\n");

    // Three singles at multiple 2 and 2 yuan a bet cost 3 × 2 × 2 = 12 a draw.
    const cli_result single = f.run("ledger add --numbers " + numbers +
                                    " --bet-type single --multiple 2 --draws 3 --from 2020002 --note 试试");
    EXPECT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(single.out, "1\n");
    // --digits 1/2/34 allows hundreds 1, tens 2 and units 3 or 4, giving the group bets 123 and
    // 124; the filter's settings are kept as the record's plan.
    const cli_result filtered =
        f.run("ledger add --filter --bet-type group --digits 1/2/34 --draws 2 --stop-on-win");
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(filtered.out, "2\n");

    // Record 1 is checked at once on 2020002 (456 wins) and 2020003; record 2 waits for 2020004.
    EXPECT_EQ(f.run("ledger list").out, "1\t3d\t2020002\t2/3\trunning\t24\t2080\t2056\t8666.7\n"
                                        "2\t3d\t2020004\t0/2\twaiting\t0\t0\t0\t-\n");
    // In the list, record 1 cost 2 × 12 = 24 and won 1040 × 2 = 2080 on 456, so its net is 2056
    // and its return 2080 / 24 = 8666.7 percent; record 2, with no checks, shows "-". Each show
    // row gives issue, drawn number, winners, cost, prize and running net: 2080 − 12 = 2068, then
    // 2068 − 12 = 2056.
    EXPECT_EQ(f.run("ledger show 1").out, "2020002\t456\t1\t12\t2080\t2068\n"
                                          "2020003\t789\t0\t12\t0\t2056\n"
                                          "bets\tsingle\t3\t2\n"
                                          "123\n456\n124\n");
    EXPECT_EQ(f.run("ledger show 2").out, "bets\tgroup\t2\t1\n123\n124\n");
    EXPECT_EQ(f.run("ledger summary").out, "summary\t1\t2\t1\n"
                                           "money\t24\t2080\t8666.7\t52.0\n"
                                           "significance\t0.01\t0.0060\n");
    // --from 2020003 counts only that draw's check of record 1: 3 bets × 1 yuan × 2 = 6 and no
    // prize.
    EXPECT_EQ(f.run("ledger summary --from 2020003 --prize 1000,300,150 --price 1").out,
              "summary\t1\t1\t0\nmoney\t6\t0\t0.0\t100.0\nsignificance\t0.00\t1.0000\n");
    const std::vector<ledger_entry> stored = f.stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].record.note, "试试");
    EXPECT_EQ(stored[1].record.plan, "投注方式：组选合投\n百位：1\n十位：2\n个位：34");
}

TEST(CliLedger, ImportAndUpdateCheckTheLedgerAsTheyChangeTheDraws) {
    cli_fixture f;
    f.run("import " + f.draws("a.txt", 2020001, {123, 456}));
    const std::string numbers = f.file("numbers.txt", "321\r\n");
    // The default start is the draw after the newest, 2020003, so neither record can be checked
    // yet.
    f.run("ledger add --numbers " + numbers + " --bet-type group6 --draws 3");
    f.run("ledger add --numbers " + numbers + " --bet-type single --draws 3 --stop-on-win");
    EXPECT_EQ(checked_counts(f.stored()), (std::vector<std::size_t>{0, 0}));

    // 2020003 is 312, a group6 win for 321; 2020004 is 321, where the single wins and stops.
    ASSERT_EQ(f.run("import " + f.draws("b.txt", 2020003, {312, 321})).out, "imported 2\n");
    std::vector<ledger_entry> stored = f.stored();
    EXPECT_EQ(checked_counts(stored), (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(stored[0].checks[0].stakes.winners, 1);
    EXPECT_EQ(stored[1].state(), record_state::done) << "stopped after its win on 2020004";

    // A replacing import that corrects 2020003 and leaves 2020004 out.
    ASSERT_EQ(f.run("import " + f.draws("c.txt", 2020001, {123, 456, 321}) + " --replace").status, 0);
    stored = f.stored();
    EXPECT_EQ(checked_counts(stored), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(stored[1].state(), record_state::done) << "now it won on 2020003";

#ifndef TERNIVO_WITHOUT_UPDATE_MODULE
    // The page adds two draws: the group6 record reaches all three of its draws, while the single,
    // already done, keeps its one check.
    const std::string page = "rewarddata:0000001:2020004000 0000002:2020005123 ";
    write_file_atomically(f.folder / "page.htm", page);
    const cli_result update = f.run("update --url 'file://" + (f.folder / "page.htm").string() + "'");
    EXPECT_EQ(update.out.rfind("added 2\nsource page\n", 0), 0u) << update.out << update.err;
    EXPECT_EQ(checked_counts(f.stored()), (std::vector<std::size_t>{3, 1}));
#endif
}

// Sixty fixed draws with 555 placed at 2020046 and 17 at 2020053 so the bets win; filter-check
// over the last 20 draws and a record over the same 20 draws from 2020041 must print identical
// money and significance lines.
TEST(CliLedger, TheSummaryGivesTheFiguresOfTheHistoricalCheckForTheSameDraws) {
    cli_fixture f;
    std::vector<int> numbers;
    for (int i = 0; i < 60; ++i)
        numbers.push_back((i * 379 + 17) % 1000);
    numbers[45] = 555;
    numbers[52] = 17;
    f.run("import " + f.draws("a.txt", 2020001, numbers));
    const std::string bets = f.file("bets.txt", "555 017 396\r\n775 123\r\n");
    const cli_result check = f.run("filter-check --last 20 --numbers " + bets);
    ASSERT_EQ(check.status, 0) << check.err;
    ASSERT_EQ(f.run("ledger add --numbers " + bets + " --bet-type single --from 2020041 --draws 20").status,
              0);
    const cli_result summary = f.run("ledger summary");
    // Gives the whole line that starts with head, searched after a newline so text inside another
    // line is not matched; empty when absent. The summary output gets a leading newline so its
    // first line can be found too.
    const auto line = [](const std::string& out, const std::string& head) {
        const std::size_t at = out.find("\n" + head + "\t");
        return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    EXPECT_FALSE(line(check.out, "significance").empty()) << check.out;
    EXPECT_EQ(line("\n" + summary.out, "significance"), line(check.out, "significance"));
    EXPECT_EQ(line("\n" + summary.out, "money"), line(check.out, "money"));
    EXPECT_EQ(line("\n" + summary.out, "summary"), "summary\t1\t20\t2");
}

// Each case adds one wrong option to an otherwise valid command and expects status 1 with exactly
// this message on stderr; --bet-type single is added unless the case sets its own type.
TEST(CliLedger, MistakesAreRefusedWithTheReason) {
    cli_fixture f;
    f.run("import " + f.draws("a.txt", 2020001, {123, 456}));
    const std::string numbers = f.file("numbers.txt", "123\r\n");
    struct test_case {
        std::string args;
        std::string message;
    };
    const test_case cases[] = {
        {"--from 2019001", "第 2019001 期早于福彩3D的最新一期（2020002），却不在开奖数据中，投注不会开奖\n"},
        {"--draws 101", "追号期数必须是 1～100 的整数\n"},
        {"--multiple 0", "倍数必须是 1～99 的整数\n"},
        {"--bet-type group3", "号码 123 不是组三号码，无法按组三投注\n"},
    };
    for (const test_case& c : cases) {
        const std::string type = c.args.find("--bet-type") == std::string::npos ? " --bet-type single" : "";
        const cli_result r = f.run("ledger add --numbers " + numbers + type + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
    // Two-digit numbers are refused, as are --numbers and --digits given together, and a command
    // with no bet type.
    EXPECT_EQ(f.run("ledger add --numbers " + f.file("bad.txt", "12 34\r\n") + " --bet-type single").status,
              1);
    EXPECT_EQ(f.run("ledger add --numbers " + numbers + " --digits 1/2/3 --bet-type single").status, 1);
    EXPECT_EQ(f.run("ledger add --numbers " + numbers).status, 1) << "no bet type";

    ASSERT_EQ(f.run("ledger add --numbers " + numbers + " --bet-type single").out, "1\n");
    // Without --yes the delete is refused and the record stays.
    EXPECT_EQ(f.run("ledger delete 1").status, 1);
    // A record belongs to its game: under --game pl3 the fc3d record can be neither shown nor
    // deleted, and the list is empty.
    const cli_result other = f.run("--game pl3 ledger show 1");
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err, "第 1 号投注记录属于福彩3D，请切换到福彩3D后再查看\n");
    EXPECT_EQ(f.run("--game pl3 ledger list").out, "");
    EXPECT_EQ(f.run("--game pl3 ledger delete 1 --yes").status, 1);
    EXPECT_EQ(f.stored().size(), 1u);
    EXPECT_EQ(f.run("ledger delete 1 --yes").out, "deleted 1\n");
    EXPECT_TRUE(f.stored().empty());
    EXPECT_EQ(f.run("ledger show 1").err, "没有第 1 号投注记录\n");
}
