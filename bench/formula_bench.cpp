#include "bench_history.h"

#include "formula/formula_engine.h"

#include <benchmark/benchmark.h>

using namespace ternivo;

// The formula of a typical kill back-test, evaluated at every row of the history, as the indicator
// analysis and the back-test loops do.
static void formula_at_every_row(benchmark::State& state) {
    bench::bench_history history;
    formula_evaluator engine(history.table);
    for (auto _ : state) {
        history.table.cache().clear();
        std::int64_t sum = 0;
        history.table.first();
        while (!history.table.at_end()) {
            const formula_result r =
                engine.check_and_evaluate("[-1]hz+getylz(kd)+max(bai,shi,ge)-mid(hz,kd,ac)");
            sum += r.value;
            history.table.next();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(formula_at_every_row)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
