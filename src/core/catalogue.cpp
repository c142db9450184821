/*
 * Builds, once and on first use, the list of indicators with their keys, Chinese labels and value
 * ranges. Each row of series_defs yields the base indicator and then up to three derived entries,
 * omission (yl), amplitude (zf) and omission amplitude (ylzf), whose keys add that suffix to the
 * base key; a range of none leaves an entry out. After the series come, for each class family in
 * all_families order, three position entries, three count entries, a group type entry and a single
 * type entry. catalogue_entry searches this list from the start.
 */
#include "catalogue.h"

#include "class_families.h"

#include <vector>

namespace ternivo {

namespace {

// An inclusive range of the values an indicator can take.
struct range {
    int low, high;
};
// Low above high marks an entry as absent; exists tests exactly that.
inline constexpr range none{1, 0}; // the entry does not exist

bool exists(range r) {
    return r.low <= r.high;
}

// How omission labels are built: plain appends 遗漏值 to the label, bare appends only 遗漏, and
// drop_zhi first removes a final 值 from the stem used by both omission entries, so 百位十位和值 gives
// 百位十位和遗漏值 and 百位十位和遗漏振幅 while its amplitude stays 百位十位和值振幅.
enum class yl_label { plain, drop_zhi, bare };

struct series_def {
    const char* key;
    const char* label;
    // The ranges of the value itself, then of its yl, zf and ylzf entries, in that order.
    range value, yl, zf, ylzf;
    yl_label style = yl_label::plain;
};

// clang-format off
const series_def series_defs[] = {
    {"hm", "开奖号", {0, 999}, {0, 2000}, {0, 999}, {0, 2000}},
    {"bai", "百位值", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"shi", "十位值", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"ge", "个位值", {0, 9}, {0, 100}, {0, 27}, {0, 100}},
    {"zdm", "最大码", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"zxm", "最小码", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"zjm", "中间码", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"kd", "跨度", {0, 9}, {0, 60}, {0, 9}, {0, 60}},
    {"aver", "均值", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"ac", "AC值", {1, 3}, {1, 20}, none, {1, 20}},
    {"id", "ID值", {0, 9}, {0, 50}, {0, 9}, {0, 50}},
    {"lhgs", "连号个数", {0, 3}, {0, 30}, none, {0, 30}},
    {"ycz", "遗传值", {0, 3}, {0, 30}, none, {0, 30}},
    {"pd", "偏度", {0, 9}, {0, 60}, {0, 9}, {0, 60}},
    {"sd", "散度", {0, 9}, {0, 60}, {0, 9}, {0, 60}},
    {"mj", "码距", {0, 18}, {0, 100}, {0, 18}, {0, 100}},
    {"baishicz", "百位十位绝对差值", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"baigecz", "百位个位绝对差值", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"shigecz", "十位个位绝对差值", {0, 9}, {0, 100}, none, {0, 100}},
    {"hz", "和值", {0, 27}, {0, 200}, {0, 27}, {0, 200}},
    {"hw", "合值", {0, 9}, {0, 50}, {0, 18}, {0, 50}},
    {"baishihe", "百位十位和值", {0, 18}, {0, 100}, {0, 18}, {0, 100}, yl_label::drop_zhi},
    {"baigehe", "百位个位和值", {0, 18}, {0, 100}, {0, 18}, {0, 100}, yl_label::drop_zhi},
    {"shigehe", "十位个位和值", {0, 18}, {0, 100}, {0, 18}, {0, 100}, yl_label::drop_zhi},
    {"jshe", "奇数和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"oshe", "偶数和", {0, 24}, {0, 150}, {0, 24}, {0, 150}},
    {"zshe", "质数和", {0, 21}, {0, 150}, {0, 21}, {0, 150}},
    {"hshe", "合数和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"dzxqdshe", "大中小区大数和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"dzxqzshe", "大中小区中数和", {0, 18}, {0, 150}, {0, 18}, {0, 150}},
    {"dzxqxshe", "大中小区小数和", {0, 6}, {0, 50}, {0, 6}, {0, 50}},
    {"dxqdshe", "大小区大数和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"dxqxshe", "大小区小数和", {0, 12}, {0, 150}, {0, 12}, {0, 150}},
    {"0lhe", "0路和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"1lhe", "1路和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"2lhe", "2路和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"c3yshe", "除3余数和", {0, 6}, {0, 100}, {0, 6}, {0, 100}},
    {"c4yshe", "除4余数和", {0, 9}, {0, 100}, {0, 9}, {0, 100}},
    {"c5yshe", "除5余数和", {0, 12}, {0, 100}, {0, 12}, {0, 100}},
    {"wjhe", "位积和", {0, 54}, {0, 200}, {0, 54}, {0, 200}},
    {"fwjhe", "反位积和", {0, 54}, {0, 200}, {0, 54}, {0, 200}},
    {"jwhe", "积尾和", {0, 27}, {0, 150}, {0, 27}, {0, 150}},
    {"zdmzjmhe", "最大码中间码和", {0, 18}, {0, 150}, {0, 18}, none, yl_label::bare},
    {"zdmzxmhe", "最大码最小码和", {0, 18}, {0, 150}, {0, 18}, none, yl_label::bare},
    {"zjmzxmhe", "中间码最小码和", {0, 18}, {0, 150}, {0, 18}, none, yl_label::bare},
    {"dxylhz", "单选遗漏和值", {0, 100}, none, {0, 100}, none},
    {"zxylhz", "组选遗漏和值", {0, 50}, none, {0, 50}, none},
};
// clang-format on

std::string drop_final_zhi(const std::string& label) {
    // 值 takes several bytes in UTF-8, so the suffix test compares by the byte length of this
    // string.
    static const std::string zhi = "值";
    if (label.size() >= zhi.size() && label.compare(label.size() - zhi.size(), zhi.size(), zhi) == 0)
        return label.substr(0, label.size() - zhi.size());
    return label;
}

std::vector<catalogue_item> build() {
    std::vector<catalogue_item> items;
    for (const auto& s : series_defs) {
        const std::string key = s.key, label = s.label;
        // The base entry is always emitted; "hm" is followed by "hmyl", "hmzf" and "hmylzf" in
        // that order.
        items.push_back({key, label, s.value.low, s.value.high});
        const std::string stem = s.style == yl_label::drop_zhi ? drop_final_zhi(label) : label;
        if (exists(s.yl))
            items.push_back(
                {key + "yl", stem + (s.style == yl_label::bare ? "遗漏" : "遗漏值"), s.yl.low, s.yl.high});
        if (exists(s.zf)) items.push_back({key + "zf", label + "振幅", s.zf.low, s.zf.high});
        if (exists(s.ylzf)) items.push_back({key + "ylzf", stem + "遗漏振幅", s.ylzf.low, s.ylzf.high});
    }
    // Indexed by the enum value of class_family, so the order must follow lgc, fgz, lwr, dzx,
    // l012.
    static const std::string legends[] = {"(1=邻，2=孤，3=传)", "(1=复，2=隔，3=中)", "(1=冷，2=温，3=热)",
                                          "(1=大，2=中，3=小)", "(1=0路，2=1路，3=2路)"};
    for (const class_family f : all_families) {
        const family_info& fi = info(f);
        const std::string name(fi.name);
        // For example position 1 of lgc gives key baiweilgc and label 百位邻孤传(1=邻，2=孤，3=传), range 1
        // to 3.
        for (int p = 1; p <= 3; ++p)
            items.push_back({position_key(f, p),
                             std::string(position_names[p - 1]) + name + legends[static_cast<int>(f)], 1, 3});
        for (int c = 0; c < 3; ++c)
            items.push_back({std::string(fi.count_keys[c]), std::string(fi.count_labels[c]), 0, 3});
        std::string group_label = "组选" + name + "类型走势(";
        // The label lists all ten group captions: 组选邻孤传类型走势(1=三传,2=一孤二传,...,10=三邻).
        for (int code = 1; code <= 10; ++code) {
            if (code > 1) group_label += ",";
            group_label += group_type_caption(f, code);
        }
        items.push_back({group_type_key(f), group_label + ")", 1, 10});
        // 27 single type codes, one for each of the 3×3×3 class combinations.
        items.push_back(
            {single_type_key(f), "单选" + name + "类型走势(1~27所分别代表的类型详见帮助文件)", 1, 27});
    }
    return items;
}

} // namespace

std::span<const catalogue_item> catalogue() {
    // A function-local static: built on the first call, with initialisation that C++ makes
    // thread-safe, and alive until the program ends, so the returned span stays valid.
    static const std::vector<catalogue_item> items = build();
    return items;
}

std::optional<catalogue_item> catalogue_entry(std::string_view key) {
    // A linear scan; the first matching entry is returned as a copy.
    for (const auto& item : catalogue())
        if (item.key == key) return item;
    return std::nullopt;
}

} // namespace ternivo
