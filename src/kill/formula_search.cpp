#include "formula_search.h"

#include "indicator_columns.h"
#include "kill_rules.h"

#include "core/candidate_row.h"
#include "core/error.h"
#include "core/rounding.h"
#include "formula/formula_engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <chrono>
#include <limits>
#include <optional>
#include <stop_token>
#include <thread>

namespace ternivo {

namespace {

/// What the judged draws have: for each draw, a bit per value of the domain that the draw has
/// (a kill of it is wrong), made by the back-test's own rules; and the rules themselves for values
/// outside the domain and for failed formulas.
class kill_truth {
  public:
    kill_truth(draw_table& table, const search_request& request, const search_windows& windows,
               std::int32_t low, std::int32_t m)
        : m_rules(info(request.kind), request.custom), m_first(windows.first), m_low(low), m_m(m),
          m_words((static_cast<std::size_t>(m) + 63) / 64) {
        formula_evaluator engine(table);
        std::optional<prepared_formula> indicator;
        if (request.custom) indicator = formula_evaluator::prepare(request.custom->text);
        std::vector<std::string> cells(static_cast<std::size_t>(m));
        for (std::int32_t i = 0; i < m; ++i)
            cells[static_cast<std::size_t>(i)] = m_rules.formula_cell(kill(low + i));
        const std::size_t draws = windows.end - windows.first;
        m_facts.reserve(draws);
        m_bits.assign(draws * m_words, 0);
        std::string value_cell, extra_cell;
        for (std::size_t j = 0; j < draws; ++j) {
            m_facts.push_back(m_rules.facts(table, engine, indicator ? &*indicator : nullptr,
                                            windows.first + j, value_cell, extra_cell));
            std::uint64_t* bits = m_bits.data() + j * m_words;
            for (std::int32_t i = 0; i < m; ++i)
                if (!m_rules.correct(kill(low + i), cells[static_cast<std::size_t>(i)], m_facts.back()))
                    bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }

    std::size_t words() const { return m_words; }
    /// The bits of the draw at table row `row`.
    const std::uint64_t* bits(std::size_t row) const { return m_bits.data() + (row - m_first) * m_words; }

    /// Whether a formula's outcome at table row `row` is a correct kill, as the back-test judges it.
    bool correct(const formula_result& r, std::size_t row) const {
        return m_rules.correct(r, m_rules.formula_cell(r), m_facts[row - m_first]);
    }
    /// The same for a value a formula gave: read from the bits inside the domain.
    bool correct(std::int32_t value, std::size_t row) const {
        const auto i = static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(m_low);
        if (i >= static_cast<std::uint32_t>(m_m)) return correct(kill(value), row);
        return !((bits(row)[i / 64] >> (i % 64)) & 1u);
    }

    /// Correct kills of every value of the domain at the draws of rows [first, end).
    std::int64_t domain_correct(std::size_t first, std::size_t end) const {
        std::int64_t wrong = 0;
        for (std::size_t row = first; row < end; ++row)
            for (std::size_t w = 0; w < m_words; ++w)
                wrong += std::popcount(bits(row)[w]);
        return static_cast<std::int64_t>(end - first) * m_m - wrong;
    }

  private:
    static formula_result kill(std::int32_t v) { return {true, v, {}, 0}; }

    kill_rules m_rules;
    std::size_t m_first;
    std::int32_t m_low;
    std::int32_t m_m;
    std::size_t m_words;
    std::vector<draw_facts> m_facts;
    std::vector<std::uint64_t> m_bits;
};

/// A formula's place in a ranking: fewer wrong kills first, then the space's order.
struct ranked {
    int wrong;
    std::int64_t index;
    bool operator<(const ranked& o) const { return wrong != o.wrong ? wrong < o.wrong : index < o.index; }
};

/// The wrong kills of one formula over the search window, or nothing when it kills outside the
/// domain on some draw or passes `give_up` wrong kills (it cannot be ranked then). `M` is the
/// modulus when it is one of the common ones (0: `m` at run time): a constant divisor turns the
/// remainder into a multiplication.
template <search_template Form, bool OneWord, std::int32_t M>
std::optional<int> count_wrong(const std::int32_t* xs, const std::int32_t* ys, std::int32_t k, std::int32_t c,
                               std::int32_t runtime_m, const std::uint64_t* bits, std::size_t words,
                               std::size_t draws, int give_up) {
    const std::int32_t m = M ? M : runtime_m;
    constexpr std::size_t block = 256;
    int wrong = 0;
    for (std::size_t start = 0; start < draws; start += block) {
        const std::size_t stop = std::min(draws, start + block);
        unsigned outside = 0;
        for (std::size_t j = start; j < stop; ++j) {
            const std::int32_t idx =
                search_remainder(Form, xs[j], Form == search_template::scaled ? 0 : ys[j], k, c, m);
            const auto u = static_cast<std::uint32_t>(idx);
            const bool in = u < static_cast<std::uint32_t>(m);
            outside += !in;
            const std::uint32_t v = in ? u : 0;
            const std::uint64_t word = OneWord ? bits[j] : bits[j * words + (v >> 6)];
            wrong += static_cast<int>((word >> (v & 63)) & static_cast<std::uint64_t>(in));
        }
        if (outside || wrong > give_up) return std::nullopt;
    }
    return wrong;
}

template <search_template Form>
std::optional<int> count_wrong_of(const std::int32_t* xs, const std::int32_t* ys, const formula_spec& f,
                                  std::int32_t m, const std::uint64_t* bits, std::size_t words,
                                  std::size_t draws, int give_up) {
    switch (m) {
    case 10:
        return count_wrong<Form, true, 10>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
    case 27:
        return count_wrong<Form, true, 27>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
    case 100:
        return count_wrong<Form, false, 100>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
    case 1000:
        return count_wrong<Form, false, 1000>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
    default:
        if (words == 1) return count_wrong<Form, true, 0>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
        return count_wrong<Form, false, 0>(xs, ys, f.k, f.c, m, bits, words, draws, give_up);
    }
}

std::optional<int> count_wrong(const formula_space& space, const indicator_columns& columns,
                               const kill_truth& truth, const search_windows& w, const formula_spec& f,
                               int give_up) {
    const std::int32_t* xs = columns.back(f.x, f.a) + w.first;
    const std::int32_t* ys = columns.back(f.y, f.b) + w.first;
    const std::uint64_t* bits = truth.bits(w.first);
    const auto draws = static_cast<std::size_t>(w.search_draws());
    const std::int32_t m = space.modulus();
    switch (f.form) {
    case search_template::scaled:
        return count_wrong_of<search_template::scaled>(xs, ys, f, m, bits, truth.words(), draws, give_up);
    case search_template::sum:
        return count_wrong_of<search_template::sum>(xs, ys, f, m, bits, truth.words(), draws, give_up);
    case search_template::difference:
        return count_wrong_of<search_template::difference>(xs, ys, f, m, bits, truth.words(), draws, give_up);
    case search_template::folded_difference:
        return count_wrong_of<search_template::folded_difference>(xs, ys, f, m, bits, truth.words(), draws,
                                                                  give_up);
    case search_template::product:
        return count_wrong_of<search_template::product>(xs, ys, f, m, bits, truth.words(), draws, give_up);
    }
    return std::nullopt;
}

/// The best `keep` formulas one worker has seen, the worst on top of the heap.
class best_list {
  public:
    explicit best_list(std::size_t keep) : m_keep(keep) {}
    /// More wrong kills than this cannot enter the list.
    int give_up() const {
        return m_heap.size() < m_keep ? std::numeric_limits<int>::max() : m_heap.front().wrong;
    }
    void offer(ranked r) {
        if (m_keep == 0) return;
        if (m_heap.size() < m_keep) {
            m_heap.push_back(r);
            std::push_heap(m_heap.begin(), m_heap.end());
        } else if (r < m_heap.front()) {
            std::pop_heap(m_heap.begin(), m_heap.end());
            m_heap.back() = r;
            std::push_heap(m_heap.begin(), m_heap.end());
        }
    }
    const std::vector<ranked>& items() const { return m_heap; }

