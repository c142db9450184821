#include "bench_history.h"

#include "core/candidate_row.h"
#include "core/catalogue.h"
#include "core/history_series.h"
#include "core/indicators.h"

#include <benchmark/benchmark.h>

using namespace ternivo;

static void refresh_all_10000(benchmark::State& state) {
    bench::bench_history history;
    // Alternate the window so that the stored classes change and every row is written through.
    lwr_settings settings;
    for (auto _ : state) {
        settings.window = settings.window == 7 ? 8 : 7;
        history.table.cache().clear();
        refresh_all_computed_fields(history.table, settings);
    }
}
BENCHMARK(refresh_all_10000)->Unit(benchmark::kMillisecond);

static void catalogue_keys_at_newest_draw(benchmark::State& state) {
    bench::bench_history history;
    history.table.last();
    for (auto _ : state) {
        history.table.cache().clear(); // every iteration starts cold, as the first query after a change does
        std::int64_t sum = 0;
        for (const auto& item : catalogue())
            sum += value_of(history.table, item.key);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(catalogue_keys_at_newest_draw)->Unit(benchmark::kMillisecond);

static void catalogue_keys_for_candidate(benchmark::State& state) {
    bench::bench_history history;
    history.table.last();
    const lwr_settings lwr;
    int number = 0;
    for (auto _ : state) {
        history.table.cache().clear();
        candidate_row candidate(history.table, number, &lwr);
        number = (number + 137) % 1000;
        std::int64_t sum = 0;
        for (const auto& item : catalogue())
            sum += value_of(history.table, item.key);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(catalogue_keys_for_candidate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
