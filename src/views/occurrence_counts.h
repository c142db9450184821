#pragma once

#include "analysis_state.h"
#include "chart_frame.h"
#include "omission_statistics.h"
#include "sortable_slot_chart.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

struct value_count {
    std::int32_t value = 0;
    std::int32_t count = 0;
};

/// How often each value of the analysed range occurs over a range of draws, one slot per value;
/// sorting permutes the slots.
struct occurrence_table {
    std::int32_t range_from = 0;
    std::int32_t range_to = -1;
    std::vector<value_count> value_slots;
    /// Draws counted.
    std::int32_t rows = 0;
    /// The largest count of any value 0..2000, inside the range or not: it scales the chart.
    std::int32_t largest = 0;
};

occurrence_table count_occurrences(std::span<const std::int32_t> values, std::int32_t range_from,
                                   std::int32_t range_to);

/// Slots sorted by count (stable: ties keep their order), or back in value order.
void sort_by_count(occurrence_table& table, bool ascending);
void restore_value_order(occurrence_table& table);

/// Header line, then value and count per slot, tab-separated, in slot order.
std::string occurrence_text(const occurrence_table& table, header_style header);

inline constexpr int occurrence_chart_columns = 35;

/// "出现次数统计图": a red bar per value up to its count, starting with slot `first_slot`.
void draw_occurrence_chart(chart_frame& frame, canvas& cv, const occurrence_table& table,
                           std::size_t first_slot, bool percent);

/// "出现次数统计图": counts over a range of draws, sorting, paging, and count or percentage.
class occurrence_chart_page final : public sortable_slot_chart {
  public:
    explicit occurrence_chart_page(const analysis_state& state)
        : sortable_slot_chart(occurrence_chart_columns), m_state(state) {}

    /// Counts the draws from_qs..to_qs (typed texts); the slots return to value order.
    void count(std::string_view from_text, std::string_view to_text);
    void sort(bool ascending) override { sort_by_count(m_counts, ascending); }
    void natural_order() override { restore_value_order(m_counts); }
    std::size_t slot_count() const override { return m_counts.value_slots.size(); }

    bool percent() const { return m_percent; }
    void set_percent(bool percent) { m_percent = percent; }

    const occurrence_table& counts() const { return m_counts; }
    void draw(canvas& cv);
    std::string data_text() const { return occurrence_text(m_counts, header_style::captions); }

  private:
    const analysis_state& m_state;
    occurrence_table m_counts;
    bool m_percent = false;
    chart_frame m_frame;
};

} // namespace ternivo::views
