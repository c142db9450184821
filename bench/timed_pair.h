#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace ternivo::bench {

/// The CPU time of the whole process (all its threads), as a chrono clock: on shared cores it leaves
/// out the time the process waits for a core, which wall time counts as the code's own.
struct process_cpu_clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<process_cpu_clock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

/// Runs `measured` and then `yardstick` in every iteration, after `prepare`; reports the time of
/// `measured` as the iteration time, the yardstick's mean time as counter `<yardstick_name>_ms`,
/// and measured over yardstick as counter `ratio_name`. For manual-time benchmarks; `Clock` is wall
/// time unless given.
template <class Clock = std::chrono::steady_clock, class Prepare, class Measured, class Yardstick>
void time_against(benchmark::State& state, Prepare&& prepare, Measured&& measured, Yardstick&& yardstick,
                  const std::string& yardstick_name, const std::string& ratio_name) {
    using clock = Clock;
    typename clock::duration measured_time{}, yardstick_time{};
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
