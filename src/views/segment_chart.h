#pragma once

#include "analysis_state.h"
#include "chart_frame.h"

#include "core/draw_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

/// A stretch of consecutive draws and the statistic of its analysed values.
struct segment {
    std::int32_t newest_qs = 0;
    std::int32_t oldest_qs = 0;
    std::int32_t draws = 0;
    std::int32_t statistic = 0;
    bool forecast = false; ///< its newest draw is the prediction row
};

/// The items of the three boxes of "按期数分段走势".
inline constexpr std::array<std::string_view, 17> segment_length_items = {
    "50", "45", "40", "35", "30", "25", "20", "15", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
inline constexpr std::string_view default_segment_length = "10";
std::vector<std::string> segment_offset_items(); ///< "10" down to "-10"
inline constexpr std::string_view default_segment_offset = "1";
inline constexpr std::array<std::string_view, 6> segment_statistic_items = {
    "区段总和", "区段平均值", "区段最大值", "区段最小值", "区段平均振幅", "相同个数"};

/// Draws in the newest segment: (length - offset) mod length (with the sign of length - offset)
/// when that is at least 1, else `length`.
std::int32_t newest_segment_draws(std::int32_t length, std::int32_t offset);

/// The table cut into segments from the newest draw back, segment 1 (the newest) first: the newest
/// has `newest_segment_draws`, every other `length` draws, the oldest what remains; each with its
/// `segment_statistic`. The cursor stays where it was.
std::vector<segment> segment_list(const history& table, std::span<const std::int32_t> series,
                                  std::int32_t length, std::int32_t offset, std::string_view statistic);

/// Ticks of the segment chart right of the y axis.
inline constexpr int segment_chart_columns = 20;

/// "按期数分段走势": segment `shown` (counted from 1, the newest) at the y axis and the newer segments
/// one tick each to the right, each dot labelled with its statistic but the first; under each tick
/// the segment's oldest and newest draw and its number of draws.
void draw_segment_chart(chart_frame& frame, canvas& cv, const std::vector<segment>& segments,
                        std::size_t shown);

/// "newest oldest draws statistic" per segment, newest first, tab-separated, header first.
std::string segment_list_text(const std::vector<segment>& segments, std::string_view statistic);

/// "按期数分段走势": the three boxes, the list and the oldest shown segment.
class segment_page {
  public:
    explicit segment_page(analysis_state& state) : m_state(state) {}

    /// The boxes' texts; throws `error` for a length or offset that is no whole number, a length below 1
    /// or an unknown statistic. Recomputes the list.
    void set_boxes(std::string_view length, std::string_view offset, std::string_view statistic);
    /// Recomputes the list with the current boxes (the table may have changed).
    void compute();
    /// Shows segment 20 (or the oldest, when there are fewer) at the y axis, as the form's show step does.
    void show_from_start();

    const std::vector<segment>& segments() const { return m_segments; }
    /// The segment at the y axis, counted from 1 (the newest); 0 when the list is empty.
    std::size_t shown() const { return m_shown; }

    /// 上一页 / 下一页 by 20 segments, 上一条 / 下一条 by one, each after recomputing the list.
    void prior_page();
    void next_page();
    void prior_one();
    void next_one();

    void draw(canvas& cv);
    std::string data_text() const { return segment_list_text(m_segments, m_statistic); }

  private:
    void step(std::ptrdiff_t by);

    analysis_state& m_state;
    std::int32_t m_length = 10;
    std::int32_t m_offset = 1;
    std::string m_statistic{segment_statistic_items[0]};
    std::vector<segment> m_segments;
    std::size_t m_shown = 0;
    chart_frame m_frame;
};

} // namespace ternivo::views
