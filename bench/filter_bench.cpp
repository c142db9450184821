#include "all_conditions.h"
#include "bench_history.h"
#include "timed_pair.h"

#include "filter/bet_filter.h"
#include "filter/bet_set.h"
#include "filter/condition_file.h"
#include "filter/condition_table.h"
#include "filter/filter_run.h"
#include "filter/tickets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

using bench::enable_everything;
using bench::enable_standard;

/// All 1000 single bets over a 10,000-draw history with every condition enabled.
struct full_filter {
    bench::bench_history history;
    lwr_settings lwr;
    bet_filter filter{history.table, history.draws, lwr};

    full_filter() {
        filter.generate_bets();
        enable_everything(filter.conditions());
    }
};

} // namespace

static void filter_run_1000_candidates_10000_draws(benchmark::State& state) {
    full_filter f;
    for (auto _ : state) {
        f.filter.run_filter();
        if (f.filter.results().count() != 1000) state.SkipWithError("a candidate was rejected");
    }
    state.counters["survivors"] = f.filter.results().count();
}
BENCHMARK(filter_run_1000_candidates_10000_draws)->Unit(benchmark::kMillisecond);

/// The first run after the history changed: every series is computed afresh.
static void filter_run_cold(benchmark::State& state) {
    full_filter f;
    for (auto _ : state) {
        f.history.draws.cache().clear();
        f.filter.run_filter();
    }
}
BENCHMARK(filter_run_cold)->Unit(benchmark::kMillisecond);

/// 历史验证 of the last 500 draws of a 10,000-draw history: 1000 single bets, the 196 standard
/// conditions with 容错.
static void filter_check_500_draws(benchmark::State& state) {
    bench::bench_history history;
    const lwr_settings lwr;
    bet_filter filter{history.table, history.draws, lwr};
    filter.generate_bets();
    enable_standard(filter.conditions());
    for (auto _ : state) {
        filter.check_history(500);
        if (filter.check_report().hits() != 500) state.SkipWithError("a drawn number was rejected");
    }
}
BENCHMARK(filter_check_500_draws)->Unit(benchmark::kMillisecond)->Iterations(2);

namespace {

/// The first twenty standard conditions, computed by hand for the number n after the draw `p`.
std::array<std::int32_t, 20> first_twenty(int n, const std::array<int, 3>& p) {
    const int b = n / 100, s = n / 10 % 10, g = n % 10;
    const int hi = std::max({b, s, g}), lo = std::min({b, s, g}), mid = b + s + g - hi - lo;
    const int bs = std::abs(b - s), bg = std::abs(b - g), sg = std::abs(s - g);
    const auto near = [](int x, int y) { return std::abs(x - y) == 1 || std::abs(x - y) == 9; };
    const int links = near(b, s) + near(b, g) + near(s, g);
    const auto seen = [&](int d) { return d == p[0] || d == p[1] || d == p[2]; };
    const auto nearest = [&](int d) {
        return std::min({std::abs(d - p[0]), std::abs(d - p[1]), std::abs(d - p[2])});
    };
    return {n,
            hi,
            lo,
            mid,
            hi - lo,
            (b + s + g + 1) / 3,
            bs == bg && bg == sg                 ? 1
            : (bs == bg || bs == sg || bg == sg) ? 2
                                                 : 3,
            std::abs(bs - sg),
            links == 0   ? 0
            : links == 2 ? 3
                         : 2,
            seen(b) + seen(s) + seen(g),
            std::max({nearest(b), nearest(s), nearest(g)}),
            std::max({std::min(bs, bg), std::min(bs, sg), std::min(bg, sg)}),
            std::max({b + (9 - g), bs, sg}),
            bs,
            bg,
            sg,
            b + s + g,
            (b + s + g) % 10,
            b + s,
            b + g};
}

/// The conditions of the side-by-side run: each of the first twenty with the allowed values given.
struct twenty_conditions {
    std::vector<standard_condition> conditions;
    std::vector<std::vector<std::uint8_t>> allowed; ///< per condition, per value from its low end

