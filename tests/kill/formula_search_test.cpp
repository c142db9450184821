#include "kill/formula_search.h"

#include "kill/backtest.h"
#include "kill/indicator_columns.h"

#include "core/chance.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

/// 60 draws whose digits rise and fall, so that differences of keys go below zero.
std::vector<int> varied_draws(int count = 60) {
    std::vector<int> draws;
    std::uint32_t x = 7;
    for (int i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        draws.push_back(static_cast<int>((x >> 8) % 1000));
    }
    return draws;
}

/// Counts the formula cells of a back-test grid's draw rows that read "正确", per formula.
std::vector<int> correct_cells(const kill_grid& grid, int first_formula_column, int formulas) {
    std::vector<int> counts(static_cast<std::size_t>(formulas), 0);
    for (int r = 1; r <= grid.draws(); ++r)
        for (int j = 0; j < formulas; ++j)
            if (grid.cell(r, first_formula_column + j).find("正确") != std::string::npos)
                ++counts[static_cast<std::size_t>(j)];
    return counts;
}

/// A progress bar that asks to stop after a number of steps.
class cancelling_bar final : public progress {
  public:
    explicit cancelling_bar(int steps_before_cancel) : m_left(steps_before_cancel) {}
    void set_range(int, int maximum) override { m_maximum = maximum; }
    void step() override {
        --m_left;
        ++steps;
    }
    bool cancel_requested() override { return m_left <= 0; }
    int steps = 0;

  private:
    int m_left;
    int m_maximum = 0;
};

/// A search of `kind` (the custom kill `custom` for selfsh) with the given windows and results.
search_request request_of(kill_kind kind, const custom_indicator* custom, int check_draws, int results) {
    search_request request;
    request.kind = kind;
    request.custom = kind == kill_kind::selfsh ? custom : nullptr;
    request.check_draws = check_draws;
    request.results = results;
    return request;
}

} // namespace

// Every formula of a small space, of every template, evaluated by the formula engine and by the
// column evaluator at rows near the start (history references stopping at the first row) and later
// rows: negative differences and remainders of negatives included, with a negative lowest value.
TEST(FormulaSpace, EveryTemplateGivesTheEnginesValue) {
    table_fixture f(varied_draws());
    const std::vector<std::string> keys = {"bai", "ge", "hm", "kd"};
    struct {
        std::int32_t low, m;
    } domains[] = {{0, 10}, {-3, 7}, {1, 27}, {0, 1000}};
    for (const auto& d : domains) {
        const formula_space space(keys, d.low, d.m, 3, 3);
        const indicator_columns columns(f.draws(), space.keys(), search_reach);
        formula_evaluator engine(f.draws());
        std::set<search_template> forms;
        bool negative = false;
        for (std::int64_t i = 0; i < space.size(); ++i) {
            const formula_spec spec = space.at(i);
            forms.insert(spec.form);
            const std::string text = space.text(spec);
            const prepared_formula formula = formula_evaluator::prepare(text);
            for (const std::size_t row :
                 {std::size_t{0}, std::size_t{3}, std::size_t{10}, std::size_t{33}, std::size_t{59}}) {
                const formula_result r = engine.evaluate_at(formula, row);
                ASSERT_TRUE(r.ok) << text << ": " << r.message;
                const std::int32_t fast = space.value(spec, columns, row);
                ASSERT_EQ(fast, r.value) << text << " at row " << row;
                negative = negative || fast < d.low;
            }
        }
        EXPECT_EQ(forms.size(), search_templates.size());
        EXPECT_TRUE(negative) << "no remainder of a negative difference was tried";
    }
}

TEST(FormulaSpace, TextsOfEachTemplate) {
    const formula_space space({"bai", "shi"}, 1, 27, 2, 2);
    std::vector<std::string> first_of_each;
    search_template last = search_template::product;
    for (std::int64_t i = 0; i < space.size(); ++i) {
        const formula_spec spec = space.at(i);
        if (i == 0 || spec.form != last) first_of_each.push_back(space.text(spec));
        last = spec.form;
    }
    const std::vector<std::string> expected = {
        "([-1]bai*1)%27+1",       "([-1]bai+[-1]bai)%27+1",
        "([-1]bai-[-2]bai)%27+1", "(([-1]bai-[-2]bai)%27+27)%27+1",
        "([-1]bai*[-1]bai)%27+1",
    };
    EXPECT_EQ(first_of_each, expected);
    // 2 keys × 10 offsets = 20 units: 20×2×2 scaled, 210×2 sums and products, 380×2 differences.
    EXPECT_EQ(space.size(), 80 + 420 + 760 + 760 + 420);
    EXPECT_EQ(formula_space({"ge"}, -2, 5, 1, 1).text({search_template::scaled, 0, 0, 3, 1, 4, 2}),
              "([-3]ge*2+4)%5-2");
}

