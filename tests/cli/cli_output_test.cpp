// ternivo-cli's output formats are a contract (README.md): exact text, exit statuses and error
// messages, checked on one small history.
#include "support/cli_runner.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ternivo::testing::cli_result;
using ternivo::testing::file_text;
using ternivo::testing::run_cli;
using ternivo::testing::temp_folder;

namespace {

/// Eight draws: 123 comes back after two draws, 456 after five, 999 and 005 are new.
constexpr const char* history = "2024001 123\n"
                                "2024002 456\n"
                                "2024003 070\n"
                                "2024004 123\n"
                                "2024005 999\n"
                                "2024006 005\n"
                                "2024007 318\n"
                                "2024008 456\n";

// The rows output of the history above. hm drops leading zeros (070 is 70); hmyl counts the draws
// since the number last showed, or since the table's start for a new number (999 at the fifth draw
// has 4); hmyl_zf is its difference from the row before, e.g. |5 - 6| = 1 at 2024008.
constexpr const char* rows_text = "qs\thm\tbai\tshi\tge\tbailwr\tshilwr\tgelwr\thmyl\thmyl_zf\n"
                                  "2024001\t123\t1\t2\t3\t1\t1\t1\t0\t0\n"
                                  "2024002\t456\t4\t5\t6\t1\t1\t1\t1\t1\n"
                                  "2024003\t70\t0\t7\t0\t1\t1\t1\t2\t1\n"
                                  "2024004\t123\t1\t2\t3\t1\t1\t1\t2\t0\n"
                                  "2024005\t999\t9\t9\t9\t1\t1\t1\t4\t2\n"
                                  "2024006\t5\t0\t0\t5\t1\t1\t1\t5\t1\n"
                                  "2024007\t318\t3\t1\t8\t2\t2\t1\t6\t1\n"
                                  "2024008\t456\t4\t5\t6\t1\t2\t1\t5\t1\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line; '\r' would stay in a line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// A data root with the history imported from history.txt.
struct imported_history : ::testing::Test {
    // Binary mode keeps the history's "\n" line ends as written; the ASSERT ends the test when the
    // import fails.
    void SetUp() override {
        std::ofstream(folder / "history.txt", std::ios::binary) << history;
        const cli_result r = run(import_history);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    cli_result run(const std::string& args) const { return run_cli(folder.path(), args); }

    temp_folder folder;
    // Initialised after folder because members are built in declaration order, so folder must stay
    // declared first.
    const std::string import_history = "import '" + (folder / "history.txt").string() + "'";
};

struct expected_run {
    const char* args;
    int status;
    const char* out;
    const char* err;
};

// SCOPED_TRACE tags each failure with its command line; status, stdout and stderr are all compared
// exactly.
void expect_runs(const imported_history& f, std::initializer_list<expected_run> cases) {
    for (const expected_run& c : cases) {
        SCOPED_TRACE(c.args);
        const cli_result r = f.run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace

TEST_F(imported_history, ImportAddsNewRowsOrReplacesThemAndLeavesTheTableAloneOnAnyError) {
    EXPECT_EQ(run("rows").out, rows_text);

    // Adding draws the table already holds adds nothing.
    const cli_result again = run(import_history);
    // Without --replace the draws already held are counted as 0 imported.
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "imported 0\n");
    EXPECT_EQ(again.err, "");

    // With --replace all 8 draws are written again.
    const cli_result replaced = run(import_history + " --replace");
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(replaced.out, "imported 8\n");
    EXPECT_EQ(replaced.err, "");

    std::ofstream(folder / "bad.txt", std::ios::binary) << "2024009 111\r\n2024010 1000\r\n";
    const cli_result bad = run("import '" + (folder / "bad.txt").string() + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "第 2 行开奖号码 1000 超出 000～999 的范围\n");

    const cli_result missing = run("import '" + (folder / "missing.txt").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "无法打开文件 " + (folder / "missing.txt").string() + "\n");

    // Files that are no draw files, and files without draws, never replace the table.
    struct {
        const char* name;
        const char* text;
        const char* err;
    } refused[] = {
        {"z.csv", "0,2026225,123\n1,2026226,456\n", "第 1 行的格式无法识别"},
        {"hex.txt", "0abc\n", "第 1 行格式错误"},
        {"dump.txt", "00000000  32 30 32 36 32 32 35 2c  |2026225,|\n00000008  31 32 33 0a  |123.|\n",
         "第 1 行"},
        {"empty.txt", "", "文件中没有开奖数据"},
        {"blank.txt", "  \r\n\r\n", "文件中没有开奖数据"},
    };
    for (const auto& c : refused) {
        std::ofstream(folder / c.name, std::ios::binary) << c.text;
        const cli_result r = run("import '" + (folder / c.name).string() + "' --replace");
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // rfind(prefix, 0) == 0 checks that stderr starts with the expected text; the rest of the
        // message is not compared.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.name << ": " << r.err;
    }
#ifndef _WIN32
    // /dev/stdin fed from /dev/null is no regular file; the check is left out on Windows.
    const cli_result fifo = run("import /dev/stdin --replace < /dev/null");
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("不是普通文件"), std::string::npos) << fifo.err;
#endif

    // After every refused import the table is the one imported in SetUp.
    EXPECT_EQ(run("rows").out, rows_text);

    // --allow-empty lets an empty file replace the table, leaving only the header line.
    const cli_result emptied =
        run("import '" + (folder / "empty.txt").string() + "' --replace --allow-empty");
    EXPECT_EQ(emptied.status, 0);
    EXPECT_EQ(emptied.out, "imported 0\n");
    EXPECT_EQ(run("rows").out, "qs\thm\tbai\tshi\tge\tbailwr\tshilwr\tgelwr\thmyl\thmyl_zf\n");
}

TEST_F(imported_history, ImportReadsSpreadsheetTablesAsTheirDrawText) {
    // UTF-8 BOM, CRLF lines, five-digit draw numbers and extra date and sales columns; the result
    // equals rows_text, so 24001 is listed as 2024001 and the extra columns do not show.
    std::ofstream(folder / "table.csv", std::ios::binary)
        << "\xEF\xBB\xBF期号,开奖日期,百位,十位,个位,销售额\r\n24001,2024-01-01,1,2,3,1\r\n24002,2024-01-02,"
           "4,5,6,1\r\n"
           "24003,2024-01-03,0,7,0,1\r\n24004,2024-01-04,1,2,3,1\r\n24005,2024-01-05,9,9,9,1\r\n"
           "24006,2024-01-06,0,0,5,1\r\n24007,2024-01-07,3,1,8,1\r\n24008,2024-01-08,4,5,6,1\r\n";
    const cli_result r = run("import '" + (folder / "table.csv").string() + "' --replace");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "imported 8\n");
    EXPECT_EQ(run("rows").out, rows_text);
}

// rows --dates adds the date as the last column, empty for a draw without one; rows alone is unchanged.
TEST_F(imported_history, RowsWithDatesEndsEachLineWithTheDrawsDate) {
    std::ofstream(folder / "dated.txt", std::ios::binary)
        << "2024001 123 2024-01-01\r\n2024002 456 2024-01-02\r\n2024003 070\r\n";
    ASSERT_EQ(run("import '" + (folder / "dated.txt").string() + "' --replace").status, 0);
    EXPECT_EQ(run("rows --dates").out, "qs\thm\tbai\tshi\tge\tbailwr\tshilwr\tgelwr\thmyl\thmyl_zf\tdate\n"
                                       "2024001\t123\t1\t2\t3\t1\t1\t1\t0\t0\t2024-01-01\n"
                                       "2024002\t456\t4\t5\t6\t1\t1\t1\t1\t1\t2024-01-02\n"
                                       "2024003\t70\t0\t7\t0\t1\t1\t1\t2\t1\t\n");
    EXPECT_EQ(run("rows").out, "qs\thm\tbai\tshi\tge\tbailwr\tshilwr\tgelwr\thmyl\thmyl_zf\n"
                               "2024001\t123\t1\t2\t3\t1\t1\t1\t0\t0\n"
                               "2024002\t456\t4\t5\t6\t1\t1\t1\t1\t1\n"
                               "2024003\t70\t0\t7\t0\t1\t1\t1\t2\t1\n");
}

TEST_F(imported_history, ExportWritesTheDrawTextFile) {
    const cli_result r = run("export '" + (folder / "out.txt").string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "exported 8\n");
    // The text export uses CRLF and three-digit numbers, restoring the leading zeros (070, 005).
    EXPECT_EQ(file_text(folder / "out.txt"), "2024001 123\r\n2024002 456\r\n2024003 070\r\n2024004 123\r\n"
                                             "2024005 999\r\n2024006 005\r\n2024007 318\r\n2024008 456\r\n");

    const cli_result csv = run("export --csv '" + (folder / "out.csv").string() + "'");
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, "exported 8\n");
    // Only the start of the CSV is compared: BOM, header, then each number written as ="123".
    EXPECT_EQ(
        file_text(folder / "out.csv")
            .rfind("\xEF\xBB\xBF期号,百位,十位,个位,开奖号码\r\n2024001,1,2,3,=\"123\"\r\n2024002,4,", 0),
        0u);

