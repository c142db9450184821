#pragma once

#include "analysis_state.h"
#include "canvas.h"
#include "draw_span.h"
#include "omission_statistics.h"
#include "value_order.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// The message of a range too wide for the grid.
inline constexpr std::string_view grid_range_too_wide_message =
    "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标";
inline constexpr std::int32_t grid_value_limit = 200;

/// Which value columns show their text (cb_specshow).
enum class display_filter { all, odd, even, prime, composite, remainder0, remainder1, remainder2 };
bool passes(display_filter filter, std::int32_t value);

/// The items of the grid's boxes, in order.
std::span<const std::string_view> display_filter_items(); ///< cb_specshow
std::vector<std::string> value_order_items(); ///< cb_sortaccofq: 常规顺序, 按质合, 按奇偶, 按除3余数 ...

/// How the grid is laid out: column order (a `build_value_order` mode), zones of the natural order
/// and the display filter.
struct grid_layout {
    int order_mode = 0;
    int zones = 2;
    display_filter filter = display_filter::all;
};

/// One painted cell: its text, background and text colour.
struct grid_cell {
    std::string text;
    colour fill = colours::white;
    colour ink = colours::black;
};

/// "遗漏分布图表": one row per draw of a range with the draw number, the value and, per value of the
/// range, the value itself where it occurs and the draws since it last occurred elsewhere; a header
/// row, and at the bottom the header again with the hits and gaps of every value.
class distribution_grid {
  public:
    /// Columns before the value columns: 期号, an empty one-pixel column, 指标值.
    static constexpr int fixed_columns = 3;
    /// Rows appended below the draws: the header again and five statistics rows.
    static constexpr int summary_rows = 6;

    distribution_grid() = default;
    distribution_grid(const history& table, std::span<const std::int32_t> series, const draw_span& span,
                      std::int32_t range_from, std::int32_t range_to, const grid_layout& layout);

    int row_count() const;
    int column_count() const;
    int draw_rows() const { return static_cast<int>(m_qs.size()); }
    /// The value shown by a value column (column >= fixed_columns).
    std::int32_t column_value(int column) const {
        return m_columns[static_cast<std::size_t>(column - fixed_columns)];
    }
    grid_cell cell(int row, int column) const;

  private:
    std::string text_of(int row, int column) const;
    colour zone_colour(int column) const;

    grid_layout m_layout;
    std::vector<std::int32_t> m_columns; ///< value per value column
    std::vector<int> m_zone_of_column;   ///< zone (from 1) per value column
    std::vector<std::int32_t> m_qs;      ///< per draw row
    std::vector<std::int32_t> m_values;  ///< the analysed series per draw row
    /// Per draw row and value column: draws since the value last occurred (1 on the row after it).
    std::vector<std::int32_t> m_gaps;
    omission_table m_statistics;
};

/// The grid page: refused for a range of more than 200 values (the grid is emptied, the message
/// returned); otherwise filled from the statistics over the draws of the two range boxes.
class distribution_grid_page {
  public:
    explicit distribution_grid_page(const analysis_state& state) : m_state(state) {}

    std::optional<std::string> refresh(std::string_view from_text, std::string_view to_text,
                                       const grid_layout& layout);
    const distribution_grid& grid() const { return m_grid; }

  private:
    const analysis_state& m_state;
    distribution_grid m_grid;
};

} // namespace ternivo::views
