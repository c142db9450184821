/*
 * Holds the per-kind settings table and builds the pattern texts derived from the class families.
 * info() indexes the table by the kind's enum value, and kill_kind_by_key searches it by key.
 * pattern_table builds, on its first call and for all families at once, the 27 three-part texts
 * that the pattern kinds compare against.
 */
#include "kill_kinds.h"

namespace ternivo {

namespace {

// Sample texts whose widths size the formula and kill-list columns; the digit kinds use narrower
// ones than the pattern kinds.
constexpr std::string_view digit_cell = "0000正确";
constexpr std::string_view digit_list = "000";
constexpr std::string_view pattern_cell = "00000000正确";
constexpr std::string_view pattern_list = "000000000";

// clang-format off
const std::array<kill_kind_info, 13> kinds = {{
    {kill_kind::bwsh, "bwsh", "百位荐杀",
     "bwsh", 30, 10, "bai", kill_rule::digit, "bai", "百位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::swsh, "swsh", "十位荐杀",
     "swsh", 30, 10, "shi", kill_rule::digit, "shi", "十位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::gwsh, "gwsh", "个位荐杀",
     "gwsh", 30, 10, "ge", kill_rule::digit, "ge", "个位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::hwsh, "hwsh", "合值荐杀",
     "hwsh", 30, 10, "bai", kill_rule::digit, "hw", "合值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::kdsh, "kdsh", "跨度荐杀",
     "kdsh", 30, 10, "bai", kill_rule::digit, "kd", "跨度", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::bdwsh, "bdwsh", "不定位杀",
     "bdwsh", 30, 10, "bai", kill_rule::any_position, "", "开奖号", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::zxem, "zxem", "组选二码荐杀",
     "zxemsh", 100, 5, "bai", kill_rule::pair, "", "开奖号", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 99},
    {kill_kind::l012, "012", "012路荐杀",
     "012sh", 60, 5, "bai", kill_rule::road012, "", "开奖号", "", {}, "杀012路列表", false, digit_cell, "00000", "012ltz", 0, 999},
    {kill_kind::dzx, "dzx", "大中小荐杀",
     "dzxsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "", class_family::dzx, "杀大中小列表", false, pattern_cell, pattern_list, "dzxtz", 0, 999},
    {kill_kind::fgz, "fgz", "复隔中荐杀",
     "fgzsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖覆隔中", class_family::fgz, "杀复隔中列表", true, pattern_cell, pattern_list, "fgztz", 1, 27},
    {kill_kind::lgc, "lgc", "邻孤传荐杀",
     "lgcsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖邻孤传", class_family::lgc, "杀邻孤传列表", true, pattern_cell, pattern_list, "lgctz", 1, 27},
    {kill_kind::lwr, "lwr", "冷温热荐杀",
     "lwrsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖冷温热", class_family::lwr, "杀冷温热列表", true, pattern_cell, pattern_list, "", 1, 27},
    {kill_kind::selfsh, "selfsh", "自定义杀号",
     "", 100, 5, "", kill_rule::custom, "", "开奖号", "", {}, "", true, pattern_cell, "0000", "", 0, 0},
}};
// clang-format on

std::array<std::string, 27> build_table(const family_info& f) {
    // Code i is read as three base-3 digits: hundreds i / 9, tens i / 3 % 3 and units i % 3. For
    // example, i = 5 joins class names 0, 1 and 2.
    std::array<std::string, 27> table;
    for (std::size_t i = 0; i < 27; ++i)
        table[i] = std::string(f.class_names[i / 9]) + std::string(f.class_names[i / 3 % 3]) +
                   std::string(f.class_names[i % 3]);
    return table;
}

} // namespace

// The table's rows must stay in the enum's order, because the kind's value is the index.
const kill_kind_info& info(kill_kind kind) {
    return kinds[static_cast<std::size_t>(kind)];
}

std::span<const kill_kind_info> kill_kinds() {
    return kinds;
}

// A linear search over the 13 entries; an unknown key gives nullopt.
std::optional<kill_kind> kill_kind_by_key(std::string_view key) {
    for (const auto& k : kinds)
        if (k.key == key) return k.kind;
    return std::nullopt;
}

const std::array<std::string, 27>& pattern_table(class_family family) {
    // Built on the first call under the language's thread-safe static initialisation and shared
    // afterwards; the outer array is indexed by the family's enum value.
    static const std::array<std::array<std::string, 27>, 5> tables = [] {
        std::array<std::array<std::string, 27>, 5> t{};
        for (const class_family f : all_families)
            t[static_cast<std::size_t>(f)] = build_table(info(f));
        return t;
    }();
    return tables[static_cast<std::size_t>(family)];
}

int road012_pattern(int value) {
    // Each digit is taken mod 3 and put back in its place. For example, 905 gives digits 0, 0, 2,
    // which reads as 2, because leading zeros vanish from the result.
    return 100 * (value / 100 % 3) + 10 * (value / 10 % 10 % 3) + value % 10 % 3;
}

} // namespace ternivo
