#pragma once

#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <sys/wait.h>
#endif

namespace ternivo::testing {

/// What one run of ternivo-cli printed and returned.
struct cli_result {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
/// The words of a command line written as for a POSIX shell: blanks separate words, 'single quotes'
/// keep everything inside, "double quotes" keep blanks. The tests write their command lines so, on
/// every system.
inline std::vector<std::string> shell_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = line.find(c, i + 1);
            word += line.substr(i + 1, end - i - 1);
            in_word = true;
            i = end == std::string::npos ? line.size() : end;
        } else if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

inline std::wstring wide_of(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

/// One argument quoted so that the started program's command-line parser reads it back unchanged.
inline std::wstring quoted_argument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}
#endif

/// A started run of a program, its output going to files until `finish` collects it.
class program_run {
  public:
    /// Starts `program` with `args` (a command line written as for a POSIX shell: quote what needs
    /// quoting).
    program_run(const std::string& program, const std::string& args) {
#ifdef _WIN32
        std::wstring line = quoted_argument(wide_of(program));
        for (const std::string& word : shell_words(args))
            line += L" " + quoted_argument(wide_of(word));
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto output_file = [&](const std::filesystem::path& file) {
            return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        HANDLE out = output_file(m_scratch / "stdout");
        HANDLE err = output_file(m_scratch / "stderr");
        HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW start{};
        start.cb = sizeof(start);
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = in;
        start.hStdOutput = out;
        start.hStdError = err;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                           &process)) {
            m_process = process.hProcess;
            CloseHandle(process.hThread);
        }
        CloseHandle(in);
        CloseHandle(out);
        CloseHandle(err);
#else
        const std::string command = "'" + program + "' " + args + " >'" + (m_scratch / "stdout").string() +
                                    "' 2>'" + (m_scratch / "stderr").string() + "'";
        m_pipe = popen(command.c_str(), "r");
#endif
    }
    program_run(const program_run&) = delete;
    program_run& operator=(const program_run&) = delete;
    ~program_run() {
        wait();
    }

#ifdef _WIN32
    /// Whether the program is still running.
    bool running() const {
        return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
    }
    /// Ends the program at once, as the task manager does: no clean-up runs in it.
    void terminate() {
        if (m_process) TerminateProcess(m_process, 9);
    }
#endif

    /// Waits for the program to end and gives what it printed and returned.
    cli_result finish() {
        cli_result r;
        r.status = wait();
        r.out = file_text(m_scratch / "stdout");
        r.err = file_text(m_scratch / "stderr");
        return r;
    }

  private:
    int wait() {
#ifdef _WIN32
        if (!m_process) return -1;
        WaitForSingleObject(m_process, INFINITE);
        DWORD code = 0;
        const bool got = GetExitCodeProcess(m_process, &code);
        CloseHandle(m_process);
        m_process = nullptr;
        return got ? static_cast<int>(code) : -1;
#else
        if (!m_pipe) return -1;
        const int status = pclose(m_pipe);
        m_pipe = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }

    temp_folder m_scratch;
#ifdef _WIN32
    HANDLE m_process = nullptr;
#else
    FILE* m_pipe = nullptr;
#endif
};

/// Runs `program` with `args` and collects its exit status, standard output and standard error.
inline cli_result run_program(const std::string& program, const std::string& args) {
    return program_run(program, args).finish();
}

#ifdef TERNIVO_CLI
/// Runs ternivo-cli with these arguments, as a user types them.
inline cli_result run_cli(const std::string& args) {
    return run_program(TERNIVO_CLI, args);
}

/// The global option naming the data root, for the front of a command line.
inline std::string data_option(const std::filesystem::path& data) {
    const std::u8string name = data.u8string();
    return "--data '" + std::string(name.begin(), name.end()) + "' ";
}

/// Runs ternivo-cli on the data root `data` (given as --data in front of the command).
inline cli_result run_cli(const std::filesystem::path& data, const std::string& args) {
    return run_cli(data_option(data) + args);
}
#endif

} // namespace ternivo::testing
