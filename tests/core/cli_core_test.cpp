// The table commands of ternivo-cli, run as a user would, also while another program writes.
#include "core/draw_table.h"
#include "core/text_codec.h"
#include "support/cli_runner.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

/// Starts ternivo-cli on the fixture's data root.
void start_cli(std::optional<program_run>& run, const table_fixture& f, const std::string& args) {
    run.emplace(TERNIVO_CLI, data_option(f.folder.path()) + args);
}

} // namespace

TEST(CliTable, RowsPrintsNothingWhenTheTableCannotBeOpened) {
    table_fixture f;
    f.table.close();
    std::ofstream(f.folder / "database" / "3dbasedata.db", std::ios::binary) << "not a table";
    const cli_result rows = run_cli(f.folder.path(), "rows");
    EXPECT_EQ(rows.status, 1);
    EXPECT_EQ(rows.out, "");
    EXPECT_NE(rows.err.find("不是有效的开奖数据表"), std::string::npos) << rows.err;
}

TEST(CliTable, AnImportWaitsForAnotherProgramsWriteAndKeepsItsDraws) {
    table_fixture f({123, 456, 789, 5, 0});
    std::ofstream(f.folder / "more.txt", std::ios::binary) << "2020006 333\r\n2020007 444\r\n";
    std::optional<program_run> import;
    {
        // The window (this test) is in the middle of adding draw 2020006 when the import starts.
        table_transaction held(f.table);
        f.table.append();
        f.table.write(field::qs, 2020006);
        f.table.write(field::hm, 111);
        f.table.post();
        start_cli(import, f, "import '" + (f.folder / "more.txt").string() + "'");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.commit();
    }
    const cli_result done = import->finish();
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, "imported 1\n");

    draw_table reader;
    reader.open(f.folder.path() / "database", "3dbasedata.db");
    ASSERT_EQ(reader.row_count(), 7u);
    EXPECT_EQ(reader.row(5).hm(), 111);
    EXPECT_EQ(reader.row(6).hm(), 444);
    // 444's omission counts the draws before it, 2020006 among them.
    EXPECT_EQ(reader.row(6)[field::hmyl], 6);
}

#ifdef _WIN32
// Windows has no fork(): a ternivo-cli replacing the table by a large file is ended from outside
// (as the task manager ends it) once its write-ahead log holds part of the write, and the next
// program to open the table finds it as it was.
TEST(CliTable, AnImportEndedMidWayLeavesTheTableAsItWas) {
    table_fixture f({123, 456, 789});
    const auto path = f.folder.path() / "database" / "3dbasedata.db";
    auto log = path;
    log += "-wal";
    const auto before = rows_of(f.table);
    f.table.close();
    {
        std::ofstream big(f.folder / "big.txt", std::ios::binary);
        for (int k = 0; k < 1500000; ++k)
            big << 1000000 + k << ' ' << k % 1000 << "\r\n";
    }

    std::optional<program_run> import;
    start_cli(import, f, "import '" + (f.folder / "big.txt").string() + "' --replace");
    bool ended = false;
    while (import->running()) {
        std::error_code ec;
        if (std::filesystem::exists(log, ec) &&
            std::filesystem::file_size(log, ec) > (std::uintmax_t{1} << 20)) {
            import->terminate();
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    import->finish();
    ASSERT_TRUE(ended) << "the import ended before its log grew";

    draw_table reopened;
    reopened.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(rows_of(reopened), before);
    reopened.close();
    EXPECT_FALSE(std::filesystem::exists(log));
}
#endif
