#pragma once

#include "core/draw_row.h"
#include "core/draw_table.h"

#include <chrono>
#include <span>
#include <string>
#include <string_view>

namespace ternivo::shell {

/// One button of the command bar: its object name, its caption and the window it opens (empty for
/// the buttons that run a command of the bar itself: game switch, help, quit).
struct command_button {
    std::string_view object_name;
    std::string_view caption;
    std::string_view window;
};

/// The eleven buttons, left to right.
std::span<const command_button> command_buttons();

/// Every window of the program in the order in which start-up creates them.
std::span<const std::string_view> window_creation_order();

/// The windows that must be closed (when showing) before `window` is opened from the command bar:
/// data maintenance and the windows that read the table for display exclude each other.
std::span<const std::string_view> windows_closed_before(std::string_view window);

/// The window closed before the game switch dialog is shown.
inline constexpr std::string_view window_closed_before_game_switch = "Tf_znjs";

/// The window shown when start-up is done.
inline constexpr std::string_view first_working_window = "Tf_tzgl";

/// Today in China, where the games are drawn.
std::chrono::year_month_day china_today();

/// About how many draws have been held since the newest draw of `newest_date` and before `today`
/// (whose draw may be still to come): both games draw every day but in the Spring Festival break.
/// 0 when the newest draw is no more than two days older than today, or its date is unknown.
int estimated_missing_draws(draw_date newest_date, std::chrono::year_month_day today);

/// The label naming the newest real draw of the table: "数据截至 2026224（2026-08-22）", or without
/// the date when it is unknown ("数据截至 2026224"), followed by "，约缺 N 期" when about N draws are
/// missing by `today`; "暂无开奖数据" when the table holds no draw.
std::string data_freshness_text(const draw_table& table, std::chrono::year_month_day today);

/// The status line's text of an update's message: its first line (the outcome), prefixed by
/// `what` ("自动更新：").
std::string update_status_text(std::string_view what, std::string_view message);

} // namespace ternivo::shell
