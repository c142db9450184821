#pragma once

#include "analysis_state.h"
#include "chart_frame.h"
#include "value_order.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// How 分项统计 splits the values: 奇偶, 质合, 分区 (zones) or 除 ... 余数 (remainders).
enum class category_split { odd_even, prime_composite, zones, remainders };

/// Counts per category over a range of draws.
struct category_counts {
    category_split split = category_split::odd_even;
    std::vector<std::int32_t> counts;
    std::vector<std::string> labels;  ///< the x label of each category
    std::int32_t rows = 0;            ///< draws counted
    std::vector<std::int32_t> bounds; ///< zone bounds, for the 分区 split
};

/// Sorts `values` into categories: `parameter` is the number of zones (分区) or the divisor (除).
/// A value that falls in no category is counted as a draw only.
category_counts count_categories(std::span<const std::int32_t> values, category_split split, int parameter,
                                 std::int32_t range_from, std::int32_t range_to);

/// "分项统计": a red bar per category with its count or percentage.
void draw_category_chart(chart_frame& frame, canvas& cv, const category_counts& counts, bool percent);

/// "分项统计": the split and its parameters, counted over a range of draws and a value range that
/// becomes the range of the whole analysis.
class category_statistics_page {
  public:
    explicit category_statistics_page(analysis_state& state) : m_state(state) {}

    category_split split() const { return m_split; }
    void set_split(category_split split) { m_split = split; }
    /// The number of zones (combo_fq) and the divisor (combo_ys), 2..35.
    void set_zone_count(std::string_view text);
    void set_divisor(std::string_view text);
    int zone_count() const { return m_zones; }
    int divisor() const { return m_divisor; }
    bool percent() const { return m_percent; }
    void set_percent(bool percent) { m_percent = percent; }

    /// Takes the value range from the tab's range edits, then counts the draws from_qs..to_qs.
    void count(std::string_view from_qs_text, std::string_view to_qs_text, std::string_view range_from_text,
               std::string_view range_to_text);
    const category_counts& counts() const { return m_counts; }
    /// The memo line: the zone bounds with 分区, else empty.
    std::string memo() const;
    void draw(canvas& cv);

  private:
    analysis_state& m_state;
    category_split m_split = category_split::odd_even;
    int m_zones = 2;
    int m_divisor = 3;
    bool m_percent = false;
    category_counts m_counts;
    chart_frame m_frame;
};

} // namespace ternivo::views
