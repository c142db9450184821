#pragma once

#include "kill/kill_recommender.h"

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace ternivo::ui {

struct ui_services;
class kill_grid_view;

/// The tab "大底推荐": base sets of the four styles, back-tested with the wait banner and the
/// progress bar `pb_dd`.
class base_set_page final : public QWidget {
    Q_OBJECT
  public:
    base_set_page(ui_services& services, kill_recommender& logic, QAbstractItemModel* start_draws,
                  QWidget* parent = nullptr);

    void refresh(bool grid_changed);
    /// Replaces the status line's text.
    void note(const std::string& text);

  private:
    /// Runs a command that back-tests under the wait banner with the progress bar moving.
    /// Returns whether the command succeeded.
    bool run_long(const std::function<command_message(progress*)>& command);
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
    QLabel* m_status; ///< what the last save did
};

} // namespace ternivo::ui
