/*
 * Lists every window class with its object name and wires the windows' signals together.
 * `register_windows` first installs `join_windows` as the registry's joining callback and then
 * adds each class; the order of the `add` calls is the registration order that `create_all` uses
 * for windows outside the shell's creation order. After all windows are made, `join_windows` finds
 * each one by class and connects pairs, guarding every connection so that an absent window only
 * leaves its partners unconnected. The command bar's `game_switched` fans out to the titles, the
 * kill, filter, analysis and ledger windows.
 */
#include "windows.h"

#include "game_titles.h"
#include "text.h"
#include "ui_services.h"
#include "window_registry.h"

#include "shell/app_session.h"

#include "ui/filter/bet_filter_window.h"
#include "ui/filter/list_chooser_dialog.h"
#include "ui/filter/list_operations_window.h"
#include "ui/filter/number_list_dialog.h"
#include "ui/filter/save_layout_dialog.h"
#include "ui/filter/type_chooser_dialog.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/formula/custom_indicator_dialog.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/kill/custom_kill_settings_dialog.h"
#include "ui/kill/kill_window.h"
#include "ui/ledger/ledger_window.h"
#include "ui/shell/add_draw_dialog.h"
#include "ui/shell/command_bar_window.h"
#include "ui/shell/data_maintenance_window.h"
#include "ui/shell/game_type_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/shell/notice_window.h"
#include "ui/shell/settings_window.h"
#include "ui/shell/wait_banner_window.h"
#include "ui/views/comprehensive_list_window.h"
#include "ui/views/indicator_analysis_window.h"
#include "ui/views/indicator_selector_window.h"
#include "ui/views/trend_window.h"

namespace ternivo::ui {

namespace {

/// The windows' signals, connected to the windows that answer them: the only place where one
/// window learns of another.
void join_windows(const window_registry& windows, ui_services& services) {
    // `find` returns the first created window of that class, or nullptr; every connection below
    // checks both of its ends.
    auto* bar = windows.find<command_bar_window>();
    // Every window's title names the game, and follows a switch.
    if (bar) {
        // Parented to the bar, so the titles live as long as the bar. They start from the
        // session's current game name.
        auto* titles = new game_titles(qstr(services.session.game_name()), bar);
        // Every created window is watched, the command bar included.
        for (QWidget* window : windows.created())
            titles->watch(window);
        // The lambda reads the game name from the session when the signal fires, so it gets the
        // name after the switch. The session is captured by reference and must outlive the bar.
        QObject::connect(
            bar, &command_bar_window::game_switched, titles,
            [titles, &session = services.session] { titles->follow_game(qstr(session.game_name())); });
    }
    auto* kill = windows.find<kill_window>();
    auto* filter = windows.find<bet_filter_window>();
    // A condition exported from the kill window arrives in the bet filter.
    if (kill && filter)
        QObject::connect(kill, &kill_window::condition_exported, filter,
                         &bet_filter_window::take_exported_condition);
    if (bar && kill)
        QObject::connect(bar, &command_bar_window::game_switched, kill, &kill_window::follow_game);
    auto* trend = windows.find<trend_window>();
    auto* selector = windows.find<indicator_selector_window>();
    auto* analysis = windows.find<indicator_analysis_window>();
    // These form a chain: the trend window's request goes to the selector, whose
    // `analysis_started` below then starts the analysis window.
    if (trend && selector)
        QObject::connect(trend, &trend_window::analysis_requested, selector,
                         &indicator_selector_window::analyse_indicator);
    if (bar && filter)
        QObject::connect(bar, &command_bar_window::game_switched, filter, &bet_filter_window::follow_game);
    if (bar && analysis)
        QObject::connect(bar, &command_bar_window::game_switched, analysis,
                         &indicator_analysis_window::follow_game);
    if (selector && analysis)
        QObject::connect(selector, &indicator_selector_window::analysis_started, analysis,
                         &indicator_analysis_window::start_analysis);
    // The chart windows share the views' position: a move in one is shown by the other.
    if (trend && analysis) {
        // This and the next connection pair the two windows in both directions.
        QObject::connect(trend, &trend_window::position_moved, analysis,
                         &indicator_analysis_window::follow_position);
        QObject::connect(analysis, &indicator_analysis_window::position_moved, trend,
                         &trend_window::follow_position);
    }
    // The list window is looked up only here. Results go from the filter to the lists, and the
    // chosen bet set comes back to the filter.
    if (auto* lists = windows.find<list_operations_window>(); lists && filter) {
        QObject::connect(filter, &bet_filter_window::list_operations_requested, lists,
                         &list_operations_window::take_filter_result);
        QObject::connect(lists, &list_operations_window::bet_set_chosen, filter,
                         &bet_filter_window::take_bet_set);
    }
    auto* ledger = windows.find<ledger_window>();
    // A record request from the filter reaches the ledger as a draft.
    if (filter && ledger)
        QObject::connect(filter, &bet_filter_window::record_requested, ledger, &ledger_window::record_draft);
    if (bar && ledger)
        QObject::connect(bar, &command_bar_window::game_switched, ledger, &ledger_window::follow_game);
}

} // namespace

void register_windows(window_registry& windows) {
    // Installed before the windows are added; it runs only when `create_all` finishes.
    windows.set_joining(join_windows);
    // Each string becomes the window's object name and the key of its saved place.
    windows.add<command_bar_window>("Tf_main");
    windows.add<data_maintenance_window>("Tf_sjkgx");
    windows.add<game_type_dialog>("Tf_changecpstyle");
    windows.add<add_draw_dialog>("Tf_addrec");
    windows.add<helper_input_dialog>("Tf_fzsr");
    windows.add<custom_indicator_dialog>("Tf_addselfzb");
    windows.add<settings_window>("Tf_set");
    windows.add<bet_filter_window>("Tf_tzgl");
    windows.add<value_chooser_dialog>("Tf_getchoiceextend");
    windows.add<type_chooser_dialog>("Tf_specsele");
    windows.add<wait_banner_window>("Tf_showpic");
    windows.add<list_chooser_dialog>("Tf_getchoiceextend_plus");
    windows.add<save_layout_dialog>("Tf_savestyle");
    windows.add<notice_window>("Tf_inform");
    windows.add<number_list_dialog>("Tf_delete");
    windows.add<indicator_selector_window>("Tf_zbpx");
    windows.add<indicator_analysis_window>("Tf_zbpxz");
    windows.add<trend_window>("Tf_zhzs");
    windows.add<comprehensive_list_window>("Tf_zhlb");
    windows.add<kill_window>("Tf_znjs");
    windows.add<custom_kill_settings_dialog>("Tf_selfsh_set");
    windows.add<help_window>("Tf_help");
    windows.add<list_operations_window>("Tf_ddys");
    windows.add<ledger_window>("Tf_tzjl");
}

} // namespace ternivo::ui
