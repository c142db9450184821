#pragma once

#include "analysis_tab.h"

class QLineEdit;
class QRadioButton;

namespace ternivo::ui {

class chart_view;

/// "出现次数统计图": how often each value occurs over the draws of its two edits, as red bars with
/// counts or percentages; sorting and paging. Its count/percentage choice also sets the labels of
/// the omission chart.
class occurrence_statistics_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit occurrence_statistics_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    void analysis_started() override;
    void tab_shown() override;

    chart_view* chart() const { return m_chart; }

  private:
    void count();
    void recount();
    void show_counts_or_percentages();

    chart_view* m_chart;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QRadioButton* m_counts;
    QRadioButton* m_percentages;
};

} // namespace ternivo::ui
