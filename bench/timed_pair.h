#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace ternivo::bench {

/// Runs `measured` and then `yardstick` in every iteration, after `prepare`; reports the time of
/// `measured` as the iteration time, the yardstick's mean time as counter `<yardstick_name>_ms`,
/// and measured over yardstick as counter `ratio_name`. For manual-time benchmarks.
template <class Prepare, class Measured, class Yardstick>
void time_against(benchmark::State& state, Prepare&& prepare, Measured&& measured, Yardstick&& yardstick,
                  const std::string& yardstick_name, const std::string& ratio_name) {
    using clock = std::chrono::steady_clock;
    clock::duration measured_time{}, yardstick_time{};
    for (auto _ : state) {
        prepare();
        const auto t0 = clock::now();
        measured();
        const auto t1 = clock::now();
        yardstick();
        const auto t2 = clock::now();
        measured_time += t1 - t0;
        yardstick_time += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[yardstick_name + "_ms"] =
        std::chrono::duration<double, std::milli>(yardstick_time).count() / iterations;
    state.counters[ratio_name] = std::chrono::duration<double>(measured_time).count() /
                                 std::chrono::duration<double>(yardstick_time).count();
}

} // namespace ternivo::bench
