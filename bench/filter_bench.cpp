#include "bench_history.h"

#include "filter/bet_filter.h"

#include <benchmark/benchmark.h>

#include <numeric>

using namespace ternivo;

namespace {

/// Every standard condition with its whole value range and 容错, and ten custom formulas over
/// 0..1000, so that no candidate is rejected early and every condition is computed.
void enable_everything(filter_conditions& c) {
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(table[i].high - table[i].low + 1));
        std::iota(values.begin(), values.end(), table[i].low);
        c.set_condition_enabled(i, true);
        c.set_condition_values(i, values);
        c.set_condition_tolerated(i, true);
    }
    std::vector<std::int32_t> any(1001);
    std::iota(any.begin(), any.end(), 0);
    c.set_custom_enabled(true);
    for (const char* formula :
         {"hz%3", "(bai+ge)%10", "[-1]hz+[-2]hz", "max(bai,shi,ge)-min(bai,shi,ge)", "getylz(kd)",
          "abs(hz-[-1]hz)", "mid(bai,shi,ge)*2", "kd+ac+lhgs", "getzf(hw)+1", "(hz+kd)%7"})
        c.append_custom_condition(formula, any, true);
}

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