  private:
    std::size_t m_keep;
    std::vector<ranked> m_heap;
};

/// Formulas per step of the progress bar.
constexpr std::int64_t batch = 64;

} // namespace

search_windows split_windows(const draw_table& table, int check_draws) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < table.row_count(); ++i)
        if (is_real_draw(table.row(i).qs())) end = i + 1;
    if (check_draws < 1) throw error("检验窗口至少要有1期");
    const std::size_t first = search_reach;
    if (end < first + static_cast<std::size_t>(check_draws) + 1)
        throw error("开奖数据不足：搜索公式至少需要" +
                    std::to_string(first + static_cast<std::size_t>(check_draws) + 1) +
                    "期开奖数据（检验窗口" + std::to_string(check_draws) + "期）");
    return {first, end - static_cast<std::size_t>(check_draws), end};
}

std::string accuracy_text(std::int64_t correct, std::int64_t draws) {
    if (draws <= 0) return "0";
    return shortest_decimal(correct * 100, draws, 1);
}

std::string describe_search(const draw_table& table, const search_outcome& outcome) {
    const search_windows& w = outcome.windows;
    const auto qs = [&](std::size_t row) {
        return row < table.row_count() ? std::to_string(table.row(row).qs()) : std::string("?");
    };
    return "搜索空间：" + std::to_string(outcome.space_size) + "个公式；搜索窗口：第" + qs(w.first) +
           "期至第" + qs(w.split - 1) + "期，共" + std::to_string(w.search_draws()) + "期；检验窗口：第" +
           qs(w.split) + "期至第" + qs(w.end - 1) + "期，共" + std::to_string(w.check_draws()) +
           "期；随机基准正确率：" + outcome.baseline() + "%";
}

