#include "bench_history.h"

#include "core/text_codec.h"
#include "shell/results_page.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace ternivo;

/// A GBK results page of `entries` draws, each entry in a table cell as results pages write them.
static std::string results_page_of(int entries) {
    std::string page = "<html><title>福彩3D开奖公告</title><body>rewarddata:<table>";
    for (int k = 0; k < entries; ++k) {
        char cell[48];
        std::snprintf(cell, sizeof cell, "<tr><td>%07d:%04d%03d%03d</td></tr>", k + 1, 2004 + k / 358,
                      k % 358 + 1, (k * 37) % 1000);
        page += cell;
    }
    return utf8_to_gbk(page + "</table></body></html>");
}

// Reading a page of 80,000 entries (1.5 MB) for an empty table: every entry is looked for and
// every draw taken.
static void read_results_page_80000(benchmark::State& state) {
    bench::bench_history history(0);
    const std::string page = results_page_of(80000);
    for (auto _ : state) {
        const shell::results_reading reading = shell::read_results_page(page, history.table);
        if (reading.draws.size() != 80000) state.SkipWithError("not every entry was read");
        benchmark::DoNotOptimize(reading.draws.data());
    }
    state.counters["page_mb"] = static_cast<double>(page.size()) / (1024.0 * 1024.0);
}
BENCHMARK(read_results_page_80000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