// The spaces of the kinds are made of real indicator keys, have the kind's domain, and their
// formulas evaluate alike through the engine at a spread of indices.
TEST(FormulaSpace, KindSpacesUseRealKeysAndMatchTheEngine) {
    table_fixture f(varied_draws(40));
    const custom_indicator custom{"hz", 0, 27};
    for (const kill_kind_info& k : kill_kinds()) {
        for (const search_space_size size : {search_space_size::small, search_space_size::full}) {
            const formula_space space =
                formula_space::of_kind(k.kind, size, k.kind == kill_kind::selfsh ? &custom : nullptr);
            SCOPED_TRACE(std::string(k.key));
            for (const std::string& key : space.keys())
                EXPECT_TRUE(resolve_key(key).has_value()) << key;
            if (k.kind == kill_kind::selfsh) {
                EXPECT_EQ(space.keys().front(), "hz");
                EXPECT_EQ(space.low(), 0);
                EXPECT_EQ(space.modulus(), 28);
            } else {
                EXPECT_EQ(space.low(), k.low);
                EXPECT_EQ(space.modulus(), k.high - k.low + 1);
            }
            const indicator_columns columns(f.draws(), space.keys(), search_reach);
            formula_evaluator engine(f.draws());
            for (std::int64_t i = 0; i < space.size(); i += space.size() / 97 + 1) {
                const formula_spec spec = space.at(i);
                const formula_result r = engine.evaluate_at(formula_evaluator::prepare(space.text(spec)), 25);
                ASSERT_TRUE(r.ok);
                ASSERT_EQ(space.value(spec, columns, 25), r.value) << space.text(spec);
            }
        }
        EXPECT_LT(formula_space::of_kind(k.kind, search_space_size::small, &custom).size(),
                  formula_space::of_kind(k.kind, search_space_size::full, &custom).size());
    }
}

TEST(FormulaSpace, CustomRangesThatCannotBeSearched) {
    const custom_indicator empty{"hz", 5, 4};
    const custom_indicator wide{"hm", 0, 1000};
    EXPECT_THROW(formula_space::of_kind(kill_kind::selfsh, search_space_size::small, nullptr), error);
    EXPECT_THROW(formula_space::of_kind(kill_kind::selfsh, search_space_size::small, &empty), error);
    EXPECT_THROW(formula_space::of_kind(kill_kind::selfsh, search_space_size::small, &wide), error);
}

TEST(FormulaSearch, WindowSplit) {
    table_fixture f(varied_draws(30));
    struct {
        int check;
        std::size_t split;
    } cases[] = {{5, 25}, {1, 29}, {19, 11}};
    for (const auto& c : cases) {
        const search_windows w = split_windows(f.draws(), c.check);
        EXPECT_EQ(w.first, 10u);
        EXPECT_EQ(w.split, c.split);
        EXPECT_EQ(w.end, 30u);
        EXPECT_EQ(w.check_draws(), c.check);
    }
    EXPECT_THROW(split_windows(f.draws(), 20), error); // no draw left to search
    EXPECT_THROW(split_windows(f.draws(), 0), error);
    // A prediction row stored after the newest draw is no draw.
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.post();
    EXPECT_EQ(split_windows(f.draws(), 5).end, 30u);
}

