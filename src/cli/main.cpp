#include "cli.h"

#include "core/error.h"

#include <iostream>
#include <string>

using namespace ternivo;

namespace {

std::vector<cli::command> all_commands() {
    std::vector<cli::command> commands;
    for (auto group : {cli::core_commands(), cli::formula_commands(), cli::filter_commands(),
                       cli::update_commands(), cli::views_commands()})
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
            opts.data_root = value();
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
    return opts;
}

} // namespace

int main(int argc, char** argv) {
    const auto commands = all_commands();
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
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
