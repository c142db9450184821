/*
 * Computes each range value's gap statistics over a span of the analysed series, then writes them
 * as text and draws them as a chart. compute_omission_statistics makes one pass over the span,
 * tracking per value its hits, the gaps between its occurrences and where it last appeared, then
 * derives the current omission from the last row. The text and the chart both work out the skew
 * index from the current omission and a theoretical period. The chart colours each column's
 * figures by how that omission compares with the average, last and largest gaps.
 * omission_chart_page ties these to the shared analysis state and keeps the width its last drawing
 * needed.
 */
#include "omission_statistics.h"

#include "bar_chart.h"
#include "draw_span.h"

#include "core/history_series.h"
#include "core/rounding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace ternivo::views {

// Linear search; a value with no slot gets one shared default-constructed entry.
const value_omission& omission_table::of_value(std::int32_t value) const {
    for (const value_omission& v : value_slots)
        if (v.value == value) return v;
    static const value_omission none;
    return none;
}

omission_table compute_omission_statistics(std::span<const std::int32_t> values, std::int32_t range_from,
                                           std::int32_t range_to) {
    omission_table t;
    t.range_from = range_from;
    t.range_to = range_to;
    t.total_rows = static_cast<std::int32_t>(values.size());
    // A reversed range gives no slots, so every value is skipped below.
    const std::size_t n = range_to >= range_from ? static_cast<std::size_t>(range_to - range_from) + 1 : 0;
    t.value_slots.resize(n);

    struct running {
        std::int64_t sum = 0;
        std::int32_t max = -1;
        std::int32_t min = std::numeric_limits<std::int32_t>::max();
        std::ptrdiff_t last_at = -1; ///< index of the value's latest occurrence, -1 before the first
    };
    std::vector<running> run(n);
    std::vector<std::int32_t> hits(n, 0), last_gap(n, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t x = values[i];
        // Values outside the range are skipped here but still count in total_rows.
        if (x < range_from || x > range_to) continue;
        const std::size_t k = static_cast<std::size_t>(x - range_from);
        running& r = run[k];
        // Draws since the previous occurrence, or since the start of the range for the first one.
        const auto gap = static_cast<std::int32_t>(
            r.last_at >= 0 ? static_cast<std::ptrdiff_t>(i) - 1 - r.last_at : static_cast<std::ptrdiff_t>(i));
        ++hits[k];
        r.max = std::max(r.max, gap);
        r.min = std::min(r.min, gap);
        r.sum += gap;
        last_gap[k] = gap;
        r.last_at = static_cast<std::ptrdiff_t>(i);
    }

    // Index of the span's last row, or -1 when the span is empty.
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(values.size()) - 1;
    for (std::size_t k = 0; k < n; ++k) {
        value_omission& v = t.value_slots[k];
        v.value = range_from + static_cast<std::int32_t>(k);
        v.hits = hits[k];
        // A value never drawn keeps the default gap fields.
        if (hits[k] > 0) {
            v.max_gap = run[k].max;
            v.min_gap = run[k].min;
            // Gaps 2 and 3 average 2.5, which rounds half to even, giving 2.
            v.avg_gap = static_cast<std::int32_t>(round_half_even_div(run[k].sum, hits[k]));
            v.last_gap = last_gap[k];
        }
        // Zero when the span is empty or its last row holds the value. Otherwise the count of rows
        // after the last occurrence: last_at 6 with end 9 gives 1 + 9 - 1 - 6 = 3 (rows 7, 8 and
        // 9). A value never seen over 10 rows gives 1 + 9 = 10.
        if (end < 0 || values[static_cast<std::size_t>(end)] == v.value)
            v.current_omission = 0;
        else
            v.current_omission =
                static_cast<std::int32_t>(1 + (run[k].last_at >= 0 ? end - 1 - run[k].last_at : end));
    }
    return t;
}