// Every draw holds one hundreds digit, so killing a random one is right 9 times in 10; the other
// kinds by the values of their domain that each draw holds.
TEST(FormulaSearch, BaselinePerKind) {
    const custom_indicator custom{"hz", 0, 27};
    struct {
        kill_kind kind;
        int draw;
        const char* baseline;
    } cases[] = {
        {kill_kind::bwsh, 123, "90"},     {kill_kind::hwsh, 555, "90"},  {kill_kind::bdwsh, 123, "70"},
        {kill_kind::bdwsh, 111, "90"},    {kill_kind::zxem, 123, "94"},  {kill_kind::zxem, 112, "97"},
        {kill_kind::l012, 123, "96.4"},   {kill_kind::dzx, 789, "97.3"}, {kill_kind::fgz, 123, "96.3"},
        {kill_kind::selfsh, 123, "96.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(info(c.kind).key) + " " + std::to_string(c.draw));
        table_fixture f(std::vector<int>(20, c.draw));
        search_request request;
        request.kind = c.kind;
        request.custom = c.kind == kill_kind::selfsh ? &custom : nullptr;
        request.check_draws = 5;
        request.results = 1;
        const search_outcome outcome = search_formulas(f.draws(), request, nullptr);
        EXPECT_EQ(outcome.baseline(), c.baseline);
        EXPECT_EQ(outcome.baseline_total,
                  10 * formula_space::of_kind(c.kind, search_space_size::small, request.custom).modulus());
    }
}

// On a history of one repeated draw every formula kills one value at every draw: each is a constant
// in disguise, so none is ranked and all count as merged. The best constant is the smallest value
// the draws never hold.
TEST(FormulaSearch, ConstantsInDisguiseAreNotRanked) {
    table_fixture f(std::vector<int>(30, 111));
    const formula_space space({"bai"}, 0, 10, 10, 1);
    search_request request;
    request.check_draws = 10;
    request.results = 4;
    request.threads = 2;
    const search_outcome outcome = search_formulas(f.draws(), request, space, nullptr);
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_EQ(outcome.merged, space.size());
    EXPECT_EQ(outcome.space_size, space.size());
    EXPECT_EQ(outcome.baseline(), "90");
    EXPECT_EQ(outcome.constant.value, 0);
    EXPECT_EQ(outcome.constant_text(), "固定杀号基准：杀 0，搜索区 100 %，检验区 100 %");
}

// A base-set formula recommends a number: its constant is a value taken, and on a history of one
// repeated draw always taking that draw wins every time.
TEST(FormulaSearch, ABaseSetConstantIsTheValueTaken) {
    table_fixture f(std::vector<int>(30, 111));
    search_request request;
    request.base = base_style::single;
    request.check_draws = 10;
    request.results = 4;
    const search_outcome outcome = search_formulas(f.draws(), request, nullptr);
    EXPECT_TRUE(outcome.recommends);
    EXPECT_EQ(outcome.constant.value, 111);
    EXPECT_EQ(outcome.constant_text(), "固定取值基准：取值 111，搜索区 100 %，检验区 100 %");
    EXPECT_EQ(same_as_constant_text(111, true), "等同于固定取值 111");
    EXPECT_EQ(same_as_constant_text(7), "等同于固定杀 7");
}

// The search's list is the ranking of the whole space (fewer wrong kills first, ties in the space's
// order) with every formula dropped that kills outside the domain, kills one value at every draw,
// or kills as a better-placed formula does on every draw of the search window. The space holds
// twins: (hz−bai+c)%10 and its folded form never differ, as hz ≥ bai. Without merging, only the
// formulas killing outside the domain are left out.
TEST(FormulaSearch, EquivalentFormulasAreMergedIntoTheFirst) {
    table_fixture f(varied_draws(80));
    const formula_space space({"bai", "hz"}, 0, 10, 3, 2);
    search_request request;
    request.check_draws = 15;
    request.results = 300;
    std::vector<std::string> texts;
    for (std::int64_t i = 0; i < space.size(); ++i)
        texts.push_back(space.text(space.at(i)));
    const search_windows windows = split_windows(f.draws(), request.check_draws);
    const judged_formulas judged = judge_formula_kills(f.draws(), request, windows, texts);
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return judged.correct[a] > judged.correct[b]; });
    std::vector<std::string> expected, unmerged;
    std::vector<std::vector<std::int32_t>> kept;
    std::vector<std::size_t> dropped_at; // places in `order` of the formulas merged away
    int twins = 0;                       // of them, those not constant
    for (std::size_t place = 0; place < order.size() && expected.size() < 300; ++place) {
        const std::vector<std::int32_t>& kills = judged.kills[order[place]];
        if (std::any_of(kills.begin(), kills.end(), [](std::int32_t v) { return v < 0 || v > 9; })) continue;
        if (unmerged.size() < 300) unmerged.push_back(texts[order[place]]);
        const bool constant = std::count(kills.begin(), kills.end(), kills.front()) ==
                              static_cast<std::ptrdiff_t>(kills.size());
        if (constant || std::find(kept.begin(), kept.end(), kills) != kept.end()) {
            dropped_at.push_back(place);
            twins += constant ? 0 : 1;
            continue;
        }
        kept.push_back(kills);
        expected.push_back(texts[order[place]]);
    }
    ASSERT_EQ(expected.size(), 300u);
    ASSERT_GT(twins, 0);
    for (const unsigned threads : {1u, 2u, 3u}) {
        SCOPED_TRACE(threads);
        request.threads = threads;
        const search_outcome outcome = search_formulas(f.draws(), request, space, nullptr);
        std::vector<std::string> found;
        for (const search_result& r : outcome.results) {
            found.push_back(r.formula);
            EXPECT_EQ(r.kills, judged.kills[static_cast<std::size_t>(
                                   std::find(texts.begin(), texts.end(), r.formula) - texts.begin())]);
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(outcome.merged, static_cast<std::int64_t>(dropped_at.size()));

        // Not merging, the list keeps the twins and the constants.
        search_request plain = request;
        plain.merge = false;
        const search_outcome kept_all = search_formulas(f.draws(), plain, space, nullptr);
        found.clear();
        for (const search_result& r : kept_all.results) {
            found.push_back(r.formula);
            EXPECT_EQ(r.kills, judged.kills[static_cast<std::size_t>(
                                   std::find(texts.begin(), texts.end(), r.formula) - texts.begin())]);
        }
        EXPECT_EQ(found, unmerged);
        EXPECT_EQ(kept_all.merged, 0);
    }
}

