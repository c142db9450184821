#include "kill/custom_kill.h"

#include "core/text_codec.h"
#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

/// Another program inside a write transaction on the table file: it holds the write lock until
/// the object goes away, and then changes nothing.
class write_lock_holder {
  public:
    explicit write_lock_holder(const std::filesystem::path& file) {
        if (sqlite3_open(file.string().c_str(), &m_db) != SQLITE_OK) return;
        m_held = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    write_lock_holder(const write_lock_holder&) = delete;
    write_lock_holder& operator=(const write_lock_holder&) = delete;
    ~write_lock_holder() {
        if (m_held) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool held() const { return m_held; }

  private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

} // namespace

// Every command that only reads the history (back-tests with their forecast, searches, filters and
// the views) works while another program holds the table's write lock, and leaves the file alone.
TEST(CliReadOnly, CommandsThatOnlyReadRunWhileAnotherProgramHoldsTheWriteLock) {
    const temp_folder data;
    ASSERT_EQ(run_cli(data.path(), "demo --draws 120 --seed 5").status, 0);
    custom_kill custom;
    custom.indicator = {"hz", 0, 27};
    const std::string scs = "'" + (data / "hz.scs").string() + "'";
    write_new_custom_kill(data / "hz.scs", custom);
    const auto table_file = data / "database" / "3dbasedata.db";
    const std::string before = read_file_bytes(table_file);

    const write_lock_holder other(table_file);
    ASSERT_TRUE(other.held());
    const std::string commands[] = {
        "backtest bwsh --start 2004100",
        "baseset 组六 --start 2004100",
        "custom-kill " + scs + " --start 2004100",
        "export-kills dzx --start 2004100",
        "filter --bet-type single --digits 123/456/789",
        "filter-check --last 20 --bet-type group --digits 0123456/0123456/0123456",
        "kill-search bwsh --check 10 --top 3",
        "kill-search selfsh " + scs + " --check 10 --top 2",
        "stats --key hz --range 0,27 --from 2004050 --to 2004120",
        "occurrences --formula hz%10 --range 0,9 --from 2004050 --to 2004120",
        "chart ts_zhzs --key hz --at 2004100",
        "trend rb_hz --at 2004090",
        "list types1 --from 2004100 --to 2004120",
        "value --at 2004110 hz kdyl",
        "value --next 123 hz hzyl",
        "eval '[-1]hz+getylz(kd)' --next 456",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const cli_result r = run_cli(data.path(), command);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(r.out.empty());
    }
    EXPECT_EQ(read_file_bytes(table_file), before);
}
