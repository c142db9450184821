/*
 * Works out where the program keeps its data and runs the start of the program. data_root_from
 * reads the data root from the command line, else falls back to the default root. start_up shows a
 * splash while the session opens its table and writes the help page, creates the registered
 * windows and then shows the command bar. Start-up failures are swallowed, because later commands
 * retry that work and report it.
 */
#include "start_up.h"

#include "command_runner.h"
#include "text.h"
#include "ui_services.h"
#include "window_registry.h"

#include "shell/app_session.h"
#include "ui/shell/command_bar_window.h"
#include "ui/shell/splash_window.h"

#include "core/paths.h"

#include <QApplication>
#include <QStandardPaths>

namespace ternivo::ui {

std::filesystem::path qt_user_data_folder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return to_path(base) / "kelvo" / "Ternivo";
}

std::filesystem::path data_root_from(const QStringList& arguments) {
    // Scanning starts at 1 to skip the program's own name, and the first `--data` found wins; a
    // bare `--data` as the last argument has no value and is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--data") && i + 1 < arguments.size())
            return to_path(arguments[i + 1]);
        // The prefix `--data=` is 7 characters, so mid(7) is the folder; `--data=` alone gives an
        // empty path.
        if (arguments[i].startsWith(QLatin1String("--data="))) return to_path(arguments[i].mid(7));
    }
    return default_data_root(std::filesystem::current_path(), qt_user_data_folder());
}

command_bar_window* start_up(ui_services& services) {
    command_bar_window* bar = nullptr;
    {
        splash_window splash;
        splash.show_now();
        QApplication::setApplicationName(QStringLiteral("Ternivo"));
        QApplication::setApplicationDisplayName(QStringLiteral("Ternivo"));
        try {
            services.session.open_at_start();
        } catch (const std::exception&) {
            // The first show of the command bar opens the table again and reports the failure.
        }
        try {
            services.session.install_help_page();
        } catch (const std::exception&) {
            // The help command writes it again and reports a failure then.
        }
        services.windows.create_all(services);
        bar = services.windows.find<command_bar_window>();
    }
    // There is no command bar when none was registered; the caller gets null and nothing is shown.
    if (!bar) return nullptr;
    bar->show();
    bar->first_show();
    return bar;
}

} // namespace ternivo::ui
