/*
 * Holds the fixed table of the 196 standard conditions and the lookups built on it. Rows are
 * listed page by page in window order, and each row carries its record slot in a condition file,
 * so row order and slot order differ. Every lookup is a linear scan over the table, and the only
 * state is the constant table, so the functions can be called in any order. The remaining
 * functions derive from a row its indicator key, its page kind, its type family and the names of
 * its four window controls.
 */
#include "condition_table.h"

#include "core/error.h"

namespace ternivo {

namespace {

using enum chooser_kind;

// Slot, name, caption, value range, chooser, page.
constexpr standard_condition table[] = {
    {1, "hm", "开奖号", 0, 999, list, 0},
    {86, "zdm", "最大码", 0, 9, values, 0},
    {87, "zxm", "最小码", 0, 9, values, 0},
    {88, "zjm", "中间码", 0, 9, values, 0},
    {89, "kd", "跨度", 0, 9, values, 0},
    {90, "aver", "均值", 0, 9, values, 0},
    {91, "ac", "AC值", 1, 3, values, 0},
    {92, "id", "ID值", 0, 9, values, 0},
    {93, "lhgs", "连号个数", 0, 3, values, 0},
    {94, "ycz", "遗传值", 0, 3, values, 0},
    {95, "pd", "偏度", 0, 9, values, 0},
    {96, "sd", "散度", 0, 9, values, 0},
    {97, "mjz", "码距值", 0, 18, values, 0},
    {98, "baishicz", "百位十位绝对差", 0, 9, values, 0},
    {99, "baigecz", "百位个位绝对差", 0, 9, values, 0},
    {100, "shigecz", "十位个位绝对差", 0, 9, values, 0},
    {5, "hz", "和值", 0, 27, values, 1},
    {6, "hw", "合值", 0, 9, values, 1},
    {7, "baishihe", "百位十位和", 0, 18, values, 1},
    {8, "baigehe", "百位个位和", 0, 18, values, 1},
    {9, "shigehe", "十位个位和", 0, 18, values, 1},
    {10, "jshe", "奇数和", 0, 27, values, 1},
    {11, "oshe", "偶数和", 0, 24, values, 1},
    {12, "zshe", "质数和", 0, 21, values, 1},
    {13, "hshe", "合数和", 0, 27, values, 1},
    {14, "dzxqdshe", "大中小区大数和", 0, 27, values, 1},
    {15, "dzxqzshe", "大中小区中数和", 0, 18, values, 1},
    {16, "dzxqxshe", "大中小区小数和", 0, 6, values, 1},
    {17, "dxqdshe", "大小区大数和", 0, 27, values, 1},
    {18, "dxqxshe", "大小区小数和", 0, 12, values, 1},
    {19, "0lhe", "0路和", 0, 27, values, 1},
    {20, "1lhe", "1路和", 0, 27, values, 1},
    {21, "2lhe", "2路和", 0, 27, values, 1},
    {22, "c3yshe", "除3余数和", 0, 6, values, 1},
    {23, "c4yshe", "除4余数和", 0, 9, values, 1},
    {24, "c5yshe", "除5余数和", 0, 12, values, 1},
    {25, "wjhe", "位积和", 0, 54, values, 1},
    {26, "fwjhe", "反位积和", 0, 54, values, 1},
    {27, "jwhe", "积尾和", 0, 27, values, 1},
    {28, "zdmzjmhe", "最大码中间码和", 0, 18, values, 1},
    {29, "zdmzxmhe", "最大码最小码和", 0, 18, values, 1},
    {30, "zjmzxmhe", "中间码最小码和", 0, 18, values, 1},
    {61, "dzxdsgs", "大数个数", 0, 3, counts, 2},
    {62, "dzxzsgs", "中数个数", 0, 3, counts, 2},
    {63, "dzxxsgs", "小数个数", 0, 3, counts, 2},
    {64, "dzxzt", "组选大中小类型", 1, 10, types, 2},
    {65, "dzxtz", "单选大中小类型", 1, 27, types, 2},
    {66, "lgclmgs", "邻码个数", 0, 3, counts, 2},
    {67, "lgcgmgs", "孤码个数", 0, 3, counts, 2},
    {68, "lgccmgs", "传码个数", 0, 3, counts, 2},
    {69, "lgczt", "组选邻孤传类型", 1, 10, types, 2},
    {70, "lgctz", "单选邻孤传类型", 1, 27, types, 2},
    {71, "fgzfmgs", "复码个数", 0, 3, counts, 2},
    {72, "fgzgmgs", "隔码个数", 0, 3, counts, 2},
    {73, "fgzzmgs", "中码个数", 0, 3, counts, 2},
    {74, "fgzzt", "组选复隔中类型", 1, 10, types, 2},
    {75, "fgztz", "单选复隔中类型", 1, 27, types, 2},
    {76, "012l0lgs", "0路个数", 0, 3, counts, 2},
    {77, "012l1lgs", "1路个数", 0, 3, counts, 2},
    {78, "012l2lgs", "2路个数", 0, 3, counts, 2},
    {79, "012lzt", "组选012路类型", 1, 10, types, 2},
    {80, "012ltz", "单选012路类型", 1, 27, types, 2},
    {81, "lwrlmgs", "冷码个数", 0, 3, counts, 3},
    {82, "lwrwmgs", "温码个数", 0, 3, counts, 3},
    {83, "lwrrmgs", "热码个数", 0, 3, counts, 3},
    {84, "lwrzt", "组选冷温热类型", 1, 10, types, 3},
    {85, "lwrtz", "单选冷温热类型", 1, 27, types, 3},
    {31, "hmzf", "开奖号振幅", 0, 999, list, 4},
    {32, "baizf", "百位振幅", 0, 9, values, 4},
    {33, "shizf", "十位振幅", 0, 9, values, 4},
    {34, "gezf", "个位振幅", 0, 9, values, 4},
    {101, "zdmzf", "最大码振幅", 0, 9, values, 4},
    {102, "zxmzf", "最小码振幅", 0, 9, values, 4},
    {103, "zjmzf", "中间码振幅", 0, 9, values, 4},
    {104, "kdzf", "跨度振幅", 0, 9, values, 4},
    {105, "averzf", "均值振幅", 0, 9, values, 4},
    {106, "idzf", "ID值振幅", 0, 9, values, 4},
    {107, "pdzf", "偏度振幅", 0, 9, values, 4},
    {108, "sdzf", "散度振幅", 0, 9, values, 4},
    {109, "mjzzf", "码距值振幅", 0, 18, values, 4},
    {110, "baishiczzf", "百位十位绝对差振幅", 0, 9, values, 4},
    {111, "baigeczzf", "百位个位绝对差振幅", 0, 9, values, 4},
    {112, "shigeczzf", "十位个位绝对差振幅", 0, 9, values, 4},
    {35, "hzzf", "和值振幅", 0, 27, values, 5},
    {36, "hwzf", "合值振幅", 0, 9, values, 5},
    {37, "baishihezf", "百位十位和振幅", 0, 18, values, 5},
    {38, "baigehezf", "百位个位和振幅", 0, 18, values, 5},
    {39, "shigehezf", "十位个位和振幅", 0, 18, values, 5},
    {40, "jshezf", "奇数和振幅", 0, 27, values, 5},
    {41, "oshezf", "偶数和振幅", 0, 24, values, 5},
    {42, "zshezf", "质数和振幅", 0, 21, values, 5},
    {43, "hshezf", "合数和振幅", 0, 27, values, 5},
    {44, "dzxqdshezf", "大中小区大数和振幅", 0, 27, values, 5},
    {45, "dzxqzshezf", "大中小区中数和振幅", 0, 18, values, 5},
    {46, "dzxqxshezf", "大中小区小数和振幅", 0, 6, values, 5},
    {47, "dxqdshezf", "大小区大数和振幅", 0, 27, values, 5},
    {48, "dxqxshezf", "大小区小数和振幅", 0, 12, values, 5},
    {49, "0lhezf", "0路和振幅", 0, 27, values, 5},
    {50, "1lhezf", "1路和振幅", 0, 27, values, 5},
    {51, "2lhezf", "2路和振幅", 0, 27, values, 5},
    {52, "c3yshezf", "除3余数和振幅", 0, 6, values, 5},
    {53, "c4yshezf", "除4余数和振幅", 0, 9, values, 5},
    {54, "c5yshezf", "除5余数和振幅", 0, 12, values, 5},
    {55, "wjhezf", "位积和振幅", 0, 54, values, 5},
    {56, "fwjhezf", "反位积和振幅", 0, 54, values, 5},
    {57, "jwhezf", "积尾和振幅", 0, 27, values, 5},
    {58, "zdmzjmhezf", "最大码中间码和振幅", 0, 18, values, 5},
    {59, "zdmzxmhezf", "最大码最小码和振幅", 0, 18, values, 5},
    {60, "zjmzxmhezf", "中间码最小码和振幅", 0, 18, values, 5},
    {113, "hmyl", "开奖号遗漏值", 0, 2000, list, 6},
    {114, "baiyl", "百位遗漏值", 0, 200, list, 6},
    {115, "shiyl", "十位遗漏值", 0, 200, list, 6},
    {116, "geyl", "个位遗漏值", 0, 200, list, 6},
    {117, "zdmyl", "最大码遗漏值", 0, 200, list, 6},
    {118, "zxmyl", "最小码遗漏值", 0, 200, list, 6},
    {119, "zjmyl", "中间码遗漏值", 0, 200, list, 6},
    {120, "kdyl", "跨度遗漏值", 0, 120, list, 6},
    {121, "averyl", "均值遗漏值", 0, 200, list, 6},
    {122, "idyl", "ID遗漏值", 0, 100, list, 6},
    {123, "yczyl", "遗传值遗漏值", 0, 60, list, 6},
    {124, "pdyl", "偏度遗漏值", 0, 120, list, 6},
    {125, "sdyl", "散度遗漏值", 0, 120, list, 6},
    {126, "mjyl", "码距遗漏值", 0, 200, list, 6},
    {127, "baishiczyl", "百十绝对差遗漏值", 0, 200, list, 6},
    {128, "baigeczyl", "百个绝对差遗漏值", 0, 200, list, 6},
    {129, "shigeczyl", "十个绝对差遗漏值", 0, 200, list, 6},
    {130, "dxylhz", "单选单码遗漏和值", 0, 200, list, 6},
    {131, "zxylhz", "组选单码遗漏和值", 0, 100, list, 6},
    {132, "hzyl", "和值遗漏值", 0, 400, list, 7},
    {133, "hwyl", "合值遗漏值", 0, 100, list, 7},
    {134, "baishiheyl", "百位十位和遗漏值", 0, 300, list, 7},
    {135, "baigeheyl", "百位个位和遗漏值", 0, 300, list, 7},
    {136, "shigeheyl", "十位个位和遗漏值", 0, 300, list, 7},
    {137, "jsheyl", "奇数和遗漏值", 0, 300, list, 7},
    {138, "osheyl", "偶数和遗漏值", 0, 300, list, 7},
    {139, "zsheyl", "质数和遗漏值", 0, 300, list, 7},
    {140, "hsheyl", "合数和遗漏值", 0, 300, list, 7},
    {141, "dzxqdsheyl", "大中小区大数和遗漏值", 0, 300, list, 7},
    {142, "dzxqzsheyl", "大中小区中数和遗漏值", 0, 300, list, 7},
    {143, "dzxqxsheyl", "大中小区小数和遗漏值", 0, 100, list, 7},
    {144, "dxqdsheyl", "大小区大数和遗漏值", 0, 300, list, 7},
    {145, "dxqxsheyl", "大小区小数和遗漏值", 0, 300, list, 7},
    {146, "0lheyl", "0路和遗漏值", 0, 300, list, 7},
    {147, "1lheyl", "1路和遗漏值", 0, 300, list, 7},
    {148, "2lheyl", "2路和遗漏值", 0, 300, list, 7},
    {149, "c3ysheyl", "除3余数和遗漏值", 0, 200, list, 7},
    {150, "c4ysheyl", "除4余数和遗漏值", 0, 200, list, 7},
    {151, "c5ysheyl", "除5余数和遗漏值", 0, 200, list, 7},
    {152, "wjheyl", "位积和遗漏值", 0, 400, list, 7},
    {153, "fwjheyl", "反位积和遗漏值", 0, 400, list, 7},
    {154, "jwheyl", "积尾和遗漏值", 0, 300, list, 7},
    {155, "zdmzjmheyl", "最大码中间码和遗漏", 0, 300, list, 7},
    {156, "zdmzxmheyl", "最大码最小码和遗漏", 0, 300, list, 7},
    {157, "zjmzxmheyl", "中间码最小码和遗漏", 0, 300, list, 7},
    {158, "hmylzf", "开奖号遗漏振幅", 0, 2000, list, 8},
    {159, "baiylzf", "百位遗漏振幅", 0, 200, list, 8},
    {160, "shiylzf", "十位遗漏振幅", 0, 200, list, 8},
    {161, "geylzf", "个位遗漏振幅", 0, 200, list, 8},
    {162, "zdmylzf", "最大码遗漏振幅", 0, 200, list, 8},
    {163, "zxmylzf", "最小码遗漏振幅", 0, 200, list, 8},
    {164, "zjmylzf", "中间码遗漏振幅", 0, 200, list, 8},
    {165, "kdylzf", "跨度遗漏振幅", 0, 120, list, 8},
    {166, "averylzf", "均值遗漏振幅", 0, 200, list, 8},
    {167, "idylzf", "ID遗漏振幅", 0, 100, list, 8},
    {168, "yczylzf", "遗传值遗漏振幅", 0, 60, list, 8},
    {169, "pdylzf", "偏度遗漏振幅", 0, 120, list, 8},
    {170, "sdylzf", "散度遗漏振幅", 0, 120, list, 8},
    {171, "mjylzf", "码距遗漏振幅", 0, 200, list, 8},
    {172, "baishiczylzf", "百十绝对差遗漏振幅", 0, 200, list, 8},
    {173, "baigeczylzf", "百个绝对差遗漏振幅", 0, 200, list, 8},
    {174, "shigeczylzf", "十个绝对差遗漏振幅", 0, 200, list, 8},
    {175, "dxylhzzf", "单选单号遗漏和振幅", 0, 200, list, 8},
    {176, "zxylhzzf", "组选单号遗漏和振幅", 0, 200, list, 8},
    {177, "hzylzf", "和值遗漏振幅", 0, 400, list, 9},
    {178, "hwylzf", "合值遗漏振幅", 0, 100, list, 9},
    {179, "baishiheylzf", "百位十位和遗漏振幅", 0, 200, list, 9},
    {180, "baigeheylzf", "百位个位和遗漏振幅", 0, 200, list, 9},
    {181, "shigeheylzf", "十位个位和遗漏振幅", 0, 200, list, 9},
    {182, "jsheylzf", "奇数和遗漏振幅", 0, 300, list, 9},
    {183, "osheylzf", "偶数和遗漏值", 0, 300, list, 9},
    {184, "zsheylzf", "质数和遗漏振幅", 0, 300, list, 9},
    {185, "hsheylzf", "合数和遗漏振幅", 0, 300, list, 9},
    {186, "dzxqdsheylzf", "大中小大数和遗漏振幅", 0, 300, list, 9},
    {187, "dzxqzsheylzf", "大中小中数和遗漏振幅", 0, 300, list, 9},
    {188, "dzxqxsheylzf", "大中小小数和遗漏振幅", 0, 300, list, 9},
    {189, "dxqdsheylzf", "大小区大数和遗漏振幅", 0, 300, list, 9},
    {190, "dxqxsheylzf", "大小区小数和遗漏振幅", 0, 300, list, 9},
    {191, "0lheylzf", "0路和遗漏振幅", 0, 300, list, 9},
    {192, "1lheylzf", "1路和遗漏振幅", 0, 300, list, 9},
    {193, "2lheylzf", "2路和遗漏振幅", 0, 300, list, 9},
    {194, "c3ysheylzf", "除3余数和遗漏振幅", 0, 200, list, 9},
    {195, "c4ysheylzf", "除4余数和遗漏振幅", 0, 200, list, 9},
    {196, "c5ysheylzf", "除5余数和遗漏振幅", 0, 200, list, 9},
    {197, "wjheylzf", "位积和遗漏振幅", 0, 400, list, 9},
    {198, "fwjheylzf", "反位积和遗漏振幅", 0, 400, list, 9},
    {199, "jwheylzf", "积尾和遗漏振幅", 0, 300, list, 9},
};
// Ties the row count to the header's standard_condition_count, so adding or dropping a row without
// updating the constant stops the build rather than shifting indexes used elsewhere.
static_assert(std::size(table) == standard_condition_count);

} // namespace

// The span views the static table, so it stays valid for the whole program and callers can keep
// indexes into it.
std::span<const standard_condition> standard_conditions() {
    return table;
}

// Returns the row index, not the slot, and the first match wins. For example, "hz" is found at
// index 16, after the sixteen rows of page 0, although its slot is 5.
std::optional<std::size_t> condition_index_by_name(std::string_view name) {
    for (std::size_t i = 0; i < std::size(table); ++i)
        if (table[i].name == name) return i;
    return std::nullopt;
}

// Maps a file record number to a row index. For example, slot 1 gives 0 and slot 86 gives 1. Slots
// that no row uses, such as 0 and 2 to 4, give nullopt.
std::optional<std::size_t> condition_index_by_slot(int slot) {
    for (std::size_t i = 0; i < std::size(table); ++i)
        if (table[i].slot == slot) return i;
    return std::nullopt;
}

// Only these two names differ from their indicator keys. The returned view points at a string
// literal or at table data, both of which are static, so it never dangles.
std::string_view indicator_key(const standard_condition& c) {
    if (c.name == "mjz") return "mj";
    if (c.name == "mjzzf") return "mjzf";
    return c.name;
}

// When the key has no indicator, this throws an error naming the condition. A table row without a
// matching indicator therefore fails when first used instead of testing nothing.
key_ref indicator_ref(const standard_condition& c) {
    const auto ref = resolve_key(indicator_key(c));
    if (!ref) throw error("过滤条件 " + std::string(c.name) + " 没有对应的指标");
    return *ref;
}

// Pages 6 to 9 are open-top. For example, hmyl on page 6 gives true and hzzf on page 5 gives
// false.
bool open_top(const standard_condition& c) {
    return c.tab >= first_omission_tab;
}

// Decided by name prefix alone. In this table that matches the five rows lwrlmgs, lwrwmgs,
// lwrrmgs, lwrzt and lwrtz, all on page 3.
bool uses_cold_warm_hot(const standard_condition& c) {
    return c.name.starts_with("lwr");
}

// Each family in all_families is tried in turn, and within a family the group key is compared
// before the single key. The first match fixes the result. Conditions that match no type key give
// nullopt.
std::optional<type_condition> type_condition_of(const standard_condition& c) {
    for (const class_family f : all_families) {
        if (c.name == group_type_key(f)) return type_condition{f, true};
        if (c.name == single_type_key(f)) return type_condition{f, false};
    }
    return std::nullopt;
}

// The four name builders share the condition name as suffix. For example, hz gives cb_hz, e_hz,
// b_hz and cb_hzrc.
std::string check_box_name(const standard_condition& c) {
    return "cb_" + std::string(c.name);
}
std::string edit_name(const standard_condition& c) {
    return "e_" + std::string(c.name);
}
std::string button_name(const standard_condition& c) {
    return "b_" + std::string(c.name);
}
std::string tolerance_box_name(const standard_condition& c) {
    return "cb_" + std::string(c.name) + "rc";
}

} // namespace ternivo
