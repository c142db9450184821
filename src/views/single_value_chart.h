#pragma once

#include "analysis_state.h"
#include "chart_frame.h"

#include "core/draw_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// One occurrence of a value: its draw and the draws since the occurrence before it.
struct occurrence_entry {
    std::int32_t qs = 0;
    std::int32_t gap = 0;
    bool forecast = false; ///< the prediction row, the table's last row
};

/// Every occurrence of one value in the analysed series, oldest first; when the table's last row does not
/// have the value, a last entry for it counts the draws since the last occurrence, that row included.
struct value_occurrences {
    std::int32_t value = 0;
    std::vector<occurrence_entry> entries;
    std::int32_t largest_gap = 0;
};

/// The gaps of `value`: an occurrence's gap is the number of rows before it back to the previous
/// occurrence, or back to the table's first row when there is none.
value_occurrences occurrence_list(const history& table, std::span<const std::int32_t> series,
                                  std::int32_t value);

/// Entries the chart shows at once.
inline constexpr std::size_t single_value_columns = 36;

/// "单个取值遗漏走势": the gaps of the shown entries in the upper half and their changes (from the
/// entry before, 0 for the first entry) in the lower half, each dot labelled, the draw numbers in
/// two lines under both axes. `first_shown` is the index of the first shown entry.
void draw_single_value_chart(chart_frame& frame, canvas& cv, const value_occurrences& list,
                             std::size_t first_shown);

/// "qs gap change" per entry, tab-separated, header first.
std::string occurrence_list_text(const value_occurrences& list);

/// "单个取值遗漏走势": the value of `cb_dgqzylzs`, its occurrence list and the paging over it.
class single_value_page {
  public:
    explicit single_value_page(const analysis_state& state) : m_state(state) {}

    /// The list of the value typed or chosen in the box; shows its last 36 entries. Throws `error`
    /// for text that is no whole number.
    void compute(std::string_view value_text);
    const value_occurrences& list() const { return m_list; }
    /// Index of the first shown entry.
    std::size_t first_shown() const { return m_first; }

    /// 上一页 / 下一页 by 36 entries and 上一条 / 下一条 by one, staying on an entry of the list.
    void prior_page();
    void next_page();
    void prior_one();
    void next_one();

    void draw(canvas& cv);
    std::string data_text() const { return occurrence_list_text(m_list); }

  private:
    void step(std::ptrdiff_t by);

    const analysis_state& m_state;
    value_occurrences m_list;
    std::size_t m_first = 0;
    chart_frame m_frame;
};

} // namespace ternivo::views
