/*
 * Turns a filter's settings into the readable plan text stored with a record, and makes a new
 * record from a filter's result. plan_text writes one line for each setting that narrows the bets;
 * record_from_filter fills only the type, bets, plan and source.
 */
#include "filter_plan.h"

#include "filter/condition_table.h"

#include <array>

namespace ternivo {

namespace {

// Joins the values with single blanks and none before the first: values 3, 5 and 12 give "3 5 12",
// and no values give an empty text.
std::string values_text(const value_list& values) {
    std::string text;
    for (const std::int32_t v : values.values())
        text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// Looks the caption up in the bet_types table; a type the table lacks gets an empty caption.
std::string_view type_caption(bet_type type) {
    for (const bet_type_info& info : bet_types)
        if (info.type == type) return info.caption;
    return "";
}

} // namespace

std::string plan_text(const filter_conditions& conditions, bet_type type) {
    std::string text = "投注方式：" + std::string(type_caption(type)) + "\n";
    static constexpr std::array<std::string_view, 3> positions = {"百位", "十位", "个位"};
    for (std::size_t p = 0; p < 3; ++p) {
        const std::vector<int> digits = conditions.digits()[p].digits();
        // A position that allows all ten digits narrows nothing and gets no line. A position that
        // allows none gets "无".
        if (digits.size() == 10) continue;
        std::string list;
        for (const int d : digits)
            list += std::to_string(d);
        text += std::string(positions[p]) + "：" + (list.empty() ? "无" : list) + "\n";
    }
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const condition_state& s = conditions.condition(i);
        if (!s.enabled) continue;
        text += std::string(table[i].caption) + "：" + values_text(s.values) +
                (s.tolerated ? "（容错）" : "") + "\n";
    }
    if (conditions.tolerance_limit_enabled()) text += "可容错个数：" + conditions.tolerance_text() + "\n";
    for (const custom_condition& c : conditions.custom_conditions())
        text += "自定义 " + c.formula + "：" + values_text(c.values) + (c.tolerated ? "（容错）" : "") + "\n";
    for (const rule_entry& r : conditions.dan_ma_rules())
        text += "胆码 " + r.text + "\n";
    for (const rule_entry& r : conditions.two_code_rules())
        text += "二码 " + r.text + "\n";
    // Every line ends in "\n", and the first line is always written, so this drops only the final
    // newline.
    text.pop_back();
    return text;
}

bet_record record_from_filter(const bet_filter& filter) {
    bet_record r;
    r.type = filter.type();
    r.bets = filter.results().numbers();
    r.plan = plan_text(filter.conditions(), filter.type());
    r.source = record_source::filter;
    return r;
}

} // namespace ternivo
