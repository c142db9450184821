// Imports that put draws among the rows a table holds, each run as a ternivo-cli process: wall
// time and peak resident memory. A draw put in among older ones costs a move of the rows after it
// once per import, not once per draw: the time grows with the draws added and the rows after the
// first of them, and the memory stays near the table's own.
#include "cli_process.h"

#include "core/text_codec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

/// A folder of its own for one benchmark, removed at the end.
struct scratch_folder {
    std::filesystem::path path;
    scratch_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ternivo-import-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~scratch_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

/// A draw text file of `count` draws numbered from `first`, written newest first when `descending`.
void write_draws(const std::filesystem::path& file, int first, int count, bool descending) {
    std::mt19937 generator(4242);
    std::uniform_int_distribution<int> number(0, 999);
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 14);
    char line[32];
    for (int k = 0; k < count; ++k) {
        const int qs = descending ? first + count - 1 - k : first + k;
        const int n = std::snprintf(line, sizeof line, "%d %03d\r\n", qs, number(generator));
        text.append(line, static_cast<std::size_t>(n));
    }
    write_file_atomically(file, text);
}

void report(benchmark::State& state, const bench::run_figures& f) {
    state.SetIterationTime(f.seconds);
    state.counters["cpu_s"] = f.cpu_seconds;
    state.counters["peak_MB"] = f.peak_mb;
}

bench::run_figures import_into(const std::filesystem::path& root, const std::filesystem::path& file) {
    return bench::run_process(TERNIVO_CLI, {"--data", root.string(), "import", file.string()});
}

} // namespace

/// N draws, newest first, into an empty table: every draw lands before all the others.
static void import_descending(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    scratch_folder folder;
    write_draws(folder.path / "draws.txt", 1000000, count, true);
    for (auto _ : state) {
        std::filesystem::remove_all(folder.path / "root");
        report(state, import_into(folder.path / "root", folder.path / "draws.txt"));
    }
    state.SetComplexityN(count);
}
BENCHMARK(import_descending)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// 2,000,000 draws into a table holding the real 福彩3D history: before it (numbers below 2004001),
/// so that every real row moves, and after it.
static void import_beside_the_real_history(benchmark::State& state) {
    const bool before = state.range(0) == 0;
    scratch_folder folder;
    write_draws(folder.path / "draws.txt", before ? 1 : 3000000, 2000000, false);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder.path / "root");
        import_into(folder.path / "root", TERNIVO_REAL_HISTORY);
        state.ResumeTiming();
        report(state, import_into(folder.path / "root", folder.path / "draws.txt"));
    }
    state.SetLabel(before ? "before the history" : "after the history");
}
BENCHMARK(import_beside_the_real_history)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
