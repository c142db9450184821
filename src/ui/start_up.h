#pragma once

namespace ternivo::ui {

struct ui_services;
class command_bar_window;

/// Starts the program: splash, application title, settings and the 3D table, every registered
/// window created once, then the command bar shown with the work of its first show. Returns the
/// command bar.
command_bar_window* start_up(ui_services& services);

} // namespace ternivo::ui
