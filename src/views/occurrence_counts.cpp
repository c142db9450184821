/*
 * Counts how often each value of the analysed range occurs over a span of draws, then reorders the
 * slots, writes them as text and draws them as bars. occurrence_chart_page::count converts the
 * typed draw numbers, takes the series values between them and builds a fresh table. sort and
 * natural_order then permute its slots, and draw shows a page of them starting at first_shown.
 */
#include "occurrence_counts.h"

#include "bar_chart.h"
#include "draw_span.h"

#include <algorithm>

namespace ternivo::views {

occurrence_table count_occurrences(std::span<const std::int32_t> values, std::int32_t range_from,
                                   std::int32_t range_to) {
    occurrence_table t;
    t.range_from = range_from;
    t.range_to = range_to;
    t.rows = static_cast<std::int32_t>(values.size());
    // One counter per value from 0 to largest_analysed_value, indexed by the value itself.
    std::vector<std::int32_t> counts(largest_analysed_value + 1, 0);
    // Values beyond what the analysis holds are counted as draws but in no slot.
    for (const std::int32_t x : values)
        if (x >= 0 && x <= largest_analysed_value) ++counts[static_cast<std::size_t>(x)];
    // The maximum covers every counted value, not only the range: with values 3, 3, 40 and range
    // 0..9, largest is 2, and slot 40 is never shown.
    t.largest = *std::max_element(counts.begin(), counts.end());
    // A range value outside 0..largest_analysed_value gets count 0; a reversed range gives no
    // slots.
    for (std::int32_t v = range_from; v <= range_to; ++v)
        t.value_slots.push_back(
            {v, v >= 0 && v <= largest_analysed_value ? counts[static_cast<std::size_t>(v)] : 0});
    return t;
}

void sort_by_count(occurrence_table& table, bool ascending) {
    std::stable_sort(table.value_slots.begin(), table.value_slots.end(),
                     [ascending](const value_count& a, const value_count& b) {
                         // Strict comparison under stable_sort: equal counts keep their current
                         // order.
                         return ascending ? a.count < b.count : a.count > b.count;
                     });
}

void restore_value_order(occurrence_table& table) {
    // Slot values are distinct, so an unstable sort gives the one value order.
    std::sort(table.value_slots.begin(), table.value_slots.end(),
              [](const value_count& a, const value_count& b) { return a.value < b.value; });
}

std::string occurrence_text(const occurrence_table& table, header_style header) {
    std::string text = header == header_style::names ? "value\tcount\n" : "指标取值\t出现次数\n";
    for (const value_count& v : table.value_slots)
        text += std::to_string(v.value) + "\t" + std::to_string(v.count) + "\n";
    return text;
}

void draw_occurrence_chart(chart_frame& frame, canvas& cv, const occurrence_table& table,
                           std::size_t first_slot, bool percent) {
    std::vector<std::string> labels;
    for (std::size_t k = first_slot; k < table.value_slots.size() && labels.size() < occurrence_chart_columns;
         ++k)
        labels.push_back(std::to_string(table.value_slots[k].value));
    const std::size_t shown = labels.size();
    // One column more than the bar count, so that bars sit in columns 1..shown.
    begin_bar_chart(frame, cv, 40, 1, occurrence_chart_columns + 1, table.largest, std::move(labels));
    for (std::size_t k = 1; k <= shown; ++k) {
        const value_count& v = table.value_slots[first_slot + k - 1];
        // Percentages are taken of all draws counted, including values outside the range.
        draw_bar(frame, cv, k, v.count, colours::red,
                 percent ? percent_text(v.count, table.rows) : std::to_string(v.count));
    }
}

void occurrence_chart_page::count(std::string_view from_text, std::string_view to_text) {
    const std::int32_t from = draw_number_of(from_text);
    const std::int32_t to = draw_number_of(to_text);
    // A new table is built in value order, which undoes any earlier sort.
    const std::vector<std::int32_t> values =
        span_values(m_state.series.values, span_between(m_state.table, from, to));
    m_counts = count_occurrences(values, m_state.series.range_from, m_state.series.range_to);
}

void occurrence_chart_page::draw(canvas& cv) {
    // Uses whatever percent flag was last set through set_percent.
    draw_occurrence_chart(m_frame, cv, m_counts, first_shown(), m_percent);
}

} // namespace ternivo::views
