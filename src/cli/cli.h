#pragma once

#include "arguments.h"

#include "core/draw_table.h"
#include "core/history_series.h"
#include "core/paths.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ternivo::cli {

/// Options every command shares: --data DIR, --game 3d|pl3, --lwr W,C,H.
struct options {
    std::filesystem::path data_root; ///< --data, or the default data root when not given
    ternivo::game game = ternivo::game::fc3d;
    lwr_settings lwr;
};

/// What a command runs with: the shared options, the opened table and the output streams.
class context {
  public:
    context(options opts, std::ostream& out, std::ostream& err)
        : m_options(std::move(opts)), m_out(out), m_err(err) {}

    const options& opts() const { return m_options; }
    /// The draw table of the chosen game, opened on first use.
    draw_table& table();
    /// The draws of that table as the commands read them, taken again after every change.
    const history& draws() {
        table();
        return m_history;
    }
    /// Whether the command has opened the table.
    bool has_table() const { return m_table.is_open(); }
    std::ostream& out() { return m_out; }
    std::ostream& err() { return m_err; }
    /// Tells on stderr of every name in `formula` that is no indicator key (it evaluates as the sum
    /// hz): "未知指标 zzz，按和值 hz 计算". The exit status stays as it is.
    void warn_unknown_keys(std::string_view formula);
    /// Leaves the warning about bad rows of the table file out (the command that lists them).
    void quiet_about_bad_rows() { m_quiet_about_bad_rows = true; }

  private:
    options m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    draw_table m_table;
    history m_history;
    bool m_quiet_about_bad_rows = false;
};

struct command {
    std::string name;
    std::string usage;
    std::function<int(context&, const arguments&)> run;
};

std::vector<command> core_commands();
std::vector<command> formula_commands();
std::vector<command> filter_commands();
std::vector<command> kill_commands();
std::vector<command> ticket_commands();
std::vector<command> update_commands();
std::vector<command> views_commands();
std::vector<command> ledger_commands();

/// Checks the bet ledger of the game against the table when it goes out of scope, after a command
/// that changes the draws (import, update) ended, with or without success. A check that fails is
/// reported on stderr; the command's own outcome stands.
class ledger_check_at_end {
  public:
    explicit ledger_check_at_end(context& ctx) : m_ctx(ctx) {}
    ledger_check_at_end(const ledger_check_at_end&) = delete;
    ledger_check_at_end& operator=(const ledger_check_at_end&) = delete;
    ~ledger_check_at_end();

  private:
    context& m_ctx;
};

} // namespace ternivo::cli