    const cli_result refused = run("export '" + (folder / "no-such-folder" / "out.txt").string() + "'");
    EXPECT_EQ(refused.status, 1);
    // The message starts with the path and a full-width parenthesis; what follows is not checked.
    EXPECT_EQ(refused.err.rfind("无法写入文件 " + (folder / "no-such-folder" / "out.txt").string() + "（", 0),
              0u)
        << refused.err;
}

TEST_F(imported_history, ValuesAndFormulasAtADrawAndForTheNextDraw) {
    // At 2024004 (123): hz 6 = 1 + 2 + 3, kd 2 = 3 - 1; --next 318 gives hz 3 + 1 + 8 = 12; at
    // 2024008 (456) hz + kd is 15 + 2 = 17. A formula syntax error exits with 2 and writes its
    // message to stdout, unlike a missing draw, which exits with 1 on stderr.
    expect_runs(*this, {
                           {"value --at 2024004 hm hz kd hmyl hzyl", 0,
                            "hm\t123\nhz\t6\nkd\t2\nhmyl\t2\nhzyl\t2\n", ""},
                           // 318 as the draw after 2024008: one draw since its last showing.
                           {"value --next 318 hz hmyl", 0, "hz\t12\nhmyl\t1\n", ""},
                           {"value --at 1999001 hz", 1, "", "no draw 1999001\n"},
                           {"eval 'hz+kd' --at 2024008", 0, "17\n", ""},
                           {"eval 'hz*2' --next 318", 0, "24\n", ""},
                           {"eval 'hz+' --at 2024008", 2, "error\t运算符号后只能接指标或数据或括号\n", ""},
                           {"eval hz --at 1999001", 1, "", "no draw 1999001\n"},
                           // A name that is no key counts as the sum, and is told of.
                           {"eval zzz --at 2024008", 0, "15\n", "未知指标 zzz，按和值 hz 计算\n"},
                       });
}

