#pragma once

#include "draw_sources.h"
#include "notice_page.h"
#include "page_source.h"
#include "settings_store.h"
#include "wait_banner.h"

#include "core/draw_table.h"
#include "core/history_series.h"
#include "core/paths.h"
#include "core/view_position.h"
#include "formula/formula_engine.h"
#include "ledger/bet_record.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ternivo::shell {

/// Where the program finds its files: the data root (the working directory unless `--data DIR`
/// names another), the folder of the executable and the folder of the draw histories that ship
/// with the program (empty: "share/ternivo/history" beside the program's folder, as installed).
struct app_paths {
    std::filesystem::path data_root;
    std::filesystem::path program_folder;
    std::filesystem::path history_folder = {};
};

/// What the help command opens: the compiled help beside the program when present, then the help
/// page in the data root; the message to show when neither exists.
struct help_plan {
    std::optional<std::filesystem::path> compiled_help;
    std::string missing_message;
    std::filesystem::path help_page;
};

/// Rows left between the newest draw and the cursor when a table is opened.
inline constexpr int rows_before_newest = 36;

/// The state every window shares for one run of the program: the folders, the current game, the
/// cold/warm/hot settings, the draw table with its single cursor and the wait banner.
class app_session {
  public:
    app_session(app_paths paths, settings_store& settings);
    app_session(const app_session&) = delete;
    app_session& operator=(const app_session&) = delete;
    ~app_session();

    const std::filesystem::path& data_root() const { return m_paths.data_root; }
    const std::filesystem::path& program_folder() const { return m_paths.program_folder; }
    std::filesystem::path database_folder() const { return ternivo::database_folder(m_paths.data_root); }
    std::filesystem::path save_folder() const { return ternivo::save_folder(m_paths.data_root); }

    ternivo::game game() const { return m_game; }
    std::string game_name() const { return std::string(ternivo::game_name(m_game)); }

    const lwr_settings& lwr() const { return m_lwr; }
    /// Stores new cold/warm/hot settings in the settings store and in the session.
    void set_lwr(const lwr_settings& settings);
    settings_store& settings() { return m_settings; }

    /// The store of the current game's draws: every change of the draws goes through it.
    draw_table& table() { return m_table; }
    /// The draws as the windows read them on the program's own thread, taken again after every
    /// change of the table.
    const history& draws() const { return m_history; }
    /// The draws as they are now, for work on another thread: it makes a `history` of its own of
    /// them and keeps them to its end, whatever changes meanwhile.
    history_snapshot snapshot() const { return m_table.snapshot(); }
    /// Where the views stand in the history, shared by all of them.
    view_position& position() { return m_position; }
    const draw_table& table() const { return m_table; }

    /// The formula object the windows share. The command bar creates it at its first show; asking
    /// before that creates it then.
    formula_evaluator& formula();
    void create_formula_object();

    wait_banner& banner() { return *m_banner; }
    /// Installs the banner long commands show; nullptr restores the silent one.
    void set_banner(wait_banner* banner);

    /// Where pages are fetched from (the on-line update, the notice).
    page_source& pages() { return *m_pages; }
    /// Installs the network client; nullptr restores the one that fails every fetch.
    void set_page_source(page_source* source);

    /// The address of the current game's results page in the settings; empty when not set.
    std::string results_page_address() const;
    /// The current game's draw sources as the settings have them: ticked, with their addresses.
    std::vector<draw_source> update_sources() const;

    /// Today in China, or the day set by `set_today` (tests).
    std::chrono::year_month_day today() const;
    void set_today(std::optional<std::chrono::year_month_day> day) { m_today = day; }

