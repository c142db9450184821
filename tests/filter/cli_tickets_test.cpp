/*
 * Runs the command-line tool's tickets and sets commands on a table_fixture data root and compares
 * their tab-separated output and exit status. tickets turns a bet set into tickets, one line each
 * with kind, content, bet count and cost, followed by a total line. sets combines number files by
 * intersection, union, difference or a minimum file count, and with --group it matches numbers of
 * one group, such as 123 and 321.
 */
#include "support/cli_runner.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using ternivo::testing::cli_result;
using ternivo::testing::table_fixture;

namespace {

cli_result run_cli(const table_fixture& f, const std::string& args) {
    return ternivo::testing::run_cli(f.folder.path(), args);
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

// Each bet costs 2: 13/579/2 is 2 × 3 × 1 = 6 bets for 12, giving a total of 2 tickets, 7 bets and
// 14, while all ten digits in 组六 give C(10,3) = 120 bets.
TEST(CliTickets, TicketsOfTheFilterResultWithTheirCostAndTotal) {
    table_fixture f({123, 456, 789, 118, 555});
    // One 直选复式 of six bets and a single.
    std::ofstream(f.folder / "plan.txt", std::ios::binary) << "152 172 192 352 372 392 007\r\n";
    f.table.close();
    const struct {
        std::string args;
        std::string out;
    } cases[] = {
        {"tickets --numbers " + quoted(f.folder / "plan.txt"),
         "直选复式\t13/579/2\t6\t12\n直选单式\t007\t1\t2\ntotal\t2\t7\t14\n"},
        {"tickets --bet-type single --digits 13/5/279", "直选复式\t13/5/279\t6\t12\ntotal\t1\t6\t12\n"},
        {"tickets --bet-type group6 --digits 0123456789/0123456789/0123456789",
         "组六复式\t0123456789\t120\t240\ntotal\t1\t120\t240\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const cli_result r = run_cli(f, c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    // Every group: one 组三复式, one 组六复式, and the ten 豹子 as singles.
    std::string every_group = "组三复式\t0123456789\t90\t180\n组六复式\t0123456789\t120\t240\n";
    for (int d = 0; d < 10; ++d)
        every_group += "直选单式\t" + std::string(3, static_cast<char>('0' + d)) + "\t1\t2\n";
    // Twelve tickets hold 90 + 120 + 10 = 220 bets, costing 440.
    every_group += "total\t12\t220\t440\n";
    EXPECT_EQ(run_cli(f, "tickets --bet-type group --digits 0123456789/0123456789/0123456789").out,
              every_group);

    // Without 组三复式 and 组选和值 the 组三 groups are bought by 组三和值 tickets and singles.
    const cli_result sums = run_cli(f, "tickets --bet-type group3 --digits 0123456789/0123456789/0123456789 "
                                       "--without 组三复式 --without 组选和值");
    EXPECT_EQ(sums.status, 0) << sums.err;
    std::istringstream lines(sums.out);
    int tickets = 0;
    for (std::string line; std::getline(lines, line);) {
        // The total line must count every ticket line before it and still cover the 90 groups for
        // 180.
        if (line.rfind("total\t", 0) == 0) {
            EXPECT_EQ(line, "total\t" + std::to_string(tickets) + "\t90\t180");
            continue;
        }
        ++tickets;
        EXPECT_TRUE(line.rfind("组三和值\t", 0) == 0 || line.rfind("组三单式\t", 0) == 0) << line;
    }
    EXPECT_GT(tickets, 0);

    // As `filter`, nothing to buy is refused.
    const cli_result nothing = run_cli(f, "tickets --bet-type single --digits //");
    // Empty digit positions leave nothing to buy, so the command exits with status 1.
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "请先进行投注。\n");
    EXPECT_EQ(run_cli(f, "tickets --without 单式").status, 1);
    EXPECT_EQ(run_cli(f, "tickets --without 直选单式").status, 1);
    EXPECT_EQ(run_cli(f, "tickets --numbers " + quoted(f.folder / "missing.txt")).status, 1);
}

// a.txt holds 123 456 789, b.txt 456 321 007 and c.txt 7 789, with 7 printed as 007. No number is
// in all three files. minus removes 456 and 789, and with --group also removes 123 through 321. At
// least two files hold 007 456 789, and with --group 123 as well.
TEST(CliTickets, SetOperationsOnNumberFiles) {
    table_fixture f;
    std::ofstream(f.folder / "a.txt", std::ios::binary) << "123\r\n456\r\n789\r\n";
    std::ofstream(f.folder / "b.txt", std::ios::binary) << "456  321  007  ";
    std::ofstream(f.folder / "c.txt", std::ios::binary) << "7 789\r\n";
    const std::string files =
        quoted(f.folder / "a.txt") + " " + quoted(f.folder / "b.txt") + " " + quoted(f.folder / "c.txt");
    const struct {
        std::string args;
        std::string out;
    } cases[] = {
        {"sets and " + files, ""},
        {"sets or " + files, "007\n123\n321\n456\n789\n"},
        {"sets minus " + files, "123\n"},
        {"sets minus --group " + files, ""},
        {"sets atleast 2 " + files, "007\n456\n789\n"},
        {"sets atleast 2 --group " + files, "007\n123\n456\n789\n"},
        {"sets and " + quoted(f.folder / "a.txt") + " " + quoted(f.folder / "b.txt"), "456\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const cli_result r = run_cli(f, c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    // Refused cases: a single file, a count above the number of files, an unknown operation and a
    // missing count.
    for (const std::string& refused : {"sets and " + quoted(f.folder / "a.txt"), "sets atleast 4 " + files,
                                       "sets xor " + files, "sets atleast " + files})
        EXPECT_EQ(run_cli(f, refused).status, 1) << refused;
}
