#pragma once

#include "kill/formula_search.h"
#include "kill/kill_recommender.h"

#include <QWidget>

#include <functional>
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
/// what the last run did. While a search runs only 取消 takes clicks.
class search_options_bar final : public QWidget {
    Q_OBJECT
  public:
    explicit search_options_bar(QWidget* parent = nullptr);

    int check_draws() const;
    search_space_size space() const;
    QPushButton* start_button() const { return m_start; }
    void set_status(const QString& text);

    /// Runs a search with the progress bar moving and 取消 enabled. Returns false when the user
    /// cancelled (the status says so) or the search failed (its message is left in `failure`).
    bool run(const std::function<void(progress*)>& search, std::string& failure);

  private:
    QSpinBox* m_check;
    QComboBox* m_space;
    QPushButton* m_start;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    QLabel* m_status;
};

struct ui_services;

/// What 开始搜索 does in every search window: the size of the chosen space in the status line, then
/// `search` under the progress bar. A refused request or a failed search is shown in an error box.
/// True only when the search ran to its end.
bool run_kind_search(QWidget* window, ui_services& services, kill_recommender& logic, search_tab target,
                     search_options_bar& options, const std::function<void(progress*)>& search);

/// A read-only cell of the result tables; numbers right-aligned.
QTableWidgetItem* result_cell(const QString& text, bool right_aligned);

/// Shows a search window that is deleted when closed, and starts its search at once.
template <class Window> void open_search_window(Window* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->start();
}

} // namespace ternivo::ui
