/*
 * Holds the filter window's condition state and applies each control's action to it: position
 * digit sets, standard condition states, the global tolerance, custom conditions and the dan-ma
 * and two-code rule lists. A standard condition's edit text is rebuilt from its value list
 * whenever its values are set. Each custom entry keeps its own display line, rebuilt with
 * custom_line whenever an entry is deleted. When a list is full, adding returns a message, while
 * loading from a file throws. reset goes through the same unticking setters the controls use.
 */
#include "filter_conditions.h"

#include "core/text_values.h"
#include "formula/formula_engine.h"

#include "core/error.h"

namespace ternivo {

namespace {

std::string values_text(const value_list& values) {
    return values.display_text();
}

value_list to_list(std::span<const std::int32_t> values) {
    value_list list;
    list.assign(values);
    return list;
}

} // namespace

std::string custom_line(const custom_condition& c) {
    return c.formula + (c.tolerated ? "  容错" : "") + "  取值: " + values_text(c.values);
}

std::string loaded_custom_line(const custom_condition& c) {
    return c.formula + "  取值：" + values_text(c.values);
}

std::string at_least_caption(std::int32_t from) {
    return std::to_string(from) + "及以上";
}

// Sized to standard_condition_count so that index i lines up with standard_conditions()[i];
// any_cold_warm_hot_enabled indexes both in step.
filter_conditions::filter_conditions() : m_conditions(standard_condition_count) {}

// at() throws std::out_of_range for a position above 2.
void filter_conditions::choose_digits(std::size_t position, const std::vector<int>& digits) {
    m_digits.at(position).choose(digits);
}

void filter_conditions::set_digit_set(std::size_t position, const digit_set& set) {
    m_digits.at(position) = set;
}

void filter_conditions::set_condition_enabled(std::size_t index, bool enabled) {
    condition_state& c = m_conditions.at(index);
    c.enabled = enabled;
    // Unticking replaces the whole state with a default, so values, at_least, text and 容错 all
    // clear together; ticking keeps what was there.
    if (!enabled) c = condition_state{};
}

void filter_conditions::set_condition_tolerated(std::size_t index, bool tolerated) {
    condition_state& c = m_conditions.at(index);
    // 容错 can be ticked only on an enabled condition; on a disabled one it stays false.
    c.tolerated = c.enabled && tolerated;
}

void filter_conditions::set_condition_values(std::size_t index, std::span<const std::int32_t> values,
                                             std::optional<std::int32_t> at_least) {
    condition_state& c = m_conditions.at(index);
    c.values = to_list(values);
    c.at_least = at_least;
    c.text = values_text(c.values);
    // The "N及以上" caption goes after the listed values and gets the same two trailing blanks.
    if (at_least) c.text += at_least_caption(*at_least) + "  ";
}

void filter_conditions::choose_condition_values(std::size_t index, std::span<const std::int32_t> chosen) {
    const standard_condition& condition = standard_conditions()[index];
    // Conditions with an upper bound keep the chosen values unchanged.
    if (!open_top(condition)) {
        set_condition_values(index, chosen);
        return;
    }
    std::vector<std::int32_t> values;
    std::optional<std::int32_t> at_least;
    for (const std::int32_t v : chosen) {
        // Any choice above the range collapses into at_least = high + 1. For example, with high
        // 400, chosen {399, 401} gives values {399} and at_least 401.
        if (v > condition.high)
            at_least = condition.high + 1;
        else
            values.push_back(v);
    }
    set_condition_values(index, values, at_least);
}

bool filter_conditions::any_cold_warm_hot_enabled() const {
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (m_conditions[i].enabled && uses_cold_warm_hot(table[i])) return true;
    return false;
}

void filter_conditions::set_tolerance_limit_enabled(bool enabled) {
    m_tolerance_enabled = enabled;
    m_tolerance_combo_enabled = enabled;
}

std::optional<int> filter_conditions::tolerance_limit() const {
    if (!m_tolerance_enabled) return std::nullopt;
    // The text is parsed only while the limit is enabled, so bad text never throws when the limit
    // is unticked.
    return whole_number_or_throw(m_tolerance_text, "可容错个数");
}

void filter_conditions::set_custom_enabled(bool enabled) {
    m_custom_enabled = enabled;
    // Ticking keeps the existing list; only unticking clears the edits, 容错 and entries.
    if (enabled) return;
    m_custom_formula.clear();
    m_custom_values_text.clear();
    m_custom_tolerated = false;
    m_custom.clear();
}

std::vector<std::string> filter_conditions::custom_lines() const {
    std::vector<std::string> lines;
    for (const auto& c : m_custom)
        lines.push_back(c.line);
    return lines;
}

void filter_conditions::choose_custom_values(std::span<const std::int32_t> values) {
    m_custom_scratch = to_list(values);
    m_custom_values_text = values_text(m_custom_scratch);
}

command_message filter_conditions::add_custom_condition() {
    const std::vector<std::int32_t> values(m_custom_scratch.values().begin(),
                                           m_custom_scratch.values().end());
    // Copied to a local because append_custom_condition clears m_custom_formula.
    const std::string formula = trim_blanks(m_custom_formula);
    if (auto refused = append_custom_condition(formula, values, m_custom_tolerated)) return refused;
    // Runs only after the entry was added. Preparing the formula here only surfaces an unknown-key
    // warning, and it does not undo the add.
    const std::string warning = formula_evaluator::prepare(formula).unknown_key_warning();
    return warning.empty() ? command_message{} : command_message{warning};
}

command_message filter_conditions::append_custom_condition(std::string formula,
                                                           std::span<const std::int32_t> values,
                                                           bool tolerated) {
    // The >= check allows at most max_custom_conditions (50) entries.
    if (m_custom.size() >= max_custom_conditions)
        return "自定义指标最多只能添加" + std::to_string(max_custom_conditions) + "个，请先删除不用的指标";
    // Trimmed here as well, so callers other than 添加 store the same trimmed text.
    custom_condition c{trim_blanks(formula), to_list(values), tolerated, {}};
    c.line = custom_line(c);
    m_custom.push_back(std::move(c));
    m_custom_formula.clear();
    m_custom_values_text.clear();
    m_custom_tolerated = false;
    return std::nullopt;
}

void filter_conditions::load_custom_condition(std::string formula, std::span<const std::int32_t> values,
                                              bool tolerated) {
    // Loading throws instead of returning a message. The formula is stored untrimmed, and the line
    // uses the file's format.
    if (m_custom.size() >= max_custom_conditions) throw error("自定义指标最多只能有50个");
    custom_condition c{std::move(formula), to_list(values), tolerated, {}};
    c.line = loaded_custom_line(c);
    m_custom.push_back(std::move(c));
}

command_message filter_conditions::delete_custom_condition(std::optional<std::size_t> selected) {
    if (!selected || *selected >= m_custom.size()) return "请先在自定义指标列表框中选择一项要删除的指标";
    m_custom.erase(m_custom.begin() + static_cast<std::ptrdiff_t>(*selected));
    // Every line is rebuilt with custom_line, so entries loaded from a file take on the 添加 format,
    // including the 容错 marker.
    for (auto& c : m_custom)
        c.line = custom_line(c);
    return std::nullopt;
}

command_message filter_conditions::add_rule(std::vector<rule_entry>& list, rule_entry entry) {
    if (list.size() >= max_number_rules) {
        // Which list is full is told from the entry's rule kind, so the message names 胆码 or 二码.
        const bool dan_ma = std::holds_alternative<dan_ma_rule>(entry.rule);
        return std::string(dan_ma ? "胆码" : "二码") + "条件最多只能加入" + std::to_string(max_number_rules) +
               "条，请先删除不用的条件";
    }
    list.push_back(std::move(entry));
    return std::nullopt;
}

command_message filter_conditions::add_dan_ma_rule(dan_ma_controls& controls) {
    const rule_text_result built = build_dan_ma_text(controls);
    // When the builder produced no text, its message is returned and nothing is added.
    if (!built.text) return built.message;
    if (auto refused = add_rule(m_dan_ma, parse_rule_text(*built.text))) return refused;
    // The controls are cleared only after the rule was actually added.
    controls.digits.clear();
    controls.counts.fill(false);
    return std::nullopt;
}

command_message filter_conditions::add_two_code_rule(const two_code_controls& controls) {
    const rule_text_result built = build_two_code_text(controls);
    if (!built.text) return built.message;
    return add_rule(m_two_code, parse_rule_text(*built.text));
}

command_message filter_conditions::add_rule_text(std::string_view text) {
    rule_entry entry = parse_rule_text(text);
    // A dan_ma_rule goes to m_dan_ma; any other parsed rule goes to m_two_code.
    auto& list = std::holds_alternative<dan_ma_rule>(entry.rule) ? m_dan_ma : m_two_code;
    return add_rule(list, std::move(entry));
}

void filter_conditions::delete_dan_ma_rule(std::optional<std::size_t> selected) {
    // A missing or out-of-range selection is ignored without a message, unlike
    // delete_custom_condition.
    if (selected && *selected < m_dan_ma.size())
        m_dan_ma.erase(m_dan_ma.begin() + static_cast<std::ptrdiff_t>(*selected));
}

void filter_conditions::delete_two_code_rule(std::optional<std::size_t> selected) {
    if (selected && *selected < m_two_code.size())
        m_two_code.erase(m_two_code.begin() + static_cast<std::ptrdiff_t>(*selected));
}

void filter_conditions::reset() {
    m_dan_ma.clear();
    m_two_code.clear();
    for (auto& d : m_digits)
        d.reset();
    // Reuses the unticking paths so that the custom edits, the list and each condition's values
    // and 容错 are all cleared.
    set_custom_enabled(false);
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        set_condition_enabled(i, false);
    set_tolerance_limit_enabled(false);
}

} // namespace ternivo
