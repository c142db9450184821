/*
 * Starts the Qt desktop program: it picks the data folder from the command-line arguments, creates
 * it and makes it the working folder, then builds the session, settings, page fetcher, prompts and
 * window registry, and hands them to the start-up step. The event loop runs until the command bar
 * asks to quit.
 */
#include "net/page_fetcher.h"
#include "shell/app_session.h"
#include "ui/prompts.h"
#include "ui/qsettings_store.h"
#include "ui/shell/command_bar_window.h"
#include "ui/start_up.h"
#include "ui/text.h"
#include "ui/translations.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

#include <filesystem>
#include <iostream>
#include <system_error>

using namespace ternivo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kelvo"));
    // Closing windows never ends the program; only the command bar's quit request connected below
    // does.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::install_chinese_qt_texts(app);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("ternivo")));

    std::error_code ec;
    const std::filesystem::path root =
        std::filesystem::absolute(ui::data_root_from(QApplication::arguments()), ec);
    std::filesystem::create_directories(root, ec);
    // Either a failed path or folder step, or a failed folder change, stops the program before
    // anything reads the folder.
    if (ec || !QDir::setCurrent(ui::from_path(root))) {
        QMessageBox::critical(nullptr, QStringLiteral("Ternivo"),
                              QStringLiteral("无法使用数据文件夹 %1").arg(ui::from_path(root)));
        return 1;
    }

    ui::qsettings_store settings;
    shell::app_session session({root, ui::to_path(QApplication::applicationDirPath())}, settings);
    net::page_fetcher fetcher;
    session.set_page_source(&fetcher);
    ui::dialog_prompts io;
    ui::window_registry windows;
    ui::register_windows(windows);
    ui::ui_services services{session, io, windows};

    ui::command_bar_window* bar = ui::start_up(services);
    // Without a command bar nothing can request quit, so the event loop is never entered.
    if (!bar) return 1;
    // Queued, so quit runs from the event loop after the emitting slot returns.
    QObject::connect(bar, &ui::command_bar_window::quit_requested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
