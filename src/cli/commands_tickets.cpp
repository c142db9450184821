/*
 * Registers the `tickets` and `sets` commands. `tickets` sets up the bet filter from the shared
 * filter options and runs it. It then prints the tickets that cover the filter's results, one
 * tab-separated line per ticket, followed by a total line. `sets` combines two or more number
 * files with one set operation and prints each resulting number padded to three digits. Bad
 * arguments are thrown as usage_error; a filter refusal is written to stderr and exits with status
 * 1.
 */
#include "cli.h"
#include "filter_options.h"

#include "core/number_functions.h"
#include "filter/bet_filter.h"
#include "filter/list_operations.h"
#include "filter/result_files.h"
#include "filter/tickets.h"

#include <limits>
#include <ostream>

namespace ternivo::cli {

namespace {

/// The tickets of the list `filter` prints with the same options.
int run_tickets_command(context& ctx, const arguments& args) {
    const argument_reader reader(
        args, {.valued = {"--bet-type", "--digits", "--conditions", "--numbers", "--rule", "--without"}});
    // Each `--without KIND` clears that kind in `sold`, which find_tickets receives. A name that
    // is unknown, or whose kind has an empty object_name, is a usage error.
    ticket_kind_set sold;
    for (const std::string& name : reader.values("--without")) {
        const auto kind = ticket_kind_named(name);
        if (!kind || info_of(*kind).object_name.empty())
            throw usage_error("--without takes a kind of multiple or sum ticket, for example 直选和值");
        sold.set(*kind, false);
    }
    bet_filter filter(ctx.table(), ctx.draws(), ctx.opts().lwr);
    command_message refused = prepare_filter(ctx, filter, reader);
    // The filter runs only when preparing it raised no refusal. Either message goes to stderr and
    // the command exits 1.
    if (!refused) refused = filter.run_filter();
    if (refused) {
        ctx.err() << *refused << "\n";
        return 1;
    }
    const std::vector<ticket> tickets = find_tickets(filter.results(), filter.type(), sold);
    std::ostream& out = ctx.out();
    for (const ticket& t : tickets)
        out << info_of(t.kind).name << "\t" << t.text << "\t" << t.bets() << "\t" << t.cost() << "\n";
    // The last line gives the number of tickets and the totals of their bets and cost.
    out << "total\t" << tickets.size() << "\t" << total_bets(tickets) << "\t" << total_cost(tickets) << "\n";
    return 0;
}

/// The numbers of a set operation over number files (result files read alike).
int run_sets_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--group"}, .max_positionals = any_number});
    const std::string& word = reader.positional(0, "and|or|minus|atleast");
    const list_operation_info* chosen = nullptr;
    // Looks up the operation by its command-line word; no match is a usage error.
    for (const list_operation_info& info : list_operation_infos)
        if (info.cli_name == word) chosen = &info;
    if (!chosen) throw usage_error("the operation is and, or, minus or atleast K");
    std::size_t first_file = 1;
    int k = 0;
    // For atleast the second positional is K and the files start at the third, e.g. `sets atleast
    // 2 a b c` gives k = 2 and the files a, b and c.
    if (chosen->operation == list_operation::at_least) {
        k = parse_int(reader.positional(1, "K"), "K");
        first_file = 2;
    }
    std::vector<std::vector<int>> lists;
    for (std::size_t i = first_file; i < reader.positionals().size(); ++i)
        lists.push_back(
            read_number_file(path_from_utf8(reader.positionals()[i]), std::numeric_limits<int>::max()));
    // Counted only after the given files are read, so a single file is refused once it has been
    // read.
    if (lists.size() < 2) throw usage_error("sets takes two or more files");
    for (const int n : combine_lists(lists, chosen->operation, k, reader.has("--group")))
        ctx.out() << pad3(n) << "\n";
    return 0;
}

} // namespace

std::vector<command> ticket_commands() {
    return {
        {"tickets",
         "tickets --bet-type single|group3|group6|group [--digits B/S/G] [--conditions FILE.fc] [--numbers "
         "FILE] [--rule TEXT]... [--without KIND]...",
         run_tickets_command},
        {"sets", "sets (and|or|minus|atleast K) [--group] FILE FILE...", run_sets_command},
    };
}

} // namespace ternivo::cli
