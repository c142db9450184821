/*
 * Runs the command-line tool on a fixture's data folder and compares its standard output with the
 * text the library builds in-process from the same draws and formulas. The commands covered are
 * backtest, baseset, custom-kill, export-kills and kill-search. Success exits with 0. A bad
 * argument, a missing start period, too few draws or a bad custom file exits with 1, with the
 * reason on standard error. A formula error inside a scheme is only reported on standard error,
 * and the grid is still printed.
 */
#include "kill/formula_search.h"
#include "kill/kill_recommender.h"

#include "core/chance.h"
#include "core/text_codec.h"
#include "kill_fixture.h"
#include "support/cli_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

/// Runs ternivo-cli on the fixture's data root.
cli_result run_cli(const table_fixture& f, const std::string& args) {
    // The qualification reaches the support helper that takes a path. Unqualified lookup would
    // find this overload first and recurse.
    return ternivo::testing::run_cli(f.folder.path(), args);
}

// Adds a newline after every row, including the last, which is the form the tool prints a grid in.
std::string grid_text(const kill_grid& grid) {
    std::string text;
    for (int r = 0; r < grid.row_count(); ++r)
        text += grid.row_text(r) + "\n";
    return text;
}

} // namespace

TEST(CliKill, BacktestPrintsTheGridOfTheSchemeFile) {
    table_fixture f({123, 456, 478, 209, 999, 310});
    // With no --scheme or --count, the run uses scheme 1 and ten formulas, and writes the default
    // scheme file into the save folder.
    const cli_result r = run_cli(f, "backtest bwsh --start " + qs_at(2));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(f.folder / "save" / "bwsh.txt"));
    const std::vector<std::string> formulas = default_scheme_table(kill_kind::bwsh).formulas(1, 10);
    EXPECT_EQ(r.out, grid_text(run_backtest(f.draws(), kill_kind::bwsh, formulas, qs_at(2))));
    EXPECT_EQ(r.err, "");

    // Scheme 2, three formulas, the second one broken.
    scheme_files files(f.folder / "save", game::fc3d);
    scheme_table table = files.load_scheme_table(kill_kind::dzx);
    // A space makes formula 2 of scheme 2 invalid, yet the command still exits with 0. The error
    // names the formula by its 1-based number.
    table.set_formula(2, 2, "hz +1");
    files.save_scheme_table(kill_kind::dzx, table);
    const cli_result failed = run_cli(f, "backtest dzx --start " + qs_at(4) + " --scheme 2 --count 3");
    EXPECT_EQ(failed.status, 0);
    EXPECT_EQ(failed.out, grid_text(run_backtest(f.draws(), kill_kind::dzx, table.formulas(2, 3), qs_at(4))));
    EXPECT_EQ(failed.err, "第2条公式有误：不能有空格\n");

    // The Pick 3 table holds no draws here, but its scheme file is read (and made).
    EXPECT_EQ(run_cli(f, "--game pl3 backtest kdsh --start " + qs_at(0)).status, 1);
    EXPECT_TRUE(std::filesystem::exists(f.folder / "save" / "tc_kdsh.txt"));

    // A start period absent from the table prints nothing, and the error names the period.
    const cli_result missing = run_cli(f, "backtest bwsh --start 2019001");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("2019001"), std::string::npos);
    // selfsh needs a custom kill file. Scheme 21, count 31 and a missing --start are all refused.
    EXPECT_EQ(run_cli(f, "backtest selfsh --start " + qs_at(0)).status, 1);
    EXPECT_EQ(run_cli(f, "backtest bwsh --start " + qs_at(0) + " --scheme 21").status, 1);
    EXPECT_EQ(run_cli(f, "backtest bwsh --start " + qs_at(0) + " --count 31").status, 1);
    EXPECT_EQ(run_cli(f, "backtest bwsh").status, 1);
}

