#include "bench_history.h"

#include "filter/bet_filter.h"

#include <benchmark/benchmark.h>

#include <numeric>

using namespace ternivo;

namespace {

/// Every standard condition with its whole value range and 容错, and a tolerance limit (without one
/// the conditions with 容错 could put no number out and would not be computed), so that no
/// candidate is rejected early and every condition is computed.
void enable_standard(filter_conditions& c) {
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(table[i].high - table[i].low + 1));
        std::iota(values.begin(), values.end(), table[i].low);
        c.set_condition_enabled(i, true);
        c.set_condition_values(i, values);
        c.set_condition_tolerated(i, true);
    }
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("196");
}

/// The standard conditions as above, and ten custom formulas over 0..1000.
void enable_everything(filter_conditions& c) {
    enable_standard(c);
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
