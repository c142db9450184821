#pragma once

#include "analysis_tab.h"

class QComboBox;

namespace ternivo::ui {

class chart_view;

/// "单个取值遗漏走势": the gaps between the occurrences of the value chosen in `cb_dgqzylzs`, 36 at a
/// time, with paging.
class single_value_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit single_value_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    void analysis_started() override;
    void tab_shown() override;

    chart_view* chart() const { return m_chart; }

  private:
    /// The list of the chosen value, drawn.
    void compute();

    chart_view* m_chart;
    QComboBox* m_value;
};

} // namespace ternivo::ui