// The best constant is the bare number of the domain with the most right kills in the search
// window, judged by the engine as any formula; the p-values test the check window's right kills
// against the larger of the two yardsticks' search-window accuracies.
TEST(FormulaSearch, BestConstantAndPValues) {
    table_fixture f(varied_draws(90));
    const custom_indicator custom{"hz", 0, 27};
    for (const kill_kind kind : {kill_kind::bwsh, kill_kind::fgz, kill_kind::dzx, kill_kind::l012,
                                 kill_kind::zxem, kill_kind::selfsh}) {
        SCOPED_TRACE(std::string(info(kind).key));
        const search_request request = request_of(kind, &custom, 20, 5);
        const search_outcome outcome = search_formulas(f.draws(), request, nullptr);
        const search_windows& w = outcome.windows;
        std::vector<std::string> constants;
        for (std::int32_t v = outcome.domain_low; v < outcome.domain_low + outcome.domain_size; ++v)
            constants.push_back(std::to_string(v));
        const std::vector<int> in_search = judge_formulas(f.draws(), request, w, constants);
        const std::vector<int> in_check =
            judge_formulas(f.draws(), request, search_windows{w.split, w.end, w.end}, constants);
        const auto best = static_cast<std::size_t>(std::max_element(in_search.begin(), in_search.end()) -
                                                   in_search.begin());
        EXPECT_EQ(outcome.constant.value, outcome.domain_low + static_cast<std::int32_t>(best));
        EXPECT_EQ(outcome.constant.search_correct, in_search[best]);
        EXPECT_EQ(outcome.constant.check_correct, in_check[best]);

        const double random = static_cast<double>(outcome.baseline_search_correct) /
                              static_cast<double>(outcome.baseline_search_total);
        const double null = std::max(random, static_cast<double>(in_search[best]) / w.search_draws());
        EXPECT_DOUBLE_EQ(outcome.null_rate(), null);
        for (const search_result& r : outcome.results) {
            EXPECT_DOUBLE_EQ(r.p_value, binomial_upper_tail(w.check_draws(), r.check_correct, null));
            EXPECT_FALSE(outcome.constant_of(r.kills));
        }
    }
}

// The results' accuracies are those of the back-test: in the check window the back-test run from
// its first draw counts the same correct kills, and the engine judges the search window alike.
// A formula that kills outside the domain on a searched draw is never ranked.
TEST(FormulaSearch, ResultsAreJudgedAsTheBacktestJudges) {
    table_fixture f(varied_draws(90));
    const custom_indicator custom{"hz", 0, 27};
    for (const kill_kind kind :
         {kill_kind::bwsh, kill_kind::hwsh, kill_kind::bdwsh, kill_kind::zxem, kill_kind::l012,
          kill_kind::dzx, kill_kind::fgz, kill_kind::lwr, kill_kind::selfsh}) {
        const kill_kind_info& k = info(kind);
        SCOPED_TRACE(std::string(k.key));
        const search_request request = request_of(kind, &custom, 30, 6);
        const search_outcome outcome = search_formulas(f.draws(), request, nullptr);
        ASSERT_EQ(outcome.results.size(), 6u);
        std::vector<std::string> formulas;
        for (const search_result& r : outcome.results)
            formulas.push_back(r.formula);
        for (std::size_t i = 1; i < outcome.results.size(); ++i)
            EXPECT_GE(outcome.results[i - 1].search_correct, outcome.results[i].search_correct);

        const std::string check_start = qs_at(outcome.windows.split);
        const kill_grid grid = kind == kill_kind::selfsh
                                   ? run_custom_backtest(f.draws(), custom, formulas, check_start)
                                   : run_backtest(f.draws(), kind, formulas, check_start);
        ASSERT_EQ(grid.draws(), 30);
        const std::vector<int> in_check = correct_cells(grid, has_extra_column(k) ? 4 : 3, 6);
        const std::vector<int> in_search = judge_formulas(f.draws(), request, outcome.windows, formulas);
        formula_evaluator engine(f.draws());
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            EXPECT_EQ(outcome.results[i].check_correct, in_check[i]) << formulas[i];
            EXPECT_EQ(outcome.results[i].search_correct, in_search[i]) << formulas[i];
            const prepared_formula formula = formula_evaluator::prepare(formulas[i]);
            const std::int32_t low = request.custom ? custom.from : k.low;
            const std::int32_t high = request.custom ? custom.to : k.high;
            for (std::size_t row = outcome.windows.first; row < outcome.windows.split; ++row) {
                const formula_result r = engine.evaluate_at(formula, row);
                ASSERT_TRUE(r.value >= low && r.value <= high) << formulas[i] << " at row " << row;
            }
        }
    }
}

