#pragma once

#include "backtest.h"
#include "formula_space.h"
#include "kill_kinds.h"

#include "core/draw_table.h"
#include "core/progress.h"

#include <cstddef>
#include <cstdint>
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
    /// The newest draws, kept out of the search and used only to check its results.
    int check_draws = default_check_draws;
    int results = default_search_results;
    search_space_size space = search_space_size::small;
    /// Worker threads; 0: one per core.
    unsigned threads = 0;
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
search_windows split_windows(const draw_table& table, int check_draws);

/// A formula found, with its correct kills in each window.
struct search_result {
    std::string formula;
    int search_correct = 0;
    int check_correct = 0;
};

/// The outcome of a search: the best formulas by their correct kills in the search window, ties in
/// the order of the space, and the kind's random baseline (the chance that killing one value of
/// the domain picked at random is right) over all judged draws.
struct search_outcome {
    std::int64_t space_size = 0;
    search_windows windows;
    std::int64_t baseline_correct = 0; ///< correct kills of every value of the domain at every draw
    std::int64_t baseline_total = 0;   ///< values of the domain times draws
    std::vector<search_result> results;

    std::string search_accuracy(const search_result& r) const;
    std::string check_accuracy(const search_result& r) const;
    std::string baseline() const;
    /// Whether `correct` kills out of `draws` are above (or below) the baseline.
    bool above_baseline(std::int64_t correct, std::int64_t draws) const;
    bool below_baseline(std::int64_t correct, std::int64_t draws) const;
};

/// A line on the search as a whole: the space's size, the draws of each window (by draw number)
/// and the baseline.
std::string describe_search(const draw_table& table, const search_outcome& outcome);

/// An accuracy as the back-test's accuracy row writes it: a percentage of at most one decimal.
std::string accuracy_text(std::int64_t correct, std::int64_t draws);

/// Searches the kind's space of formulas over the table's history. Every formula's kills are judged
/// as `run_backtest` judges them; a formula that kills a value outside the kind's values on a draw
/// of the search window kills nothing there and is not ranked. Runs on all cores; `bar` (may be
/// null) sees one step per batch of formulas and may cancel (`operation_cancelled`). The table
/// and its cursor are left as they were.
search_outcome search_formulas(draw_table& table, const search_request& request, progress* bar);
/// The same over a given space (its domain must be the kind's, or the custom kill's range).
search_outcome search_formulas(draw_table& table, const search_request& request, const formula_space& space,
                               progress* bar);

/// The correct kills in the search window of formulas given as text, evaluated by the formula
/// engine with an empty prediction row after the newest draw, exactly as a back-test evaluates them.
std::vector<int> judge_formulas(draw_table& table, const search_request& request,
                                const search_windows& windows, std::span<const std::string> formulas);

/// One formula of a scheme to be replaced by a search result.
struct formula_replacement {
    int number = 0; ///< 1..n in the scheme
    std::string old_formula;
    int old_correct = 0; ///< in the search window
    search_result replacement;
};

/// 优化当前方案: the formulas of a scheme whose accuracy in the search window is below the baseline,
/// each with the best search result not in the scheme and above the baseline.
struct rebuild_proposal {
    int scheme = 1; ///< the scheme it was made for
    search_outcome search;
    std::vector<int> scheme_correct; ///< formulas 1..n, in the search window
    std::vector<formula_replacement> replacements;

    /// The text the user confirms: the baseline, then one line per replaced formula (or why none is).
    std::string description() const;
};

/// Searches as `search_formulas` does (with enough results for every formula of the scheme) and
/// proposes the replacements for formulas 1..n of `scheme`; `used` are all formulas of the scheme,
/// none of which is proposed again.
rebuild_proposal propose_rebuild(draw_table& table, search_request request,
                                 std::span<const std::string> formulas, std::span<const std::string> used,
                                 progress* bar);

} // namespace ternivo
