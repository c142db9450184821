#include "all_conditions.h"
#include "bench_history.h"

#include "filter/bet_filter.h"

#include <benchmark/benchmark.h>

using namespace ternivo;

namespace {

using bench::enable_everything;
using bench::enable_standard;

/// All 1000 single bets over a 10,000-draw history with every condition enabled.
struct full_filter {
    bench::bench_history history;
    lwr_settings lwr;
    bet_filter filter{history.table, lwr};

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
        f.history.table.cache().clear();
        f.filter.run_filter();
    }
}
BENCHMARK(filter_run_cold)->Unit(benchmark::kMillisecond);

/// 历史验证 of the last 500 draws of a 10,000-draw history: 1000 single bets, the 196 standard
/// conditions with 容错.
static void filter_check_500_draws(benchmark::State& state) {
    bench::bench_history history;
    const lwr_settings lwr;
    bet_filter filter{history.table, lwr};
    filter.generate_bets();
    enable_standard(filter.conditions());
    for (auto _ : state) {
        filter.check_history(500);
        if (filter.check_report().hits() != 500) state.SkipWithError("a drawn number was rejected");
    }
}
BENCHMARK(filter_check_500_draws)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
