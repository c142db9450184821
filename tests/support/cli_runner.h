#pragma once

#include "temp_folder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace ternivo::testing {

/// What one run of ternivo-cli printed and returned.
struct cli_result {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs `program` with `args` (a shell command line: quote what needs quoting) and collects its
/// exit status, standard output and standard error.
inline cli_result run_program(const std::string& program, const std::string& args) {
    const temp_folder scratch;
    const std::string err_file = (scratch / "stderr").string();
    const std::string command = "'" + program + "' " + args + " 2>'" + err_file + "'";
    cli_result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(err_file, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

#ifdef TERNIVO_CLI
/// Runs ternivo-cli with these arguments, as a user types them.
inline cli_result run_cli(const std::string& args) {
    return run_program(TERNIVO_CLI, args);
}

/// Runs ternivo-cli on the data root `data` (given as --data in front of the command).
inline cli_result run_cli(const std::filesystem::path& data, const std::string& args) {
    return run_cli("--data '" + data.string() + "' " + args);
}
#endif

} // namespace ternivo::testing
