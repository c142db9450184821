#pragma once

#include "core/class_families.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ternivo {

/// The kill kinds of the kill recommender, one tab each.
enum class kill_kind { bwsh, swsh, gwsh, hwsh, kdsh, bdwsh, zxem, l012, dzx, fgz, lgc, lwr, selfsh };

/// How a kind reads a formula's value and judges it against a draw.
enum class kill_rule {
    digit,        ///< one digit of the draw (or a one-digit indicator): correct when it differs
    any_position, ///< a digit anywhere in the draw (不定位): correct when the draw lacks it
    pair,         ///< a two-digit group code: correct when the draw does not hold both digits
    road012,      ///< the 012-road pattern of a number: correct when it differs from the draw's
    pattern,      ///< an entry of a pattern table: correct when it differs from the draw's pattern
    custom,       ///< the value of a user's indicator: correct when it differs
};

/// Everything that differs between the kinds, as one table.
struct kill_kind_info {
    kill_kind kind;
    std::string_view key;         ///< bwsh ... 012 ... selfsh
    std::string_view caption;     ///< the tab's caption
    std::string_view file_base;   ///< scheme file name without ".txt" (empty for selfsh: a ".scs" file)
    int formula_count;            ///< K: formulas per scheme
    int default_count;            ///< the formula-count box at start
    std::string_view default_key; ///< default formula n of every scheme: "[-n]" and this key
    kill_rule rule;
    std::string_view value_key;         ///< digit rule: the indicator compared (bai, shi, ge, hw, kd)
    std::string_view value_header;      ///< column 2
    std::string_view extra_header;      ///< the extra column 3 (pattern of the draw), or empty
    std::optional<class_family> family; ///< pattern kinds: whose pattern table
    std::string_view kill_list_header;
    bool all_right_verdict;          ///< "全对" / "错k个" rather than "是" / "否"
    std::string_view cell_template;  ///< formula column width: this text plus 20 pixels
    std::string_view list_template;  ///< kill list width: this text times n plus 20 pixels
    std::string_view export_formula; ///< the condition the export hands to the filter; empty: no export
    int low, high;                   ///< the values that can match a draw; others never do
};

const kill_kind_info& info(kill_kind kind);
std::span<const kill_kind_info> kill_kinds();
std::optional<kill_kind> kill_kind_by_key(std::string_view key);

/// The kinds with a scheme file, in the order the window loads them.
inline constexpr std::array<kill_kind, 12> scheme_file_kinds = {
    kill_kind::bwsh, kill_kind::swsh, kill_kind::gwsh, kill_kind::hwsh, kill_kind::kdsh, kill_kind::bdwsh,
    kill_kind::l012, kill_kind::dzx,  kill_kind::fgz,  kill_kind::lgc,  kill_kind::lwr,  kill_kind::zxem};

/// Whether the kind's column 3 is the draw's pattern (fgz, lgc, lwr) or the indicator (selfsh).
inline bool has_extra_column(const kill_kind_info& k) {
    return !k.extra_header.empty() || k.kind == kill_kind::selfsh;
}

/// The 27 texts of a family's pattern table in code order, the units position varying fastest
/// (大大大, 大大中, 大大小, 大中大 … 小小小).
const std::array<std::string, 27>& pattern_table(class_family family);
/// The 012-road pattern of a number 0..999 read as a number: each digit by its remainder mod 3
/// (258 gives 222, 47 gives 11).
int road012_pattern(int value);

} // namespace ternivo
