/*
 * Builds and describes a proposal to replace the weak formulas of a scheme with search results.
 * `propose_rebuild` runs one search, then judges the scheme's formulas and the formulas already in
 * use on that search window. Each scheme formula below the floor takes the next unused result that
 * is above the floor. `description` turns the proposal into the confirmation text.
 */
#include "formula_search.h"

#include <algorithm>

namespace ternivo {

namespace {

std::string yardsticks(const search_outcome& s) {
    return "随机基准正确率：" + s.baseline() + "%\n" + s.constant_text() + "\n";
}

} // namespace

std::string rebuild_proposal::description() const {
    const int draws = search.windows.search_draws();
    std::string text = yardsticks(search);
    if (replacements.empty()) {
        // This decides which message explains an unchanged scheme: weak formulas with no good
        // enough result, or no weak formulas at all.
        const bool any_below = std::any_of(scheme_correct.begin(), scheme_correct.end(),
                                           [&](int c) { return search.below_floor(c, draws); });
        return text + (any_below ? "低于基准的公式找不到更好的搜索结果来替换，方案不变。"
                                 : "当前方案中没有搜索窗口正确率低于基准（两者中较高者）的公式，方案不变。");
    }
    text += "以下公式的搜索窗口正确率低于基准（两者中较高者），将被替换：\n";
    for (const formula_replacement& r : replacements) {
        const std::string same =
            r.old_constant ? "，" + same_as_constant_text(*r.old_constant, search.recommends) : std::string();
        text += "第" + std::to_string(r.number) + "条公式 " + r.old_formula + "（" +
                accuracy_text(r.old_correct, draws) + "%" + same + "）→ " + r.replacement.formula + "（搜索" +
                search.search_accuracy(r.replacement) + "%，检验" + search.check_accuracy(r.replacement) +
                "%）\n";
    }
    return text + "是否保存修改后的方案？";
}

rebuild_proposal propose_rebuild(const history& table, search_request request,
                                 std::span<const std::string> formulas, std::span<const std::string> used,
                                 progress* bar) {
    rebuild_proposal proposal;
    // A negative count is clamped to 0, and the list is widened by one per formula in use, because
    // results matching those formulas are skipped.
    request.results = std::max(request.results, 0) + static_cast<int>(used.size());
    proposal.search = search_formulas(table, request, bar);
    const search_outcome& s = proposal.search;
    const int draws = s.windows.search_draws();
    const judged_formulas scheme = judge_formula_kills(table, request, s.windows, formulas);
    const judged_formulas in_use = judge_formula_kills(table, request, s.windows, used);
    proposal.scheme_correct = scheme.correct;
    // A result is taken only when it kills differently from every formula of the scheme; the
    // results already kill differently from each other.
    const auto new_to_scheme = [&](const search_result& r) {
        return std::find(used.begin(), used.end(), r.formula) == used.end() &&
               std::find(in_use.kills.begin(), in_use.kills.end(), r.kills) == in_use.kills.end();
    };
    // The cursor is shared across scheme formulas, so each result replaces at most one formula,
    // and earlier weak formulas get the better results.
    std::size_t next = 0;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (!s.below_floor(proposal.scheme_correct[i], draws)) continue;
        while (next < s.results.size() && !new_to_scheme(s.results[next]))
            ++next;
        // Results are ranked by search hits from best to worst, so once the next one is not above
        // the floor, no later one is, and the loop stops.
        if (next >= s.results.size() || !s.above_floor(s.results[next].search_correct, draws)) break;
        // The last field holds the fixed value the old formula always gave on the search window,
        // if any, and `description` shows it.
        proposal.replacements.push_back({static_cast<int>(i) + 1, formulas[i], proposal.scheme_correct[i],
                                         s.results[next], s.constant_of(scheme.kills[i])});
        ++next;
    }
    return proposal;
}

} // namespace ternivo
