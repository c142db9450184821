/*
 * Builds the digit map grid and its per-digit statistics from one walk over a span of draw rows.
 * walk records, for each row and each digit 0..9, whether the digit is in the draw and how many
 * draws it has been missing. digit_map turns those cells into a coloured grid between two header
 * rows and appends five statistics rows read from the same walk. Counts restart at the span's
 * first row, so earlier draws never affect the cells.
 */
#include "digit_map.h"

#include "core/number_functions.h"
#include "core/rounding.h"

#include <algorithm>

#include <string>
#include <vector>

namespace ternivo::views {

namespace {

constexpr int digit_columns_from = 3;
// The gap value shown for a digit with no hit after the span's first row.
constexpr std::int32_t never = 9999;

using digit_flags = std::array<bool, 10>;
using digit_numbers = std::array<std::int32_t, 10>;

// Counts how many of the three positions hold each digit, so 337 gives 2 for digit 3 and 1 for
// digit 7; digits outside 0..9 are skipped.
digit_numbers digit_counts(const draw_row& row) {
    digit_numbers counts{};
    for (const int d : {row.bai(), row.shi(), row.ge()})
        if (d >= 0 && d <= 9) ++counts[static_cast<std::size_t>(d)];
    return counts;
}

/// One pass over the rows: per row and digit the cell's number (the digit itself where it is
/// drawn, else the draws since it was), and the statistics of every digit.
struct digit_walk {
    std::vector<digit_numbers> cells;
    std::vector<digit_numbers> counts; ///< how often each digit is in the row's number
    std::array<digit_statistics, 10> statistics{};
};

digit_walk walk(const history& table, const list_rows& rows) {
    digit_walk w;
    std::array<std::int64_t, 10> gap_sum{};
    digit_flags gap_seen{};
    // Covers rows.first..rows.last inclusive. Each row is compared with the cells and counts
    // already pushed for the row before.
    for (std::size_t i = rows.first; i <= rows.last; ++i) {
        const bool first_row = i == rows.first;
        const digit_numbers counts = digit_counts(table.row(i));
        digit_numbers cells{};
        for (std::size_t d = 0; d < 10; ++d) {
            const bool before = !first_row && w.counts.back()[d] > 0;
            const std::int32_t before_cell = first_row ? 0 : w.cells.back()[d];
            if (counts[d] > 0) {
                cells[d] = static_cast<std::int32_t>(d);
                digit_statistics& s = w.statistics[d];
                ++s.hits;
                if (!first_row) {
                    // The gap is the previous row's cell, or 0 when the previous row also had the
                    // digit, since that cell then holds the digit, not a count. For example, digit
                    // 7 missing for three rows shows 1, 2, 3, then 7, and records a gap of 3.
                    const std::int32_t gap = before ? 0 : before_cell;
                    s.max_gap = gap_seen[d] ? std::max(s.max_gap, gap) : gap;
                    s.last_gap = gap;
                    gap_sum[d] += gap;
                    gap_seen[d] = true;
                }
            } else {
                // A missing digit counts up from 1 after a row that had it; on the span's first
                // row every missing digit shows 1.
                cells[d] = first_row || before ? 1 : before_cell + 1;
            }
        }
        w.cells.push_back(cells);
        w.counts.push_back(counts);
    }
    for (std::size_t d = 0; d < 10; ++d) {
        digit_statistics& s = w.statistics[d];
        if (!gap_seen[d]) {
            s.max_gap = s.avg_gap = s.last_gap = never;
        } else {
            // The gap sum is divided by all hits, including a hit on the first row that added no
            // gap.
            s.avg_gap = static_cast<std::int32_t>(round_half_even_div(gap_sum[d], s.hits));
        }
        // The current omission is the last row's count, or 0 when the last row has the digit or
        // the span has no rows.
        s.current_omission = w.counts.empty() || w.counts.back()[d] > 0 ? 0 : w.cells.back()[d];
    }
    return w;
}

std::vector<list_cell> header_row() {
    std::vector<list_cell> row;
    for (const char* heading : {"期号", "开奖号", "指标值"})
        row.push_back({heading, list_colours::header, colours::black, std::nullopt, {}});
    for (int d = 0; d < 10; ++d)
        row.push_back({std::to_string(d), list_colours::header, colours::black, std::nullopt, {}});
    return row;
}

} // namespace

std::array<digit_statistics, 10> digit_map_statistics(const history& table, const list_rows& rows) {
    return walk(table, rows).statistics;
}

list_grid digit_map(const history& table, const list_rows& rows) {
    const digit_walk w = walk(table, rows);
    list_grid grid;
    grid.fixed_columns = digit_columns_from;
    grid.rows.push_back(header_row());
    for (std::size_t k = 0; k < w.cells.size(); ++k) {
        const draw_row& r = table.row(rows.first + k);
        const colour fill = number_form_fill(r.hm());
        const std::string number = pad3(r.hm());
        std::vector<list_cell> row;
        row.push_back({std::to_string(r.qs()), fill, list_colours::draw_number, std::nullopt, {}});
        row.push_back({number, fill, list_colours::drawn_number, std::nullopt, {}});
        row.push_back({number, fill, list_colours::value_column, std::nullopt, {}});
        for (std::size_t d = 0; d < 10; ++d) {
            list_cell cell{
                std::to_string(w.cells[k][d]), fill, list_colours::omission_text, std::nullopt, {}};
            // A digit present in the draw keeps its text but is circled; a repeated digit, such as
            // 3 in 337, gets the repeated-digit circle colour.
            if (const std::int32_t n = w.counts[k][d]; n > 0) {
                cell.ink = list_colours::circled_text;
                cell.circle = n > 1 ? list_colours::repeated_digit : list_colours::single_digit;
            }
            row.push_back(std::move(cell));
        }
        grid.rows.push_back(std::move(row));
    }
    grid.rows.push_back(header_row());

    const struct {
        const char* heading;
        std::int32_t digit_statistics::*value;
    } summaries[] = {
        {"出现次数", &digit_statistics::hits},
        {"最大遗漏", &digit_statistics::max_gap},
        {"平均遗漏", &digit_statistics::avg_gap},
        {"上次遗漏", &digit_statistics::last_gap},
        {"本次遗漏", &digit_statistics::current_omission},
    };
    for (const auto& summary : summaries) {
        // The fill alternates with the number of rows already in the grid, so colours follow the
        // row's position, not the summary's index.
        const colour fill =
            grid.rows.size() % 2 == 1 ? list_colours::summary_odd : list_colours::summary_even;
        // Of the three fixed cells only the middle one carries the heading. The digit cells are
        // blank when the span has no rows.
        std::vector<list_cell> row(digit_columns_from, list_cell{"", fill, colours::black, std::nullopt, {}});
        row[1].text = summary.heading;
        for (std::size_t d = 0; d < 10; ++d)
            row.push_back({w.cells.empty() ? std::string() : std::to_string(w.statistics[d].*summary.value),
                           fill,
                           colours::black,
                           std::nullopt,
                           {}});
        grid.rows.push_back(std::move(row));
    }
    // The cursor starts on the last statistics row, at digit 0.
    grid.cursor_row = grid.row_count() - 1;
    grid.cursor_column = digit_columns_from;
    return grid;
}

} // namespace ternivo::views