    explicit twenty_conditions(bool every_value) {
        const auto table = standard_conditions();
        conditions.assign(table.begin(), table.begin() + 20);
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            std::vector<std::uint8_t> in(static_cast<std::size_t>(conditions[c].high - conditions[c].low + 1),
                                         1);
            // Leave a value out of most conditions, so that the two ways must agree on who is out.
            if (!every_value && c % 3 != 2) in[(c * 7) % in.size()] = 0;
            allowed.push_back(std::move(in));
        }
    }
    void enable_in(filter_conditions& f) const {
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            std::vector<std::int32_t> values;
            for (std::size_t v = 0; v < allowed[c].size(); ++v)
                if (allowed[c][v]) values.push_back(conditions[c].low + static_cast<std::int32_t>(v));
            const std::size_t index = *condition_index_by_name(conditions[c].name);
            f.set_condition_enabled(index, true);
            f.set_condition_values(index, values);
        }
    }
    /// The hand-written loop: the numbers that pass every condition.
    std::vector<int> plain_loop(const std::array<int, 3>& previous) const {
        std::vector<int> out;
        for (int n = 0; n < 1000; ++n) {
            const std::array<std::int32_t, 20> v = first_twenty(n, previous);
            bool in = true;
            for (std::size_t c = 0; c < v.size() && in; ++c)
                in = allowed[c][static_cast<std::size_t>(v[c] - conditions[c].low)] != 0;
            if (in) out.push_back(n);
        }
        return out;
    }
};

} // namespace

/// 1000 numbers × the first twenty standard conditions, every value allowed, side by side with the
/// same work written as a plain loop; `ratio` is the filter's time over the loop's.
static void filter_run_side_by_side(benchmark::State& state) {
    bench::bench_history history;
    const lwr_settings lwr;
    const bet_list bets = generate_bets(bet_type::single, {});
    const draw_row& newest = history.table.row(history.table.row_count() - 1);
    const std::array<int, 3> previous{newest.bai(), newest.shi(), newest.ge()};
    {
        const twenty_conditions some(false);
        filter_conditions conditions;
        some.enable_in(conditions);
        if (run_filter(history.draws, bets, conditions, lwr).numbers() != some.plain_loop(previous)) {
            state.SkipWithError("the two ways disagree");
            return;
        }
    }
    const twenty_conditions every(true);
    filter_conditions conditions;
    every.enable_in(conditions);
    bench::time_against(
        state, [] {},
        [&] { benchmark::DoNotOptimize(run_filter(history.draws, bets, conditions, lwr).count()); },
        [&] { benchmark::DoNotOptimize(every.plain_loop(previous).size()); }, "plain", "ratio");
}
BENCHMARK(filter_run_side_by_side)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Loading a condition file with every condition on and ten custom formulas (4.2 MB): the read of
/// the file and the parse of its records.
static void condition_file_load(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ternivo-fc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path folder = pattern;
    filter_conditions all;
    enable_everything(all);
    const std::filesystem::path file = save_condition_file(folder / "all.fc", all);
    for (auto _ : state) {
        filter_conditions loaded;
        load_condition_file(file, loaded);
        benchmark::DoNotOptimize(loaded.custom_conditions().data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(condition_file_load)->Unit(benchmark::kMillisecond);

/// The parse alone, of the same file image held in memory.
static void condition_image_read(benchmark::State& state) {
    filter_conditions all;
    enable_everything(all);
    const std::string image = build_condition_image(all);
    for (auto _ : state) {
        filter_conditions loaded = read_condition_image(image);
        benchmark::DoNotOptimize(loaded.custom_conditions().data());
    }
}
BENCHMARK(condition_image_read)->Unit(benchmark::kMillisecond);

/// The tickets of a random list of N single numbers (the hardest lists are the half-full ones), and of
/// every 组选合投 number.
static void tickets_of_random_singles(benchmark::State& state) {
    std::vector<int> numbers(1000);
    for (int n = 0; n < 1000; ++n)
        numbers[static_cast<std::size_t>(n)] = n;
    std::mt19937 random(1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(find_tickets(numbers, false, {}).size());
}
BENCHMARK(tickets_of_random_singles)->Arg(100)->Arg(500)->Arg(700)->Arg(1000)->Unit(benchmark::kMillisecond);

static void tickets_of_every_group(benchmark::State& state) {
    const bet_list groups = generate_bets(bet_type::group_all, std::array<digit_set, 3>{});
    for (auto _ : state)
        benchmark::DoNotOptimize(find_tickets(groups, bet_type::group_all, {}).size());
}
BENCHMARK(tickets_of_every_group)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
