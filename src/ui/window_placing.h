#pragma once

#include <QSize>

class QDialog;
class QRect;
class QWidget;

namespace ternivo::ui {

/// The top of the windows the command bar opens: below the bar and its title.
inline constexpr int below_command_bar = 60;

/// Room the window manager takes above and below a window's client area for its frame.
inline constexpr int window_frame_allowance = 30;

/// Puts a window the command bar opens at the left edge below the bar, as large as `wanted` but no
/// larger than the screen's free area below that top.
void place_below_command_bar(QWidget* window, QSize wanted);
/// The same, taking all of the screen's free area below the bar.
void fill_below_command_bar(QWidget* window);

/// Moves a window whose top would lie on the command bar (`bar`, the bar's frame on the screen)
/// down to just below it, and shortens a window that would reach past the screen's free area.
void keep_clear_of_bar(QWidget* window, const QRect& bar);

/// The width a window's title bar needs to show its whole title with the game and the program's
/// name, its icon and its buttons.
int title_bar_width(const QWidget* window);

/// A small dialog gets a title bar with its close button only (no minimise or maximise) and is at
/// least wide enough to show its whole title.
void fit_small_dialog(QDialog* dialog);

/// The window is shown again where it was when last hidden, whatever its size is then (a dialog
/// would otherwise be centred anew over its parent on each show).
void keep_place_between_shows(QWidget* window);

} // namespace ternivo::ui