std::string search_outcome::search_accuracy(const search_result& r) const {
    return accuracy_text(r.search_correct, windows.search_draws());
}

std::string search_outcome::check_accuracy(const search_result& r) const {
    return accuracy_text(r.check_correct, windows.check_draws());
}

std::string search_outcome::baseline() const {
    return accuracy_text(baseline_correct, baseline_total);
}

bool search_outcome::above_baseline(std::int64_t correct, std::int64_t draws) const {
    return correct * baseline_total > baseline_correct * draws;
}

bool search_outcome::below_baseline(std::int64_t correct, std::int64_t draws) const {
    return correct * baseline_total < baseline_correct * draws;
}

search_outcome search_formulas(draw_table& table, const search_request& request, progress* bar) {
    return search_formulas(table, request,
                           formula_space::of_kind(request.kind, request.space, request.custom), bar);
}

search_outcome search_formulas(draw_table& table, const search_request& request, const formula_space& space,
                               progress* bar) {
    const search_windows w = split_windows(table, request.check_draws);
    table.ensure_browse();
    const indicator_columns columns(table, space.keys(), search_reach);
    const kill_truth truth(table, request, w, space.low(), space.modulus());

    search_outcome outcome;
    outcome.space_size = space.size();
    outcome.windows = w;
    outcome.baseline_correct = truth.domain_correct(w.first, w.end);
    outcome.baseline_total = static_cast<std::int64_t>(w.end - w.first) * space.modulus();

    const std::size_t keep = static_cast<std::size_t>(std::max(request.results, 0));
    const std::int64_t batches = (space.size() + batch - 1) / batch;
    const unsigned threads =
        std::max(1u, request.threads ? request.threads : std::thread::hardware_concurrency());
    std::vector<best_list> bests(threads, best_list(keep));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&, t](std::stop_token stop) {
                best_list& best = bests[t];
                for (;;) {
                    if (stop.stop_requested()) return;
                    const std::int64_t b = next.fetch_add(1);
                    if (b >= batches) return;
                    const std::int64_t last = std::min(space.size(), (b + 1) * batch);
                    for (std::int64_t i = b * batch; i < last; ++i) {
                        const formula_spec f = space.at(i);
                        if (const auto wrong = count_wrong(space, columns, truth, w, f, best.give_up()))
                            best.offer({*wrong, i});
                    }
                    done.fetch_add(1);
                }
            });
        // The calling thread moves the bar and hears a cancel; leaving this block (also by the
        // cancel's exception) stops the workers and waits for them.
        progress_steps steps(bar, 0, static_cast<int>(std::min<std::int64_t>(batches, 1 << 30)));
        if (bar) {
            std::int64_t shown = 0;
            while (shown < batches) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                for (const std::int64_t now = done.load(); shown < now; ++shown)
                    steps.step();
            }
        }
        for (std::jthread& worker : workers)
            worker.join();
    }

    std::vector<ranked> all;
    for (const best_list& b : bests)
        all.insert(all.end(), b.items().begin(), b.items().end());
    std::sort(all.begin(), all.end());
    if (all.size() > keep) all.resize(keep);
    for (const ranked& r : all) {
        const formula_spec f = space.at(r.index);
        search_result result{space.text(f), 0, 0};
        for (std::size_t row = w.first; row < w.end; ++row) {
            const bool right = truth.correct(space.value(f, columns, row), row);
            (row < w.split ? result.search_correct : result.check_correct) += right ? 1 : 0;
        }
        assert(result.search_correct == w.search_draws() - r.wrong);
        outcome.results.push_back(std::move(result));
    }
    return outcome;
}

