#pragma once

#include "core/class_families.h"
#include "core/indicators.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ternivo {

/// Which chooser picks the values of a condition: the value chooser with its rule group (values)
/// or without it (counts), the type chooser (types) or the list chooser (list).
enum class chooser_kind { values, counts, types, list };

/// One of the 196 standard conditions of the bet filter. `name` is the suffix of its controls
/// (cb_<name>, e_<name>, b_<name>, cb_<name>rc) and, but for two, its indicator key.
struct standard_condition {
    int slot;              ///< record number in a condition file
    std::string_view name; ///< hz, mjz, hmylzf ...
    std::string_view caption;
    int low;
    int high;
    chooser_kind chooser;
    int tab; ///< index into condition_tabs
};

/// Captions of the pages holding the standard conditions, in window order.
inline constexpr std::array<std::string_view, 10> condition_tabs = {
    "常规",     "和值系列", "类型系列一", "类型系列二",   "常规振幅",
    "和值振幅", "常规遗漏", "和值遗漏",   "常规遗漏振幅", "和值遗漏振幅"};

/// The first of the pages whose conditions count draws (常规遗漏 and the three after it).
inline constexpr int first_omission_tab = 6;

/// All standard conditions, page by page in window order.
std::span<const standard_condition> standard_conditions();
inline constexpr std::size_t standard_condition_count = 196;

/// Index into standard_conditions() of the condition with this name or slot.
std::optional<std::size_t> condition_index_by_name(std::string_view name);
std::optional<std::size_t> condition_index_by_slot(int slot);

/// The indicator key a condition tests: its name, except `mjz` and `mjzzf`, which stand for `mj`
/// and `mjzf`.
std::string_view indicator_key(const standard_condition& c);
key_ref indicator_ref(const standard_condition& c);

/// True for the conditions whose values have no upper bound: the omissions and their amplitudes,
/// which grow with the history. Their chooser range ends where the catalogue's does; values above
/// it are chosen together, as "this value or more".
bool open_top(const standard_condition& c);

/// True for the conditions that read the cold/warm/hot classes of the candidate.
bool uses_cold_warm_hot(const standard_condition& c);

/// For a type condition, its family and whether it is a group type (codes 1..10) or a single type
/// (codes 1..27).
struct type_condition {
    class_family family;
    bool group;
};
std::optional<type_condition> type_condition_of(const standard_condition& c);

/// Object names of the four controls of a condition.
std::string check_box_name(const standard_condition& c);     ///< cb_<name>
std::string edit_name(const standard_condition& c);          ///< e_<name>
std::string button_name(const standard_condition& c);        ///< b_<name>
std::string tolerance_box_name(const standard_condition& c); ///< cb_<name>rc

} // namespace ternivo
