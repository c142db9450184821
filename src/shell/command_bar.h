#pragma once

#include <span>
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

} // namespace ternivo::shell
