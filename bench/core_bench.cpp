#include "bench_history.h"
#include "timed_pair.h"

#include "core/catalogue.h"
#include "core/history_series.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "core/series_cache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace ternivo;

static void refresh_all_10000(benchmark::State& state) {
    bench::bench_history history;
    // Alternate the window so that the stored classes change and every row is written through.
    lwr_settings settings;
    for (auto _ : state) {
        settings.window = settings.window == 7 ? 8 : 7;
        history.draws.cache().clear();
        refresh_all_computed_fields(history.table, settings);
    }
}
BENCHMARK(refresh_all_10000)->Unit(benchmark::kMillisecond);

static void catalogue_keys_at_newest_draw(benchmark::State& state) {
    bench::bench_history history;
    history.table.last();
    for (auto _ : state) {
        history.draws.cache().clear(); // every iteration starts cold, as the first query after a change does
        std::int64_t sum = 0;
        for (const auto& item : catalogue())
            sum += value_of(history.draws, history.draws.row_count() - 1, item.key);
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
        history.draws.cache().clear();
        const next_draw next = candidate_draw(history.draws, next_draw_position(history.draws), number, lwr);
        number = (number + 137) % 1000;
        std::int64_t sum = 0;
        for (const auto& item : catalogue())
            sum += value_at(history.draws, resolve_key_or_sum(item.key), next);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(catalogue_keys_for_candidate)->Unit(benchmark::kMillisecond);

namespace {

/// The sum, span and sum omission of every row, summed, as the plain loop below computes them,
/// through the table's whole-history columns.
std::int64_t series_through_table(const history& table) {
    static const key_ref sum{*resolve_base("hz"), derivation::value};
    static const key_ref span{*resolve_base("kd"), derivation::value};
    static const key_ref sum_omission{*resolve_base("hz"), derivation::omission};
    const std::span<const std::int32_t> sums = series_column(table, sum);
    const std::span<const std::int32_t> spans = series_column(table, span);
    const std::span<const std::int32_t> omissions = series_column(table, sum_omission);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < sums.size(); ++i)
        total += sums[i] + spans[i] + omissions[i];
    return total;
}

/// The same work as a hand-written loop over an array of digits.
std::int64_t series_by_plain_loop(const std::vector<std::array<std::int8_t, 3>>& digits) {
    std::array<std::int64_t, 28> last_seen;
    last_seen.fill(-1);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int b = digits[i][0], s = digits[i][1], g = digits[i][2];
        const int sum = b + s + g;
        const int span = std::max({b, s, g}) - std::min({b, s, g});
        // With no earlier row of this sum, every earlier row counts.
        const std::int64_t omission =
            static_cast<std::int64_t>(i) - 1 - last_seen[static_cast<std::size_t>(sum)];
        last_seen[static_cast<std::size_t>(sum)] = static_cast<std::int64_t>(i);
        total += sum + span + omission;
    }
    return total;
}

/// Runs the table's way and the plain loop in turn, timing the first and reporting the ratio.
void side_by_side(benchmark::State& state, bool cold, int draws = 10000) {
    bench::bench_history history(draws);
    std::vector<std::array<std::int8_t, 3>> digits;
    for (std::size_t i = 0; i < history.table.row_count(); ++i) {
        const draw_row& r = history.table.row(i);
        digits.push_back({static_cast<std::int8_t>(r.bai()), static_cast<std::int8_t>(r.shi()),
                          static_cast<std::int8_t>(r.ge())});
    }
    if (series_through_table(history.draws) != series_by_plain_loop(digits)) {
        state.SkipWithError("the two ways disagree");
        return;
    }
    bench::time_against(
        state,
        [&] {
            if (cold) history.draws.cache().clear();
        },
        [&] { benchmark::DoNotOptimize(series_through_table(history.draws)); },
        [&] { benchmark::DoNotOptimize(series_by_plain_loop(digits)); }, "plain", "ratio");
}

} // namespace

/// Sum, span and sum omission of every row of the history, values already cached.
static void whole_history_series_warm(benchmark::State& state) {
    side_by_side(state, false);
}
BENCHMARK(whole_history_series_warm)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The same right after the history changed: every value is computed.
static void whole_history_series_cold(benchmark::State& state) {
    side_by_side(state, true);
}
BENCHMARK(whole_history_series_cold)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Cold on 1,000,000 draws, where the rows no longer fit in the processor's caches.
static void whole_history_series_cold_million(benchmark::State& state) {
    side_by_side(state, true, 1000000);
}
BENCHMARK(whole_history_series_cold_million)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The first query of every catalogue key after opening a table, and the same query again.
static void catalogue_keys_first_and_warm(benchmark::State& state) {
    bench::bench_history history;
    history.table.last();
    std::int64_t sum = 0;
    const auto all_keys = [&] {
        for (const auto& item : catalogue())
            sum += value_of(history.draws, history.draws.row_count() - 1, item.key);
    };
    bench::time_against(
        state, [&] { history.draws.cache().clear(); }, all_keys, all_keys, "warm", "first_to_warm");
    benchmark::DoNotOptimize(sum);
    state.counters["cache_KB"] = static_cast<double>(history.draws.cache().memory_bytes()) / 1024.0;
}
BENCHMARK(catalogue_keys_first_and_warm)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
