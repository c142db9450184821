#pragma once

#include "views/trend_analysis.h"

#include <QWidget>

#include <vector>

class QPlainTextEdit;
class QRadioButton;

namespace ternivo::ui {

struct ui_services;
class chart_view;

/// One tab of the trend view: its chart image, the group box of its radio buttons and, on the
/// class tabs, the memo with the legend of the type charts. It draws only while it is the tab on
/// show, so that `temp` holds the series the user sees.
class trend_tab_page final : public QWidget {
    Q_OBJECT
  public:
    trend_tab_page(ui_services& services, views::trend_analysis& logic, views::trend_tab tab,
                   QWidget* parent = nullptr);

    views::trend_tab tab() const { return m_tab; }
    chart_view* chart() const { return m_chart; }
    /// The radio button with this object name, or nullptr.
    QRadioButton* radio(std::string_view object_name) const;

    /// Shows the checked radio's legend and draws the chart.
    void refresh();

  private:
    void radio_clicked(QRadioButton* radio);

    views::trend_analysis& m_logic;
    views::trend_tab m_tab;
    chart_view* m_chart;
    std::vector<QRadioButton*> m_radios;
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace ternivo::ui