// A data root whose scheme folder cannot be made still back-tests with the default schemes, and
// says once that they were not saved.
TEST(CliKill, BacktestsRunOnTheDefaultsWhenTheSchemeFolderCannotBeWritten) {
    table_fixture f({123, 456, 478, 209, 999, 310});
    // A plain file at the path of the save folder keeps that folder from being made.
    std::ofstream(f.folder / "save", std::ios::binary) << "a file where the folder would be";
    const std::vector<std::string> formulas = default_scheme_table(kill_kind::bwsh).formulas(1, 10);
    const cli_result r = run_cli(f, "backtest bwsh --start " + qs_at(2));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, grid_text(run_backtest(f.draws(), kill_kind::bwsh, formulas, qs_at(2))));
    EXPECT_NE(r.err.find("默认方案没有保存，本次使用内存中的默认方案"), std::string::npos) << r.err;
    // The first and last positions of the warning agree, so it is printed exactly once.
    EXPECT_EQ(r.err.find("默认方案没有保存"), r.err.rfind("默认方案没有保存")) << r.err;
    const cli_result base = run_cli(f, "baseset 组六 --start " + qs_at(2));
    EXPECT_EQ(base.status, 0) << base.err;
    EXPECT_NE(base.err.find("默认方案没有保存"), std::string::npos) << base.err;
}

TEST(CliKill, BaseSetsAndCustomKills) {
    table_fixture f({123, 456, 478, 209, 999, 310});
    // Asking for 200 formulas in group six gives 120, the size of its list.
    const cli_result base = run_cli(f, "baseset 组六 --start " + qs_at(3) + " --count 200");
    ASSERT_EQ(base.status, 0) << base.err;
    const std::vector<std::string> formulas = default_base_set_table().formulas(1, base_style::group6, 120);
    EXPECT_EQ(base.out,
              grid_text(run_base_set_backtest(f.draws(), base_style::group6, formulas, qs_at(3), nullptr)));
    EXPECT_EQ(run_cli(f, "baseset 五星 --start " + qs_at(3)).status, 1);

    const auto file = f.folder / "hz.scs";
    const custom_kill kill = new_custom_kill({"hz", true, 0, 27});
    write_new_custom_kill(file, kill);
    // The indicator range of the new file is 0 to 27 for hz, and the run takes scheme 1 with two
    // formulas.
    const cli_result custom =
        run_cli(f, "custom-kill '" + file.string() + "' --start " + qs_at(1) + " --count 2");
    ASSERT_EQ(custom.status, 0) << custom.err;
    EXPECT_EQ(custom.out, grid_text(run_custom_backtest(f.draws(), kill.indicator,
                                                        kill.schemes.formulas(1, 2), qs_at(1))));
}

// A custom kill file whose indicator is no valid formula stops every command that reads it.
TEST(CliKill, ACustomKillWithABadIndicatorIsRefused) {
    table_fixture f({123, 456, 478, 209, 999, 310});
    const auto file = f.folder / "bad.scs";
    custom_kill kill = new_custom_kill({"hz", true, 0, 27});
    // The indicator is set after creation, so the settings check that new_custom_kill applies
    // never sees it and the bad text reaches the file.
    kill.indicator.text = "hz+";
    write_new_custom_kill(file, kill);
    const std::string quoted = "'" + file.string() + "'";
    for (const std::string& command : {"custom-kill " + quoted + " --start " + qs_at(1),
                                       "export-kills selfsh " + quoted + " --start " + qs_at(1),
                                       "kill-search selfsh " + quoted + " --check 2"}) {
        const cli_result r = run_cli(f, command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.err, "自定义杀号文件 " + file.string() +
                             " 第1行的指标公式“hz+”有误：运算符号后只能接指标或数据或括号\n")
            << command;
    }
}

TEST(CliKill, ExportKillsPrintsTheCondition) {
    table_fixture f({123, 456, 478, 209, 999, 310});
    // --tolerance shows as the trailing 1, and without it the field is 0. The first field is the
    // kind's indicator key with tz appended.
    const cli_result dzx = run_cli(f, "export-kills dzx --start " + qs_at(1) + " --tolerance");
    ASSERT_EQ(dzx.status, 0) << dzx.err;
    const kill_grid grid = run_backtest(f.draws(), kill_kind::dzx,
                                        default_scheme_table(kill_kind::dzx).formulas(1, 5), qs_at(1));
    const kill_condition expected = export_kills(grid, kill_kind::dzx, nullptr);
    std::string values;
    for (const std::int32_t v : expected.values)
        values += (values.empty() ? "" : " ") + std::to_string(v);
    EXPECT_EQ(dzx.out, "dzxtz\t" + values + "\t1\n");

    const cli_result road = run_cli(f, "export-kills 012 --start " + qs_at(1));
    EXPECT_EQ(road.out.substr(0, 7), "012ltz\t");
    EXPECT_EQ(road.out.substr(road.out.size() - 3), "\t0\n");

    const auto file = f.folder / "hz.scs";
    // With range 10 to 15 and scheme 3 holding 12 and 40, the line lists the values left: 12 is
    // killed, and 40 lies outside the range, so it kills nothing. The field name is the indicator
    // text itself.
    custom_kill kill = new_custom_kill({"hz", true, 10, 15});
    kill.schemes.set_formula(3, 1, "12");
    kill.schemes.set_formula(3, 2, "40");
    write_new_custom_kill(file, kill);
    const cli_result custom = run_cli(f, "export-kills selfsh '" + file.string() + "' --start " + qs_at(1) +
                                             " --scheme 3 --count 2");
    EXPECT_EQ(custom.status, 0) << custom.err;
    EXPECT_EQ(custom.out, "hz\t10 11 13 14 15\t0\n");

    // bwsh and lwr are refused by export-kills.
    EXPECT_EQ(run_cli(f, "export-kills bwsh --start " + qs_at(1)).status, 1);
    EXPECT_EQ(run_cli(f, "export-kills lwr --start " + qs_at(1)).status, 1);
}