std::int32_t theoretical_period(std::string_view caption, std::int32_t value, std::int32_t range_from,
                                std::int32_t range_to) {
    // Built once, on first use, and looked up only for 和值 values 0..27.
    static const std::array<int, 28> sum_periods = sum_period_table();
    if (caption == "和值" && value >= 0 && value < static_cast<std::int32_t>(sum_periods.size()))
        return sum_periods[static_cast<std::size_t>(value)];
    // Any other caption, or a 和值 value outside the table, uses the number of values in the range,
    // whichever way round it is given.
    return std::abs(range_to - range_from) + 1;
}

std::string skew_index_text(std::int32_t current_omission, std::int32_t period) {
    if (period <= 0) return "0";
    // The product is taken in 64 bits so that current_omission * 100 cannot overflow; a period of
    // 0 or less gives "0" instead of a division.
    return shortest_decimal(static_cast<std::int64_t>(current_omission) * 100, period, 1);
}

std::string percent_text(std::int32_t count, std::int32_t total) {
    // A total of zero gives "0%" rather than dividing by zero.
    if (total <= 0) return "0%";
    return shortest_decimal(static_cast<std::int64_t>(count) * 100, total, 1) + "%";
}

void sort_by_current_omission(omission_table& table, bool ascending) {
    std::stable_sort(table.value_slots.begin(), table.value_slots.end(),
                     [ascending](const value_omission& a, const value_omission& b) {
                         // Stable: slots with equal omissions keep their current order.
                         return ascending ? a.current_omission < b.current_omission
                                          : a.current_omission > b.current_omission;
                     });
}

void restore_value_order(omission_table& table) {
    std::sort(table.value_slots.begin(), table.value_slots.end(),
              [](const value_omission& a, const value_omission& b) { return a.value < b.value; });
}

std::string omission_statistics_text(const omission_table& table, std::string_view caption,
                                     header_style header) {
    std::string text =
        header == header_style::names
            ? "value\thits\tmax_gap\tmin_gap\tavg_gap\tlast_gap\tcurrent_omission\tskew_index\n"
            : "指标取值\t出现次数\t最大遗漏\t最小遗漏\t平均遗漏\t上次遗漏\t本次遗漏\t偏态指数\n";
    for (const value_omission& v : table.value_slots) {
        // Worked out per value, since the 和值 periods differ from value to value.
        const std::int32_t period = theoretical_period(caption, v.value, table.range_from, table.range_to);
        // Seven whole-number fields, each followed by a tab; the skew index ends the line.
        for (const std::int32_t field :
             {v.value, v.hits, v.max_gap, v.min_gap, v.avg_gap, v.last_gap, v.current_omission})
            text += std::to_string(field) + "\t";
        text += skew_index_text(v.current_omission, period) + "\n";
    }
    return text;
}

colour omission_warning_colour(const value_omission& v) {
    // Checked in order: an omission within the average stays black; within the last gap gets one
    // warning colour; within the largest gap, a second; beyond that, red. With average 5, last 8
    // and largest 12, omissions 7, 10 and 13 fall into the last three bands.
    if (v.current_omission <= v.avg_gap) return colours::black;
    if (v.current_omission <= v.last_gap) return {237, 160, 18};
    if (v.current_omission <= v.max_gap) return {236, 84, 19};
    return colours::red;
}

namespace {

/// The figures of a column under the axis, top down after the value, and the label over its bar.
struct column_texts {
    // Largest, smallest, average, last and current gap, then the skew index.
    std::array<std::string, 6> figures;
    std::string bar_label;
};

column_texts texts_of(const omission_table& table, const value_omission& v, std::string_view caption,
                      bool percent) {
    const std::int32_t period = theoretical_period(caption, v.value, table.range_from, table.range_to);
    return {{std::to_string(v.max_gap), std::to_string(v.min_gap), std::to_string(v.avg_gap),
             std::to_string(v.last_gap), std::to_string(v.current_omission),
             skew_index_text(v.current_omission, period)},
            percent ? percent_text(v.current_omission, table.total_rows)
                    : std::to_string(v.current_omission)};
}

} // namespace

