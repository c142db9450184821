#include "core/paths.h"
#include "core/text_codec.h"
#include "filter/condition_file.h"
#include "support/cli_runner.h"
#include "support/condition_setup.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace ternivo;
using ternivo::testing::cli_result;
using ternivo::testing::index_of;
using ternivo::testing::table_fixture;

namespace {

/// Runs ternivo-cli on the fixture's data root.
cli_result run_cli(const table_fixture& f, const std::string& args) {
    return ternivo::testing::run_cli(f.folder.path(), args);
}

} // namespace

TEST(CliFilter, SurvivorsOfAConditionFileAndRules) {
    table_fixture f({123, 456, 789, 123, 555});
    filter_conditions c;
    c.set_condition_enabled(index_of("hzyl"), true);
    c.set_condition_values(index_of("hzyl"), std::vector<std::int32_t>{2});
    save_condition_file(f.folder / "sum24.fc", c);
    f.table.close();

    // Sum 24 is the sum with omission 2 for the next draw: 699 789 798 879 888 897 969 978 987 996.
    const cli_result sums =
        run_cli(f, "filter --bet-type single --conditions " + (f.folder / "sum24.fc").string());
    EXPECT_EQ(sums.status, 0);
    EXPECT_EQ(sums.out, "699\n789\n798\n879\n888\n897\n969\n978\n987\n996\n");

    const cli_result group =
        run_cli(f, "filter --bet-type group --conditions " + (f.folder / "sum24.fc").string() +
                       " --rule 'D:不定位二码|88' --digits 0123456789/0123456789/0123456789");
    EXPECT_EQ(group.out, "699\n789\n");

    const cli_result digits = run_cli(f, "filter --bet-type group6 --digits 0/0123456789/0123456789 --rule "
                                         "'R:直选十个位二码|12,19'");
    EXPECT_EQ(digits.out, "012\n019\n");

    std::ofstream(f.folder / "numbers.txt", std::ios::binary) << "555 005\r\n123\r\n";
    EXPECT_EQ(run_cli(f, "filter --numbers " + (f.folder / "numbers.txt").string() +
                             " --rule 'R:不定位胆码|5=0,1,1,1;0'")
                  .out,
              "555\n005\n");

    EXPECT_EQ(run_cli(f, "filter --bet-type single --rule 'X:nonsense'").status, 1);
    EXPECT_EQ(run_cli(f, "filter --bet-type triple").status, 1);
}

TEST(CliFilter, ConditionsListing) {
    table_fixture f;
    filter_conditions c;
    c.set_condition_enabled(index_of("kd"), true);
    c.set_condition_values(index_of("kd"), std::vector<std::int32_t>{3, 1});
    c.set_condition_tolerated(index_of("kd"), true);
    c.set_condition_enabled(index_of("hz"), true);
    c.set_condition_values(index_of("hz"), std::vector<std::int32_t>{10});
    c.set_condition_enabled(index_of("mjz"), true);
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("2");
    c.set_custom_enabled(true);
    c.append_custom_condition("hz%3", std::vector<std::int32_t>{0, 1}, true);
    c.append_custom_condition("012ltz", std::vector<std::int32_t>{1}, false);
    save_condition_file(f.folder / "listed.fc", c);

    const cli_result listed = run_cli(f, "conditions " + (f.folder / "listed.fc").string());
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "5\thz\t10\t\n"
                          "89\tkd\t3 1\t容错\n"
                          "97\tmjz\t\t\n"
                          "tolerance\ton\t2\n"
                          "custom\t1\thz%3\t0 1\t容错\n"
                          "custom\t2\t012ltz\t1\t\n");

    save_condition_file(f.folder / "empty.fc", filter_conditions{});
    EXPECT_EQ(run_cli(f, "conditions " + (f.folder / "empty.fc").string()).out, "tolerance\toff\n");
    EXPECT_EQ(run_cli(f, "conditions " + (f.folder / "missing.fc").string()).status, 1);

    // A pipe nothing writes to, or a folder, is refused at once instead of being waited on.
#ifdef _WIN32
    for (const std::filesystem::path& name : {f.folder.path()}) {
#else
    const auto pipe = f.folder / "pipe.fc";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& name : {pipe, f.folder.path()}) {
#endif
        for (const std::string& command : {"conditions '" + name.string() + "'",
                                           "filter --bet-type single --conditions '" + name.string() + "'"}) {
            const cli_result refused = run_cli(f, command);
            EXPECT_EQ(refused.status, 1) << command;
            EXPECT_EQ(refused.out, "") << command;
            EXPECT_EQ(refused.err, not_a_regular_file_message(name) + "\n") << command;
        }
    }
}