TEST(FormulaSearch, CancellingStopsAndLeavesTheTableAsItWas) {
    table_fixture f(varied_draws(200));
    f.at(50);
    const table_snapshot before(f.table);
    search_request request;
    request.check_draws = 20;
    cancelling_bar bar(2);
    EXPECT_THROW(search_formulas(f.draws(), request, &bar), operation_cancelled);
    EXPECT_EQ(bar.steps, 2);
    EXPECT_TRUE(table_snapshot(f.table) == before);

    // A bar that never cancels sees one step per batch of formulas, and the table stays as it was.
    cancelling_bar patient(1 << 30);
    const search_outcome outcome = search_formulas(f.draws(), request, &patient);
    EXPECT_EQ(patient.steps, (outcome.space_size + 63) / 64);
    EXPECT_TRUE(table_snapshot(f.table) == before);
}

// 优化当前方案 replaces only the formulas below the baseline, each with the best result the scheme
// does not hold yet.
TEST(FormulaSearch, RebuildReplacesOnlyFormulasBelowTheBaseline) {
    table_fixture f(varied_draws(120));
    search_request request;
    request.kind = kill_kind::bwsh;
    request.check_draws = 20;
    request.results = 3;
    const search_outcome plain = search_formulas(f.draws(), request, nullptr);
    // "bai" kills the draw's own digit: always wrong. "12" never matches: always right.
    const std::vector<std::string> scheme = {"bai", "12", plain.results[0].formula,
                                             "[-1]bai+[-1]bai-[-1]bai"};
    // The scheme holds results[1] under another text: a formula that kills the same is no replacement.
    const std::vector<std::string> used = {scheme[0], scheme[1], scheme[2], scheme[3],
                                           "(" + plain.results[1].formula + ")+0"};
    const rebuild_proposal proposal = propose_rebuild(f.draws(), request, scheme, used, nullptr);
    ASSERT_EQ(proposal.scheme_correct.size(), 4u);
    EXPECT_EQ(proposal.scheme_correct[0], 0);
    EXPECT_EQ(proposal.scheme_correct[1], proposal.search.windows.search_draws());
    std::vector<int> replaced;
    for (const formula_replacement& r : proposal.replacements) {
        replaced.push_back(r.number);
        EXPECT_TRUE(std::find(used.begin(), used.end(), r.replacement.formula) == used.end());
        EXPECT_TRUE(proposal.search.below_floor(r.old_correct, proposal.search.windows.search_draws()));
        EXPECT_TRUE(proposal.search.above_floor(r.replacement.search_correct,
                                                proposal.search.windows.search_draws()));
    }
    std::vector<int> expected = {1};
    if (proposal.search.below_floor(proposal.scheme_correct[3], proposal.search.windows.search_draws()))
        expected.push_back(4);
    EXPECT_EQ(replaced, expected);
    EXPECT_EQ(proposal.replacements[0].replacement.formula, plain.results[2].formula);
    EXPECT_NE(proposal.description().find("第1条公式 bai（0%）→ " + plain.results[2].formula),
              std::string::npos);

    const std::vector<std::string> good = {"12", plain.results[0].formula};
    const rebuild_proposal none = propose_rebuild(f.draws(), request, good, good, nullptr);
    EXPECT_TRUE(none.replacements.empty());
    EXPECT_NE(none.description().find("没有搜索窗口正确率低于基准（两者中较高者）的公式"), std::string::npos);
    EXPECT_NE(none.description().find(none.search.constant_text()), std::string::npos);
}
