#pragma once

#include "analysis_tab.h"

#include "views/indicator_analysis.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace ternivo::ui {

class wrapping_tab_widget;

/// The result form of the indicator analysis (`Tf_zbpxz`), captioned with the series' name: thirteen
/// tabs of statistics and charts of the series the selector computed.
class indicator_analysis_window final : public QWidget {
    Q_OBJECT
  public:
    explicit indicator_analysis_window(ui_services& services, QWidget* parent = nullptr);
    ~indicator_analysis_window() override;

    /// Shows a new analysis: caption and range, the show step of every tab, "均值走势图" active.
    void start_analysis(const views::analysed_series& series);
    /// Closes the window when the game changes: its series is the other game's.
    void follow_game();
    /// Another view moved the views' position: the chart on show draws from there.
    void follow_position();

    views::indicator_analysis& logic() { return m_logic; }
    wrapping_tab_widget* pages() const { return m_pages; }
    /// The tab with this caption, or nullptr.
    analysis_tab* tab(const QString& caption) const;

  signals:
    /// The paging of a chart tab moved the views' position.
    void position_moved();

  private:
    void tab_changed(int index);
    int index_of(const char* caption) const;

    ui_services& m_services;
    views::indicator_analysis m_logic;
    analysis_tab_context m_context;
    wrapping_tab_widget* m_pages;
};

} // namespace ternivo::ui
