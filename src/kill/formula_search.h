#pragma once

#include "backtest.h"
#include "base_sets.h"
#include "formula_space.h"
#include "kill_kinds.h"

#include "core/draw_table.h"
#include "core/progress.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ternivo {

inline constexpr int default_check_draws = 100;
inline constexpr int default_search_results = 20;

/// What a formula search is asked for.
struct search_request {
    kill_kind kind = kill_kind::bwsh;
    /// The custom kill's indicator and range, for kind selfsh.
    const custom_indicator* custom = nullptr;
    /// For a search of base-set formulas (the kind is then not used): the style whose numbers the
    /// formulas recommend; a formula is right at a draw when its recommendation wins, as the
    /// base-set back-test marks it.
    std::optional<base_style> base;
    /// The newest draws, kept out of the search and used only to check its results.
    int check_draws = default_check_draws;
    int results = default_search_results;
    search_space_size space = search_space_size::small;
    /// Worker threads; 0: one per core.
    unsigned threads = 0;
    /// Whether formulas that kill alike (or kill a constant) are merged away; off, the ranking keeps
    /// them, as the benchmark that measures what merging costs needs.
    bool merge = true;
};

/// The draws a search judges, as rows of the table: the search window [first, split) and the check
/// window [split, end). The judging starts at the 11th draw, so that every history reference of a
/// searched formula reaches a real earlier draw.
struct search_windows {
    std::size_t first = 0;
    std::size_t split = 0;
    std::size_t end = 0;
    int search_draws() const { return static_cast<int>(split - first); }
    int check_draws() const { return static_cast<int>(end - split); }
};

/// The windows of a table's real draws with the newest `check_draws` as the check window; throws
/// `error` when the check window is empty or leaves no draw to search.
search_windows split_windows(const history& table, int check_draws);

/// A formula found, with its correct kills in each window.
struct search_result {
    std::string formula;
    int search_correct = 0;
    int check_correct = 0;
    /// The one-sided binomial p-value of the check window's correct kills against the floor.
    double p_value = 1.0;
    /// The values it kills at the draws of the search window: what makes two formulas the same.
    std::vector<std::int32_t> kills;
};

/// 最优固定杀号: the value of the domain that, killed at every draw, is right most often in the search
/// window (ties: the smallest), with its correct kills in each window.
struct constant_kill {
    std::int32_t value = 0;
    int search_correct = 0;
    int check_correct = 0;
};

/// The outcome of a search: the best formulas by their correct kills in the search window, ties in
/// the order of the space, and two yardsticks: the kind's random baseline (the chance that killing
/// one value of the domain picked at random is right) over all judged draws, and the best constant
/// kill. Formulas that kill the same values as a better-placed one on every draw of the search
/// window, or the same value at every draw (a constant in disguise), are merged away.
struct search_outcome {
    std::int64_t space_size = 0;
    search_windows windows;
    std::int64_t baseline_correct = 0;        ///< correct kills of every value of the domain at every draw
    std::int64_t baseline_total = 0;          ///< values of the domain times draws
    std::int64_t baseline_search_correct = 0; ///< the same over the search window only
    std::int64_t baseline_search_total = 0;
    std::int32_t domain_low = 0; ///< the kind's values: domain_low .. domain_low + domain_size − 1
    std::int32_t domain_size = 1;
    /// A base-set search: a formula's value recommends a number, right when it wins, so a constant
    /// is a value taken, not a kill.
    bool recommends = false;
    constant_kill constant;
    std::int64_t merged = 0; ///< formulas ranked among the results but dropped as equal to one
    std::vector<search_result> results;

