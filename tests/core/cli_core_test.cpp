// The table commands of ternivo-cli, run as a user would, also while another program writes.
#include "core/draw_table.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <thread>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

struct cli_result {
    int status;
    std::string out;
};

/// Starts ternivo-cli on the fixture's data root; `finish` waits for it and collects its output.
class cli_run {
  public:
    cli_run(const cli_run&) = delete;
    cli_run& operator=(const cli_run&) = delete;
    cli_run(const table_fixture& f, const std::string& args) {
        const std::string command = std::string(TERNIVO_CLI) + " --data '" + f.folder.path().string() + "' " +
                                    args + " 2>'" + (f.folder / "stderr.txt").string() + "'";
        m_pipe = popen(command.c_str(), "r");
    }
    cli_result finish() {
        if (!m_pipe) return {-1, {}};
        std::string out;
        std::array<char, 4096> buffer;
        while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), m_pipe))
            out.append(buffer.data(), n);
        const int status = pclose(m_pipe);
        m_pipe = nullptr;
        return {WEXITSTATUS(status), out};
    }
    ~cli_run() {
        if (m_pipe) pclose(m_pipe);
    }

  private:
    FILE* m_pipe = nullptr;
};

std::string error_output(const table_fixture& f) {
    return read_file_bytes(f.folder / "stderr.txt");
}

} // namespace

TEST(CliTable, RowsPrintsNothingWhenTheTableCannotBeOpened) {
    table_fixture f;
    f.table.close();
    std::ofstream(f.folder / "database" / "3dbasedata.db", std::ios::binary) << "not a table";
    const cli_result rows = cli_run(f, "rows").finish();
    EXPECT_EQ(rows.status, 1);
    EXPECT_EQ(rows.out, "");
    EXPECT_NE(error_output(f).find("不是有效的开奖数据表"), std::string::npos) << error_output(f);
}

TEST(CliTable, AnImportWaitsForAnotherProgramsWriteAndKeepsItsDraws) {
    table_fixture f({123, 456, 789, 5, 0});
    std::ofstream(f.folder / "more.txt", std::ios::binary) << "2020006 333\r\n2020007 444\r\n";
    std::optional<cli_run> import;
    {
        // The window (this test) is in the middle of adding draw 2020006 when the import starts.
        table_transaction held(f.table);
        f.table.append();
        f.table.write(field::qs, 2020006);
        f.table.write(field::hm, 111);
        f.table.post();
        import.emplace(f, "import " + (f.folder / "more.txt").string());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.commit();
    }
    const cli_result done = import->finish();
    EXPECT_EQ(done.status, 0) << error_output(f);
    EXPECT_EQ(done.out, "imported 1\n");

    draw_table reader;
    reader.open(f.folder.path() / "database", "3dbasedata.db");
    ASSERT_EQ(reader.row_count(), 7u);
    EXPECT_EQ(reader.row(5).hm(), 111);
    EXPECT_EQ(reader.row(6).hm(), 444);
    // 444's omission counts the draws before it, 2020006 among them.
    EXPECT_EQ(reader.row(6)[field::hmyl], 6);
}
