// The commands of ternivo-cli on a 1,000,000-draw history, each run as its own process, as a user
// runs them: wall time and peak resident memory of the process. The history is imported by the
// first case and used by the others.
#include "all_conditions.h"
#include "cli_process.h"

#include "core/catalogue.h"
#include "core/text_codec.h"
#include "filter/condition_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

constexpr int million = 1000000;

using bench::run_figures;

/// Runs ternivo-cli with `args`; aborts the benchmark when it fails.
run_figures run_cli(const std::vector<std::string>& args) {
    return bench::run_process(TERNIVO_CLI, args);
}

/// The draw text file, the condition file and the data root, made once.
struct million_history {
    std::filesystem::path folder;
    std::filesystem::path draws;
    std::filesystem::path conditions;
    std::filesystem::path root;
    bool imported = false;

    million_history() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ternivo-million-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        draws = folder / "draws.txt";
        conditions = folder / "all.fc";
        root = folder / "root";
        std::mt19937 generator(12345);
        std::uniform_int_distribution<int> number(0, 999);
        std::string text;
        text.reserve(static_cast<std::size_t>(million) * 14);
        char line[32];
        for (int k = 0; k < million; ++k) {
            const int n = std::snprintf(line, sizeof line, "%d %03d\r\n", 1000000 + k, number(generator));
            text.append(line, static_cast<std::size_t>(n));
        }
        write_file_atomically(draws, text);
        bench::save_everything(conditions);
    }
    ~million_history() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::vector<std::string> with_root(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data", root.string()});
        return args;
    }
    run_figures import_fresh() {
        std::filesystem::remove_all(root);
        const run_figures f = run_cli(with_root({"import", draws.string()}));
        imported = true;
        return f;
    }
    void ensure_imported() {
        if (!imported) import_fresh();
    }
};

million_history& big_history() {
    static million_history h;
    return h;
}

void report(benchmark::State& state, const run_figures& f) {
    state.SetIterationTime(f.seconds);
    state.counters["cpu_s"] = f.cpu_seconds;
    state.counters["peak_MB"] = f.peak_mb;
}

} // namespace

static void million_import(benchmark::State& state) {
    for (auto _ : state)
        report(state, big_history().import_fresh());
}
BENCHMARK(million_import)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void million_refresh(benchmark::State& state) {
    big_history().ensure_imported();
    for (auto _ : state)
        report(state, run_cli(big_history().with_root({"refresh"})));
}
BENCHMARK(million_refresh)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Every catalogue key for a number taken as the next draw.
static void million_value_of_catalogue(benchmark::State& state) {
    big_history().ensure_imported();
    std::vector<std::string> args = {"value", "--next", "123"};
    for (const auto& item : catalogue())
        args.push_back(item.key);
    for (auto _ : state)
        report(state, run_cli(big_history().with_root(args)));
}
BENCHMARK(million_value_of_catalogue)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// All 1000 single bets through every standard condition and ten formulas.
static void million_filter_all_conditions(benchmark::State& state) {
    big_history().ensure_imported();
    for (auto _ : state)
        report(state, run_cli(big_history().with_root({"filter", "--bet-type", "single", "--conditions",
                                                       big_history().conditions.string()})));
}
BENCHMARK(million_filter_all_conditions)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void million_rows(benchmark::State& state) {
    big_history().ensure_imported();
    for (auto _ : state)
        report(state, run_cli(big_history().with_root({"rows"})));
}
BENCHMARK(million_rows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A command that only reads next to `rows` in the same run: `peak_vs_rows` is its peak memory over
/// that of reading the table and printing it.
void reading_command_against_rows(benchmark::State& state, const std::vector<std::string>& args) {
    big_history().ensure_imported();
    const run_figures rows = run_cli(big_history().with_root({"rows"}));
    for (auto _ : state) {
        const run_figures f = run_cli(big_history().with_root(args));
        report(state, f);
        state.counters["rows_peak_MB"] = rows.peak_mb;
        state.counters["peak_vs_rows"] = f.peak_mb / rows.peak_mb;
    }
}

/// The omission statistics of the sum over the whole history.
static void million_stats(benchmark::State& state) {
    reading_command_against_rows(state,
                                 {"stats", "--key", "hz", "--range", "0,27", "--from",
                                  std::to_string(1000000), "--to", std::to_string(1000000 + million - 1)});
}
BENCHMARK(million_stats)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A kill back-test of the newest 1000 draws.
static void million_backtest(benchmark::State& state) {
    reading_command_against_rows(state,
                                 {"backtest", "bwsh", "--start", std::to_string(1000000 + million - 1000)});
}
BENCHMARK(million_backtest)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
