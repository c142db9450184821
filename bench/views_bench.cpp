#include "bench_history.h"

#include "formula/formula_engine.h"
#include "views/analysed_series.h"
#include "views/indicator_analysis.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ternivo;

namespace {

/// The omission statistics of an indicator's series over every draw of the history, as the
/// omission chart's 重新统计 computes them.
void omission_statistics_of(benchmark::State& state, const char* key, std::int32_t range_to) {
    bench::bench_history history;
    views::write_indicator_series(history.table, key);
    views::indicator_analysis analysis(history.table);
    analysis.begin({key, 0, range_to});
    const std::string first = std::to_string(history.table.row(0).qs());
    const std::string last = std::to_string(history.table.row(history.table.row_count() - 1).qs());
    for (auto _ : state) {
        analysis.omission().compute(first, last);
        benchmark::DoNotOptimize(analysis.omission().statistics().value_slots.data());
    }
}

} // namespace

static void omission_statistics_hz(benchmark::State& state) {
    omission_statistics_of(state, "hz", 27);
}
BENCHMARK(omission_statistics_hz)->Unit(benchmark::kMillisecond);

static void omission_statistics_hm(benchmark::State& state) {
    omission_statistics_of(state, "hm", 999);
}
BENCHMARK(omission_statistics_hm)->Unit(benchmark::kMillisecond);

// 开始剖析 of a formula that reads the previous draw and an omission: evaluated and written at
// every row.
static void formula_series_every_row(benchmark::State& state) {
    bench::bench_history history;
    formula_evaluator engine(history.table);
    for (auto _ : state) {
        history.table.cache().clear();
        const formula_result r = views::write_formula_series(history.table, engine, "[-1]hz+getylz(kd)");
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
}
BENCHMARK(formula_series_every_row)->Unit(benchmark::kMillisecond);

// 开始剖析 of a catalogue indicator: its series written at every row.
static void indicator_series_every_row(benchmark::State& state) {
    bench::bench_history history;
    for (auto _ : state) {
        history.table.cache().clear();
        views::write_indicator_series(history.table, "hzyl");
    }
}
BENCHMARK(indicator_series_every_row)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
