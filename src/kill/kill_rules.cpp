/*
 * Holds the per-kind rules that the back-test and the formula search use. The constructor looks up
 * once what a rule needs: the value key and the family's pattern table. `facts` turns one history
 * row into the value and extra cells plus the `draw_facts` that `correct` judges a kill against.
 * `mark` turns a formula value into a kill-list key, and `list_entry` turns that key back into
 * text. In every method a failed formula is read as −1 before any rule is applied.
 */
#include "kill_rules.h"

#include "core/number_functions.h"

namespace ternivo {

kill_rules::kill_rules(const kill_kind_info& kind, const custom_indicator* custom)
    : m_kind(kind), m_custom(custom) {
    // The key is resolved only when the kind names one; `facts` reads it only for the digit rule.
    if (!kind.value_key.empty()) m_value_key = resolve_key_or_sum(kind.value_key);
    // Without a family `m_table` stays null. Pattern kinds other than dzx read through it in
    // `formula_cell` and `list_entry`.
    if (kind.family) m_table = &pattern_table(*kind.family);
}

std::string kill_rules::formula_cell(const formula_result& r) const {
    const std::int32_t v = r.ok ? r.value : -1;
    switch (m_kind.rule) {
    case kill_rule::pair:
        // Pair kills show as two digits: 7 becomes "07", while 23 or an out-of-domain −1 are shown
        // as they are.
        if (in_domain(v) && v < 10) return "0" + std::to_string(v);
        return std::to_string(v);
    case kill_rule::road012:
        return in_domain(v) ? pad3(road012_pattern(v)) : std::to_string(v);
    case kill_rule::pattern:
        if (!in_domain(v)) return {};
        // Pattern values are 1-based against the table: value 3 shows entry 2.
        return m_kind.kind == kill_kind::dzx ? dzx_pattern_text(v)
                                             : (*m_table)[static_cast<std::size_t>(v - 1)];
    case kill_rule::custom:
        return r.ok ? std::to_string(v) : std::string();
    default:
        return std::to_string(v);
    }
}

std::string kill_rules::formula_cell(kill_value kill) const {
    formula_result r;
    r.ok = kill.ok;
    r.value = kill.value;
    return formula_cell(r);
}

bool kill_rules::correct(const formula_result& r, const draw_facts& d) const {
    const std::int32_t v = r.ok ? r.value : -1;
    switch (m_kind.rule) {
    case kill_rule::digit:
        return !(in_domain(v) && v == d.value);
    case kill_rule::any_position:
        // The kill is tested against each digit of the draw: with hm 385 and kill 8, the middle
        // digit matches, so the kill is wrong.
        return !(in_domain(v) && (d.hm / 100 == v || d.hm / 10 % 10 == v || d.hm % 10 == v));
    case kill_rule::pair:
        return !(in_domain(v) && contains_pair(v, d.hm));
    case kill_rule::road012:
        return !(in_domain(v) && road012_pattern(v) == road012_pattern(d.hm));
    case kill_rule::pattern: {
        const auto code = pattern_code(v);
        // When either code is missing (a value out of domain or a draw whose pattern is
        // incomplete), the kill counts as correct.
        return !code || !d.pattern_code || *code != *d.pattern_code;
    }
    case kill_rule::custom:
        // A custom kill is correct only when the draw's indicator could be evaluated. Given that,
        // a failed formula counts as correct.
        return d.value_ok && (!r.ok || r.value != d.value);
    }
    return true;
}

std::optional<int> kill_rules::mark(const formula_result& r) const {
    const std::int32_t v = r.ok ? r.value : -1;
    switch (m_kind.rule) {
    case kill_rule::digit:
    case kill_rule::any_position:
        // Digit keys are bounded to 0..50 here, not by the kind's domain.
        if (v >= 0 && v <= 50) return v;
        return std::nullopt;
    case kill_rule::pair:
        if (v >= 0 && v <= 99) return v;
        return std::nullopt;
    case kill_rule::road012:
        if (in_domain(v)) return road012_pattern(v);
        return std::nullopt;
    case kill_rule::pattern:
        return pattern_code(v);
    case kill_rule::custom:
        // Only the custom rule reaches this line, and it dereferences `m_custom`, which the custom
        // kind must therefore supply.
        if (r.ok && v >= m_custom->from && v <= m_custom->to) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> kill_rules::pattern_code(std::int32_t v) const {
    if (m_kind.rule != kill_rule::pattern || !in_domain(v)) return std::nullopt;
    // The minus one turns the 1-based value into the 0-based table entry, and `list_entry` indexes
    // the table with that same key.
    return m_kind.kind == kill_kind::dzx ? dzx_pattern_code(v) : v - 1;
}

std::optional<std::int32_t> kill_rules::shown_number(kill_value kill) const {
    const std::int32_t v = kill.ok ? kill.value : -1;
    switch (m_kind.rule) {
    case kill_rule::road012:
        // In-domain values show their 012 pattern; other values show the raw number.
        return in_domain(v) ? road012_pattern(v) : v;
    case kill_rule::pattern:
        return std::nullopt;
    case kill_rule::custom:
        if (!kill.ok) return std::nullopt;
        return v;
    default:
        return v;
    }
}

std::string kill_rules::list_entry(int key) const {
    switch (m_kind.rule) {
    case kill_rule::pair:
        return key < 10 ? "0" + std::to_string(key) : std::to_string(key);
    case kill_rule::road012:
        return pad3(key);
    case kill_rule::pattern:
        return (*m_table)[static_cast<std::size_t>(key)];
    default:
        return std::to_string(key);
    }
}

draw_facts kill_rules::facts(const history& table, formula_evaluator& engine,
                             const prepared_formula* indicator, std::size_t index, std::string& value_cell,
                             std::string& extra_cell) const {
    draw_facts d;
    const draw_row& row = table.row(index);
    d.hm = row.hm();
    // The digit rule shows the compared indicator value; every other rule shows the zero-padded
    // draw number.
    if (m_kind.rule == kill_rule::digit) {
        d.value = value_at(table, m_value_key, index);
        value_cell = std::to_string(d.value);
    } else {
        value_cell = pad3(d.hm);
    }
    if (m_kind.rule == kill_rule::pattern) {
        if (m_kind.kind == kill_kind::dzx) {
            d.pattern = dzx_pattern_text(d.hm);
            d.pattern_code = dzx_pattern_code(d.hm);
        } else {
            const auto& names = info(*m_kind.family).class_names;
            int code = 0;
            bool whole = true;
            // This builds a base-3 code over the three positions. For classes 2, 1, 3 the code
            // goes 0→1→3→11, and the largest code is 26, the last table entry.
            for (int p = 1; p <= 3; ++p) {
                const int c = position_class(table, index, *m_kind.family, p);
                if (c >= 1 && c <= 3) {
                    d.pattern += names[static_cast<std::size_t>(c - 1)];
                    code = 3 * code + (c - 1);
                } else {
                    // Any position whose class is outside 1..3 leaves `pattern_code` empty, so
                    // `correct` passes every kill for that draw.
                    whole = false;
                }
            }
            if (whole) d.pattern_code = code;
            extra_cell = d.pattern;
        }
    }
    // The indicator step runs last, so for selfsh its value and text overwrite whatever the
    // earlier steps put in `value` and the extra cell.
    if (indicator) {
        const formula_result r = engine.evaluate_at(*indicator, index);
        d.value_ok = r.ok;
        d.value = r.value;
        extra_cell = r.ok ? std::to_string(r.value) : std::string();
    }
    return d;
}

} // namespace ternivo
