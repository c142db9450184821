#include "bench_history.h"
#include "timed_pair.h"

#include "kill/backtest.h"
#include "kill/base_sets.h"
#include "kill/formula_search.h"
#include "kill/scheme_table.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace ternivo;

namespace {

/// The draw 1,000 draws before the newest one, as a start-draw text.
std::string last_thousand(const draw_table& table) {
    return std::to_string(table.row(table.row_count() - 1000).qs());
}

} // namespace

// The hundreds-digit kill with all 30 default formulas of a scheme over the last 1,000 draws.
static void hundreds_kill_30_formulas(benchmark::State& state) {
    bench::bench_history history;
    const auto formulas = default_scheme_table(kill_kind::bwsh).formulas(1, 30);
    const std::string start = last_thousand(history.table);
    for (auto _ : state) {
        history.draws.cache().clear();
        const kill_grid grid = run_backtest(history.draws, kill_kind::bwsh, formulas, start);
        benchmark::DoNotOptimize(grid.cell(1000, 3));
    }
}
BENCHMARK(hundreds_kill_30_formulas)->Unit(benchmark::kMillisecond);

// The base set 单选 with 1,000 default formulas over the last 1,000 draws.
static void single_base_set_1000_formulas(benchmark::State& state) {
    bench::bench_history history;
    const auto formulas = default_base_set_table().formulas(1, base_style::single, 1000);
    const std::string start = last_thousand(history.table);
    for (auto _ : state) {
        history.draws.cache().clear();
        const kill_grid grid =
            run_base_set_backtest(history.draws, base_style::single, formulas, start, nullptr);
        benchmark::DoNotOptimize(grid.cell(1000, 4));
    }
}
BENCHMARK(single_base_set_1000_formulas)->Unit(benchmark::kMillisecond);

// The formula search of the hundreds kind over 10,000 draws (check window 100), on 1 and 2 threads.
// Items are formula × draw evaluations of the search window. The first runs as users run it (top
// 20); the second keeps every formula, so each is listed with its kills. Items per second count wall time;
// counter `per_cpu_second` counts the CPU time of all the search's threads.
static void search_hundreds(benchmark::State& state, bool keep_all) {
    bench::bench_history history;
    search_request request;
    request.kind = kill_kind::bwsh;
    request.threads = static_cast<unsigned>(state.range(0));
    const formula_space space = formula_space::of_kind(request.kind, request.space, nullptr);
    if (keep_all) request.results = static_cast<int>(space.size());
    std::int64_t evaluations = 0;
    const auto cpu_start = bench::process_cpu_clock::now();
    for (auto _ : state) {
        const search_outcome outcome = search_formulas(history.draws, request, space, nullptr);
        benchmark::DoNotOptimize(outcome.results.data());
        evaluations += outcome.space_size * outcome.windows.search_draws();
    }
    const std::chrono::duration<double> cpu = bench::process_cpu_clock::now() - cpu_start;
    state.SetItemsProcessed(evaluations);
    state.counters["per_cpu_second"] = static_cast<double>(evaluations) / cpu.count();
}
BENCHMARK_CAPTURE(search_hundreds, top_20, false)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(search_hundreds, every_formula, true)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What merging equal formulas costs: the search of the hundreds kind's small space over 10,000 draws
// (top 20) against the same search keeping twins and constants; counter `ratio` is merged over
// plain, and stays below 1.1. Both are timed in CPU time of the process: the search's one worker
// waiting for a shared core would otherwise count as the cost of whichever search it hit.
static void search_merge_cost(benchmark::State& state) {
    bench::bench_history history;
    search_request merged;
    merged.kind = kill_kind::bwsh;
    merged.threads = 1;
    search_request plain = merged;
    plain.merge = false;
    const formula_space space = formula_space::of_kind(merged.kind, merged.space, nullptr);
    bench::time_against<bench::process_cpu_clock>(
        state, [] {},
        [&] { benchmark::DoNotOptimize(search_formulas(history.draws, merged, space, nullptr).merged); },
        [&] { benchmark::DoNotOptimize(search_formulas(history.draws, plain, space, nullptr).merged); },
        "plain", "ratio");
}
BENCHMARK(search_merge_cost)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
