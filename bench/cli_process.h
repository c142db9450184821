#pragma once

// ternivo-cli run as its own process, as a user runs it: wall time, CPU time and peak memory.

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace ternivo::bench {

struct run_figures {
    double seconds;
    double cpu_seconds; ///< user and system time: what the command costs on a busy machine
    double peak_mb;
};

/// Runs the program `program` with `args`, its output thrown away; aborts the benchmark when it
/// fails.
inline run_figures run_process(const std::string& program, const std::vector<std::string>& args) {
    std::string name = program;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto seconds_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {elapsed.count(), seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

} // namespace ternivo::bench
