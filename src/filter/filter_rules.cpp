/*
 * Turns the states of the dan-ma and two-code controls into rule texts, reads such texts back into
 * rule_entry values, and tests a three-digit number against a parsed rule. The build functions
 * check the controls and return a message instead of throwing, while parse_rule_text throws error.
 * A rule text is R: or D:, a name, '|', a body and an optional |RC, so the parser strips the
 * prefix and the suffix before it splits at the first bar. Each holds method passes its match
 * through holds_by, so a D: rule keeps exactly the numbers an R: rule with the same body would
 * drop.
 */
#include "filter_rules.h"

#include "core/text_values.h"

#include "core/error.h"
#include "core/number_functions.h"

#include <algorithm>

namespace ternivo {

namespace {

constexpr std::string_view dan_ma_name = "不定位胆码";
// Marks a rule with 容错. The builders append it last, so the parser checks for it at the very end.
constexpr std::string_view tolerated_suffix = "|RC";
// In UTF-8 this comma takes several bytes, which is why parse_two_codes steps past it by its size
// and not by one.
constexpr std::string_view full_width_comma = "，";

std::string_view action_prefix(rule_action a) {
    return a == rule_action::retain ? "R:" : "D:";
}

bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits 0..999 into hundreds, tens and units: 507 gives {5, 0, 7}. A number below 100 has zeros
// as its leading digits.
std::array<int, 3> digits_of(int number) {
    return {number / 100, number / 10 % 10, number % 10};
}

/// Matching keeps the number with R: and drops it with D:.
bool holds_by(rule_action action, bool matched) {
    return action == rule_action::retain ? matched : !matched;
}

} // namespace

int dan_ma_rule::appearances(int number) const {
    const auto d = digits_of(number);
    const auto fixed = [&](int x) { return std::find(digits.begin(), digits.end(), x) != digits.end(); };
    // Without count_once, each of the three positions counts when its digit is fixed: digits {1,
    // 2} and number 112 give 3. With count_once, each fixed digit counts once if it appears
    // anywhere, so the same case gives 2.
    if (count_once) {
        int present = 0;
        for (const int x : digits)
            present += std::find(d.begin(), d.end(), x) != d.end();
        return present;
    }
    return fixed(d[0]) + fixed(d[1]) + fixed(d[2]);
}

bool dan_ma_rule::holds(int number) const {
    const int n = appearances(number);
    // counts is indexed by the appearance count, and the range check keeps that index within its
    // four flags. For example, counts {0,1,1,0} with R: keeps the numbers in which the fixed
    // digits appear once or twice.
    const bool ticked = n >= 0 && n <= 3 && counts[static_cast<std::size_t>(n)];
    return holds_by(action, ticked);
}

bool two_code_rule::matches(int number) const {
    const auto d = digits_of(number);
    for (const int code : codes) {
        // A code splits into its tens and units: 07 gives x 0 and y 7, which are compared with the
        // kind's two positions in that order.
        const int x = code / 10, y = code % 10;
        switch (kind) {
        case two_code_kind::bai_shi:
            if (d[0] == x && d[1] == y) return true;
            break;
        case two_code_kind::shi_ge:
            if (d[1] == x && d[2] == y) return true;
            break;
        case two_code_kind::bai_ge:
            if (d[0] == x && d[2] == y) return true;
            break;
        case two_code_kind::unplaced:
            if (contains_pair(code, number)) return true;
            break;
        }
    }
    return false;
}

bool two_code_rule::holds(int number) const {
    return holds_by(action, matches(number));
}

bool rule_entry::holds(int number) const {
    return std::visit([number](const auto& r) { return r.holds(number); }, rule);
}

bool rule_entry::tolerated() const {
    return std::visit([](const auto& r) { return r.tolerated; }, rule);
}

std::vector<int> parse_two_codes(std::string_view text) {
    std::vector<int> codes;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::size_t wide = text.find(full_width_comma, start);
        // Each code ends at whichever comma comes first, ASCII or full-width. When neither is
        // left, end is npos and the rest of the text is the last code.
        const std::size_t end = std::min(comma, wide);
        const std::string code =
            trim_blanks(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        // An empty piece, as left by a trailing or doubled comma, fails this two-digit check and
        // throws.
        if (code.size() != 2 || !all_digits(code))
            throw error("二码“" + code + "”不正确：每个二码必须是两位数字，不同的二码之间以逗号分隔");
        codes.push_back((code[0] - '0') * 10 + (code[1] - '0'));
        if (end == std::string_view::npos) break;
        start = end + (end == wide ? full_width_comma.size() : 1);
    }
    return codes;
}

rule_text_result build_dan_ma_text(const dan_ma_controls& controls) {
    const std::string digits = trim_blanks(controls.digits);
    if (digits.empty()) return {std::nullopt, "请输入不定位胆码"};
    if (!all_digits(digits)) return {std::nullopt, "不定位胆码只能由数字0～9组成，两个胆码间不要间隔"};
    if (std::none_of(controls.counts.begin(), controls.counts.end(), [](bool b) { return b; }))
        return {std::nullopt, "请输入不定位胆码的出现个数"};
    std::string text(action_prefix(controls.action));
    text += dan_ma_name;
    text += "|" + digits + "=";
    // Writes the four count flags as 0,1,1,0, then ';' and the count_once flag: nine characters,
    // which parse_rule_text demands exactly. Counts 1 and 2 with count_once give =0,1,1,0;1.
    for (std::size_t i = 0; i < 4; ++i)
        text += std::string(controls.counts[i] ? "1" : "0") + (i < 3 ? "," : ";");
    text += controls.count_once ? "1" : "0";
    if (controls.tolerated) text += tolerated_suffix;
    return {text, std::nullopt};
}

rule_text_result build_two_code_text(const two_code_controls& controls) {
    const std::string codes = trim_blanks(controls.codes);
    if (codes.empty()) return {std::nullopt, "请输入二码"};
    const auto kind = std::find(two_code_kind_texts.begin(), two_code_kind_texts.end(), controls.kind_text);
    if (kind == two_code_kind_texts.end()) return {std::nullopt, "请选择二码的类型"};
    try {
        // This call only validates the codes; the text keeps them as typed, trimmed as a whole.
        parse_two_codes(codes);
    } catch (const error& e) {
        return {std::nullopt, e.what()};
    }
    std::string text(action_prefix(controls.action));
    text += controls.kind_text + "|" + codes;
    if (controls.tolerated) text += tolerated_suffix;
    return {text, std::nullopt};
}

rule_entry parse_rule_text(std::string_view text) {
    const auto bad = [&](std::string_view why) {
        return error("条件“" + std::string(text) + "”不正确：" + std::string(why));
    };
    std::string_view rest = text;
    rule_action action;
    if (rest.starts_with("R:"))
        action = rule_action::retain;
    else if (rest.starts_with("D:"))
        action = rule_action::remove;
    else
        throw bad("应以R:（保留）或D:（删除）开头");
    rest.remove_prefix(2);
    bool tolerated = false;
    // The suffix is removed before the bar is sought, so that |RC is not taken as part of the
    // body.
    if (rest.ends_with(tolerated_suffix)) {
        tolerated = true;
        rest.remove_suffix(tolerated_suffix.size());
    }
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) throw bad("缺少“|”");
    const std::string_view name = rest.substr(0, bar);
    const std::string_view body = rest.substr(bar + 1);

