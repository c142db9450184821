#include "formula_search.h"

#include "indicator_columns.h"
#include "kill_rules.h"
#include "search_kernel.h"

#include "core/chance.h"
#include "core/error.h"
#include "core/next_draw.h"
#include "core/rounding.h"
#include "formula/formula_engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <utility>

namespace ternivo {

namespace {

/// What the judged draws have: for each draw, a bit per value of the domain that the draw has
/// (a kill of it is wrong), made by the back-test's own rules; and the rules themselves for values
/// outside the domain and for failed formulas.
class kill_truth {
  public:
    kill_truth(const history& table, const search_request& request, const search_windows& windows,
               std::int32_t low, std::int32_t m)
        : m_rules(info(request.kind), request.custom), m_base(request.base), m_first(windows.first),
          m_low(low), m_m(m), m_words((static_cast<std::size_t>(m) + 63) / 64) {
        const std::size_t draws = windows.end - windows.first;
        m_bits.assign(draws * m_words, 0);
        if (m_base) {
            for (std::size_t j = 0; j < draws; ++j) {
                m_hms.push_back(table.row(windows.first + j).hm());
                std::uint64_t* bits = m_bits.data() + j * m_words;
                for (std::int32_t i = 0; i < m; ++i)
                    if (!wins(low + i, m_hms.back())) bits[i / 64] |= std::uint64_t{1} << (i % 64);
            }
            return;
        }
        formula_evaluator engine(table);
        std::optional<prepared_formula> indicator;
        if (request.custom) indicator = formula_evaluator::prepare(request.custom->text);
        m_facts.reserve(draws);
        std::string value_cell, extra_cell;
        for (std::size_t j = 0; j < draws; ++j) {
            m_facts.push_back(m_rules.facts(table, engine, indicator ? &*indicator : nullptr,
                                            windows.first + j, value_cell, extra_cell));
            std::uint64_t* bits = m_bits.data() + j * m_words;
            for (std::int32_t i = 0; i < m; ++i)
                if (!m_rules.correct(kill(low + i), m_facts.back()))
                    bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }

    std::size_t words() const { return m_words; }
    /// The bits of the draw at table row `row`.
    const std::uint64_t* bits(std::size_t row) const { return m_bits.data() + (row - m_first) * m_words; }

    /// Whether a formula's outcome at table row `row` is a correct kill, as the back-test judges it.
    bool correct(const formula_result& r, std::size_t row) const {
        if (m_base) return r.ok && wins(r.value, m_hms[row - m_first]);
        return m_rules.correct(r, m_facts[row - m_first]);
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

    /// Wrong kills of each value of the domain at the draws of rows [first, end).
    std::vector<int> value_wrong(std::size_t first, std::size_t end) const {
        std::vector<int> wrong(static_cast<std::size_t>(m_m), 0);
        for (std::size_t row = first; row < end; ++row)
            for (std::int32_t i = 0; i < m_m; ++i)
                wrong[static_cast<std::size_t>(i)] += static_cast<int>((bits(row)[i / 64] >> (i % 64)) & 1u);
        return wrong;
    }

  private:
    static formula_result kill(std::int32_t v) { return {true, v, {}, 0}; }
    /// Whether a base-set formula's value recommends a number that wins on `hm`.
    bool wins(std::int32_t value, int hm) const {
        if (*m_base == base_style::single) return value == hm;
        const std::vector<int>& group = group_list(*m_base);
        return value >= 1 && value <= static_cast<std::int32_t>(group.size()) &&
               same_digits(hm, group[static_cast<std::size_t>(value - 1)]);
    }

    kill_rules m_rules;
    std::optional<base_style> m_base;
    std::vector<int> m_hms; ///< the drawn numbers, for base-set formulas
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

/// The values (less the domain's lowest) a formula that never kills outside the domain kills at
/// the draws of the search window.
void fill_kills(const formula_space& space, const indicator_columns& columns, const search_windows& w,
                const formula_spec& f, std::vector<std::int32_t>& kills) {
    kills_in_domain(f.form, columns.back(f.x, f.a) + w.first, columns.back(f.y, f.b) + w.first, f.k, f.c,
                    space.modulus(), static_cast<std::size_t>(w.search_draws()), kills);
}

/// A hash of a formula's kills; four chains of multiplications run side by side.
std::uint64_t hash_of(std::span<const std::int32_t> kills) {
    constexpr std::uint64_t prime = 0x100000001b3u;
    std::uint64_t h[4] = {0xcbf29ce484222325u, 0x84222325cbf29ce4u, 0x9e3779b97f4a7c15u, 0xbf58476d1ce4e5b9u};
    std::size_t j = 0;
    for (; j + 4 <= kills.size(); j += 4)
        for (std::size_t lane = 0; lane < 4; ++lane)
            h[lane] = (h[lane] ^ static_cast<std::uint32_t>(kills[j + lane])) * prime;
    for (; j < kills.size(); ++j)
        h[0] = (h[0] ^ static_cast<std::uint32_t>(kills[j])) * prime;
    return h[0] ^ std::rotl(h[1], 16) ^ std::rotl(h[2], 32) ^ std::rotl(h[3], 48);
}

bool all_equal(std::span<const std::int32_t> kills) {
    return std::adjacent_find(kills.begin(), kills.end(), std::not_equal_to<>()) == kills.end();
}

/// Whether a formula with `kills` (hashed `hash`) kills as one of those `kept` maps from their hashes;
/// `kills_of` gives the kills of a kept one.
template <class Key, class KillsOf>
bool has_twin(const std::unordered_multimap<std::uint64_t, Key>& kept, std::uint64_t hash,
              std::span<const std::int32_t> kills, KillsOf&& kills_of) {
    const auto [first, last] = kept.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const std::span<const std::int32_t> other = kills_of(it->second);
        if (std::equal(other.begin(), other.end(), kills.begin(), kills.end())) return true;
    }
    return false;
}

/// The best `keep` formulas one worker has seen that kill differently from each other, the worst
/// on top of the heap. When merging, each keeps its kills (in a slot that the formula it pushes out
/// hands on) and its hash, for finding twins without evaluating a listed formula again.
class best_list {
  public:
    struct entry {
        ranked rank;
        std::uint64_t hash;
        std::size_t slot;
        bool operator<(const entry& o) const { return rank < o.rank; }
    };

    best_list(std::size_t keep, bool merge) : m_keep(keep), m_merge(merge) {}
    bool admits(const ranked& r) const {
        return m_keep && (m_heap.size() < m_keep || r < m_heap.front().rank);
    }
    /// Lists a formula with its kills (taken; `kills` is given the buffer of the formula pushed
    /// out, if any, for reuse).
    void offer(const ranked& r, std::uint64_t hash, std::vector<std::int32_t>& kills) {
        std::size_t slot = m_kills.size();
        if (m_heap.size() >= m_keep) {
            std::pop_heap(m_heap.begin(), m_heap.end());
            const entry out = m_heap.back();
            m_heap.pop_back();
            slot = out.slot;
            if (m_merge) {
                const auto [first, last] = m_hashes.equal_range(out.hash);
                for (auto it = first; it != last; ++it)
                    if (it->second == slot) {
                        m_hashes.erase(it);
                        break;
                    }
            }
        } else {
            m_kills.emplace_back();
        }
        m_kills[slot].swap(kills);
        m_heap.push_back({r, hash, slot});
        std::push_heap(m_heap.begin(), m_heap.end());
        if (m_merge) m_hashes.emplace(hash, slot);
    }
    const std::vector<entry>& items() const { return m_heap; }
    /// The kills of a listed formula, by its slot.
    std::vector<std::int32_t>& kills(std::size_t slot) { return m_kills[slot]; }
    std::span<const std::int32_t> kills(std::size_t slot) const { return m_kills[slot]; }
    /// The slots of the listed formulas by their hashes (when merging).
    const std::unordered_multimap<std::uint64_t, std::size_t>& hashes() const { return m_hashes; }

  private:
    std::size_t m_keep;
    bool m_merge;
    std::vector<entry> m_heap;
    std::vector<std::vector<std::int32_t>> m_kills;
    std::unordered_multimap<std::uint64_t, std::size_t> m_hashes;
};

/// Formulas per step of the progress bar.
constexpr std::int64_t batch = 64;

} // namespace

search_windows split_windows(const history& table, int check_draws) {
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

std::string describe_search(const history& table, const search_outcome& outcome) {
    const search_windows& w = outcome.windows;
    const auto qs = [&](std::size_t row) {
        return row < table.row_count() ? std::to_string(table.row(row).qs()) : std::string("?");
    };
    return "搜索空间：" + std::to_string(outcome.space_size) + "个公式；搜索窗口：第" + qs(w.first) +
           "期至第" + qs(w.split - 1) + "期，共" + std::to_string(w.search_draws()) + "期；检验窗口：第" +
           qs(w.split) + "期至第" + qs(w.end - 1) + "期，共" + std::to_string(w.check_draws()) +
           "期；随机基准正确率：" + outcome.baseline() + "%";
}

std::string same_as_constant_text(std::int32_t value, bool recommends) {
    return (recommends ? "等同于固定取值 " : "等同于固定杀 ") + std::to_string(value);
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

bool search_outcome::above_floor(std::int64_t correct, std::int64_t draws) const {
    return above_baseline(correct, draws) &&
           correct * windows.search_draws() > constant.search_correct * draws;
}

bool search_outcome::below_floor(std::int64_t correct, std::int64_t draws) const {
    return below_baseline(correct, draws) ||
           correct * windows.search_draws() < constant.search_correct * draws;
}

double search_outcome::null_rate() const {
    const auto rate = [](std::int64_t correct, std::int64_t total) {
        return total > 0 ? static_cast<double>(correct) / static_cast<double>(total) : 0.0;
    };
    return std::max(rate(baseline_search_correct, baseline_search_total),
                    rate(constant.search_correct, windows.search_draws()));
}

std::string search_outcome::constant_text() const {
    return (recommends ? "固定取值基准：取值 " : "固定杀号基准：杀 ") + std::to_string(constant.value) +
           "，搜索区 " + accuracy_text(constant.search_correct, windows.search_draws()) + " %，检验区 " +
           accuracy_text(constant.check_correct, windows.check_draws()) + " %";
}

std::optional<std::int32_t> search_outcome::constant_of(std::span<const std::int32_t> kills) const {
    if (kills.empty() || !all_equal(kills)) return std::nullopt;
    const std::int32_t v = kills.front();
    if (v == judged_formulas::no_kill || v < domain_low || v - domain_low >= domain_size) return std::nullopt;
    return v;
}

formula_space search_space(const search_request& request) {
    return request.base ? formula_space::of_base(*request.base, request.space)
                        : formula_space::of_kind(request.kind, request.space, request.custom);
}

search_outcome search_formulas(const history& table, const search_request& request, progress* bar) {
    return search_formulas(table, request, search_space(request), bar);
}

search_outcome search_formulas(const history& table, const search_request& request,
                               const formula_space& space, progress* bar) {
    const search_windows w = split_windows(table, request.check_draws);
    const indicator_columns columns(table, space.keys(), search_reach);
    const kill_truth truth(table, request, w, space.low(), space.modulus());

    search_outcome outcome;
    outcome.space_size = space.size();
    outcome.windows = w;
    outcome.domain_low = space.low();
    outcome.domain_size = space.modulus();
    outcome.recommends = request.base.has_value();
    outcome.baseline_correct = truth.domain_correct(w.first, w.end);
    outcome.baseline_total = static_cast<std::int64_t>(w.end - w.first) * space.modulus();
    outcome.baseline_search_correct = truth.domain_correct(w.first, w.split);
    outcome.baseline_search_total = static_cast<std::int64_t>(w.search_draws()) * space.modulus();
    {
        const std::vector<int> in_search = truth.value_wrong(w.first, w.split);
        const std::vector<int> in_check = truth.value_wrong(w.split, w.end);
        // The fewest wrong kills; the first such value is the smallest.
        const auto best = static_cast<std::size_t>(std::min_element(in_search.begin(), in_search.end()) -
                                                   in_search.begin());
        outcome.constant = {space.low() + static_cast<std::int32_t>(best), w.search_draws() - in_search[best],
                            w.check_draws() - in_check[best]};
    }

    const std::size_t keep = static_cast<std::size_t>(std::max(request.results, 0));
    const std::int64_t batches = (space.size() + batch - 1) / batch;
    const unsigned threads =
        std::max(1u, request.threads ? request.threads : std::thread::hardware_concurrency());
    std::vector<best_list> bests(threads, best_list(keep, request.merge));
    // Formulas a worker dropped as equal to one in its list or to a constant.
    std::vector<std::vector<ranked>> dropped(threads);
    const wrong_values wrong_of_draws(truth.bits(w.first), truth.words(),
                                      static_cast<std::size_t>(w.search_draws()), space.modulus());
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&, t](std::stop_token stop) {
                best_list& best = bests[t];
                constant_counter counter;
                std::vector<std::int32_t> kills, none;
                const auto kills_of = [&](std::size_t slot) { return std::as_const(best).kills(slot); };
                for (;;) {
                    if (stop.stop_requested()) return;
                    const std::int64_t b = next.fetch_add(1);
                    if (b >= batches) return;
                    const std::int64_t last = std::min(space.size(), (b + 1) * batch);
                    std::span<const std::optional<int>> wrongs;
                    std::int32_t c_first = 0;
                    for (std::int64_t i = b * batch; i < last; ++i) {
                        const formula_spec f = space.at(i);
                        // The formulas that differ only in c follow each other: one pass counts
                        // those of this batch.
                        if (i == b * batch || f.c == 0) {
                            const auto n = std::min<std::int64_t>(last - i, space.constants() - f.c);
                            wrongs = counter.count(f.form, columns.back(f.x, f.a) + w.first,
                                                   columns.back(f.y, f.b) + w.first, f.k, wrong_of_draws, f.c,
                                                   static_cast<std::size_t>(n));
                            c_first = f.c;
                        }
                        const std::optional<int> wrong = wrongs[static_cast<std::size_t>(f.c - c_first)];
                        if (!wrong || !best.admits({*wrong, i})) continue;
                        if (!request.merge) {
                            best.offer({*wrong, i}, 0, none);
                            continue;
                        }
                        // A worker takes the formulas in the space's order: one already in its list
                        // came first.
                        fill_kills(space, columns, w, f, kills);
                        const std::uint64_t hash = hash_of(kills);
                        if (all_equal(kills) || has_twin(best.hashes(), hash, kills, kills_of))
                            dropped[t].push_back({*wrong, i});
                        else
                            best.offer({*wrong, i}, hash, kills);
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

    // The workers' lists together, best first; a formula equal to a better one of another worker
    // is dropped too.
    struct pooled {
        ranked rank;
        std::uint64_t hash;
        std::vector<std::int32_t>* kills; ///< in its worker's list; filled last when not merging
        bool operator<(const pooled& o) const { return rank < o.rank; }
    };
    std::vector<pooled> all;
    std::vector<ranked> gone;
    for (unsigned t = 0; t < threads; ++t) {
        for (const best_list::entry& e : bests[t].items())
            all.push_back({e.rank, e.hash, &bests[t].kills(e.slot)});
        gone.insert(gone.end(), dropped[t].begin(), dropped[t].end());
    }
    std::sort(all.begin(), all.end());
    std::vector<pooled> kept;
    std::unordered_multimap<std::uint64_t, std::size_t> kept_hashes;
    const auto kept_kills = [&](std::size_t k) { return std::span<const std::int32_t>(*kept[k].kills); };
    for (const pooled& c : all) {
        if (kept.size() >= keep) break;
        if (!request.merge) {
            kept.push_back(c);
        } else if (has_twin(kept_hashes, c.hash, *c.kills, kept_kills)) {
            gone.push_back(c.rank);
        } else {
            kept_hashes.emplace(c.hash, kept.size());
            kept.push_back(c);
        }
    }
    outcome.merged = static_cast<std::int64_t>(std::count_if(gone.begin(), gone.end(), [&](const ranked& r) {
        return kept.size() < keep || r < kept.back().rank;
    }));

    // The search window's right kills are read from the kills (and must agree with the count);
    // the check window's are judged draw by draw. Each of the `judges` threads takes every
    // judges-th result.
    outcome.results.resize(kept.size());
    const auto judge = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < kept.size(); i += step) {
            const formula_spec f = space.at(kept[i].rank.index);
            if (!request.merge) fill_kills(space, columns, w, f, *kept[i].kills);
            search_result& result = outcome.results[i];
            result = {space.text(f), 0, 0, 1.0, std::move(*kept[i].kills)};
            for (std::size_t j = 0; j < result.kills.size(); ++j) {
                std::int32_t& v = result.kills[j];
                v += space.low();
                result.search_correct += truth.correct(v, w.first + j) ? 1 : 0;
            }
            assert(result.search_correct == w.search_draws() - kept[i].rank.wrong);
            for (std::size_t row = w.split; row < w.end; ++row)
                result.check_correct += truth.correct(space.value(f, columns, row), row) ? 1 : 0;
        }
    };
    // A short list is not worth a thread.
    const std::size_t judges = kept.size() >= 256 ? threads : 1;
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < judges; ++t)
            helpers.emplace_back(judge, t, judges);
        judge(0, judges);
    }
    const double null = outcome.null_rate();
    // The p-value depends on the right kills alone; worked out here, once per count (lgamma is not
    // safe on many threads at once).
    std::vector<double> p_of(static_cast<std::size_t>(w.check_draws()) + 1, -1.0);
    for (search_result& result : outcome.results) {
        double& p = p_of[static_cast<std::size_t>(result.check_correct)];
        if (p < 0) p = binomial_upper_tail(w.check_draws(), result.check_correct, null);
        result.p_value = p;
    }
    return outcome;
}

judged_formulas judge_formula_kills(const history& table, const search_request& request,
                                    const search_windows& windows, std::span<const std::string> formulas) {
    const kill_kind_info& k = info(request.kind);
    // Only the truth's rules judge here: one value of the domain is enough for its table.
    const std::int32_t low = request.base ? 0 : request.custom ? request.custom->from : k.low;
    const kill_truth truth(table, request, windows, low, 1);
    judged_formulas judged;
    formula_evaluator engine(table);
    engine.set_next_draw(empty_next_draw(table));
    for (const std::string& text : formulas) {
        const prepared_formula formula = formula_evaluator::prepare(text);
        int n = 0;
        std::vector<std::int32_t> kills;
        for (std::size_t row = windows.first; row < windows.split; ++row) {
            const formula_result r = engine.evaluate_at(formula, row);
            n += truth.correct(r, row) ? 1 : 0;
            kills.push_back(r.ok ? r.value : judged_formulas::no_kill);
        }
        judged.correct.push_back(n);
        judged.kills.push_back(std::move(kills));
    }
    return judged;
}

std::vector<int> judge_formulas(const history& table, const search_request& request,
                                const search_windows& windows, std::span<const std::string> formulas) {
    return judge_formula_kills(table, request, windows, formulas).correct;
}

} // namespace ternivo
