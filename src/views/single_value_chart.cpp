/*
 * Builds the list of one value's occurrences in the analysed series, with the gap before each,
 * then draws that list as two stacked line charts and pages a 36-entry window over it.
 * single_value_page::compute fills m_list through occurrence_list and puts m_first on the last
 * full window. The paging methods then move m_first within that list, and do nothing while it is
 * empty. draw passes the list and m_first to draw_single_value_chart, which reuses the page's one
 * chart_frame for both halves. occurrence_list_text writes the same list as text, with the same
 * change values the lower chart plots.
 */
#include "single_value_chart.h"

#include "window_chart.h"

#include "core/held_series.h"
#include "core/text_values.h"

#include <algorithm>
#include <cstdlib>

namespace ternivo::views {

value_occurrences occurrence_list(const history& table, std::span<const std::int32_t> series,
                                  std::int32_t value) {
    value_occurrences list;
    list.value = value;
    // A closed or empty table gives a list with only the value set: no entries and largest_gap 0.
    // The early return also keeps rows - 1 below from wrapping.
    if (!table.is_open() || table.is_empty()) return list;
    const std::size_t rows = table.row_count();
    // -1 stands for the row before the first, so the first occurrence's gap counts every row
    // before it.
    std::ptrdiff_t previous = -1;
    const auto add = [&](std::size_t i, std::int32_t gap) {
        list.entries.push_back({table.row(i).qs(), gap, is_forecast_row(table, i)});
        list.largest_gap = std::max(list.largest_gap, gap);
    };
    for (std::size_t i = 0; i < rows; ++i) {
        if (value_in(series, i) != value) continue;
        // The gap is the number of rows strictly between two occurrences. With the value at rows 2
        // and 5, the gaps are 2 - (-1) - 1 = 2 and 5 - 2 - 1 = 2.
        add(i, static_cast<std::int32_t>(static_cast<std::ptrdiff_t>(i) - previous - 1));
        previous = static_cast<std::ptrdiff_t>(i);
    }
    const std::size_t last = rows - 1;
    // When the last row lacks the value, one more entry counts the rows after the last occurrence,
    // the last row included. With 8 rows and the last hit at row 5 this gives 7 - 5 = 2; with no
    // hit at all the gap equals the row count.
    if (previous != static_cast<std::ptrdiff_t>(last))
        add(last, static_cast<std::int32_t>(static_cast<std::ptrdiff_t>(last) - previous));
    return list;
}

namespace {

std::int32_t change_before(const value_occurrences& list, std::size_t k) {
    // The first entry is compared against 0, so its change equals its own gap.
    const std::int32_t before = k > 0 ? list.entries[k - 1].gap : 0;
    return std::abs(list.entries[k].gap - before);
}

/// The chart's y axis: ten labelled steps reaching past the largest gap, with the labels' width.
void set_gap_axis(chart_frame& frame, canvas& cv, std::int32_t largest) {
    // The step makes ten steps pass the largest gap. A largest gap of 23 gives s = 3 and an axis
    // from 0 to 30; a gap of 30 gives s = 4 and 0 to 40.
    const std::int32_t s = largest / 10 + 1;
    set_y_axis(frame, 0, 10 * s, s, s, number_labels(s, s, 10));
    frame.y_label_width = cv.text_width(frame.y_labels.back());
    frame.y_label_height = cv.text_height("160");
    // Wide labels move the axis right rather than leave the image.
    frame.origin_x = std::max(30, frame.y_label_width + 10);
    // The plot width leaves a 30-pixel margin to the right, measured from the possibly moved
    // origin.
    frame.width = static_cast<float>(cv.width() - frame.origin_x - 30);
}

/// A draw number in two lines under the axis: its first four characters, then the rest.
void write_draw_number(const chart_frame& frame, canvas& cv, int x, std::int32_t qs) {
    const std::string text = qs == prediction_qs ? "预测区" : std::to_string(qs);
    // A draw number such as 2006001 splits into 2006 over 001. A number of four characters or
    // fewer leaves rest empty and is written on one line.
    const std::string head =
        qs == prediction_qs ? text : text.substr(0, std::min<std::size_t>(4, text.size()));
    const std::string rest = qs == prediction_qs ? "" : text.substr(head.size());
    cv.text_out(x - cv.text_width(head) / 2, frame.origin_y + 5, head);
    if (!rest.empty()) cv.text_out(x - cv.text_width(rest) / 2, frame.origin_y + 20, rest);
}

} // namespace

void draw_single_value_chart(chart_frame& frame, canvas& cv, const value_occurrences& list,
                             std::size_t first_shown) {
    const int h = cv.height();
    cv.fill_rect(0, 0, cv.width(), h, colours::white);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
    // end stops at the list's end, so the last window may hold fewer than single_value_columns
    // entries. A first_shown past the end draws the axes with no dots.
    const std::size_t end = std::min(list.entries.size(), first_shown + single_value_columns);
    const int rise = cv.text_height("0") + 5;
    const std::string v = std::to_string(list.value);
    const struct {
        int origin_y;
        std::string title;
        bool changes;
    } halves[] = {{h / 2 - 35, v + "的遗漏走势", false}, {h - 35, v + "的遗漏振幅走势", true}};
    for (const auto& half : halves) {
        frame.origin_y = half.origin_y;
        frame.height = static_cast<float>(h / 2 - 60);
        frame.x_min = 1;
        frame.x_max = static_cast<int>(single_value_columns);
        frame.x_minor_step = 1;
        frame.x_major_step = 1;
        frame.x_labels.clear();
        frame.x_label_width = cv.text_width("2006001");
        frame.x_label_height = cv.text_height("2006001");
        set_gap_axis(frame, cv, list.largest_gap);
        draw_coordinate_frame(frame, cv, half.title);
        // The axis always spans ten major steps, so the middle line sits at half its height.
        draw_middle_line(frame, cv, 5.0 * frame.y_major_step);

        pixel_point previous;
        for (std::size_t k = first_shown; k < end; ++k) {
            const occurrence_entry& e = list.entries[k];
            const std::int32_t y = half.changes ? change_before(list, k) : e.gap;
            const pixel_point p =
                plot_value_point(frame, cv, static_cast<double>(k - first_shown) + 1, 5, y, e.forecast);
            // Each dot after the first is joined to the one before it; previous is only read once
            // it has been set.
            if (k > first_shown) cv.line(previous.x, previous.y, p.x, p.y);
            const std::string label = std::to_string(y);
            cv.text_out(p.x - cv.text_width(label) / 2, p.y - rise, label);
            write_draw_number(frame, cv, p.x, e.qs);
            previous = p;
        }
    }
}

std::string occurrence_list_text(const value_occurrences& list) {
    std::string text = "qs\tgap\tchange\n";
    for (std::size_t k = 0; k < list.entries.size(); ++k)
        text += std::to_string(list.entries[k].qs) + "\t" + std::to_string(list.entries[k].gap) + "\t" +
                std::to_string(change_before(list, k)) + "\n";
    return text;
}

void single_value_page::compute(std::string_view value_text) {
    const std::int32_t value = whole_number_or_throw(value_text, "取值");
    m_list = occurrence_list(m_state.table, m_state.series.values, value);
    const std::size_t n = m_list.entries.size();
    // The window starts on the last full page: 50 entries give a first index of 14, and 36 or
    // fewer give 0.
    m_first = n > single_value_columns ? n - single_value_columns : 0;
}

void single_value_page::step(std::ptrdiff_t by) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(m_list.entries.size());
    if (n == 0) return;
    // Moves are clamped rather than refused, and may leave a window with a single entry. With 50
    // entries and m_first 14, next_page lands on 49; with m_first 10, prior_page lands on 0. An
    // empty list leaves m_first unchanged.
    m_first = static_cast<std::size_t>(
        std::clamp(static_cast<std::ptrdiff_t>(m_first) + by, std::ptrdiff_t{0}, n - 1));
}

void single_value_page::prior_page() {
    step(-static_cast<std::ptrdiff_t>(single_value_columns));
}
void single_value_page::next_page() {
    step(static_cast<std::ptrdiff_t>(single_value_columns));
}
void single_value_page::prior_one() {
    step(-1);
}
void single_value_page::next_one() {
    step(1);
}

void single_value_page::draw(canvas& cv) {
    draw_single_value_chart(m_frame, cv, m_list, m_first);
}

} // namespace ternivo::views
