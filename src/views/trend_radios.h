#pragma once

#include "core/class_families.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ternivo::views {

/// The tabs of the trend view, in their order on the page control.
enum class trend_tab { general, sums, lgc, fgz, dzx, l012, lwr, general_omission, sums_omission };
inline constexpr std::size_t trend_tab_count = 9;

/// What a radio button charts, which decides the bands and the category labels:
/// - value_and_amplitude: the value in the upper half, its amplitude in the lower half;
/// - value_only: the value over the whole image;
/// - omission_and_amplitude: the omission in the upper half, its amplitude in the lower half;
/// - class_by_position: the class of the hundreds, tens and units in the three thirds, named;
/// - class_counts: how many digits have class 1, 2 and 3, in the three thirds;
/// - group_type, ordered_type: the type code over the whole image, numbered, legend in the memo.
enum class trend_kind {
    value_and_amplitude,
    value_only,
    omission_and_amplitude,
    class_by_position,
    class_counts,
    group_type,
    ordered_type
};

/// One radio button of the trend view. `series` names what each chart plots, in chart order: an
/// indicator key as `value_of` reads it, or a stored field of the draw table (`hmyl`, `hmyl_zf`),
/// which is read as stored. `key` is the indicator the radio stands for (what 指标剖析 analyses on
/// the general and sums tabs).
struct trend_radio {
    std::string_view object_name;
    std::string_view caption;
    trend_tab tab;
    trend_kind kind;
    std::string_view key;
    std::array<std::string_view, 3> series;
    std::array<std::string_view, 3> titles;
    std::int32_t y_min;
    std::int32_t y_max;
};

/// One tab of the trend view with the names of its controls. Class tabs have a family, a memo and
/// the two legends of their type codes.
struct trend_tab_info {
    trend_tab tab;
    std::string_view object_name; ///< ts_cgzs ...
    std::string_view caption;
    std::string_view image_name; ///< i_cgzs ...
    std::string_view group_name; ///< gb_cgzs ...
    std::string_view memo_name;  ///< m_lgc ... (empty: no memo)
    std::string_view default_radio;
    std::optional<class_family> family;
    std::string_view group_legend;
    std::string_view ordered_legend;
};

/// Every radio button, tab by tab in the order they are shown.
std::span<const trend_radio> trend_radios();
/// The tabs in page order.
std::span<const trend_tab_info> trend_tabs();
const trend_tab_info& tab_info(trend_tab tab);

/// The radio with this object name, or nullptr.
const trend_radio* find_trend_radio(std::string_view object_name);
/// The radios of one tab, in order.
std::span<const trend_radio> radios_of(trend_tab tab);

} // namespace ternivo::views
