#pragma once

#include "kill/kill_recommender.h"
#include "shell/wait_banner.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class kill_grid_view;
class task_runner;

/// The tab "大底推荐": base sets of the four styles, back-tested as a task of the tab with the wait
/// banner, the progress bar `pb_dd` and 取消 (`b_dd_cancel`).
class base_set_page final : public QWidget {
    Q_OBJECT
  public:
    base_set_page(ui_services& services, kill_recommender& logic, QAbstractItemModel* start_draws,
                  QWidget* parent = nullptr);

    void refresh(bool grid_changed);
    /// Gives up a running back-test (the game changed): its grid is not shown.
    void abandon_task();
    /// Replaces the status line's text.
    void note(const std::string& text);

  private:
    /// Changes the tab with `change`, then back-tests the base sets as a task; `done` is told
    /// whether the change and the back-test succeeded.
    void run_long(const std::function<void()>& change, std::function<void(bool)> done = {});
    void run(const std::function<void()>& command);
    void choose_style(int index);

    ui_services& m_services;
    kill_recommender& m_logic;
    kill_grid_view* m_grid;
    QComboBox* m_start;
    QComboBox* m_style;
    QComboBox* m_scheme;
    QComboBox* m_count;
    QComboBox* m_number;
    QLineEdit* m_edit;
    QPlainTextEdit* m_memo;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_status; ///< what the last save did
    task_runner* m_task;
    std::optional<shell::wait_scope> m_waiting;
};

} // namespace ternivo::ui
