/*
 * Cuts the history into fixed-length segments counted back from the newest draw and shows one
 * statistic per segment as a paged line chart. segment_list builds the list and draw_segment_chart
 * plots a run of it starting at the shown segment. segment_page keeps the box values, the list and
 * the shown position, recomputing the list before each paging step so a changed table is picked
 * up.
 */
#include "segment_chart.h"

#include "window_chart.h"

#include "core/error.h"
#include "core/history_series.h"
#include "core/text_values.h"

#include <algorithm>

namespace ternivo::views {

std::vector<std::string> segment_offset_items() {
    std::vector<std::string> items;
    for (int a = 10; a >= -10; --a)
        items.push_back(std::to_string(a));
    return items;
}

std::int32_t newest_segment_draws(std::int32_t length, std::int32_t offset) {
    // C++ % keeps the sign of length - offset: length 10 with offset 1 gives 9, offset 0 or 10
    // gives 0 and so 10, offset -3 gives 3, and offset 15 gives -5 and so 10. length must be at
    // least 1; segment_list checks this before calling.
    const std::int32_t f = (length - offset) % length;
    return f >= 1 ? f : length;
}

std::vector<segment> segment_list(const history& table, std::span<const std::int32_t> series,
                                  std::int32_t length, std::int32_t offset, std::string_view statistic) {
    std::vector<segment> segments;
    if (!table.is_open() || table.is_empty() || length < 1) return segments;
    std::ptrdiff_t newest = static_cast<std::ptrdiff_t>(table.row_count()) - 1;
    std::ptrdiff_t draws = newest_segment_draws(length, offset);
    while (newest >= 0) {
        // The oldest segment is cut off at row 0 and may be shorter: 25 rows, length 10 and offset
        // 1 give rows 16..24, 6..15 and 0..5, that is 9, 10 and 6 draws.
        const std::ptrdiff_t oldest = std::max<std::ptrdiff_t>(0, newest - draws + 1);
        segment s;
        s.newest_qs = table.row(static_cast<std::size_t>(newest)).qs();
        s.oldest_qs = table.row(static_cast<std::size_t>(oldest)).qs();
        s.draws = static_cast<std::int32_t>(newest - oldest + 1);
        s.statistic = segment_statistic(table, series, s.oldest_qs, s.newest_qs, statistic);
        s.forecast = is_forecast_row(table, static_cast<std::size_t>(newest));
        segments.push_back(s);
        newest = oldest - 1;
        // Only the newest segment takes the offset-adjusted size.
        draws = length;
    }
    return segments;
}

void draw_segment_chart(chart_frame& frame, canvas& cv, const std::vector<segment>& segments,
                        std::size_t shown) {
    const int w = cv.width(), h = cv.height();
    cv.fill_rect(0, 0, w, h, colours::white);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);

    std::int32_t largest = 0;
    for (const segment& s : segments)
        largest = std::max(largest, s.statistic);
    // The y axis runs 0..10*step in ten steps above the largest statistic: largest 57 gives step 6
    // and an axis 0..60, and all zero gives step 1.
    const std::int32_t step = std::max(1, largest / 10 + 1);
    frame.origin_y = h - 80;
    frame.height = static_cast<float>(h - 100);
    frame.x_min = 1;
    frame.x_max = segment_chart_columns;
    frame.x_minor_step = 1;
    frame.x_major_step = 1;
    frame.minor_tick = 5;
    frame.major_tick = 10;
    set_y_axis(frame, 0, 10 * step, step, step, number_labels(step, step, 10));
    frame.x_label_width = cv.text_width("2006001");
    frame.x_label_height = cv.text_height("2006001");
    frame.y_label_width = std::max(cv.text_width("160"), cv.text_width(frame.y_labels.back()));
    frame.y_label_height = cv.text_height("160");
    // Wide labels move the axis right rather than leave the image.
    frame.origin_x = std::max(30, frame.y_label_width + 10);
    frame.width = static_cast<float>(w - frame.origin_x - 30);

