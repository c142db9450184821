#pragma once

#include "analysis_tab.h"
#include "chart_view.h"
#include "draw_paging_bar.h"

#include "views/analysed_series.h"
#include "views/window_chart.h"

class QHBoxLayout;
class QVBoxLayout;

namespace ternivo::ui {

/// A tab whose chart shows the window of draws from the table's current row: the chart image, a
/// row for the chart's options and the navigation bar under it. Showing the tab, moving the window
/// and changing an option draw the chart again.
class window_chart_tab : public analysis_tab {
    Q_OBJECT
  public:
    window_chart_tab(analysis_tab_context& context, const char* image_name, const draw_paging_names& names,
                     QWidget* parent = nullptr);

    void tab_shown() override { refresh(); }
    void follow_position() override {
        if (isVisible()) refresh();
    }

    chart_view* chart() const { return m_chart; }
    draw_paging_bar* navigation() const { return m_navigation; }

  protected:
    /// Draws the chart again; tabs that must prepare or refuse first override it.
    virtual void refresh() { m_chart->redraw(); }

    /// The window from the table's current row with the period box's count.
    views::chart_window window() const;
    const history& table() const;
    const views::analysed_series& series() const;
    /// The analysed series' values, one per row of the table.
    std::span<const std::int32_t> values() const { return series().values; }

    /// The row above the navigation bar for the chart's options (empty until a tab fills it).
    QHBoxLayout* option_row() const { return m_options; }
    /// A further row of options under the first one.
    QHBoxLayout* add_option_row();
    /// Draws the chart with `draw` and copies its data (复制数据) as `plotted` gives it.
    void set_chart(chart_view::painter draw, std::function<views::window_data()> plotted);

    views::chart_frame m_frame;

  private:
    chart_view* m_chart;
    draw_paging_bar* m_navigation;
    QHBoxLayout* m_options;
    QVBoxLayout* m_rows;
};

} // namespace ternivo::ui
