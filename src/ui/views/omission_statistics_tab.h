#pragma once

#include "analysis_tab.h"

class QLineEdit;

namespace ternivo::ui {

class chart_view;

/// "遗漏次数统计图": the current omission of every value as a green column, the statistics rows with
/// the skew index under it, sorting and paging; counted over the draws of its two edits.
class omission_statistics_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit omission_statistics_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    void analysis_started() override;
    void tab_shown() override;

    chart_view* chart() const { return m_chart; }

  private:
    void recount();

    chart_view* m_chart;
    QLineEdit* m_from;
    QLineEdit* m_to;
};

} // namespace ternivo::ui