    // Segment `shown` sits at the y axis, the newer ones one tick each to the right.
    const std::size_t s = std::min(shown, segments.size());
    // shown counts from 1, so the segment at the y axis is segments[s - 1] and the k-th tick to
    // its right holds segments[s - k - 1], the next newer one; with s 1 there is no newer segment
    // and so no tick label.
    const std::size_t ticks = s == 0 ? 0 : std::min<std::size_t>(s - 1, segment_chart_columns);
    frame.x_labels.clear();
    for (std::size_t k = 1; k <= ticks; ++k)
        frame.x_labels.push_back(std::to_string(segments[s - k - 1].oldest_qs));
    draw_coordinate_frame(frame, cv, "");
    draw_middle_line(frame, cv, 5.0 * step);
    // An empty list, or shown 0, leaves just the frame and the middle line.
    if (s == 0) return;

    const int rise = cv.text_height("100") + 5;
    pixel_point previous;
    for (std::size_t k = 0; k <= ticks; ++k) {
        const segment& seg = segments[s - k - 1];
        const pixel_point p =
            plot_value_point(frame, cv, 1.0 + static_cast<double>(k), 5, seg.statistic, seg.forecast);
        // The point at the y axis is plotted but gets no line, value or draw labels; each later
        // point is joined to the previous one and labelled.
        if (k > 0) {
            cv.line(previous.x, previous.y, p.x, p.y);
            const std::string label = std::to_string(seg.statistic);
            cv.text_out(p.x - cv.text_width(label) / 2, p.y - rise, label);
            const std::string newest =
                seg.newest_qs == prediction_qs ? "预测区" : std::to_string(seg.newest_qs);
            const std::string draws = "(共" + std::to_string(seg.draws) + "期)";
            cv.text_out(p.x - frame.x_label_width / 2, frame.origin_y + 20, newest);
            cv.text_out(p.x - cv.text_width(draws) / 2, frame.origin_y + 40, draws);
        }
        previous = p;
    }
}

std::string segment_list_text(const std::vector<segment>& segments, std::string_view statistic) {
    std::string text = "newest\toldest\tdraws\t" + std::string(statistic) + "\n";
    for (const segment& s : segments)
        text += std::to_string(s.newest_qs) + "\t" + std::to_string(s.oldest_qs) + "\t" +
                std::to_string(s.draws) + "\t" + std::to_string(s.statistic) + "\n";
    return text;
}

void segment_page::set_boxes(std::string_view length, std::string_view offset, std::string_view statistic) {
    const std::int32_t l = whole_number_or_throw(length, "区段长度");
    const std::int32_t a = whole_number_or_throw(offset, "位置调节");
    if (l < 1) throw error("区段长度必须大于0");
    // Every box is checked before any member changes, so a call that throws leaves the earlier
    // boxes and the list as they were.
    if (std::find(segment_statistic_items.begin(), segment_statistic_items.end(), statistic) ==
        segment_statistic_items.end())
        throw error("未知的区段统计项：" + std::string(statistic));
    m_length = l;
    m_offset = a;
    m_statistic = std::string(statistic);
    compute();
}

void segment_page::compute() {
    m_segments = segment_list(m_state.table, m_state.series.values, m_length, m_offset, m_statistic);
    // Keeps the shown position within the new list and moves it off 0 once there are segments; an
    // empty list gives 0.
    m_shown = std::min(m_shown, m_segments.size());
    if (m_shown == 0 && !m_segments.empty()) m_shown = 1;
}

void segment_page::show_from_start() {
    m_shown = std::min<std::size_t>(segment_chart_columns, m_segments.size());
}

void segment_page::step(std::ptrdiff_t by) {
    compute();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(m_segments.size());
    // With no segments m_shown stays at the 0 that compute set.
    if (n == 0) return;
    // Clamped to 1..n: shown 5 with 12 segments moves to 12 on prior_page (+20) and to 1 on
    // next_page (-20).
    m_shown =
        static_cast<std::size_t>(std::clamp(static_cast<std::ptrdiff_t>(m_shown) + by, std::ptrdiff_t{1}, n));
}

void segment_page::prior_page() {
    // Larger positions are older segments, so prior pages move back in time.
    step(segment_chart_columns);
}
void segment_page::next_page() {
    step(-segment_chart_columns);
}
void segment_page::prior_one() {
    step(1);
}
void segment_page::next_one() {
    step(-1);
}

void segment_page::draw(canvas& cv) {
    draw_segment_chart(m_frame, cv, m_segments, m_shown);
}

} // namespace ternivo::views