    /// Whether the settings name a notice page: only then is a notice shown at start-up.
    bool notice_page_set() const;
    /// The notice of this run (empty until fetched, and when the fetch failed).
    const notice& notice_state() const { return m_notice; }
    /// Fetches the notice page named in the settings and keeps its notice for the run. Any failure
    /// (no address set, no connection, a page that is no GBK text) leaves the notice empty, silently.
    void fetch_notice();
    /// The halves of `fetch_notice` around the fetch, which may run on another thread: the address
    /// of the notice page (empty: none set), and the notice made of the fetched page kept for the run.
    std::string notice_address() const;
    void take_notice(notice fetched) { m_notice = std::move(fetched); }

    /// Calls `listener` after every change of the table (also when it is closed or reopened by a
    /// game switch) until `unsubscribe` is called with the returned id.
    std::size_t subscribe_table_changes(std::function<void()> listener);
    void unsubscribe_table_changes(std::size_t id);

    /// The real draws of the table as the bet ledger checks them, oldest first.
    std::vector<ledger_draw> ledger_draws() const;
    /// Checks the current game's bet ledger against the table, as after every change of the table.
    /// A failure is kept for `ledger_problem` rather than thrown: the table's change stands.
    void check_ledger();
    /// Why the last check of the ledger failed; empty when it succeeded.
    const std::string& ledger_problem() const { return m_ledger_problem; }

    /// Takes in the draws another program (a command-line run, a second window) changed in the
    /// table file since this program last read it. Every write does so by itself; the windows
    /// call this before they show the table. Returns whether the rows changed.
    bool notice_outside_changes();
    /// Brings the table to rest before work reads it on another thread: a pending edit is posted
    /// and another program's rows are taken in, so that the work itself changes nothing.
    void settle_table();

    // --- start-up
    /// Reads the settings (writing defaults for missing ones) and opens the 3D table.
    void open_at_start();
    /// The folder of the shipped draw histories.
    std::filesystem::path history_folder() const;
    /// Fills the current game's empty table from its shipped history, under the wait banner, after
    /// checking the file against its size and checksum. Returns the message that tells the user so
    /// ("已载入福彩3D历史开奖 7731 期（至 2026224）…"), or what is wrong with the file and where it is
    /// (nothing loaded), or nothing when the table already held draws or no history file is there.
    std::optional<std::string> fill_history_when_empty();
    /// Opens the table when closed, deletes a left-over prediction row and puts the cursor
    /// `rows_before_newest` rows before the newest draw. Returns whether a prediction row was deleted.
    bool prepare_table_for_first_show();

    // --- game switch
    /// Closes the table and opens the one of `g`, cursor `rows_before_newest` rows back. An empty
    /// table is filled from the game's shipped history, with the message saying so; without that
    /// history, the message tells the user how to import draws. When the file cannot
    /// be opened, the previous game stays current and the error is passed on.
    std::optional<std::string> switch_game(ternivo::game g);

    /// Puts the cursor and the views' position on the newest draw and then `rows` rows back (the
    /// first row at most).
    void position_before_newest(int rows);

    // --- help
    help_plan plan_help() const;
    /// Writes the help page into the data root when it is missing or out of date.
    void install_help_page() const;

    // --- exit
    void close_table();

  private:
    void open_table_of(ternivo::game g);
    void notify_listeners();

    app_paths m_paths;
    settings_store& m_settings;
    lwr_settings m_lwr;
    ternivo::game m_game = ternivo::game::fc3d;
    draw_table m_table;
    history m_history;
    view_position m_position;
    std::unique_ptr<formula_evaluator> m_formula;
    null_wait_banner m_silent_banner;
    wait_banner* m_banner = &m_silent_banner;
    no_page_source m_no_pages;
    page_source* m_pages = &m_no_pages;
    notice m_notice;
    std::vector<std::pair<std::size_t, std::function<void()>>> m_listeners;
    std::size_t m_next_listener_id = 1;
    std::string m_ledger_problem;
    std::optional<std::chrono::year_month_day> m_today;
};

/// The question put when the table file holds bad rows: what they are and whether to delete them.
std::string bad_rows_question(const draw_table& table);

/// Message for a table that holds no draws yet.
std::string empty_table_message(ternivo::game g);

} // namespace ternivo::shell