    std::string search_accuracy(const search_result& r) const;
    std::string check_accuracy(const search_result& r) const;
    std::string baseline() const;
    /// Whether `correct` kills out of `draws` are above (or below) the random baseline.
    bool above_baseline(std::int64_t correct, std::int64_t draws) const;
    bool below_baseline(std::int64_t correct, std::int64_t draws) const;
    /// The same against the floor: the larger of the random baseline and the best constant's
    /// search-window accuracy.
    bool above_floor(std::int64_t correct, std::int64_t draws) const;
    bool below_floor(std::int64_t correct, std::int64_t draws) const;
    /// The chance of a right kill the p-values test against: the larger of the random baseline's
    /// and the best constant's accuracies in the search window.
    double null_rate() const;
    /// "固定杀号基准：杀 V，搜索区 A %，检验区 B %".
    std::string constant_text() const;
    /// The constant a formula's search-window kills are (all one value of the domain), if any.
    std::optional<std::int32_t> constant_of(std::span<const std::int32_t> kills) const;
};

/// "等同于固定杀 V" (a base-set search: "等同于固定取值 V"): how a formula that gives the constant V at
/// every draw is shown.
std::string same_as_constant_text(std::int32_t value, bool recommends = false);

/// A line on the search as a whole: the space's size, the draws of each window (by draw number)
/// and the baseline.
std::string describe_search(const history& table, const search_outcome& outcome);

/// An accuracy as the back-test's accuracy row writes it: a percentage of at most one decimal.
std::string accuracy_text(std::int64_t correct, std::int64_t draws);

/// The space a request searches: its base-set style's, or its kind's (the custom kill's).
formula_space search_space(const search_request& request);

/// Searches the kind's space of formulas over the table's history. Every formula's kills are judged
/// as `run_backtest` judges them; a formula that kills a value outside the kind's values on a draw
/// of the search window kills nothing there and is not ranked. Runs on all cores; `bar` (may be
/// null) sees one step per batch of formulas and may cancel (`operation_cancelled`). The table
/// and its cursor are left as they were.
search_outcome search_formulas(const history& table, const search_request& request, progress* bar);
/// The same over a given space (its domain must be the kind's, or the custom kill's range).
search_outcome search_formulas(const history& table, const search_request& request,
                               const formula_space& space, progress* bar);

/// The correct kills in the search window of formulas given as text, evaluated by the formula
/// engine with the empty next draw after the newest, exactly as a back-test evaluates them.
std::vector<int> judge_formulas(const history& table, const search_request& request,
                                const search_windows& windows, std::span<const std::string> formulas);

/// Formulas given as text judged as `judge_formulas` does, with the values they kill at each draw
/// of the search window (`no_kill` where a formula fails).
struct judged_formulas {
    static constexpr std::int32_t no_kill = std::numeric_limits<std::int32_t>::min();
    std::vector<int> correct;
    std::vector<std::vector<std::int32_t>> kills;
};
judged_formulas judge_formula_kills(const history& table, const search_request& request,
                                    const search_windows& windows, std::span<const std::string> formulas);

/// One formula of a scheme to be replaced by a search result.
struct formula_replacement {
    int number = 0; ///< 1..n in the scheme
    std::string old_formula;
    int old_correct = 0; ///< in the search window
    search_result replacement;
    std::optional<std::int32_t> old_constant; ///< the constant the old formula equals, if any
};

/// 优化当前方案: the formulas of a scheme whose accuracy in the search window is below the floor,
/// each with the best search result above the floor that kills differently from every formula in
/// the scheme and from the other replacements.
struct rebuild_proposal {
    int scheme = 1; ///< the scheme it was made for
    search_outcome search;
    std::vector<int> scheme_correct; ///< formulas 1..n, in the search window
    std::vector<formula_replacement> replacements;

    /// The text the user confirms: the yardsticks, then one line per replaced formula (or why none is).
    std::string description() const;
};

/// Searches as `search_formulas` does (with enough results for every formula of the scheme) and
/// proposes the replacements for formulas 1..n of `scheme`; `used` are all formulas of the scheme:
/// none of them, nor a formula killing as one of them does, is proposed.
rebuild_proposal propose_rebuild(const history& table, search_request request,
                                 std::span<const std::string> formulas, std::span<const std::string> used,
                                 progress* bar);

} // namespace ternivo