TEST_F(imported_history, UsageErrorsExitWithOneAndSayWhatIsWrong) {
    // Each usage error prints one line naming the problem, then that command's usage line, all on
    // stderr with status 1.
    expect_runs(*this, {
                           {"value hz", 1, "",
                            "ternivo-cli: needs --at or --next\n"
                            "usage: ternivo-cli value (--at QS | --next HM) KEY...\n"},
                           {"value --next 1000 hz", 1, "",
                            "ternivo-cli: HM must lie in 000..999\n"
                            "usage: ternivo-cli value (--at QS | --next HM) KEY...\n"},
                           {"eval hz --at 2024001 --next 123", 1, "",
                            "ternivo-cli: give either --at or --next, not both\n"
                            "usage: ternivo-cli eval FORMULA (--at QS | --next HM)\n"},
                           {"demo --draws", 1, "",
                            "ternivo-cli: --draws needs a value\n"
                            "usage: ternivo-cli demo [--draws N] [--seed S]\n"},
                           {"rows --game pl3", 1, "",
                            "ternivo-cli: --game is a global option: give it before the command name\n"
                            "usage: ternivo-cli rows [--dates]\n"},
                           {"rows extra", 1, "",
                            "ternivo-cli: unexpected argument extra\n"
                            "usage: ternivo-cli rows [--dates]\n"},
                       });

    // Without a command, or with an unknown one, the whole usage goes to stderr.
    const cli_result none = run_cli("");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(lines_of(none.err).front(),
              "usage: ternivo-cli [--data DIR] [--game 3d|pl3] [--lwr W,C,H] COMMAND ...");
    const cli_result unknown = run("frobnicate");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(lines_of(unknown.err).front(), "ternivo-cli: unknown command frobnicate");
    // For an unknown command the general usage follows the error line.
    EXPECT_EQ(lines_of(unknown.err).at(1), lines_of(none.err).front());
    // --help prints the same usage to stdout and succeeds.
    const cli_result help = run_cli("--help");
    EXPECT_EQ(help.status, 0);
    // --help prints exactly the text a missing command sends to stderr.
    EXPECT_EQ(help.out, none.err);
}

