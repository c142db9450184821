#pragma once

#include "shell/source_update.h"

#include <QFutureWatcher>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <stop_token>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;

namespace ternivo::ui {

class task_runner;

struct ui_services;

/// The command bar: a top-level window across the top of the screen with eleven equal buttons that
/// open the other windows, switch the game, open help and quit. Its caption is the game name; the
/// label `l_datadate` at its right end names the newest draw of the game ("数据截至 2026224（2026-08-22）"),
/// and the status line `l_status` below it tells how the update at start went.
class command_bar_window final : public QWidget {
    Q_OBJECT
  public:
    explicit command_bar_window(ui_services& services, QWidget* parent = nullptr);
    ~command_bar_window() override;

    /// The work of the first show: welcome banner, button layout, cleaning and positioning the
    /// table, the messages of the start, then the first working window.
    void first_show();

    /// Opens the window `name` after closing the windows it excludes.
    void open_window(std::string_view name);
    void switch_game();
    /// When the table file holds rows of no valid draw: lists them and offers to delete them (the
    /// table is not changed until they are gone).
    void ask_about_bad_rows();
    void show_help();

    QPushButton* button(std::string_view object_name) const;
    /// The text of `l_datadate`.
    QString data_freshness() const;
    /// The text of the status line `l_status`.
    QString status() const;

    /// Starts the update of the current game from its sources in the background: the sources, the
    /// draws and today are gathered here, a worker fetches and compares, and the result is applied
    /// here when it comes (`auto_update_done`), its first line shown in the status line. Nothing
    /// happens while an update runs.
    void start_auto_update();
    bool auto_update_running() const;

  signals:
    /// The command bar was closed: the program ends.
    void quit_requested();
    /// Another game's table is now the current one.
    void game_switched();
    /// The update at start ended and its outcome is in the status line.
    void auto_update_done();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    /// Fetches the notice as a task; the notice window shows it when it has come (or failed to).
    void fetch_notice();
    void lay_out_buttons();
    void show_data_freshness();
    void finish_auto_update();
    void show_status(const QString& text, const QString& details);
    int screen_width() const;

    ui_services& m_services;
    std::vector<QPushButton*> m_buttons;
    QLabel* m_freshness = nullptr;
    QLabel* m_status = nullptr;
    QString m_status_text; ///< the status line's whole text
    std::size_t m_freshness_listener = 0;
    task_runner* m_notice_fetch = nullptr;
    /// The update running in the background: its game and how to stop its fetches.
    QFutureWatcher<shell::update_result>* m_update = nullptr;
    game m_update_game = game::fc3d;
    std::unique_ptr<std::stop_source> m_update_stop;
};

} // namespace ternivo::ui
