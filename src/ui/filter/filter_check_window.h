#pragma once

#include "filter/filter_check.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace ternivo::ui {

struct ui_services;
class chart_view;

/// The result window of 历史验证 (`Tf_lsyz`): one grid row per checked draw with its money (投注金额,
/// 中奖金额, 累计盈亏 by the prize table of 设置), the summary, money and significance lines, how many
/// drawn numbers each condition would have excluded, the chart of the cumulative profit with
/// "保存图片" and "复制图片", and "复制数据" to put it all on the clipboard, tab-separated. It shows a
/// report the bet filter made; it computes nothing.
class filter_check_window final : public QWidget {
    Q_OBJECT
  public:
    explicit filter_check_window(ui_services& services, QWidget* parent = nullptr);

    /// Shows the report with the prize table as 设置 holds it now.
    void show_report(const filter_check_report& report);

  private:
    void copy_data();

    ui_services& m_services;
    filter_check_report m_report;
    prize_table m_prizes;
    std::vector<std::int64_t> m_profits;
    QTableWidget* m_draws = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_money = nullptr;
    QLabel* m_significance = nullptr;
    QTableWidget* m_conditions = nullptr;
    chart_view* m_chart = nullptr;
};

} // namespace ternivo::ui
