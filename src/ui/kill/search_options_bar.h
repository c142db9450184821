#pragma once

#include "kill/formula_search.h"
#include "kill/kill_recommender.h"

#include "ui/task_runner.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidgetItem;

namespace ternivo::ui {

/// What the formula search windows share: the size of the check window (检验窗口期数, default
/// 100), the space (小范围 / 全范围), 开始搜索, 取消, the progress bar and a line of text that tells
/// what the last run did. A search runs as a task of the window the bar is in: meanwhile only 取消
/// takes clicks there.
class search_options_bar final : public QWidget {
    Q_OBJECT
  public:
    /// `window` is the search window the bar is part of (its parent).
    explicit search_options_bar(QWidget* window);

    int check_draws() const;
    search_space_size space() const;
    QPushButton* start_button() const { return m_start; }
    void set_status(const QString& text);

    task_runner& task() const { return *m_task; }

  private:
    QSpinBox* m_check;
    QComboBox* m_space;
    QPushButton* m_start;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    QLabel* m_status;
    task_runner* m_task;
};

struct ui_services;

/// The first half of 开始搜索 in every search window, on the program's thread: the table settled,
/// the job of the tab with the window's choices, the size of its space in the status line. A
/// refused request is shown in an error box and gives nothing.
std::optional<search_job> prepare_kind_search(QWidget* window, ui_services& services,
                                              const kill_recommender& logic, search_tab target,
                                              search_options_bar& options);

/// What a search that did not end with a result shows: "搜索已取消。" for a cancel, else the error box.
void show_search_failure(QWidget* window, ui_services& services, search_options_bar& options,
                         std::exception_ptr failure);

/// A read-only cell of the result tables; numbers right-aligned.
QTableWidgetItem* result_cell(const QString& text, bool right_aligned);

/// Shows a search window that is deleted when closed, and starts its search at once.
template <class Window> void open_search_window(Window* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->start();
}

} // namespace ternivo::ui
