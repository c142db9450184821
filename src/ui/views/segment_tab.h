#pragma once

#include "analysis_tab.h"

class QComboBox;

namespace ternivo::ui {

class chart_view;

/// "按期数分段走势": a statistic of every stretch of `cb_qdcd` draws (the newest shortened by
/// `cb_wztj`), 20 segments at a time, with paging.
class segment_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit segment_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    void analysis_started() override;
    void tab_shown() override;

    chart_view* chart() const { return m_chart; }

  private:
    /// Takes the three boxes and recomputes the list; false when they were refused.
    bool take_boxes();
    void boxes_changed();

    chart_view* m_chart;
    QComboBox* m_length;
    QComboBox* m_offset;
    QComboBox* m_statistic;
};

} // namespace ternivo::ui
