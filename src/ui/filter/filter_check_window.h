#pragma once

#include "filter/filter_check.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace ternivo::ui {

/// The result window of 历史验证 (`Tf_lsyz`): one grid row per checked draw, the summary line, how
/// many drawn numbers each condition would have excluded, and "复制数据" to put it all on the
/// clipboard, tab-separated. It shows a report the bet filter made; it computes nothing.
class filter_check_window final : public QWidget {
    Q_OBJECT
  public:
    explicit filter_check_window(QWidget* parent = nullptr);

    void show_report(const filter_check_report& report);

  private:
    void copy_data();

    filter_check_report m_report;
    QTableWidget* m_draws = nullptr;
    QLabel* m_summary = nullptr;
    QTableWidget* m_conditions = nullptr;
};

} // namespace ternivo::ui
