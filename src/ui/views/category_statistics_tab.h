#pragma once

#include "analysis_tab.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace ternivo::ui {

class chart_view;

/// "分项统计": the draws of a range counted by odd/even, prime/composite, zones of the value range or
/// remainders, as red bars; the zone bounds in the memo. Its value range edits set the range of
/// the whole analysis.
class category_statistics_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit category_statistics_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    void analysis_started() override;
    void tab_shown() override;

    chart_view* chart() const { return m_chart; }

  private:
    void recount();
    void choose_split();
    void zone_count_changed();
    void divisor_changed();

    chart_view* m_chart;
    QComboBox* m_from;
    QComboBox* m_to;
    QRadioButton* m_counts;
    QRadioButton* m_percentages;
    QRadioButton* m_odd_even;
    QRadioButton* m_prime;
    QRadioButton* m_zones;
    QRadioButton* m_remainders;
    QComboBox* m_zone_count;
    QComboBox* m_divisor;
    QLineEdit* m_range_from;
    QLineEdit* m_range_to;
    QPlainTextEdit* m_memo;
};

} // namespace ternivo::ui
