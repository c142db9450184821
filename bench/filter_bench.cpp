#include "all_conditions.h"
#include "bench_history.h"

#include "filter/bet_filter.h"

#include <benchmark/benchmark.h>

using namespace ternivo;

namespace {

using bench::enable_everything;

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

BENCHMARK_MAIN();
