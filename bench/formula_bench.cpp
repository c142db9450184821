#include "bench_history.h"

#include "formula/formula_engine.h"

#include <benchmark/benchmark.h>

using namespace ternivo;

// The formula of a typical kill back-test, evaluated at every row of the history, as the indicator
// analysis and the back-test loops do.
static void formula_at_every_row(benchmark::State& state) {
    bench::bench_history history;
    formula_evaluator engine(history.draws);
    for (auto _ : state) {
        history.draws.cache().clear();
        std::int64_t sum = 0;
        // Read once, as every caller walking the history does.
        const prepared_formula formula =
            formula_evaluator::prepare("[-1]hz+getylz(kd)+max(bai,shi,ge)-mid(hz,kd,ac)");
        for (std::size_t i = 0; i < history.draws.row_count(); ++i)
            sum += engine.evaluate_at(formula, i).value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(formula_at_every_row)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
