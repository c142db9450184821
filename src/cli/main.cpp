#include "cli.h"

#include "core/error.h"
#include "core/text_codec.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// needs the declarations of windows.h above
#include <shellapi.h>
#endif

using namespace ternivo;

namespace {

std::vector<cli::command> all_commands() {
    std::vector<cli::command> commands;
    for (auto group :
         {cli::core_commands(), cli::formula_commands(), cli::filter_commands(), cli::ticket_commands(),
          cli::kill_commands(), cli::update_commands(), cli::views_commands(), cli::ledger_commands()})
        for (auto& c : group)
            commands.push_back(std::move(c));
    return commands;
}

void print_usage(std::ostream& os, const std::vector<cli::command>& commands) {
    os << "usage: ternivo-cli [--data DIR] [--game 3d|pl3] [--lwr W,C,H] COMMAND ...\n\ncommands:\n";
    for (const auto& c : commands)
        os << "  " << c.usage << "\n";
}

/// Reads the global options in front of the command name and removes them from `args`.
cli::options parse_common(std::vector<std::string>& args) {
    cli::options opts;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0 && args[i] != "--help"; ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw cli::usage_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--data") {
            opts.data_root = path_from_utf8(value());
        } else if (a == "--game") {
            const std::string g = value();
            if (g == "3d")
                opts.game = game::fc3d;
            else if (g == "pl3")
                opts.game = game::pl3;
            else
                throw cli::usage_error("--game takes 3d or pl3");
        } else if (a == "--lwr") {
            const std::string v = value();
            const auto c1 = v.find(','), c2 = v.find(',', c1 == std::string::npos ? c1 : c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos)
                throw cli::usage_error("--lwr takes W,C,H");
            opts.lwr.window = cli::parse_int(v.substr(0, c1), "W");
            opts.lwr.cold = cli::parse_int(v.substr(c1 + 1, c2 - c1 - 1), "C");
            opts.lwr.hot = cli::parse_int(v.substr(c2 + 1), "H");
        } else {
            throw cli::usage_error("unknown option " + a);
        }
    }
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
    // Without --data, the desktop program's rule: the working directory when it can hold the data.
    if (opts.data_root.empty())
        opts.data_root = default_data_root(std::filesystem::current_path(), user_data_folder());
    return opts;
}

#ifdef _WIN32
/// Shows what the program prints, all UTF-8, in a console that otherwise reads the OEM code page,
/// and gives the console its code page back at the end. The output is written as it is, lines ended
/// by LF as on every system, so that files and pipes get the same bytes everywhere.
class utf8_console {
  public:
    utf8_console() : m_old(GetConsoleOutputCP()) {
        SetConsoleOutputCP(CP_UTF8);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
    }
    ~utf8_console() {
        if (m_old != 0) SetConsoleOutputCP(m_old);
    }
    utf8_console(const utf8_console&) = delete;
    utf8_console& operator=(const utf8_console&) = delete;

  private:
    UINT m_old;
};
#endif

/// The arguments after the program's name, as UTF-8. Windows hands a narrow argv over in the ANSI
/// code page, which cannot hold every name (a folder 张三 on a Western system), so there the wide
/// command line is read instead.
std::vector<std::string> utf8_arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i)
        args.push_back(utf8_from_wide(wide[i]));
    LocalFree(wide);
    return args;
#else
    return {argv + 1, argv + argc};
#endif
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    const utf8_console console;
#endif
    const auto commands = all_commands();
    try {
        std::vector<std::string> args = utf8_arguments(argc, argv);
        cli::options opts = parse_common(args);
        if (args.empty() || args[0] == "--help" || args[0] == "help") {
            print_usage(args.empty() ? std::cerr : std::cout, commands);
            return args.empty() ? 1 : 0;
        }
        for (const auto& c : commands) {
            if (c.name != args[0]) continue;
            cli::context ctx(opts, std::cout, std::cerr);
            const cli::arguments rest(args.begin() + 1, args.end());
            try {
                return c.run(ctx, rest);
            } catch (const cli::usage_error& e) {
                std::cerr << "ternivo-cli: " << e.what() << "\nusage: ternivo-cli " << c.usage << "\n";
                return 1;
            }
        }
        throw cli::usage_error("unknown command " + args[0]);
    } catch (const cli::usage_error& e) {
        std::cerr << "ternivo-cli: " << e.what() << "\n";
        print_usage(std::cerr, commands);
        return 1;
    } catch (const ternivo::error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ternivo-cli: " << e.what() << "\n";
        return 1;
    }
}
