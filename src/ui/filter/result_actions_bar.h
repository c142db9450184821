#pragma once

#include "filter/bet_filter.h"

#include <QWidget>

#include <vector>

namespace ternivo::ui {

struct ui_services;
class bet_slip_window;

/// The buttons under the bet filter's result list that take the list further: 生成投注单 (the
/// tickets that buy it, in the window 投注单), 大底运算 (the list into the set operations) and 粘贴号码
/// (numbers from the clipboard as the result set, as 导入号码 takes a file).
class result_actions_bar final : public QWidget {
    Q_OBJECT
  public:
    result_actions_bar(ui_services& services, bet_filter& logic, QWidget* parent);

    /// 投注单, once 生成投注单 has opened it.
    bet_slip_window* slip_window() const { return m_slip; }

  signals:
    /// 大底运算 with the result set and the bet type.
    void list_operations_requested(const std::vector<int>& numbers, ternivo::bet_type type);
    /// 粘贴号码 changed the bet set and the result set.
    void numbers_taken();

  private:
    void open_slip();
    void paste_numbers();

    ui_services& m_services;
    bet_filter& m_logic;
    bet_slip_window* m_slip = nullptr;
};

} // namespace ternivo::ui
