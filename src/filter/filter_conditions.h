#pragma once

#include "bet_set.h"
#include "condition_table.h"
#include "filter_rules.h"
#include "value_lists.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// A message for the user from a command; nothing when the command had nothing to say.
using command_message = std::optional<std::string>;

/// The state of one standard condition: its check box, value set, edit text and 容错 box.
struct condition_state {
    bool enabled = false;
    value_list values;
    /// Every value from this one on is allowed too (the chooser's last choice "N及以上" of a
    /// condition without an upper bound).
    std::optional<std::int32_t> at_least;
    std::string text; ///< e_<name>: the values, each followed by two blanks
    bool tolerated = false;
    bool operator==(const condition_state&) const = default;

    /// Whether the condition tests anything: an enabled condition without values allows all.
    bool tests() const { return enabled && (!values.empty() || at_least); }
};

/// The caption of "this value or more": "401及以上".
std::string at_least_caption(std::int32_t from);

/// A user condition: a formula or indicator key with its allowed values.
struct custom_condition {
    std::string formula;
    value_list values;
    bool tolerated = false;
    std::string line; ///< its line in lb_selfzb
    bool operator==(const custom_condition&) const = default;
};

/// lb_selfzb lines: as "添加" (and the kill export) write them, and as loading a condition file does.
std::string custom_line(const custom_condition& c);
std::string loaded_custom_line(const custom_condition& c);

/// The limits of the condition lists.
inline constexpr std::size_t max_custom_conditions = 50;
inline constexpr std::size_t max_number_rules = 10;

/// Everything the bet filter filters by: the position digit sets, the 196 standard conditions, the
/// global tolerance, the custom conditions with their editor, and the dan-ma and two-code rules.
/// Each method is what one control of the window does.
class filter_conditions {
  public:
    filter_conditions();

    // --- position digit sets (b_bai, b_shi, b_ge)
    const std::array<digit_set, 3>& digits() const { return m_digits; }
    /// Position 0 = hundreds, 1 = tens, 2 = units.
    void choose_digits(std::size_t position, const std::vector<int>& digits);
    void set_digit_set(std::size_t position, const digit_set& set);

    // --- standard conditions, indexed as standard_conditions()
    const condition_state& condition(std::size_t index) const { return m_conditions.at(index); }
    std::span<const condition_state> conditions() const { return m_conditions; }
    /// Ticking enables the condition; unticking empties its values and edit and unticks 容错.
    void set_condition_enabled(std::size_t index, bool enabled);
    /// The 容错 box; it stays unticked while the condition is not enabled.
    void set_condition_tolerated(std::size_t index, bool tolerated);
    /// The values chosen for the condition, in the order given, and the value from which on all are
    /// allowed, if any; the edit lists them.
    void set_condition_values(std::size_t index, std::span<const std::int32_t> values,
                              std::optional<std::int32_t> at_least = std::nullopt);
    /// The values ticked in the condition's chooser, ascending. For a condition without an upper
    /// bound the value just above its range stands for the chooser's last choice, "N及以上".
    void choose_condition_values(std::size_t index, std::span<const std::int32_t> chosen);
    bool any_cold_warm_hot_enabled() const;

    // --- global tolerance (cb_rcnum, combo_rcnum)
    bool tolerance_limit_enabled() const { return m_tolerance_enabled; }
    bool tolerance_combo_enabled() const { return m_tolerance_combo_enabled; }
    const std::string& tolerance_text() const { return m_tolerance_text; }
    void set_tolerance_limit_enabled(bool enabled);
    void set_tolerance_text(std::string text) { m_tolerance_text = std::move(text); }
    /// The limit when cb_rcnum is ticked; throws `error` when its text is not a whole number.
    std::optional<int> tolerance_limit() const;

    // --- custom conditions (page "自定义指标")
    bool custom_enabled() const { return m_custom_enabled; }
    /// cb_selfzb; unticking empties both edits, unticks 容错 and empties the list.
    void set_custom_enabled(bool enabled);
    const std::vector<custom_condition>& custom_conditions() const { return m_custom; }
    std::vector<std::string> custom_lines() const;
    const std::string& custom_formula_text() const { return m_custom_formula; }    ///< e_selfzb
    const std::string& custom_values_text() const { return m_custom_values_text; } ///< e_selfzbqz
    bool custom_tolerated() const { return m_custom_tolerated; }                   ///< cb_selfzbrc
    const value_list& custom_chosen_values() const { return m_custom_scratch; }
    void set_custom_formula_text(std::string text) { m_custom_formula = std::move(text); }
    void set_custom_tolerated(bool tolerated) { m_custom_tolerated = m_custom_enabled && tolerated; }
    /// "取值": the values ticked in the list chooser, ascending.
    void choose_custom_values(std::span<const std::int32_t> values);
    /// "添加": the trimmed formula text, the chosen values and the 容错 state as a new entry.
    command_message add_custom_condition();
    /// "删除" of the selected line (nothing selected: a message).
    command_message delete_custom_condition(std::optional<std::size_t> selected);
    /// Appends an entry as the kill export does; empties both edits and unticks 容错.
    command_message append_custom_condition(std::string formula, std::span<const std::int32_t> values,
                                            bool tolerated);
    /// Appends an entry read from a condition file, with the file's line format.
    void load_custom_condition(std::string formula, std::span<const std::int32_t> values, bool tolerated);

    // --- dan-ma and two-code rules (page "胆码及二码")
    const std::vector<rule_entry>& dan_ma_rules() const { return m_dan_ma; }
    const std::vector<rule_entry>& two_code_rules() const { return m_two_code; }
    /// "加入": builds the rule text from the controls; on success empties the digits and unticks
    /// the four count boxes.
    command_message add_dan_ma_rule(dan_ma_controls& controls);
    /// "加入"; the code text stays.
    command_message add_two_code_rule(const two_code_controls& controls);
    /// Adds a rule given as its text, to the list its kind belongs to; throws `error` for a text that
    /// is no rule, returns the refusal when the list is full.
    command_message add_rule_text(std::string_view text);
    void delete_dan_ma_rule(std::optional<std::size_t> selected);
    void delete_two_code_rule(std::optional<std::size_t> selected);
    void clear_dan_ma_rules() { m_dan_ma.clear(); }
    void clear_two_code_rules() { m_two_code.clear(); }

    /// 重置: rules emptied, digit sets full, custom conditions off and emptied, every condition and
    /// cb_rcnum unticked.
    void reset();

  private:
    command_message add_rule(std::vector<rule_entry>& list, rule_entry entry);

    std::array<digit_set, 3> m_digits;
    std::vector<condition_state> m_conditions;
    bool m_tolerance_enabled = false;
    bool m_tolerance_combo_enabled = true;
    std::string m_tolerance_text = "0";

    bool m_custom_enabled = false;
    std::vector<custom_condition> m_custom;
    std::string m_custom_formula;
    std::string m_custom_values_text;
    bool m_custom_tolerated = false;
    value_list m_custom_scratch;

    std::vector<rule_entry> m_dan_ma;
    std::vector<rule_entry> m_two_code;
};

} // namespace ternivo
