#include "filter_run.h"

#include "core/error.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

namespace ternivo {

namespace {

/// Membership in a value set: a bitmap over the values' span when that is small, else a search; and
/// every value from `at_least` on, when given.
class value_matcher {
  public:
    explicit value_matcher(const value_list& values, std::optional<std::int32_t> at_least = std::nullopt)
        : m_at_least(at_least) {
        // A condition without values tests nothing and is left out before it gets here.
        assert(!values.values().empty() || at_least);
        m_sorted.assign(values.values().begin(), values.values().end());
        std::sort(m_sorted.begin(), m_sorted.end());
        m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end()), m_sorted.end());
        if (m_sorted.empty()) return;
        m_low = m_sorted.front();
        const std::int64_t span = static_cast<std::int64_t>(m_sorted.back()) - m_low + 1;
        if (span <= bitmap_limit) {
            m_bitmap.assign(static_cast<std::size_t>(span), 0);
            for (const std::int32_t v : m_sorted)
                m_bitmap[static_cast<std::size_t>(v - m_low)] = 1;
        }
    }

    bool contains(std::int32_t v) const {
        if (m_at_least && v >= *m_at_least) return true;
        if (!m_bitmap.empty()) {
            const std::int64_t offset = static_cast<std::int64_t>(v) - m_low;
            return offset >= 0 && offset < static_cast<std::int64_t>(m_bitmap.size()) &&
                   m_bitmap[static_cast<std::size_t>(offset)] != 0;
        }
        return std::binary_search(m_sorted.begin(), m_sorted.end(), v);
    }

  private:
    static constexpr std::int64_t bitmap_limit = 1 << 16;
    std::vector<std::int32_t> m_sorted;
    std::vector<std::uint8_t> m_bitmap;
    std::int32_t m_low = 0;
    std::optional<std::int32_t> m_at_least;
};

struct indicator_test {
    key_ref key;
    value_matcher allowed;
    bool tolerated;
    std::size_t name;
};

struct formula_test {
    prepared_formula formula;
    value_matcher allowed;
    bool tolerated;
    std::size_t name;
};

struct rule_test {
    const rule_entry* rule;
    std::size_t name;
};

/// Counts tolerated failures; a failure without tolerance, or one past the limit, ends the test.
class tolerance_counter {
  public:
    explicit tolerance_counter(std::optional<int> limit) : m_limit(limit) {}
    /// Records a failed condition; false when the candidate is out.
    bool fail(bool tolerated) {
        if (!tolerated) return false;
        ++m_count;
        return !m_limit || m_count <= *m_limit;
    }
    bool passes() const { return !m_limit || m_count <= *m_limit; }

  private:
    std::optional<int> m_limit;
    int m_count = 0;
};

} // namespace

struct condition_tester::prepared {
    std::vector<indicator_test> indicators; ///< standard conditions and custom keys
    std::vector<formula_test> formulas;     ///< custom formulas
    std::vector<rule_test> rules;
    std::optional<int> limit;
    std::vector<std::string> names;

