#pragma once

#include "kill/kill_recommender.h"

#include <QWidget>

#include <functional>
#include <string>

class QAbstractItemModel;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class kill_grid_view;

/// The tab of one kill kind: the back-test grid above, the group of controls below (start draw,
/// scheme, formula count and number, the formula edit, 开始分析, 确认修改, 辅助输入, the export
/// button and the memo). Each control runs its command of `kill_recommender` and shows the state
/// it leaves.
class kill_tab_page final : public QWidget {
    Q_OBJECT
  public:
    /// `start_draws` is the list every start-draw box shares; `export_to_filter` hands the kind's
    /// forecast to the bet filter.
    kill_tab_page(ui_services& services, kill_recommender& logic, kill_kind kind,
                  QAbstractItemModel* start_draws, std::function<void(kill_kind)> export_to_filter,
                  QWidget* parent = nullptr);

    kill_kind kind() const { return m_kind; }
    /// Shows the logic's state of the tab; the grid only when `grid_changed`.
    void refresh(bool grid_changed);
    /// The layout of the control group, for the rows the custom kill adds.
    QGridLayout* controls() const { return m_controls; }
    /// The controls a custom kill enables once it has run.
    void enable_custom_controls(bool enabled);

    /// Runs a command of the logic: its message or failure in a box, then the new state shown.
    void run(const std::function<command_message()>& command, bool grid_changes);

  private:
    void choose_count(const QString& text);
    void choose_number(const QString& text);
    void choose_start(const QString& text);
    void helper_input();
    /// 单个公式搜索 and 优化当前方案: their window, searching at once.
    void open_search();
    void open_rebuild();

    ui_services& m_services;
    kill_recommender& m_logic;
    kill_kind m_kind;

    kill_grid_view* m_grid;
    QGridLayout* m_controls;
    QComboBox* m_start;
    QComboBox* m_scheme;
    QComboBox* m_count;
    QComboBox* m_number;
    QLineEdit* m_edit;
    QPushButton* m_run = nullptr;
    QPushButton* m_save;
    QPushButton* m_search;
    QPushButton* m_rebuild;
    QPushButton* m_export;
    QPlainTextEdit* m_memo;
};

} // namespace ternivo::ui
