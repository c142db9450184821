/*
 * Builds and numbers the searched formula spaces. of_kind and of_base choose the indicator keys,
 * the value range and how many constants to use. The constructor lays out (key, offset) units and
 * their pairs. at() turns a formula number back into a formula_spec, which text() writes in the
 * formula language. Numbers run through the templates in the order of search_templates, and each
 * template owns a contiguous section whose size section_size() gives; the constructor,
 * section_size(), at() and text() must change together when a template is added.
 */
#include "formula_space.h"

#include "core/error.h"
#include "core/indicators.h"

#include <algorithm>
#include <string_view>

namespace ternivo {

namespace {

/// The keys a kind's formulas are made of, the most telling first: the small space takes the
/// first `small_keys` of them, the full space all.
struct kind_keys {
    std::vector<std::string_view> keys;
    std::size_t small_keys;
};

kind_keys keys_of(const kill_kind_info& k) {
    switch (k.rule) {
    case kill_rule::digit:
    case kill_rule::any_position:
        // No hw: it is hz mod 10, so with m = 10 it gives the formulas of hz again.
        return {{"bai", "shi", "ge", "hz", "kd", "zdm", "zjm", "zxm", "aver", "baishihe", "baigehe",
                 "shigehe", "mj", "id", "pd", "sd", "jshe", "oshe", "ac"},
                9};
    case kill_rule::pair:
        return {{"bai", "shi", "ge", "hm", "hz", "kd", "zdm", "zjm", "zxm", "hw", "baishihe", "baigehe",
                 "shigehe", "mj", "aver", "id"},
                9};
    case kill_rule::road012:
        return {{"hm", "bai", "shi", "ge", "hz", "kd", "zdm", "zjm", "zxm", "hw", "wjhe", "fwjhe", "baishihe",
                 "baigehe", "shigehe"},
                9};
    case kill_rule::pattern:
        switch (k.kind) {
        case kill_kind::fgz:
            return {{"fgztz", "baiweifgz", "shiweifgz", "geweifgz", "fgzzt", "bai", "shi", "ge", "hz", "kd",
                     "fgzfmgs", "fgzgmgs", "fgzzmgs", "hw", "zdm", "zxm"},
                    9};
        case kill_kind::lgc:
            return {{"lgctz", "baiweilgc", "shiweilgc", "geweilgc", "lgczt", "bai", "shi", "ge", "hz", "kd",
                     "lgclmgs", "lgcgmgs", "lgccmgs", "hw", "zdm", "zxm"},
                    9};
        case kill_kind::lwr:
            return {{"lwrtz", "baiweilwr", "shiweilwr", "geweilwr", "lwrzt", "bai", "shi", "ge", "hz", "kd",
                     "lwrlmgs", "lwrwmgs", "lwrrmgs", "hw", "zdm", "zxm"},
                    9};
        default: // dzx: a value's pattern is that of its three digits
            return {{"hm", "bai", "shi", "ge", "hz", "kd", "zdm", "zjm", "zxm", "hw", "wjhe", "fwjhe",
                     "baishihe", "baigehe", "shigehe"},
                    9};
        }
    // The custom rule uses eight small keys, one fewer than the other rules: of_kind puts the
    // custom indicator in front when it resolves as a key, so a small custom space then has nine.
    case kill_rule::custom:
        return {{"bai", "shi", "ge", "hz", "kd", "hm", "zdm", "zjm", "zxm", "hw", "aver", "baishihe",
                 "baigehe", "shigehe", "mj", "id"},
                8};
    }
    // An unlisted rule gets no keys and a small count of 0, so its space has no units and size 0.
    return {};
}

/// The most values a search's domain may have: the kill-value tables hold one bit per value and
/// draw.
constexpr std::int64_t max_domain = 1000;

} // namespace

// Clamping constants and factors to at least 1 keeps the divisions in at() defined.
formula_space::formula_space(std::vector<std::string> keys, std::int32_t low, std::int32_t m, int constants,
                             int factors)
    : m_keys(std::move(keys)), m_low(low), m_m(m), m_constants(std::max(constants, 1)),
      m_factors(std::max(factors, 1)) {
    // With 9 keys there are 90 units: unit u stands for key u / 10 read u % 10 + 1 draws back, and
    // at() decodes it the same way.
    m_units = static_cast<int>(m_keys.size()) * search_reach;
    // Pairs are pushed in (u, v) row order, which fixes their numbering in at(). With 90 units
    // this gives 4095 ordered pairs (u ≤ v, enough for the symmetric sum and product) and 8010
    // distinct ones (u ≠ v, where order matters for differences).
    for (int u = 0; u < m_units; ++u)
        for (int v = 0; v < m_units; ++v) {
            const auto pair = std::make_pair(static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(v));
            if (u <= v) m_ordered_pairs.push_back(pair);
            if (u != v) m_distinct_pairs.push_back(pair);
        }
    // For 9 keys, 10 constants and 9 factors the sections are 8100 scaled, 40950 sum, 80100
    // difference, 80100 folded and 40950 product: 250200 formulas in all.
    for (const search_template form : search_templates)
        m_size += section_size(form);
}

formula_space formula_space::of_kind(kill_kind kind, search_space_size size, const custom_indicator* custom) {
    const kill_kind_info& k = info(kind);
    const kind_keys choice = keys_of(k);
    const std::size_t key_count = size == search_space_size::small ? choice.small_keys : choice.keys.size();
    std::vector<std::string> keys;
    std::int64_t low = k.low;
    std::int64_t high = k.high;
    // Only selfsh takes its range from the custom kill. A range that is empty or wider than
    // max_domain is refused with an error before any key is chosen.
    if (kind == kill_kind::selfsh) {
        if (!custom) throw error("请先载入自定义杀号");
        low = custom->from;
        high = custom->to;
        if (high < low) throw error("自定义杀号的取值范围为空，无法搜索公式");
        if (high - low + 1 > max_domain)
            throw error("自定义杀号的取值范围超过" + std::to_string(max_domain) + "个值，无法搜索公式");
        // The indicator itself comes first when it is a key.
        if (resolve_key(custom->text)) keys.push_back(custom->text);
    }
    // wanted counts the custom key on top of the kind's choice. A choice key equal to the custom
    // text is skipped and the next one fills its place, so custom "hz" in the small space gives
    // hz, bai, shi, ge, kd, hm, zdm, zjm, zxm.
    const std::size_t wanted = key_count + keys.size();
    for (std::size_t i = 0; i < choice.keys.size() && keys.size() < wanted; ++i)
        if (std::find(keys.begin(), keys.end(), choice.keys[i]) == keys.end())
            keys.emplace_back(choice.keys[i]);
    // m counts the domain's values: a range 1..33 gives m = 33 and low 1, so the formulas end in
    // %33+1.
    const std::int32_t m = static_cast<std::int32_t>(high - low + 1);
    // c is capped at m, so a two-value domain gets c in 0..1 even in the full space.
    const int constants = std::min<int>(m, size == search_space_size::small ? 10 : 30);
    return formula_space(std::move(keys), static_cast<std::int32_t>(low), m, constants, 9);
}

formula_space formula_space::of_base(base_style style, search_space_size size) {
    // The number itself and its parts first; a group list's place has no tie to a number's digits,
    // so the same keys serve every style.
    static const std::vector<std::string_view> all = {"hm",   "bai",      "shi",     "ge",     "hz", "kd",
                                                      "zdm",  "zjm",      "zxm",     "hw",     "mj", "id",
                                                      "aver", "baishihe", "baigehe", "shigehe"};
    const std::size_t key_count = size == search_space_size::small ? 9 : all.size();
    std::vector<std::string> keys(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(key_count));
    // Singles recommend one of the numbers 0..999 with low 0. Group styles number their group list
    // from 1, so m is that list's size and low is 1.
    const bool single = style == base_style::single;
    const auto m = static_cast<std::int32_t>(single ? 1000 : group_list(style).size());
    const int constants = std::min<int>(m, size == search_space_size::small ? 10 : 30);
    return formula_space(std::move(keys), single ? 0 : 1, m, constants, 9);
}

// Each section is its unit or pair choices times the c values; scaled also multiplies by the k
// values 1..factors.
std::int64_t formula_space::section_size(search_template form) const {
    const std::int64_t c = m_constants;
    switch (form) {
    case search_template::scaled:
        return static_cast<std::int64_t>(m_units) * m_factors * c;
    case search_template::sum:
    case search_template::product:
        return static_cast<std::int64_t>(m_ordered_pairs.size()) * c;
    case search_template::difference:
    case search_template::folded_difference:
        return static_cast<std::int64_t>(m_distinct_pairs.size()) * c;
    }
    return 0;
}

// Decoding is mixed-radix: c is the fastest digit, then k (scaled only), then the unit or pair
// number. With 10 constants and 9 factors, index 95 is scaled with c = 5; rest 9 gives k = 9 % 9 +
// 1 = 1 and unit 1, the first key read 2 draws back.
formula_spec formula_space::at(std::int64_t index) const {
    formula_spec f;
    for (const search_template form : search_templates) {
        const std::int64_t n = section_size(form);
        // An index past a section moves on to the next one. With the sizes above, index 8100 is
        // the first sum formula: c 0 and pair (0, 0).
        if (index >= n) {
            index -= n;
            continue;
        }
        f.form = form;
        f.c = static_cast<std::int32_t>(index % m_constants);
        std::int64_t rest = index / m_constants;
        // For scaled, units.second stays 0, so y and b come out as 0 and 1; value() does not read
        // y for that form.
        std::pair<std::uint16_t, std::uint16_t> units{0, 0};
        if (form == search_template::scaled) {
            f.k = static_cast<std::int32_t>(rest % m_factors) + 1;
            units.first = static_cast<std::uint16_t>(rest / m_factors);
        } else if (form == search_template::sum || form == search_template::product) {
            units = m_ordered_pairs[static_cast<std::size_t>(rest)];
        } else {
            units = m_distinct_pairs[static_cast<std::size_t>(rest)];
        }
        f.x = static_cast<std::uint16_t>(units.first / search_reach);
        f.a = static_cast<std::uint8_t>(units.first % search_reach + 1);
        f.y = static_cast<std::uint16_t>(units.second / search_reach);
        f.b = static_cast<std::uint8_t>(units.second % search_reach + 1);
        return f;
    }
    // Only an index of size() or more gets here.
    throw error("公式编号超出搜索空间");
}

// A scaled formula with first key bai, a 2, k 3, c 5, m 10 and low 0 is written
// "([-2]bai*3+5)%10"; a c of 0 drops the "+c".
std::string formula_space::text(const formula_spec& f) const {
    const auto ref = [&](std::uint16_t key, int back) {
        return "[-" + std::to_string(back) + "]" + m_keys[key];
    };
    const std::string plus_c = f.c ? "+" + std::to_string(f.c) : std::string();
    const std::string m = std::to_string(m_m);
    std::string text;
    switch (f.form) {
    case search_template::scaled:
        text = "(" + ref(f.x, f.a) + "*" + std::to_string(f.k) + plus_c + ")%" + m;
        break;
    case search_template::sum:
        text = "(" + ref(f.x, f.a) + "+" + ref(f.y, f.b) + plus_c + ")%" + m;
        break;
    case search_template::difference:
        text = "(" + ref(f.x, f.a) + "-" + ref(f.y, f.b) + plus_c + ")%" + m;
        break;
    case search_template::folded_difference:
        // A negative remainder is brought into 0..m−1 by adding m and taking the remainder again,
        // matching search_remainder.
        text = "((" + ref(f.x, f.a) + "-" + ref(f.y, f.b) + plus_c + ")%" + m + "+" + m + ")%" + m;
        break;
    case search_template::product:
        text = "(" + ref(f.x, f.a) + "*" + ref(f.y, f.b) + plus_c + ")%" + m;
        break;
    }
    if (m_low > 0) text += "+" + std::to_string(m_low);
    // Widening before the negation keeps the lowest int32 low from overflowing when it is written
    // as "-n".
    if (m_low < 0) text += "-" + std::to_string(-static_cast<std::int64_t>(m_low));
    return text;
}

} // namespace ternivo
