#pragma once

#include "filter/bet_set.h"
#include "filter/list_operations.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace ternivo::ui {

struct ui_services;

/// "大底运算": set operations on two or more number lists (the bet filter's results, result files,
/// number files, numbers pasted from the clipboard): 交集, 并集, 差集 and 出现至少k次, each list's
/// size and the result's, group lists compared as groups. The result is saved as a number file or
/// sent to 投注过滤 as its bet set. State and commands are those of `list_operations`.
class list_operations_window final : public QWidget {
    Q_OBJECT
  public:
    explicit list_operations_window(ui_services& services, QWidget* parent = nullptr);

    const list_operations& logic() const { return m_logic; }

    /// Takes the bet filter's result set as one more list and comes to the front.
    void take_filter_result(const std::vector<int>& numbers, ternivo::bet_type type);

  signals:
    /// 送入投注过滤: the result, to become the filter's bet set as 导入号码 with "replace" makes it.
    void bet_set_chosen(const std::vector<int>& numbers);

  private:
    void open_file();
    void paste_numbers();
    void remove_list();
    void clear_lists();
    void save_result();
    void send_result();
    /// Shows the lists, the operation's choices and the result.
    void show_state();

    ui_services& m_services;
    list_operations m_logic;
    QListWidget* m_lists;
    std::array<QRadioButton*, list_operation_infos.size()> m_operations{};
    QSpinBox* m_at_least;
    QCheckBox* m_as_groups;
    QLabel* m_result_count;
    QPlainTextEdit* m_result;
    QLabel* m_status;
};

} // namespace ternivo::ui
