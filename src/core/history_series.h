#pragma once

#include "draw_table.h"
#include "history.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ternivo {

/// Settings of the cold/warm/hot judgement: the window W ("qs"), the cold threshold C ("coldcs")
/// and the hot threshold H ("hotcs").
struct lwr_settings {
    int window = 7;
    int cold = 1;
    int hot = 3;
    bool operator==(const lwr_settings&) const = default;
};

/// Class of each digit 0..9: 1 冷, 2 温, 3 热.
using lwr_classes = std::array<int, 10>;

/// Draws strictly between row `index` and the latest earlier draw with the same value of `key`.
std::int32_t omission_of(const history& draws, std::size_t index, std::string_view key);
/// |value at row `index` - value at the row before|; the previous value is 0 on the first row.
std::int32_t amplitude_of(const history& draws, std::size_t index, std::string_view key);
/// |omission at row `index` - omission at the row before|; 0 for the previous on the first row.
std::int32_t omission_amplitude_of(const history& draws, std::size_t index, std::string_view key);

/// Classes of the ten digits judged on up to W draws before row `index`.
lwr_classes compute_cold_warm_hot(const history& draws, std::size_t index, const lwr_settings& settings);
/// The same judged on the rows before `index` of `rows`.
lwr_classes cold_warm_hot_before(std::span<const draw_row> rows, std::size_t index,
                                 const lwr_settings& settings);

/// Recomputes the stored derived fields of the current row from its `hm`; the row is left being
/// edited (or appended, when it was appended after every other row) for the caller's next move or
/// post to save.
void refresh_computed_fields(draw_table& table, const lwr_settings& settings);
/// Refreshes every row, oldest first, as one bulk change.
void refresh_all_computed_fields(draw_table& table, const lwr_settings& settings);
/// Refreshes the rows from position `first` to the newest, oldest first, within the caller's bulk
/// change: after a draw was put in among older rows, the rows that follow it.
void refresh_computed_fields_from(draw_table& table, std::size_t first, const lwr_settings& settings);

/// Recomputes the stored derived fields of rows[first..] in place, oldest first, in one pass: what
/// `refresh_computed_fields` gives each row in turn. The rows before `first` are read as they are.
void refresh_rows_from(std::span<draw_row> rows, std::size_t first, const lwr_settings& settings);

/// Statistic of an analysed series over the rows from `start_qs` (the current row when no row
/// has it) back to `stop_qs`, both included: "区段总和", "区段平均值", "区段最大值", "区段最小值",
/// "区段平均振幅" or "相同个数".
std::int32_t segment_statistic(const history& table, std::span<const std::int32_t> series,
                               std::int32_t stop_qs, std::int32_t start_qs, std::string_view name);

/// 1000 divided by the count of numbers 000..999 with each digit sum 0..27, rounded.
std::array<int, 28> sum_period_table();

} // namespace ternivo
