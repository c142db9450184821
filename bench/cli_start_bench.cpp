// What ternivo-cli costs beyond its work: `filter` with every condition on the real 福彩3D history,
// run as a process, against the same filter run inside this program plus the start of a process
// that does no work (`--help`). Each is measured several times, interleaved so that a busy machine
// slows all three alike, and the medians are compared: process / (in_process + empty_start).
#include "all_conditions.h"
#include "cli_process.h"

#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/number_functions.h"
#include "core/paths.h"
#include "filter/bet_filter.h"
#include "filter/condition_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

/// Runs ternivo-cli with `args` and gives its wall time; aborts the benchmark when it fails.
double run_cli(const std::vector<std::string>& args) {
    return bench::run_process(TERNIVO_CLI, args).seconds;
}

/// A data root holding the real 福彩3D history and a condition file with every condition on.
struct real_history {
    std::filesystem::path folder;
    std::filesystem::path root;
    std::filesystem::path conditions;

    real_history() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ternivo-start-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        root = folder / "root";
        conditions = folder / "all.fc";
        {
            draw_table table;
            table.open(database_folder(root), std::string(game_table_file(game::fc3d)));
            import_draw_file(table, TERNIVO_REAL_HISTORY, import_mode::add, lwr_settings{});
        }
        bench::save_everything(conditions);
    }
    ~real_history() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

/// What `ternivo-cli filter --bet-type single --conditions FILE` does, from opening the table to the
/// printed numbers; gives the wall time.
double filter_in_process(const real_history& h, std::size_t& survivors) {
    const auto start = clock_type::now();
    draw_table table;
    table.open(database_folder(h.root), std::string(game_table_file(game::fc3d)));
    const history draws(table.snapshot());
    const lwr_settings lwr;
    bet_filter filter(table, draws, lwr);
    filter.set_bet_type(bet_type::single);
    filter.load_conditions(h.conditions);
    if (filter.generate_bets() || filter.run_filter()) std::abort();
    std::string printed;
    for (const int n : filter.results().numbers())
        printed += pad3(n) + "\n";
    benchmark::DoNotOptimize(printed.data());
    survivors = filter.results().count();
    return seconds_since(start);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

static void cli_filter_process_ratio(benchmark::State& state) {
    const real_history h;
    const std::vector<std::string> filter_args = {
        "--data", h.root.string(), "filter", "--bet-type", "single", "--conditions", h.conditions.string()};
    const int runs = static_cast<int>(state.range(0));
    std::size_t survivors = 0;
    // One untimed round so that the files are in the page cache for every measured one.
    run_cli(filter_args);
    run_cli({"--help"});
    filter_in_process(h, survivors);
    for (auto _ : state) {
        std::vector<double> process, in_process, empty_start;
        for (int k = 0; k < runs; ++k) {
            process.push_back(run_cli(filter_args));
            in_process.push_back(filter_in_process(h, survivors));
            empty_start.push_back(run_cli({"--help"}));
        }
        const double p = median(process), i = median(in_process), e = median(empty_start);
        state.SetIterationTime(p);
        state.counters["process_ms"] = p * 1e3;
        state.counters["in_process_ms"] = i * 1e3;
        state.counters["empty_start_ms"] = e * 1e3;
        state.counters["ratio"] = p / (i + e);
    }
    state.counters["survivors"] = static_cast<double>(survivors);
}
BENCHMARK(cli_filter_process_ratio)->Arg(11)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