// A plan worked out by hand (see the filter-check library test): group bets 118 557 019 345 over
// the draws 118 (组三), 555 and 901 (组六).
TEST(CliFilter, HistoricalCheckPrintsTheMoneyAndTheChance) {
    table_fixture f({123, 456, 789, 118, 555, 901});
    std::ofstream(f.folder / "plan.txt", std::ios::binary) << "118 557 019 345\r\n";
    f.table.close();
    const std::string plan =
        "filter-check --last 3 --bet-type group --numbers " + (f.folder / "plan.txt").string();
    const cli_result r = run_cli(f, plan);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2020004\t118\t1\t4\t\n"
                     "2020005\t555\t0\t4\t不在投注中\n"
                     "2020006\t901\t1\t4\t\n"
                     "summary\t2\t3\t66.7\t100\t0.67\n"
                     "money\t24\t519\t2162.5\t51.9\n"
                     "significance\t0.05\t0.0010\n");
    const cli_result cheaper = run_cli(f, plan + " --prize 1000,300,150 --price 1");
    EXPECT_NE(cheaper.out.find("\nmoney\t12\t450\t3750.0\t90.0\n"), std::string::npos) << cheaper.out;
}

TEST(CliFilter, HistoricalCheckPrintsEachDrawTheSummaryAndEachCondition) {
    // Sums 6, 15, 24, 10, 15, 10; 391 singles have a sum 10..17 and no digit 5.
    table_fixture f({123, 456, 789, 118, 555, 901});
    filter_conditions c;
    c.set_condition_enabled(index_of("hz"), true);
    c.set_condition_values(index_of("hz"), std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17});
    save_condition_file(f.folder / "sums.fc", c);
    f.table.close();

    const cli_result r = run_cli(f, "filter-check --last 4 --conditions " + (f.folder / "sums.fc").string() +
                                        " --rule 'R:不定位胆码|5=1,0,0,0;0'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2020003\t789\t0\t391\thz\n"
                     "2020004\t118\t1\t391\t\n"
                     "2020005\t555\t0\t391\tR:不定位胆码|5=1,0,0,0;0\n"
                     "2020006\t901\t1\t391\t\n"
                     "summary\t2\t4\t50\t39.1\t1.28\n"
                     // 391 × 2 × 4 = 3128 yuan, 2 × 1040 won; 1.564 hits expected, at least 2 of 4
                     // at 0.391: 1 − 0.609⁴ − 4 × 0.391 × 0.609³ = 0.50919
                     "money\t3128\t2080\t66.5\t52.0\n"
                     "significance\t1.56\t0.5092\n"
                     "condition\thz\t1\n"
                     "condition\tR:不定位胆码|5=1,0,0,0;0\t1\n");

    const cli_result groups = run_cli(f, "filter-check --last 2 --bet-type group3");
    EXPECT_EQ(groups.out, "2020005\t555\t0\t90\t不在投注中\n"
                          "2020006\t901\t0\t90\t不在投注中\n"
                          "summary\t0\t2\t0\t100\t0\n"
                          "money\t360\t0\t0.0\t51.9\n"
                          "significance\t0.54\t1.0000\n");
    EXPECT_EQ(run_cli(f, "filter-check --last 0").status, 1);
    for (const char* wrong :
         {"--prize 1040,346", "--prize 1040,346,x", "--prize 1,2,3,4", "--price 0", "--price -2"})
        EXPECT_EQ(run_cli(f, std::string("filter-check --last 2 ") + wrong).status, 1) << wrong;
    EXPECT_EQ(run_cli(f, "filter-check --last x").status, 1);
}

// Folder names beyond ASCII (a Windows user's C:\Users\张三\文档) reach every file by their right
// name: the data root's table, the imported history, the condition file, and the messages.
TEST(CliFilter, ADataRootAndAConditionFileUnderChineseFolderNames) {
    const ternivo::testing::temp_folder scratch;
    const auto root = scratch.path() / path_from_utf8("张三 的数据");
    const auto documents = scratch.path() / path_from_utf8("文档");
    std::filesystem::create_directories(documents);
    const auto history = documents / path_from_utf8("开奖.txt");
    std::ofstream(history, std::ios::binary) << "2020001 123\r\n2020002 456\r\n2020003 789\r\n"
                                                "2020004 123\r\n2020005 555\r\n";
    filter_conditions c;
    c.set_condition_enabled(index_of("hzyl"), true);
    c.set_condition_values(index_of("hzyl"), std::vector<std::int32_t>{2});
    const auto conditions = documents / path_from_utf8("和值24.fc");
    save_condition_file(conditions, c);

    const cli_result imported = ternivo::testing::run_cli(root, "import '" + utf8_of(history) + "'");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported 5\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "database" / "3dbasedata.db"));

    const cli_result sums = ternivo::testing::run_cli(root, "filter --bet-type single --conditions '" +
                                                                utf8_of(conditions) + "'");
    EXPECT_EQ(sums.status, 0) << sums.err;
    EXPECT_EQ(sums.out, "699\n789\n798\n879\n888\n897\n969\n978\n987\n996\n");

    const auto missing = documents / path_from_utf8("缺少.fc");
    const cli_result refused = ternivo::testing::run_cli(root, "conditions '" + utf8_of(missing) + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(utf8_of(missing)), std::string::npos) << refused.err;
}