    if (name == dan_ma_name) {
        // digits=c0,c1,c2,c3;once
        const std::size_t eq = body.find('=');
        if (eq == std::string_view::npos || eq == 0 || !all_digits(body.substr(0, eq)))
            throw bad("胆码不正确");
        const std::string_view flags = body.substr(eq + 1);
        // With exactly nine characters and the separators at odd positions, the five flags sit at
        // positions 0, 2, 4, 6 and 8, which the loop below reads.
        if (flags.size() != 9 || flags[1] != ',' || flags[3] != ',' || flags[5] != ',' || flags[7] != ';')
            throw bad("出现个数的写法应为0,1,1,0;1");
        dan_ma_rule rule;
        rule.action = action;
        rule.tolerated = tolerated;
        // A repeated fixed digit is stored once: 112 gives digits {1, 2}.
        for (const char c : body.substr(0, eq))
            if (std::find(rule.digits.begin(), rule.digits.end(), c - '0') == rule.digits.end())
                rule.digits.push_back(c - '0');
        for (std::size_t i = 0; i < 5; ++i) {
            const char f = flags[2 * i];
            if (f != '0' && f != '1') throw bad("出现个数的标志只能是0或1");
            if (i < 4)
                rule.counts[i] = f == '1';
            else
                rule.count_once = f == '1';
        }
        return {std::string(text), rule};
    }

    const auto kind = std::find(two_code_kind_texts.begin(), two_code_kind_texts.end(), name);
    if (kind == two_code_kind_texts.end()) throw bad("未知的条件类型“" + std::string(name) + "”");
    two_code_rule rule;
    // The kind is the name's index in two_code_kind_texts, which lists the kinds in enum order.
    rule.kind = static_cast<two_code_kind>(kind - two_code_kind_texts.begin());
    rule.action = action;
    rule.tolerated = tolerated;
    try {
        rule.codes = parse_two_codes(body);
    } catch (const error& e) {
        // Rewraps the code error so that the message quotes the whole rule text.
        throw bad(e.what());
    }
    return {std::string(text), rule};
}

} // namespace ternivo
