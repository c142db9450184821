/*
 * Prepares what each chooser dialog opens with: its kind, value range, a reference taken from the
 * newest draw, and the type captions. It also picks values by the "按条件选择" rules and computes the
 * pixel layouts of the value and type choosers. choose_by_rules passes each value in turn through
 * the parity, primality, residue, change, range and mean tests. The text fields are read only when
 * a value reaches their test, and the first bad field ends the run with a message.
 */
#include "choosers.h"

#include "core/text_values.h"

#include "core/indicators.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ternivo {

namespace {

// Nothing for a table that is not open or has no rows.
std::optional<std::size_t> last_row(const history& table) {
    if (!table.is_open() || table.is_empty()) return std::nullopt;
    return table.row_count() - 1;
}

// Whole text must be consumed in fixed notation: "1.5" passes, while "1e3" stops after "1" and is
// refused. Non-finite results are refused too.
std::optional<double> parse_decimal(std::string_view text) {
    const std::string t = trim_blanks(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Reads both fields of a ticked rule; fills `message` and returns nothing when one is empty or
/// not a number.
template <typename Number, typename Parse>
std::optional<std::pair<Number, Number>> read_fields(const range_rule& rule, std::string_view name,
                                                     Parse parse, std::optional<std::string>& message) {
    // Both fields are trimmed, and an empty one is reported before any parsing.
    const std::string from = trim_blanks(rule.from), to = trim_blanks(rule.to);
    if (from.empty() || to.empty()) {
        message = std::string(name) + "未输入数据";
        return std::nullopt;
    }
    const auto a = parse(from), b = parse(to);
    if (!a || !b) {
        // The text quoted is the first field that failed: `from` when it is bad, otherwise `to`.
        message = std::string(name) + "必须是数字，“" + (a ? to : from) + "”不是有效的数字";
        return std::nullopt;
    }
    return std::pair<Number, Number>{static_cast<Number>(*a), static_cast<Number>(*b)};
}

} // namespace

std::vector<std::string> type_captions(const standard_condition& c) {
    std::vector<std::string> captions;
    const auto type = type_condition_of(c);
    if (!type) return captions;
    // Group type conditions get 10 captions and single ones 27. A condition without a type
    // condition gets none.
    for (int code = 1; code <= (type->group ? 10 : 27); ++code)
        captions.push_back(type->group ? group_type_caption(type->family, code)
                                       : single_type_caption(type->family, code));
    return captions;
}

chooser_request condition_chooser_request(const history& table, const standard_condition& c) {
    // Only the values and list choosers get a reference, and it is 0 when the table has no rows.
    // Other kinds keep it empty.
    chooser_request request{c.chooser, c.low, c.high, std::nullopt, type_captions(c), std::nullopt};
    const auto row = last_row(table);
    if (c.chooser == chooser_kind::values || c.chooser == chooser_kind::list)
        request.reference = row ? value_at(table, indicator_ref(c), *row) : 0;
    // An open-ended condition offers "N及以上" with N one past its upper bound: high 9 gives N 10.
    if (open_top(c)) request.or_more = c.high + 1;
    return request;
}

chooser_request digit_chooser_request(const history& table, std::size_t position) {
    chooser_request request{chooser_kind::values, 0, 9, 0, {}, std::nullopt};
    if (const auto row = last_row(table)) {
        const draw_row& r = table.row(*row);
        // Position 0 is the hundreds digit and 1 the tens. Any other position reads the units.
        request.reference = position == 0 ? r.bai() : position == 1 ? r.shi() : r.ge();
    }
    return request;
}

chooser_request custom_chooser_request(const history& table) {
    last_row(table);
    return {chooser_kind::list, 0, 1000, 0, {}, std::nullopt};
}

// Negatives and 0 are not prime. Trial division stops once d² exceeds v.
bool chooser_prime(std::int32_t v) {
    if (v == 1) return true;
    if (v < 2) return false;
    for (std::int32_t d = 2; d * d <= v; ++d)
        if (v % d == 0) return false;
    return true;
}

rule_choice choose_by_rules(const chooser_rules& rules, int first, int last, std::int32_t reference) {
    rule_choice out;
    const auto whole = [](std::string_view t) { return parse_whole_number(t); };
    for (int v = first; v <= last; ++v) {
        // std::abs makes a negative odd value count as odd, since -3 % 2 is -1.
        if (rules.parity && (std::abs(v % 2) == 1) != rules.odd) continue;
        if (rules.primality && chooser_prime(v) != rules.prime) continue;
        bool passes = true;
        for (std::size_t k = 0; k < rules.residue.size() && passes; ++k) {
            const residue_rule& r = rules.residue[k];
            // residue[k] is the rule for modulus k + 3. The double modulo maps negatives into
            // 0..n-1: v = -1 with n = 3 gives residue 2.
            const int n = static_cast<int>(k) + 3;
            if (r.enabled) passes = r.residues[static_cast<std::size_t>(((v % n) + n) % n)];
        }
        if (!passes) continue;
        if (rules.change.enabled) {
            // Fields are re-read for every value reaching this test. A bad field returns the
            // values chosen so far plus the message. When no value gets this far, a bad field goes
            // unreported.
            const auto f = read_fields<std::int64_t>(rules.change, "变化量", whole, out.message);
            if (!f) return out;
            // Working in 64 bits keeps v - reference from overflowing 32-bit ints.
            const std::int64_t change = std::llabs(static_cast<std::int64_t>(v) - reference);
            if (change < f->first || change > f->second) continue;
        }
        if (rules.range.enabled) {
            const auto f = read_fields<std::int64_t>(rules.range, "取值范围", whole, out.message);
            if (!f) return out;
            if (v < f->first || v > f->second) continue;
        }
        if (rules.mean.enabled) {
            const auto f = read_fields<double>(rules.mean, "二期均值", parse_decimal, out.message);
            if (!f) return out;
            // The mean is a multiple of 0.5; comparing twice the bounds with the sum keeps it exact.
            const double sum = static_cast<double>(v) + reference;
            // v = 3 with reference 4 gives sum 7. Bounds 3.5..4 become 7..8, so the value is kept.
            if (sum < 2 * f->first || sum > 2 * f->second) continue;
        }
        out.chosen.push_back(v);
    }
    return out;
}

// Labels go 20 to a row on a 30-pixel pitch with a 5-pixel margin. For 0..45, label 45 sits at
// column 5, row 2, which is (155, 65). Without statistics the buttons then sit at 105 and the
// client height is 140.
value_chooser_layout layout_value_chooser(int first, int last, bool with_statistics, int rule_group_height) {
    value_chooser_layout layout;
    for (int v = first; v <= last; ++v)
        layout.labels.push_back({((v - first) % 20) * 30 + 5, ((v - first) / 20) * 30 + 5});
    const int last_top = ((last - first) / 20) * 30 + 5;
    if (with_statistics) {
        layout.rule_group_top = last_top + 40;
        layout.buttons_top = *layout.rule_group_top + rule_group_height + 10;
    } else {
        layout.buttons_top = last_top + 40;
    }
    layout.client_height = layout.buttons_top + 35;
    return layout;
}

// Boxes go 5 to a row, 150 pixels apart. The control group is centred in the 755-pixel client
// width, 50 pixels below the last box row.
type_chooser_layout layout_type_chooser(int first, int last, int control_group_width,
                                        int control_group_height) {
    type_chooser_layout layout;
    for (int i = first; i <= last; ++i)
        layout.boxes.push_back({((i - first) % 5) * 150 + 5, ((i - first) / 5) * 30 + 5});
    const int last_top = ((last - first) / 5) * 30 + 5;
    layout.control_group = {(layout.client_width - control_group_width) / 2, last_top + 50};
    layout.client_height = layout.control_group.top + control_group_height + 20;
    return layout;
}

} // namespace ternivo
