/*
 * Counts how the analysed values of a range of draws fall into categories, and draws the counts as
 * bars. category_statistics_page keeps the chosen split, the zone count, the divisor and the
 * percent switch. count() reads the draw range and value range, stores the value range in the
 * shared analysis_state, and hands the values of those draws to count_categories. draw() turns the
 * stored result into a bar chart through draw_category_chart, and memo() describes the zone bounds
 * of the last count.
 */
#include "category_statistics.h"

#include "bar_chart.h"
#include "draw_span.h"
#include "omission_statistics.h"
#include "value_order.h"

#include "core/error.h"
#include "core/text_values.h"

#include <algorithm>

namespace ternivo::views {

category_counts count_categories(std::span<const std::int32_t> values, category_split split, int parameter,
                                 std::int32_t range_from, std::int32_t range_to) {
    category_counts c;
    c.split = split;
    c.rows = static_cast<std::int32_t>(values.size());
    switch (split) {
    case category_split::odd_even:
        c.labels = {"奇", "偶"};
        break;
    case category_split::prime_composite:
        c.labels = {"质", "合"};
        break;
    case category_split::zones:
        c.bounds = zone_bounds(range_from, range_to, parameter);
        for (int z = 1; z <= parameter; ++z)
            c.labels.push_back(std::to_string(z));
        break;
    case category_split::remainders:
        for (int r = 0; r < parameter; ++r)
            c.labels.push_back(std::to_string(r));
        break;
    }
    // counts has one slot per label, so a category index outside it is dropped below.
    c.counts.assign(c.labels.size(), 0);
    for (const std::int32_t v : values) {
        int category = -1;
        switch (split) {
        case category_split::odd_even:
            // v % 2 is -1 for a negative odd value, so testing against zero keeps negatives odd: 7
            // and -3 both go to 奇 (slot 0).
            category = v % 2 != 0 ? 0 : 1;
            break;
        case category_split::prime_composite:
            category = is_prime_value(v) ? 0 : 1;
            break;
        case category_split::zones:
            // Zones are labelled from 1, so subtracting 1 gives the slot; any result outside
            // 1..parameter leaves the value uncounted.
            category = zone_of(c.bounds, v) - 1;
            break;
        case category_split::remainders:
            // With divisor 3 the value 7 lands in slot 1, labelled "1"; a negative value gives a
            // negative remainder and stays uncounted.
            category = parameter > 0 ? v % parameter : -1;
            break;
        }
        if (category >= 0 && static_cast<std::size_t>(category) < c.counts.size())
            ++c.counts[static_cast<std::size_t>(category)];
    }
    return c;
}

void draw_category_chart(chart_frame& frame, canvas& cv, const category_counts& counts, bool percent) {
    const std::int32_t largest =
        counts.counts.empty() ? 0 : *std::max_element(counts.counts.begin(), counts.counts.end());
    // The axis starts at the first category: 1 for zones, 0 otherwise; category k stands at tick k.
    const int x_min = counts.split == category_split::zones ? 1 : 0;
    // 40 pixels are kept under the axis for the labels; the x axis always ends at 36, whatever the
    // number of categories.
    begin_bar_chart(frame, cv, 40, x_min, 36, largest, counts.labels);
    for (std::size_t k = 1; k <= counts.counts.size(); ++k) {
        const std::int32_t n = counts.counts[k - 1];
        // Tick k carries label k-1 in draw_coordinate_frame, so bar k stands under its category's
        // label; percentages are taken of c.rows, which also counts values that fell in no
        // category.
        draw_bar(frame, cv, k, n, colours::red, percent ? percent_text(n, counts.rows) : std::to_string(n));
    }
}

namespace {

/// A 2..35 choice of the zone and divisor boxes.
int choice_of(std::string_view text, std::string_view what) {
    const std::int32_t n = whole_number_or_throw(text, what);
    // The parsed number is rejected unless it lies in 2..35, and the stored choice is then left as
    // it was.
    if (n < 2 || n > 35) throw error(std::string(what) + "必须在2至35之间");
    return n;
}

} // namespace

void category_statistics_page::set_zone_count(std::string_view text) {
    m_zones = choice_of(text, "分区数");
}

void category_statistics_page::set_divisor(std::string_view text) {
    m_divisor = choice_of(text, "除数");
}

void category_statistics_page::count(std::string_view from_qs_text, std::string_view to_qs_text,
                                     std::string_view range_from_text, std::string_view range_to_text) {
    // All three texts are parsed before any state changes; the value range is then written into
    // the shared series, where it holds for the rest of the analysis, not just this count.
    const std::int32_t from = draw_number_of(from_qs_text);
    const std::int32_t to = draw_number_of(to_qs_text);
    const auto [range_from, range_to] = value_range_of(range_from_text, range_to_text);
    m_state.series.range_from = range_from;
    m_state.series.range_to = range_to;
    const std::vector<std::int32_t> values =
        span_values(m_state.series.values, span_between(m_state.table, from, to));
    const int parameter = m_split == category_split::zones ? m_zones : m_divisor;
    m_counts =
        count_categories(values, m_split, parameter, m_state.series.range_from, m_state.series.range_to);
}

std::string category_statistics_page::memo() const {
    return m_counts.split == category_split::zones ? zone_memo(m_counts.bounds) : std::string();
}

void category_statistics_page::draw(canvas& cv) {
    // m_frame keeps the scales of the last drawing between calls.
    draw_category_chart(m_frame, cv, m_counts, m_percent);
}

} // namespace ternivo::views
