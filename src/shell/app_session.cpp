/*
 * Implements the state every window shares: the settings store, the current game, the draw table
 * with its history copy, the ledger check and the change subscribers. Every table change runs one
 * fixed sequence: `m_history` is reset from a fresh snapshot, the ledger is checked, and then each
 * subscriber is called. Start-up runs `open_at_start`, then `fill_history_when_empty` and
 * `prepare_table_for_first_show`; `switch_game` repeats the same steps for another game and puts
 * the previous game back if the new table cannot be opened. The banner and page-source pointers
 * fall back to built-in silent objects, so `banner()` and `pages()` always dereference a valid
 * object.
 */
#include "app_session.h"

#include "command_bar.h"
#include "help_page.h"
#include "network_settings_page.h"

#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/shipped_history.h"
#include "core/text_codec.h"
#include "ledger/ledger_store.h"

#include <algorithm>
#include <system_error>

namespace ternivo::shell {

// The game's name is placed in front of the fixed instruction text.
std::string empty_table_message(ternivo::game g) {
    return std::string(ternivo::game_name(g)) + "的开奖数据表中还没有数据。请点“数据更新”，再用“记事本覆盖导"
                                                "入”导入开奖数据（文本文件，每行为“期数 "
                                                "号码”）。";
}

// The lambda captures `this`, which is why the destructor detaches it.
app_session::app_session(app_paths paths, settings_store& settings)
    : m_paths(std::move(paths)), m_settings(settings) {
    // The ledger is checked before the windows hear of the change, so that they show it checked.
    m_table.set_change_listener([this] {
        // The windows read the draws as they are now from here on; work already running keeps the
        // snapshot it started with.
        m_history.reset(m_table.snapshot(), m_table.is_open());
        check_ledger();
        notify_listeners();
    });
}

// Members are destroyed in reverse order, so `m_listeners` and `m_history` are gone before
// `m_table`; clearing the subscribers and detaching the table's listener keeps anything the table
// does during its own destruction from calling into them.
app_session::~app_session() {
    m_listeners.clear();
    m_table.set_change_listener({});
}

// The store is written first, so the session's copy changes only once that call has returned.
void app_session::set_lwr(const lwr_settings& settings) {
    write_lwr_settings(m_settings, settings);
    m_lwr = settings;
}

// Passing nullptr restores the silent banner rather than storing a null pointer.
void app_session::set_banner(wait_banner* banner) {
    m_banner = banner ? banner : &m_silent_banner;
}

void app_session::set_page_source(page_source* source) {
    m_pages = source ? source : &m_no_pages;
}

// Any game other than fc3d reads the PL3 setting.
std::string app_session::results_page_address() const {
    return read_text_setting(m_settings, m_game == ternivo::game::fc3d ? results_page_3d_setting
                                                                       : results_page_pl3_setting);
}

std::vector<draw_source> app_session::update_sources() const {
    return configured_sources(m_settings, m_game);
}

// A day set by `set_today` overrides the clock.
std::chrono::year_month_day app_session::today() const {
    return m_today.value_or(china_today());
}

bool app_session::notice_page_set() const {
    return !read_text_setting(m_settings, notice_page_setting).empty();
}

std::string app_session::notice_address() const {
    return read_text_setting(m_settings, notice_page_setting);
}

// The old notice is cleared first, so a failed fetch leaves the notice empty. Only `error`
// exceptions are swallowed; any other kind propagates to the caller.
void app_session::fetch_notice() {
    m_notice = {};
    const std::string address = notice_address();
    if (address.empty()) return;
    try {
        m_notice = parse_notice_page(m_pages->fetch(address));
    } catch (const error&) {
        // The notice is a courtesy: without it the program starts as usual.
    }
}

// Ids start at 1 and only grow, so an id from an earlier subscription never matches a newer one.
std::size_t app_session::subscribe_table_changes(std::function<void()> listener) {
    const std::size_t id = m_next_listener_id++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown or already removed id leaves the list unchanged.
void app_session::unsubscribe_table_changes(std::size_t id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

// Iterating over a copy keeps the loop valid when a listener unsubscribes; a listener removed by
// an earlier one in the same round is still called this time.
void app_session::notify_listeners() {
    // A listener may unsubscribe while being called.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener();
}

std::vector<ledger_draw> app_session::ledger_draws() const {
    return m_table.is_open() ? real_draws(m_table.rows()) : std::vector<ledger_draw>{};
}

// A successful check clears an earlier problem; any `std::exception` is kept as text instead of
// being thrown.
void app_session::check_ledger() {
    if (!m_table.is_open()) return;
    try {
        check_ledger_file(database_folder(), m_game, ledger_draws());
        m_ledger_problem.clear();
    } catch (const std::exception& e) {
        m_ledger_problem = e.what();
    }
}

bool app_session::notice_outside_changes() {
    return m_table.reload_if_changed();
}

// A pending edit is posted before the reload, so that the reload does not run while an edit is
// still open.
void app_session::settle_table() {
    if (!m_table.is_open()) return;
    m_table.ensure_browse();
    m_table.reload_if_changed();
}

// If `open` throws, the table stays closed; `switch_game` relies on this when it reopens the
// previous game.
void app_session::open_table_of(ternivo::game g) {
    m_table.close();
    m_table.open(database_folder(), std::string(game_table_file(g)));
}

void app_session::open_at_start() {
    move_settings_forward(m_settings);
    m_lwr = read_lwr_settings(m_settings);
    m_game = ternivo::game::fc3d;
    open_table_of(m_game);
}

// An empty configured folder falls back to the installed layout: "<prefix>/bin" becomes
// "<prefix>/share/ternivo/history" once `lexically_normal` removes the "..".
std::filesystem::path app_session::history_folder() const {
    if (!m_paths.history_folder.empty()) return m_paths.history_folder;
    return (m_paths.program_folder / ".." / "share" / "ternivo" / "history").lexically_normal();
}

// A load error is returned as a message, not thrown. When the import still leaves the table empty,
// nothing is returned, and the caller adds the empty-table message.
std::optional<std::string> app_session::fill_history_when_empty() {
    if (!m_table.is_open()) open_table_of(m_game);
    if (!m_table.is_empty()) return std::nullopt;
    const std::filesystem::path file = history_folder() / game_history_file(m_game);
    std::error_code ec;
    // No history shipped (a build without one): the empty table's message says how to fill it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    try {
        // The banner lives only for the try block, so it is gone before the message is built or
        // returned.
        wait_scope wait(banner(), "正在载入历史开奖数据，请稍候");
        import_draws(m_table, read_shipped_history(file).entries, import_mode::add, m_lwr);
    } catch (const error& e) {
        return std::string(e.what());
    }
    if (m_table.is_empty()) return std::nullopt;
    return "已载入" + game_name() + "历史开奖 " + std::to_string(m_table.row_count()) + " 期（至 " +
           std::to_string(m_table.row(m_table.row_count() - 1).qs()) +
           "）。请用“在线更新”或导入补充最新开奖。\n数据文件夹：" + utf8_of(m_paths.data_root);
}

// The prediction row is found by seeking its reserved period number; the cursor is then positioned
// whether or not a row was deleted.
bool app_session::prepare_table_for_first_show() {
    if (!m_table.is_open()) open_table_of(m_game);
    bool removed = false;
    if (m_table.seek(prediction_qs)) {
        m_table.delete_row();
        removed = true;
    }
    position_before_newest(rows_before_newest);
    return removed;
}

// The table cursor and the shared view position are moved by the same number of rows, so both
// point at the same draw.
void app_session::position_before_newest(int rows) {
    if (!m_table.is_open() || m_table.is_empty()) return;
    m_table.last();
    m_table.move_by(-rows);
    m_position.before_newest(m_history, rows);
}

// Restoring the previous game is best effort: a second failure is swallowed so that the original
// error is the one rethrown.
std::optional<std::string> app_session::switch_game(ternivo::game g) {
    const ternivo::game previous = m_game;
    // The game is set first so that the listeners told of the reopened table see the new game.
    m_game = g;
    try {
        open_table_of(g);
    } catch (const error&) {
        // Leave the program on the game it had, with its table open again.
        m_game = previous;
        try {
            open_table_of(previous);
            position_before_newest(rows_before_newest);
        } catch (const error&) {
        }
        throw;
    }
    std::optional<std::string> loaded = fill_history_when_empty();
    position_before_newest(rows_before_newest);
    // When the history load reported an error and the table is still empty, both texts are shown,
    // joined by a newline.
    if (m_table.is_empty()) return loaded ? *loaded + "\n" + empty_table_message(g) : empty_table_message(g);
    return loaded;
}

help_plan app_session::plan_help() const {
    help_plan plan;
    const std::filesystem::path compiled = m_paths.program_folder / "database" / "help.chm";
    std::error_code ec;
    // Using the error-code overload, an unreadable path counts as absent instead of throwing.
    if (std::filesystem::is_regular_file(compiled, ec)) plan.compiled_help = compiled;
    plan.help_page = m_paths.data_root / "help.htm";
    // The help is missing only when neither the compiled help nor the help page is there.
    if (!plan.compiled_help && !std::filesystem::is_regular_file(plan.help_page, ec))
        plan.missing_message = "帮助文件丢失";
    return plan;
}

// An existing page with identical bytes is left alone; a page that cannot be read is treated as
// out of date and rewritten.
void app_session::install_help_page() const {
    const std::filesystem::path path = m_paths.data_root / "help.htm";
    const std::string page = help_page_html();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            if (read_file_bytes(path) == page) return;
        } catch (const error&) {
        }
    }
    std::filesystem::create_directories(m_paths.data_root, ec);
    write_file_atomically(path, page);
}

void app_session::close_table() {
    m_table.close();
}

// The evaluator is created lazily on first use, bound to `m_history`.
formula_evaluator& app_session::formula() {
    if (!m_formula) create_formula_object();
    return *m_formula;
}

void app_session::create_formula_object() {
    if (!m_formula) m_formula = std::make_unique<formula_evaluator>(m_history);
}

} // namespace ternivo::shell

namespace ternivo::shell {

// Appends the deletion question after the table's own refusal text.
std::string bad_rows_question(const draw_table& table) {
    return table.bad_rows_refusal() + "\n\n现在删除这些无效行吗？（删除后可用“数据更新”补回这几期）";
}

} // namespace ternivo::shell