// kill-search prints the space's size, the best constant, then the search's results as the library
// ranks them with their p-values, and last how many were merged away.
TEST(CliKill, KillSearchPrintsTheSpaceSizeAndTheResults) {
    std::vector<int> draws;
    // Since 379 and 1000 share no factor, the 60 draws are all different.
    for (int i = 0; i < 60; ++i)
        draws.push_back((i * 379 + 101) % 1000);
    table_fixture f(draws);
    // Builds the text kill-search prints: the space size, the best constant with its search and
    // check accuracies, one line per result ending in its p-value to four decimals, and last the
    // merged count.
    const auto expected = [&](const search_request& request) {
        const search_outcome outcome = search_formulas(f.draws(), request, nullptr);
        const constant_kill& c = outcome.constant;
        std::string text = std::to_string(outcome.space_size) + "\nconstant\t" + std::to_string(c.value) +
                           "\t" + accuracy_text(c.search_correct, outcome.windows.search_draws()) + "\t" +
                           accuracy_text(c.check_correct, outcome.windows.check_draws()) + "\n";
        for (const search_result& r : outcome.results)
            text += r.formula + "\t" + outcome.search_accuracy(r) + "\t" + outcome.check_accuracy(r) + "\t" +
                    outcome.baseline() + "\t" + fixed_decimals(r.p_value, 4) + "\n";
        return text + "merged\t" + std::to_string(outcome.merged) + "\n";
    };
    search_request request;
    request.kind = kill_kind::bdwsh;
    request.check_draws = 10;
    request.results = 3;
    const cli_result r = run_cli(f, "kill-search bdwsh --check 10 --top 3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected(request));
    // Six lines: size, constant, three results and merged.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 6);

    request.kind = kill_kind::l012;
    request.space = search_space_size::full;
    request.results = default_search_results;
    EXPECT_EQ(run_cli(f, "kill-search 012 --check 10 --space full").out, expected(request));

    custom_kill custom;
    custom.indicator = {"hz", 0, 27};
    write_new_custom_kill(f.folder / "hz.scs", custom);
    // The request is reset so that the space size and result count set above do not carry into the
    // custom search.
    request = {};
    request.kind = kill_kind::selfsh;
    request.custom = &custom.indicator;
    request.check_draws = 5;
    request.results = 2;
    const cli_result self =
        run_cli(f, "kill-search selfsh '" + (f.folder / "hz.scs").string() + "' --check 5 --top 2");
    ASSERT_EQ(self.status, 0) << self.err;
    EXPECT_EQ(self.out, expected(request));

    // Refused in turn: no --check, a zero check, an unknown space, a zero --top, selfsh without a
    // file, an extra argument and an unknown kind.
    for (const char* wrong :
         {"kill-search bwsh", "kill-search bwsh --check 0", "kill-search bwsh --check 10 --space huge",
          "kill-search bwsh --check 10 --top 0", "kill-search selfsh --check 10",
          "kill-search bwsh extra --check 10", "kill-search abc --check 10"})
        EXPECT_EQ(run_cli(f, wrong).status, 1) << wrong;
    // Holding back 55 of the 60 draws for checking leaves too few to search.
    const cli_result too_few = run_cli(f, "kill-search bwsh --check 55");
    EXPECT_EQ(too_few.status, 1);
    EXPECT_NE(too_few.err.find("开奖数据不足"), std::string::npos);
}