TEST(CliOutput, CatalogueListsEveryIndicatorWithLabelAndRange) {
    const temp_folder folder;
    // Runs in a fresh folder with no history; the 217 lines match the catalogue's entry count.
    const cli_result r = run_cli(folder.path(), "catalogue");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 217u);
    EXPECT_EQ(lines[0], "hm\t开奖号\t0\t999");
    EXPECT_EQ(lines[1], "hmyl\t开奖号遗漏值\t0\t2000");
    EXPECT_EQ(lines[99], "osheylzf\t偶数和遗漏振幅\t0\t150");
    EXPECT_EQ(lines[216], "012ltz\t单选012路类型走势(1~27所分别代表的类型详见帮助文件)\t1\t27");
}

TEST(CliOutput, DemoFillsAnEmptyTableReproduciblyAndRefusesAFilledOne) {
    const temp_folder first, second;
    const auto table_file = [](const temp_folder& f) { return (f / "database" / "3dbasedata.db").string(); };
    // Two empty folders with the same seed and draw count; draw numbers start at 2004001, so rows
    // prints the header and 30 lines.
    const cli_result made = run_cli(first.path(), "demo --draws 30 --seed 7");
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.out, "created 30 synthetic draws in " + table_file(first) + "\n");
    EXPECT_EQ(run_cli(second.path(), "demo --draws 30 --seed 7").status, 0);

    const std::vector<std::string> rows = lines_of(run_cli(first.path(), "rows").out);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[1].substr(0, 8), "2004001\t");
    EXPECT_EQ(rows[30].substr(0, 8), "2004030\t");
    // The same seed gives the same draws.
    EXPECT_EQ(run_cli(second.path(), "rows").out, run_cli(first.path(), "rows").out);

    // A table with draws refuses demo data and keeps its 31 lines.
    const cli_result refused = run_cli(first.path(), "demo --draws 5");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "数据表中已有开奖数据，演示数据只能填入空的数据表\n");
    EXPECT_EQ(lines_of(run_cli(first.path(), "rows").out).size(), 31u);
}

#ifdef TERNIVO_WITHOUT_UPDATE_MODULE
// A build without Qt (the Windows check) has no network module: update says so and changes nothing.
TEST_F(imported_history, UpdateSaysThisBuildHasNoNetworkModule) {
    // Port 9 on the local host; the command fails with status 1 and the table stays as imported.
    const cli_result r = run("update --url http://127.0.0.1:9/results.htm");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "本版本的 ternivo-cli 不含网络更新模块，不能在线更新；请用 import 导入开奖数据\n");
    EXPECT_EQ(run("rows").out, rows_text);
}
#endif
