#pragma once

#include "analysed_series.h"
#include "analysis_state.h"
#include "chart_frame.h"
#include "sortable_slot_chart.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// What the statistics show for a value that never occurs in the range.
inline constexpr std::int32_t never_seen_gap = 9999;

/// The omission statistics of one value over a range of draws. A gap is the number of draws of the
/// range between an occurrence and the one before it (or the start of the range).
struct value_omission {
    std::int32_t value = 0;
    std::int32_t hits = 0;
    std::int32_t max_gap = never_seen_gap;
    std::int32_t min_gap = never_seen_gap;
    std::int32_t avg_gap = never_seen_gap;
    std::int32_t last_gap = never_seen_gap;
    /// Draws since the last occurrence up to the end draw: 0 when the end draw has the value.
    std::int32_t current_omission = 0;
};

/// The statistics of every value of the analysed range, one slot per value; sorting permutes the
/// slots, each value's record moving with it.
struct omission_table {
    std::int32_t range_from = 0;
    std::int32_t range_to = -1;
    std::vector<value_omission> value_slots;
    /// Draws in the statistics range.
    std::int32_t total_rows = 0;

    /// The record of a value of the range (whatever the slot order).
    const value_omission& of_value(std::int32_t value) const;
};

/// The statistics over `values` (the series of the draws of the range, oldest first) for every value
/// range_from..range_to, in one pass that keeps the last position of every value.
omission_table compute_omission_statistics(std::span<const std::int32_t> values, std::int32_t range_from,
                                           std::int32_t range_to);

/// The theoretical period of a value: for the sum (`hz`, caption "和值") the sum's period, otherwise
/// the number of values of the range.
std::int32_t theoretical_period(std::string_view caption, std::int32_t value, std::int32_t range_from,
                                std::int32_t range_to);

/// The skew index (偏态指数): current omission / period, rounded to three decimals, times 100, as
/// the shortest decimal text ("66.7", "100", "0").
std::string skew_index_text(std::int32_t current_omission, std::int32_t period);

/// count / total rounded to three decimals, times 100, followed by "%" ("0%" when total is 0).
std::string percent_text(std::int32_t count, std::int32_t total);

/// Slots sorted by current omission (stable: ties keep their order), or back in value order.
void sort_by_current_omission(omission_table& table, bool ascending);
void restore_value_order(omission_table& table);

/// The header line of a tab-separated table: field names for scripts (`ternivo-cli`), or the
/// captions a user reads in a spreadsheet (复制数据).
enum class header_style { names, captions };

/// The tab-separated statistics, header line first, one line per slot in slot order: value, hits,
/// gaps, current omission and skew index, as the chart shows them.
std::string omission_statistics_text(const omission_table& table, std::string_view caption,
                                     header_style header);

/// Columns the omission chart shows at once.
inline constexpr int omission_chart_columns = 29;

/// Row headings under the omission chart, top down.
inline constexpr std::string_view omission_row_headings[] = {"指标取值", "最大遗漏", "最小遗漏", "平均遗漏",
                                                             "上次遗漏", "本次遗漏", "偏态指数"};

/// The text colour of a column of the omission chart: black, orange beyond the average gap, redder
/// beyond the last gap too, red beyond the largest gap as well.
colour omission_warning_colour(const value_omission& v);

/// "遗漏次数统计图": a green column per value up to its current omission, starting with slot
/// `first_slot` (0 = the range's first value), and the statistics rows under the axis with their
/// headings left of the y axis. Returns the least image width at which every column's figures
/// stand apart (wider than the image when they run together in it).
int draw_omission_chart(chart_frame& frame, canvas& cv, const omission_table& table, std::string_view caption,
                        std::size_t first_slot, bool percent);

/// "遗漏次数统计图": statistics over a range of draws, sorting by current omission and paging.
class omission_chart_page final : public sortable_slot_chart {
  public:
    explicit omission_chart_page(const analysis_state& state)
        : sortable_slot_chart(omission_chart_columns), m_state(state) {}

    /// The statistics over the draws from_qs..to_qs (typed texts); the slots return to value order.
    void compute(std::string_view from_text, std::string_view to_text);
    void sort(bool ascending) override { sort_by_current_omission(m_statistics, ascending); }
    void natural_order() override { restore_value_order(m_statistics); }
    std::size_t slot_count() const override { return m_statistics.value_slots.size(); }

    const omission_table& statistics() const { return m_statistics; }
    void draw(canvas& cv, bool percent);
    /// What the last draw needed: the least width showing every column's figures apart.
    int least_width() const { return m_least_width; }
    std::string data_text() const;

  private:
    const analysis_state& m_state;
    omission_table m_statistics;
    chart_frame m_frame;
    int m_least_width = 0;
};

} // namespace ternivo::views
