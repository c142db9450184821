#pragma once

#include "views/trend_analysis.h"

#include <QWidget>

#include <vector>

namespace ternivo::ui {

struct ui_services;
class draw_paging_bar;
class trend_tab_page;
class wrapping_tab_widget;

/// The trend view "走势分析" (`Tf_zhzs`): nine tabs of band charts over the window of draws that
/// starts at the table's current row, the paging controls under them and "指标剖析", which analyses
/// the indicator on screen.
class trend_window final : public QWidget {
    Q_OBJECT
  public:
    explicit trend_window(ui_services& services, QWidget* parent = nullptr);
    ~trend_window() override;

    views::trend_analysis& logic() { return m_logic; }
    wrapping_tab_widget* pages() const { return m_pages; }
    draw_paging_bar* paging() const { return m_paging; }
    trend_tab_page* page(views::trend_tab tab) const;
    trend_tab_page* current_page() const;

    /// 指标剖析: the indicator of the checked radio (on the general and sums tabs) or the sum.
    void analyse();
    /// Another view moved the views' position: the charts on show draw from there.
    void follow_position();

  signals:
    /// 指标剖析 asks for the analysis of the indicator `key`.
    void analysis_requested(const std::string& key);
    /// The paging moved the views' position.
    void position_moved();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void tab_changed(int index);
    void redraw();

    ui_services& m_services;
    views::trend_analysis m_logic;
    wrapping_tab_widget* m_pages;
    std::vector<trend_tab_page*> m_tab_pages;
    draw_paging_bar* m_paging;
    std::size_t m_table_listener = 0;
};

} // namespace ternivo::ui
