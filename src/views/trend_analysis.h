#pragma once

#include "band_chart.h"
#include "trend_radios.h"

#include "core/draw_table.h"
#include "core/view_position.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// Rows of `temp` a trend chart writes: the window's first row and the 69 after it.
inline constexpr std::size_t trend_rows = 70;

/// One chart of a radio: where it sits, its title and value range, its category names, and the
/// series for the window's rows from the first one (up to `trend_rows`, fewer at the table's end).
struct trend_chart {
    chart_band band = chart_band::whole;
    std::string title;
    std::int32_t y_min = 0;
    std::int32_t y_max = 0;
    category_labels labels;
    std::vector<std::int32_t> values;
};

/// The value a trend series takes at row `index`: a stored field of the draw table as stored,
/// any other name through the indicator lookup.
std::int32_t trend_value(const history& table, std::string_view series, std::size_t index);

/// The charts of `radio` for the window starting at row `first`, in drawing order.
std::vector<trend_chart> trend_charts(const history& table, const trend_radio& radio, std::size_t first);

/// The `trend` table of the charts of `radio` from row `first`: per chart a line "chart", band,
/// title, y_min, y_max, then a line of draw number and value for the first row and the `periods`
/// rows after it (tab-separated). What `ternivo-cli trend` prints and 复制数据 copies.
std::string trend_data_text(const history& table, const trend_radio& radio, std::size_t first, int periods);

/// The trend view "走势分析": which tab is shown and which radio of every tab is checked, and the
/// period count. Its window of draws starts at the views' position, which the paging of
/// `draw_paging` moves.
class trend_analysis {
  public:
    /// Its charts start at the views' `position`.
    trend_analysis(const history& table, const view_position& position);

    const history& table() { return m_table; }

    trend_tab active_tab() const { return m_tab; }
    void show_tab(trend_tab tab) { m_tab = tab; }

    /// The checked radio of a tab (its default until another is checked).
    const trend_radio& checked(trend_tab tab) const;
    /// Checks the radio with this object name on its tab; false for an unknown name.
    bool check(std::string_view object_name);

    /// The period count box's text ("显示36期" ...) and the count it stands for.
    void set_period_text(std::string_view text) { m_period = period_count_of(text); }
    int period_count() const { return m_period; }

    /// The legend memo of a class tab: the legend of the checked type chart, empty otherwise.
    std::string_view legend(trend_tab tab) const;

    /// The indicator 指标剖析 analyses: the checked radio's on the general and sums tabs, `hz`
    /// on the others.
    std::string_view analysed_key() const;

    /// Draws the active tab's checked radio: for every chart its series is written into `temp`
    /// and the band chart drawn. The cursor stays on the window's first row.
    void draw(canvas& cv);
    /// The `trend` table of the charts shown (from the table's current row, the chosen period).
    std::string data_text() const;

  private:
    const history& m_table;
    const view_position& m_position;
    trend_tab m_tab = trend_tab::general;
    std::array<const trend_radio*, trend_tab_count> m_checked{};
    int m_period = 36;
    chart_frame m_frame;
    crosshair_position m_crosshair;
};

} // namespace ternivo::views
