#pragma once

#include "filter_conditions.h"
#include "value_lists.h"

#include "core/draw_table.h"
#include "core/history_series.h"
#include "core/next_draw.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ternivo {

class formula_evaluator;

/// The conditions of one filter run, each key resolved and each value set prepared once, tested on
/// a candidate for the next draw: the enabled standard conditions, the custom conditions and the
/// dan-ma and two-code rules, with their 容错 flags and the global tolerance. Testing only reads
/// the table.
class condition_tester {
  public:
    /// Throws `error` when the tolerance limit is not a whole number.
    explicit condition_tester(const filter_conditions& conditions);
    ~condition_tester();
    condition_tester(const condition_tester&) = delete;
    condition_tester& operator=(const condition_tester&) = delete;

    /// Whether the candidate passes; stops at the first failure that puts it out.
    bool passes(const history& table, formula_evaluator& formulas, const next_draw& candidate) const;
    /// Which of `numbers` pass, each tested as the next draw at row `at` (the rows before it being
    /// the history), with its digits' cold/warm/hot classes judged by `lwr`: element j for
    /// numbers[j].
    std::vector<char> screen(const history& table, formula_evaluator& formulas, std::size_t at,
                             std::span<const int> numbers, const lwr_settings& lwr) const;
    /// Every tested condition and rule the candidate fails, as ascending indices into names().
    std::vector<std::size_t> failures(const history& table, formula_evaluator& formulas,
                                      const next_draw& candidate) const;
    /// What each test is called: the name of a standard condition (hz, mjz ...), the formula of a
    /// custom condition, the text of a rule; standard conditions in table order, then custom
    /// conditions and rules in list order.
    const std::vector<std::string>& names() const;

  private:
    struct prepared;
    std::unique_ptr<prepared> m;
};

/// Tests every number of `bets` as the next draw after the newest, so that each indicator, its
/// omission and its amplitude come out as for the next draw, and returns the numbers that pass the
/// conditions, in bet order. Only reads the table. Throws `error` when the tolerance limit is not a whole
/// number, before any row is touched.
bet_list run_filter(const history& table, const bet_list& bets, const filter_conditions& conditions,
                    const lwr_settings& lwr);

} // namespace ternivo
