#pragma once

#include "condition_table.h"

#include "core/draw_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ternivo {

// --- what a chooser is opened with

/// How a "..." button opens its chooser: which dialog, the value range, the reference value (the
/// indicator at the newest draw; none for counts and types) and, for the type chooser, the captions
/// of boxes 1..last.
struct chooser_request {
    chooser_kind kind = chooser_kind::values;
    int first = 0;
    int last = 0;
    std::optional<std::int32_t> reference;
    std::vector<std::string> type_captions;
    /// The list chooser's last choice, "N及以上" (every value from N = last + 1 on), offered for a
    /// condition without an upper bound; the chooser gives N among the chosen values when it is ticked.
    std::optional<int> or_more;
};

/// The request of a standard condition. Moves the cursor to the last row, as the window does, and
/// computes the reference there with the same quantity the filter tests.
chooser_request condition_chooser_request(const history& table, const standard_condition& c);
/// The request of a position digit set (0 = hundreds): values 0..9 with the newest draw's digit.
chooser_request digit_chooser_request(const history& table, std::size_t position);
/// The request of the custom condition's "取值": the list chooser over 0..1000 with reference 0.
chooser_request custom_chooser_request(const history& table);

/// Captions of the type chooser's boxes 1..10 or 1..27 for a type condition.
std::vector<std::string> type_captions(const standard_condition& c);

// --- the rule group of the two numeric choosers ("按条件选择")

/// Ticked state of one residue rule (除n余数): residues 0..n-1.
struct residue_rule {
    bool enabled = false;
    std::array<bool, 9> residues{};
};

/// Two text fields around a comparison, with the rule box that enables them.
struct range_rule {
    bool enabled = false;
    std::string from;
    std::string to;
};

struct chooser_rules {
    bool parity = false;                 ///< cb_jo
    bool odd = true;                     ///< rb_js (else rb_os)
    bool primality = false;              ///< cb_zh
    bool prime = true;                   ///< rb_zs (else rb_hs)
    std::array<residue_rule, 7> residue; ///< 除3余数 .. 除9余数 (the value chooser has 3..5)
    range_rule change;                   ///< 变化量: from <= |v - reference| <= to
    range_rule range;                    ///< 取值范围: from <= v <= to
    range_rule mean;                     ///< 二期均值: from <= (v + reference) / 2 <= to, exactly
};

/// Values chosen by "按条件选择", ascending, and the message that ended it early, if any.
struct rule_choice {
    std::vector<int> chosen;
    std::optional<std::string> message;
};
rule_choice choose_by_rules(const chooser_rules& rules, int first, int last, std::int32_t reference);

/// Prime as the chooser counts it: 1 is prime, 0 is not.
bool chooser_prime(std::int32_t v);

// --- layouts

struct label_position {
    int left;
    int top;
};

/// Colours of a value label: not chosen and chosen.
inline constexpr std::array<int, 3> value_label_colour = {53, 191, 202};
inline constexpr std::array<int, 3> chosen_label_colour = {227, 28, 199};
inline constexpr int value_label_size = 25;
inline constexpr int value_chooser_labels = 181;

/// Layout of the value chooser for values first..last. With statistics the rule group (of the given
/// height) sits under the labels and the buttons under it; without, the buttons follow the labels.
struct value_chooser_layout {
    std::vector<label_position> labels; ///< of first..last
    std::optional<int> rule_group_top;
    int buttons_top = 0;
    int client_height = 0;
};
value_chooser_layout layout_value_chooser(int first, int last, bool with_statistics, int rule_group_height);

/// Layout of the type chooser for boxes first..last (5 a row).
struct type_chooser_layout {
    std::vector<label_position> boxes; ///< of first..last
    int box_width = 140;
    int client_width = 755;
    label_position control_group{}; ///< gb_control
    int client_height = 0;
};
type_chooser_layout layout_type_chooser(int first, int last, int control_group_width,
                                        int control_group_height);

} // namespace ternivo
