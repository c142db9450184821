#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ternivo {

/// Whether numbers matching a rule stay ("R:", 保留) or go ("D:", 删除).
enum class rule_action { retain, remove };

/// The state of the "胆码相关" controls that "加入" builds a dan-ma rule text from.
struct dan_ma_controls {
    std::string digits;                       ///< e_dm
    std::array<bool, 4> counts{};             ///< cb_0 .. cb_3
    bool count_once = false;                  ///< cb_onlyone
    rule_action action = rule_action::retain; ///< rb_dm_retain / rb_dm_delete
    bool tolerated = false;                   ///< cb_dm_rc
};

/// The two-code kinds of cb_em, in list order.
enum class two_code_kind { bai_shi, shi_ge, bai_ge, unplaced };
inline constexpr std::array<std::string_view, 4> two_code_kind_texts = {"直选百十位二码", "直选十个位二码",
                                                                        "直选百个位二码", "不定位二码"};

/// The state of the "二码相关" controls that "加入" builds a two-code rule text from.
struct two_code_controls {
    std::string kind_text{two_code_kind_texts[0]}; ///< cb_em
    std::string codes;                             ///< e_em
    rule_action action = rule_action::retain;      ///< rb_em_retain / rb_em_delete
    bool tolerated = false;                        ///< cb_em_rc
};

/// A dan-ma rule: how many times the fixed digits appear in a number decides whether it matches.
struct dan_ma_rule {
    std::vector<int> digits;      ///< distinct fixed digits
    std::array<bool, 4> counts{}; ///< appearance counts 0..3 that match
    bool count_once = false;      ///< count distinct fixed digits present instead of positions
    rule_action action = rule_action::retain;
    bool tolerated = false;

    /// Positions holding a fixed digit, or with count_once the fixed digits present.
    int appearances(int number) const;
    bool holds(int number) const;
};

/// A two-code rule: two-digit codes matched at a pair of positions, or anywhere.
struct two_code_rule {
    two_code_kind kind = two_code_kind::bai_shi;
    std::vector<int> codes; ///< each 0..99: tens digit first, units digit second
    rule_action action = rule_action::retain;
    bool tolerated = false;

    bool matches(int number) const;
    bool holds(int number) const;
};

using number_rule = std::variant<dan_ma_rule, two_code_rule>;

/// A rule as the list box shows it and as it is tested.
struct rule_entry {
    std::string text;
    number_rule rule;

    bool holds(int number) const;
    bool tolerated() const;
};

/// The rule text "加入" builds, or the message why nothing is added.
struct rule_text_result {
    std::optional<std::string> text;
    std::optional<std::string> message;
};
rule_text_result build_dan_ma_text(const dan_ma_controls& controls);
rule_text_result build_two_code_text(const two_code_controls& controls);

/// Reads a rule text as "加入" builds it (R:不定位胆码|12=0,1,1,0;1|RC, D:不定位二码|12,34 ...);
/// throws `error` naming what is wrong.
rule_entry parse_rule_text(std::string_view text);

/// Splits two-code text at ASCII and full-width commas and trims each code; throws `error` unless
/// every code is two digits.
std::vector<int> parse_two_codes(std::string_view text);

} // namespace ternivo
