#pragma once

#include "backtest.h"
#include "kill_grid.h"
#include "kill_kinds.h"

#include "core/draw_table.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ternivo {

/// Whether a row of the table is a draw: neither the prediction row nor the candidate row.
inline bool is_real_draw(std::int32_t qs) {
    return qs != prediction_qs && qs != candidate_qs;
}

/// What a kind needs to know of one draw to judge kills against it.
struct draw_facts {
    int hm = 0;
    std::int32_t value = 0;          ///< digit kinds: the compared indicator; selfsh: the indicator's value
    bool value_ok = true;            ///< selfsh: the indicator could be evaluated
    std::string pattern;             ///< pattern kinds: the draw's pattern text, as the extra column shows it
    std::optional<int> pattern_code; ///< pattern kinds: its entry of the pattern table (0..26), if any
};

/// The rules of a kill kind: how a formula's value is shown, judged against a draw, marked and
/// listed. The back-test and the formula search judge kills through them.
class kill_rules {
  public:
    /// `custom` is the indicator of a custom kill (kind selfsh), nullptr otherwise.
    kill_rules(const kill_kind_info& kind, const custom_indicator* custom);

    bool in_domain(std::int32_t v) const { return v >= m_kind.low && v <= m_kind.high; }

    /// The formula cell of a value (a failed formula counts as −1).
    std::string formula_cell(const formula_result& r) const;
    std::string formula_cell(kill_value kill) const;
    /// Whether the kill is correct for the draw (the draw does not have what it kills).
    bool correct(const formula_result& r, const draw_facts& d) const;
    /// The kill-list key of a formula's value, when it is listed.
    std::optional<int> mark(const formula_result& r) const;
    std::string list_entry(int key) const;

    /// Pattern kinds: the entry of the pattern table (0..26) a value kills, if any.
    std::optional<int> pattern_code(std::int32_t v) const;
    /// Kinds whose cell shows a number: that number (a failed formula shows −1; a custom kill whose
    /// formula failed shows none).
    std::optional<std::int32_t> shown_number(kill_value kill) const;

    /// The value column and the extra column of a draw row, and what the kills are judged against.
    draw_facts facts(const history& table, formula_evaluator& engine, const prepared_formula* indicator,
                     std::size_t index, std::string& value_cell, std::string& extra_cell) const;

  private:
    const kill_kind_info& m_kind;
    const custom_indicator* m_custom;
    key_ref m_value_key{};
    const std::array<std::string, 27>* m_table = nullptr;
};

} // namespace ternivo