std::vector<int> judge_formulas(draw_table& table, const search_request& request,
                                const search_windows& windows, std::span<const std::string> formulas) {
    const kill_kind_info& k = info(request.kind);
    // Only the truth's rules judge here: one value of the domain is enough for its table.
    const kill_truth truth(table, request, windows, request.custom ? request.custom->from : k.low, 1);
    std::vector<int> correct;
    const empty_prediction_row prediction(table);
    formula_evaluator engine(table);
    for (const std::string& text : formulas) {
        const prepared_formula formula = formula_evaluator::prepare(text);
        int n = 0;
        for (std::size_t row = windows.first; row < windows.split; ++row)
            n += truth.correct(engine.evaluate_at(formula, row), row) ? 1 : 0;
        correct.push_back(n);
    }
    return correct;
}

std::string rebuild_proposal::description() const {
    const int draws = search.windows.search_draws();
    std::string text = "随机基准正确率：" + search.baseline() + "%\n";
    if (replacements.empty()) {
        const bool any_below = std::any_of(scheme_correct.begin(), scheme_correct.end(),
                                           [&](int c) { return search.below_baseline(c, draws); });
        return text + (any_below ? "低于随机基准的公式找不到更好的搜索结果来替换，方案不变。"
                                 : "当前方案中没有搜索窗口正确率低于随机基准的公式，方案不变。");
    }
    text += "以下公式的搜索窗口正确率低于随机基准，将被替换：\n";
    for (const formula_replacement& r : replacements)
        text += "第" + std::to_string(r.number) + "条公式 " + r.old_formula + "（" +
                accuracy_text(r.old_correct, draws) + "%）→ " + r.replacement.formula + "（搜索" +
                search.search_accuracy(r.replacement) + "%，检验" + search.check_accuracy(r.replacement) +
                "%）\n";
    return text + "是否保存修改后的方案？";
}

rebuild_proposal propose_rebuild(draw_table& table, search_request request,
                                 std::span<const std::string> formulas, std::span<const std::string> used,
                                 progress* bar) {
    rebuild_proposal proposal;
    request.results = std::max(request.results, 0) + static_cast<int>(used.size());
    proposal.search = search_formulas(table, request, bar);
    const search_outcome& s = proposal.search;
    const int draws = s.windows.search_draws();
    proposal.scheme_correct = judge_formulas(table, request, s.windows, formulas);
    std::size_t next = 0;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (!s.below_baseline(proposal.scheme_correct[i], draws)) continue;
        while (next < s.results.size() &&
               std::find(used.begin(), used.end(), s.results[next].formula) != used.end())
            ++next;
        if (next >= s.results.size() || !s.above_baseline(s.results[next].search_correct, draws)) break;
        proposal.replacements.push_back(
            {static_cast<int>(i) + 1, formulas[i], proposal.scheme_correct[i], s.results[next]});
        ++next;
    }
    return proposal;
}

} // namespace ternivo
