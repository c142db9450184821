/*
 * Builds the omission distribution grid: draw rows by value columns, each cell holding the value
 * where that draw produced it, else the draws since it last did. The constructor orders the
 * columns, assigns zones, computes every gap cell once and takes the statistics from
 * compute_omission_statistics. cell and text_of then answer any position on demand. The page
 * refuses ranges of more than 200 values and otherwise rebuilds the grid from the two draw-number
 * boxes.
 */
#include "distribution_grid.h"

#include "draw_span.h"

#include <array>

namespace ternivo::views {

namespace {

constexpr std::array<std::string_view, 8> filter_items = {"显示全部",   "显示奇数号", "显示偶数号",
                                                          "显示质数号", "显示合数号", "显示0路号",
                                                          "显示1路号",  "显示2路号"};

constexpr colour header_fill{255, 203, 179};
constexpr colour odd_summary_fill{176, 240, 182};
constexpr colour even_summary_fill{236, 176, 240};
constexpr colour value_ink{223, 95, 245};
constexpr colour odd_zone_fill{255, 219, 247};
constexpr colour even_zone_fill{231, 239, 255};
constexpr colour hit_fill{190, 39, 35};
constexpr colour hit_ink{252, 254, 216};
constexpr colour gap_ink{53, 96, 142};

// Five headings for the statistics rows; the sixth summary row is the repeated header.
constexpr std::array<std::string_view, distribution_grid::summary_rows - 1> summary_headings = {
    "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};

/// Marks a cell whose row has the column's value.
constexpr std::int32_t hit = -1;

} // namespace

bool passes(display_filter filter, std::int32_t value) {
    switch (filter) {
    case display_filter::all:
        return true;
    case display_filter::odd:
        return value % 2 != 0;
    case display_filter::even:
        return value % 2 == 0;
    case display_filter::prime:
        return is_prime_value(value);
    case display_filter::composite:
        return !is_prime_value(value);
    case display_filter::remainder0:
        return value % 3 == 0;
    case display_filter::remainder1:
        return value % 3 == 1;
    case display_filter::remainder2:
        return value % 3 == 2;
    }
    return true;
}

std::span<const std::string_view> display_filter_items() {
    return filter_items;
}

// Three fixed orders, then one item per divisor from 3 to 20, 21 items in all.
std::vector<std::string> value_order_items() {
    std::vector<std::string> items = {"常规顺序", "按质合", "按奇偶"};
    for (int m = 3; m <= 20; ++m)
        items.push_back("按除" + std::to_string(m) + "余数");
    return items;
}

distribution_grid::distribution_grid(const history& table, std::span<const std::int32_t> series,
                                     const draw_span& span, std::int32_t range_from, std::int32_t range_to,
                                     const grid_layout& layout)
    : m_layout(layout) {
    const value_order order = build_value_order(layout.order_mode, range_from, range_to);
    const std::vector<std::int32_t> bounds = zone_bounds(range_from, range_to, layout.zones);
    int zone = 0;
    // Columns follow the order's groups. Zones count non-empty groups from 1, except in the
    // natural order (mode 0), where zone_of places each value within the bounds.
    for (const auto& group : order.groups) {
        // With a class order every non-empty group is a zone of its own.
        if (!group.empty()) ++zone;
        for (const std::int32_t v : group) {
            m_columns.push_back(v);
            m_zone_of_column.push_back(layout.order_mode == 0 ? zone_of(bounds, v) : zone);
        }
    }

    m_values = span_values(series, span);
    // Draw numbers are taken only for a non-empty span, reading rows from span.first onward;
    // draw_rows counts these draw numbers, not the values.
    for (std::size_t i = 0; !span.empty && i < m_values.size(); ++i)
        m_qs.push_back(table.row(span.first + i).qs());
    const std::size_t columns = m_columns.size();
    m_gaps.assign(m_values.size() * columns, 0);
    for (std::size_t r = 0; r < m_values.size(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::int32_t m = m_columns[c];
            std::int32_t& cell = m_gaps[r * columns + c];
            // Each cell builds on the one above: -1 where the row has the column's value, 1 on the
            // first row or right after a hit, else the cell above plus 1. For column 4 and values
            // 4, 2, 3, 4 the cells are -1, 1, 2, -1.
            if (m_values[r] == m)
                cell = hit;
            else if (r == 0 || m_values[r - 1] == m)
                cell = 1;
            else
                cell = m_gaps[(r - 1) * columns + c] + 1;
        }
    }
    m_statistics = compute_omission_statistics(m_values, range_from, range_to);
}

int distribution_grid::row_count() const {
    // One header row, the draw rows, the repeated header and five statistics rows; zero rows when
    // there are no value columns.
    return m_columns.empty() ? 0 : 1 + draw_rows() + summary_rows;
}

int distribution_grid::column_count() const {
    return m_columns.empty() ? 0 : fixed_columns + static_cast<int>(m_columns.size());
}

std::string distribution_grid::text_of(int row, int column) const {
    const int draws = draw_rows();
    // Rows 0 and draws + 1 are headers; column 1 stays empty in every row.
    const bool header = row == 0 || row == draws + 1;
    if (header) {
        if (column == 0) return "期号";
        if (column == 2) return "指标值";
        return column >= fixed_columns ? std::to_string(column_value(column)) : std::string();
    }
    if (row <= draws) {
        const std::size_t r = static_cast<std::size_t>(row - 1);
        if (column == 0) return std::to_string(m_qs[r]);
        if (column == 2) return std::to_string(m_values[r]);
        if (column < fixed_columns) return {};
        const std::int32_t gap =
            m_gaps[r * m_columns.size() + static_cast<std::size_t>(column - fixed_columns)];
        // A hit shows the column's value in place of the -1 marker.
        return std::to_string(gap == hit ? column_value(column) : gap);
    }
    // Statistics rows start two below the last draw row, so s runs 0..4 and indexes
    // summary_headings.
    const std::size_t s = static_cast<std::size_t>(row - draws - 2);
    if (column == 0) return std::string(summary_headings[s]);
    if (column < fixed_columns) return {};
    const value_omission& v = m_statistics.of_value(column_value(column));
    switch (s) {
    case 0:
        return std::to_string(v.hits);
    case 1:
        return std::to_string(v.max_gap);
    case 2:
        return std::to_string(v.avg_gap);
    case 3:
        return std::to_string(v.last_gap);
    default: {
        // The current omission comes from the last draw row's gap cell, not the statistics table.
        // It is 0 on a hit or with no draws, otherwise the count, such as 5 after five missed
        // draws.
        if (draws == 0) return "0";
        const std::int32_t gap = m_gaps[static_cast<std::size_t>(draws - 1) * m_columns.size() +
                                        static_cast<std::size_t>(column - fixed_columns)];
        return gap == hit ? "0" : std::to_string(gap);
    }
    }
}

colour distribution_grid::zone_colour(int column) const {
    const int zone = m_zone_of_column[static_cast<std::size_t>(column - fixed_columns)];
    return zone % 2 != 0 ? odd_zone_fill : even_zone_fill;
}

grid_cell distribution_grid::cell(int row, int column) const {
    grid_cell c;
    // Outside the grid the cell is empty, with white fill and black ink.
    if (row < 0 || column < 0 || row >= row_count() || column >= column_count()) return c;
    c.text = text_of(row, column);
    const int draws = draw_rows();
    if (row == 0 || row == draws + 1) {
        c.fill = header_fill;
        return c;
    }
    if (row > draws + 1) {
        c.fill = row % 2 != 0 ? odd_summary_fill : even_summary_fill;
        return c;
    }
    if (column == 0) {
        c.ink = colours::blue;
    } else if (column == 2) {
        c.ink = value_ink;
    } else if (column >= fixed_columns) {
        c.fill = zone_colour(column);
        const std::int32_t value = column_value(column);
        // A filtered-out value keeps its zone colour but loses its text; a passing hit gets the
        // dark red fill.
        if (!passes(m_layout.filter, value)) {
            c.text.clear();
        } else if (m_values[static_cast<std::size_t>(row - 1)] == value) {
            c.fill = hit_fill;
            c.ink = hit_ink;
        } else {
            c.ink = gap_ink;
        }
    }
    return c;
}

std::optional<std::string> distribution_grid_page::refresh(std::string_view from_text,
                                                           std::string_view to_text,
                                                           const grid_layout& layout) {
    const analysed_series& s = m_state.series;
    // The width counts both ends: 0..199 is 200 values and passes, while 0..200 is 201 and empties
    // the grid.
    if (s.range_to - s.range_from + 1 > grid_value_limit) {
        m_grid = distribution_grid();
        return std::string(grid_range_too_wide_message);
    }
    const draw_span span = span_between(m_state.table, draw_number_of(from_text), draw_number_of(to_text));
    m_grid = distribution_grid(m_state.table, s.values, span, s.range_from, s.range_to, layout);
    return std::nullopt;
}

} // namespace ternivo::views
