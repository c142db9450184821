#pragma once

#include "analysis_state.h"
#include "category_statistics.h"
#include "distribution_grid.h"
#include "occurrence_counts.h"
#include "omission_statistics.h"
#include "segment_chart.h"
#include "single_value_chart.h"

namespace ternivo::views {

/// The result form of the indicator analysis: the analysed series with its name and range, and the
/// state of its statistics pages.
class indicator_analysis {
  public:
    explicit indicator_analysis(const history& table) : m_state(table) {}
    indicator_analysis(const indicator_analysis&) = delete;
    indicator_analysis& operator=(const indicator_analysis&) = delete;

    const history& table() { return m_state.table; }
    analysis_state& state() { return m_state; }
    const analysed_series& series() const { return m_state.series; }

    /// A new analysis: its name and range; the charts show the range from its first value.
    void begin(analysed_series series) {
        m_state.series = std::move(series);
        m_omission.show_from_start();
        m_occurrence.show_from_start();
    }

    omission_chart_page& omission() { return m_omission; }
    distribution_grid_page& distribution() { return m_distribution; }
    occurrence_chart_page& occurrence() { return m_occurrence; }
    category_statistics_page& categories() { return m_categories; }
    single_value_page& single_value() { return m_single_value; }
    segment_page& segments() { return m_segments; }

    /// The omission chart writes percentages when the occurrence chart does.
    bool percent_omissions() const { return m_occurrence.percent(); }

  private:
    analysis_state m_state;
    omission_chart_page m_omission{m_state};
    distribution_grid_page m_distribution{m_state};
    occurrence_chart_page m_occurrence{m_state};
    category_statistics_page m_categories{m_state};
    single_value_page m_single_value{m_state};
    segment_page m_segments{m_state};
};

} // namespace ternivo::views