int draw_omission_chart(chart_frame& frame, canvas& cv, const omission_table& table, std::string_view caption,
                        std::size_t first_slot, bool percent) {
    // The largest omission across all slots, not only the shown ones, so the bar scale stays the
    // same from page to page.
    std::int32_t largest = 0;
    for (const value_omission& v : table.value_slots)
        largest = std::max(largest, v.current_omission);
    std::vector<const value_omission*> shown;
    std::vector<std::string> labels;
    // At most omission_chart_columns slots, beginning at first_slot; a first_slot past the end
    // shows none.
    for (std::size_t k = first_slot; k < table.value_slots.size() && shown.size() < omission_chart_columns;
         ++k) {
        shown.push_back(&table.value_slots[k]);
        labels.push_back(std::to_string(table.value_slots[k].value));
    }
    // The row headings end left of the y axis, clear of the first column's figures.
    int heading_width = 0;
    for (const std::string_view heading : omission_row_headings)
        heading_width = std::max(heading_width, cv.text_width(heading));
    // The last argument widens the left margin so the headings fit, with 8 pixels to spare.
    begin_bar_chart(frame, cv, 120, 1, omission_chart_columns + 1, largest, std::move(labels),
                    heading_width + 8);
    for (std::size_t r = 0; r < std::size(omission_row_headings); ++r) {
        const std::string_view heading = omission_row_headings[r];
        // Headings end 4 pixels left of the axis, in rows 15 pixels apart starting 5 pixels below
        // it. Figures start at 20, so heading r + 1 lines up with figure row r.
        cv.text_out(frame.origin_x - 4 - cv.text_width(heading),
                    frame.origin_y + 5 + 15 * static_cast<int>(r), heading);
    }
    // The width of "100" is the least width a column can get.
    int widest = cv.text_width("100");
    for (std::size_t k = 1; k <= shown.size(); ++k) {
        const value_omission& v = *shown[k - 1];
        const column_texts texts = texts_of(table, v, caption, percent);
        // draw_bar returns the centre x of column k, which the figures below are centred on.
        const int centre = draw_bar(frame, cv, k, v.current_omission, colours::green, texts.bar_label);
        // All six figures of a column share its warning colour.
        cv.set_font(omission_warning_colour(v));
        for (std::size_t r = 0; r < texts.figures.size(); ++r) {
            const std::string& text = texts.figures[r];
            // The bar label counts toward the width as well, since it sits over the same column.
            widest = std::max({widest, cv.text_width(text), cv.text_width(texts.bar_label)});
            cv.text_out(centre - cv.text_width(text) / 2, frame.origin_y + 20 + 15 * static_cast<int>(r),
                        text);
        }
        cv.set_font(colours::black);
    }
    // Columns as wide as the widest figure and a gap; the last one reaches half a column past the
    // plot, within the room on the right.
    const int column = widest + 8;
    // The result is the least width the drawing needs; the page keeps it in m_least_width.
    return frame.origin_x + column * omission_chart_columns + 30;
}

void omission_chart_page::compute(std::string_view from_text, std::string_view to_text) {
    const std::int32_t from = draw_number_of(from_text);
    const std::int32_t to = draw_number_of(to_text);
    // Replacing the whole table also puts the slots back in value order.
    const std::vector<std::int32_t> values =
        span_values(m_state.series.values, span_between(m_state.table, from, to));
    m_statistics = compute_omission_statistics(values, m_state.series.range_from, m_state.series.range_to);
}

void omission_chart_page::draw(canvas& cv, bool percent) {
    // The width is recorded on every draw, so it follows the figures last painted.
    m_least_width =
        draw_omission_chart(m_frame, cv, m_statistics, m_state.series.caption, first_shown(), percent);
}

std::string omission_chart_page::data_text() const {
    // Writes the Chinese captions as its header line; header_style::names gives the English field
    // names instead.
    return omission_statistics_text(m_statistics, m_state.series.caption, header_style::captions);
}

} // namespace ternivo::views