    explicit prepared(const filter_conditions& c) : limit(c.tolerance_limit()) {
        const auto table = standard_conditions();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const condition_state& s = c.condition(i);
            if (!s.tests()) continue;
            indicators.push_back(
                {indicator_ref(table[i]), value_matcher(s.values, s.at_least), s.tolerated, names.size()});
            names.emplace_back(table[i].name);
        }
        for (const custom_condition& custom : c.custom_conditions()) {
            if (custom.values.empty()) continue;
            if (const auto key = resolve_key(custom.formula))
                indicators.push_back({*key, value_matcher(custom.values), custom.tolerated, names.size()});
            else
                formulas.push_back({formula_evaluator::prepare(custom.formula), value_matcher(custom.values),
                                    custom.tolerated, names.size()});
            names.push_back(custom.formula);
        }
        for (const auto* list : {&c.dan_ma_rules(), &c.two_code_rules()})
            for (const rule_entry& r : *list) {
                rules.push_back({&r, names.size()});
                names.push_back(r.text);
            }
    }

    /// Screens every number as the next draw at `row`, a test at a time over the numbers still in:
    /// the indicators of all of them in one pass each, then the rules, then the formulas with the
    /// number as the next draw. A number is out at a failure without 容错 or once its failures
    /// pass the limit, so the order of the tests does not change who passes.
    std::vector<char> screen(const history& table, formula_evaluator& evaluator, std::size_t row,
                             std::span<const int> numbers, const lwr_settings& lwr) const {
        std::vector<char> passed(numbers.size(), 0);
        if (numbers.empty()) return passed;
        const lwr_classes classes = compute_cold_warm_hot(table, row, lwr);
        const bool tolerated_too = limit.has_value();
        // The numbers still in, as the rows they make, with their failures so far.
        std::vector<draw_row> rows;
        std::vector<std::size_t> which;
        std::vector<int> failures(numbers.size(), 0);
        rows.reserve(numbers.size());
        which.reserve(numbers.size());
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            rows.push_back(candidate_draw_row(numbers[j], &classes));
            which.push_back(j);
        }
        const auto stays = [&](std::size_t j, bool holds, bool tolerated) {
            return holds || (tolerated && (!limit || ++failures[j] <= *limit));
        };
        const auto keep_where = [&](auto&& keep) {
            std::size_t kept = 0;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                if (!keep(k)) continue;
                if (kept != k) {
                    rows[kept] = rows[k];
                    which[kept] = which[k];
                    failures[kept] = failures[k];
                }
                ++kept;
            }
            rows.resize(kept);
            which.resize(kept);
        };
        std::vector<std::int32_t> values;
        for (const indicator_test& t : indicators) {
            if (rows.empty()) break;
            if (!tolerated_too && t.tolerated) continue;
            values.resize(rows.size());
            values_if_replaced(table, t.key, row, rows, values.data());
            keep_where([&](std::size_t k) { return stays(k, t.allowed.contains(values[k]), t.tolerated); });
        }
        for (const rule_test& r : rules) {
            if (!tolerated_too && r.rule->tolerated()) continue;
            keep_where(
                [&](std::size_t k) { return stays(k, r.rule->holds(rows[k].hm()), r.rule->tolerated()); });
        }
        if (std::any_of(formulas.begin(), formulas.end(),
                        [&](const formula_test& t) { return tolerated_too || !t.tolerated; })) {
            next_draw candidate{row, {}};
            keep_where([&](std::size_t k) {
                candidate.row = rows[k];
                evaluator.set_next_draw(candidate);
                for (const formula_test& t : formulas) {
                    if (!tolerated_too && t.tolerated) continue;
                    // A formula that fails for the candidate (a division by zero included) fails its
                    // condition.
                    const formula_result result = evaluator.evaluate_at(t.formula, row);
                    if (!stays(k, result.ok && t.allowed.contains(result.value), t.tolerated)) return false;
                }
                return true;
            });
        }
        for (const std::size_t j : which)
            passed[j] = 1;
        return passed;
    }

    /// Calls `failed(name, tolerated)` for each failed test, in test order, while it returns true.
    /// With `tolerated_too` false the tests with 容错 are skipped.
    template <class Failed>
    void test(const history& table, formula_evaluator& evaluator, const next_draw& candidate,
              bool tolerated_too, Failed&& failed) const {
        const std::size_t row = candidate.index;
        for (const indicator_test& t : indicators)
            if ((tolerated_too || !t.tolerated) && !t.allowed.contains(value_at(table, t.key, candidate)) &&
                !failed(t.name, t.tolerated))
                return;
        evaluator.set_next_draw(candidate);
        for (const rule_test& r : rules)
            if ((tolerated_too || !r.rule->tolerated()) && !r.rule->holds(candidate.row.hm()) &&
                !failed(r.name, r.rule->tolerated()))
                return;
        for (const formula_test& t : formulas) {
            if (!tolerated_too && t.tolerated) continue;
            // A formula that fails for the candidate (a division by zero included) fails its condition.
            const formula_result result = evaluator.evaluate_at(t.formula, row);
            const bool holds = result.ok && t.allowed.contains(result.value);
            if (!holds && !failed(t.name, t.tolerated)) return;
        }
    }
};

condition_tester::condition_tester(const filter_conditions& conditions)
    : m(std::make_unique<prepared>(conditions)) {}

condition_tester::~condition_tester() = default;

std::vector<char> condition_tester::screen(const history& table, formula_evaluator& formulas, std::size_t at,
                                           std::span<const int> numbers, const lwr_settings& lwr) const {
    return m->screen(table, formulas, at, numbers, lwr);
}

const std::vector<std::string>& condition_tester::names() const {
    return m->names;
}

bool condition_tester::passes(const history& table, formula_evaluator& formulas,
                              const next_draw& candidate) const {
    tolerance_counter tolerance(m->limit);
    bool out = false;
    // Without a limit a failure with 容错 never puts a number out: those tests are not computed.
    m->test(table, formulas, candidate, m->limit.has_value(), [&](std::size_t, bool tolerated) {
        out = !tolerance.fail(tolerated);
        return !out;
    });
    return !out && tolerance.passes();
}

std::vector<std::size_t> condition_tester::failures(const history& table, formula_evaluator& formulas,
                                                    const next_draw& candidate) const {
    std::vector<std::size_t> failed;
    m->test(table, formulas, candidate, true, [&](std::size_t name, bool) {
        failed.push_back(name);
        return true;
    });
    std::sort(failed.begin(), failed.end());
    return failed;
}

bet_list run_filter(const history& table, const bet_list& bets, const filter_conditions& conditions,
                    const lwr_settings& lwr) {
    const condition_tester tester(conditions);
    formula_evaluator formulas(table);
    std::vector<int> numbers;
    numbers.reserve(bets.entries().size());
    for (const bet_number& bet : bets.entries())
        numbers.push_back(bet.number());
    // The candidate's cold/warm/hot classes are always judged, so that custom conditions naming
    // those indicators see real classes too.
    const std::vector<char> passed = tester.screen(table, formulas, next_draw_position(table), numbers, lwr);
    bet_list survivors;
    for (std::size_t j = 0; j < numbers.size(); ++j)
        if (passed[j]) survivors.add(bets.entries()[j]);
    return survivors;
}

} // namespace ternivo
