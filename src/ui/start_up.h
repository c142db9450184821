#pragma once

#include <QStringList>

#include <filesystem>

namespace ternivo::ui {

struct ui_services;
class command_bar_window;

/// The user's data folder as Qt names it: GenericDataLocation/kelvo/Ternivo (empty when the system
/// has none).
std::filesystem::path qt_user_data_folder();
/// The data root: `--data DIR` (or `--data=DIR`) when given; else the working directory when it
/// holds the tables or can take them, else the user's data folder.
std::filesystem::path data_root_from(const QStringList& arguments);

/// Starts the program: splash, application title, settings and the 3D table, every registered
/// window created once, then the command bar shown with the work of its first show. Returns the
/// command bar.
command_bar_window* start_up(ui_services& services);

} // namespace ternivo::ui
