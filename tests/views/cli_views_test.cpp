#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

using ternivo::testing::table_fixture;

namespace {

struct cli_result {
    int status;
    std::string text;
};

/// Runs ternivo-cli on the fixture's data root and collects its standard output, or its error
/// output when `errors` is set.
cli_result run_cli(const table_fixture& f, const std::string& args, bool errors = false) {
    const std::string command = std::string(TERNIVO_CLI) + " --data '" + f.folder.path().string() + "' " +
                                args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string text;
    std::array<char, 4096> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        text.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), text};
}

constexpr const char* stats_header =
    "value\thits\tmax_gap\tmin_gap\tavg_gap\tlast_gap\tcurrent_omission\tskew_index\n";

} // namespace

TEST(CliViews, StatsOfAFormulaAndOfTheSum) {
    // Sums 6, 15, 24, 3, 14, 9; by 3: 0, 0, 0, 0, 2, 0.
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    const cli_result remainders =
        run_cli(f, "stats --formula 'hz%3' --range 0,2 --from 2020001 --to 2020006");
    EXPECT_EQ(remainders.status, 0);
    EXPECT_EQ(remainders.text, std::string(stats_header) + "0\t5\t1\t0\t0\t1\t0\t0\n"
                                                           "1\t0\t9999\t9999\t9999\t9999\t6\t200\n"
                                                           "2\t1\t4\t4\t4\t4\t1\t33.3\n");
    // The sum's skew index divides by its theoretical period: 13 for 14, 14 for 15.
    const cli_result sums = run_cli(f, "stats --key hz --range 14,15 --from 2020002 --to 2020006");
    EXPECT_EQ(sums.text, std::string(stats_header) + "14\t1\t3\t3\t3\t3\t1\t7.7\n"
                                                     "15\t1\t0\t0\t0\t0\t4\t28.6\n");
}

TEST(CliViews, Occurrences) {
    table_fixture f({123, 456, 789, 111, 905, 270});
    f.table.close();
    const cli_result r = run_cli(f, "occurrences --key hz --range 3,6 --from 2020001 --to 2020006");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.text, "value\tcount\n3\t1\n4\t0\n5\t0\n6\t1\n");
}

TEST(CliViews, Refusals) {
    table_fixture f({123, 456, 789});
    f.table.close();
    const cli_result formula =
        run_cli(f, "stats --formula 'hz/(bai-1)' --range 0,9 --from 2020001 --to 2020003", true);
    EXPECT_EQ(formula.status, 2);
    EXPECT_EQ(formula.text.rfind("error\t", 0), 0u) << formula.text;
    const cli_result draw = run_cli(f, "occurrences --key hz --range 0,27 --from 2020001 --to 2020009", true);
    EXPECT_EQ(draw.status, 1);
    EXPECT_EQ(draw.text, "no draw 2020009\n");
    EXPECT_EQ(run_cli(f, "stats --key hz --range 0,27 --from 2020001").status, 1);
    EXPECT_EQ(run_cli(f, "stats --key hz --formula hz --range 0,27 --from 2020001 --to 2020003").status, 1);
    EXPECT_EQ(run_cli(f, "stats --key nokey --range 0,27 --from 2020001 --to 2020003").status, 1);
}
