/*
 * Implements the ledger command and the ledger check that runs at the end of a command. run_ledger
 * takes the first argument as the subcommand (add, list, show, summary or delete) and passes the
 * rest on. Each subcommand opens the game's bet_ledger in the database folder. list, show and
 * summary first check the ledger against the table's real draws, so their figures reflect the
 * draws as they are now. ledger_check_at_end checks the ledger file when it is destroyed, provided
 * the command opened the table.
 */
#include "cli.h"
#include "filter_options.h"

#include "core/chance.h"
#include "core/error.h"
#include "core/number_functions.h"
#include "filter/bet_filter.h"
#include "ledger/bet_ledger.h"
#include "ledger/filter_plan.h"

#include <ostream>

namespace ternivo::cli {

namespace {

constexpr std::string_view ledger_usage =
    "ledger add (--numbers FILE | --filter [the options of filter]) --bet-type single|group3|group6|group "
    "[--multiple M] [--draws N] [--stop-on-win] [--from QS] [--note TEXT]\n"
    "  ledger list [--prize SINGLE,GROUP3,GROUP6] [--price P]\n"
    "  ledger show N [--prize SINGLE,GROUP3,GROUP6] [--price P]\n"
    "  ledger summary [--from QS] [--to QS] [--prize SINGLE,GROUP3,GROUP6] [--price P]\n"
    "  ledger delete N --yes";

// Calls ctx.table(), so it opens the table if it is not open yet.
std::vector<ledger_draw> draws_of(context& ctx) {
    return real_draws(ctx.table().rows());
}

std::filesystem::path folder_of(const context& ctx) {
    return database_folder(ctx.opts().data_root);
}

/// Checks the game's ledger against the table, so that it shows the draws as they are now.
void check_now(context& ctx, bet_ledger& ledger) {
    ledger.check(draws_of(ctx));
}

// N comes from the first positional; 0 and negative values are refused.
int record_number(const argument_reader& reader) {
    const int id = parse_int(reader.positional(0, "N"), "N");
    if (id <= 0) throw usage_error("N is the number of a record, from 1");
    return id;
}

// --bet-type is required on both paths. With --filter, prepare_filter reads it again; with
// --numbers, it is parsed here.
int run_add(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--numbers", "--bet-type", "--multiple", "--draws",
                                                   "--from", "--note", "--digits", "--conditions", "--rule"},
                                        .flags = {"--filter", "--stop-on-win"}});
    const auto type = reader.value("--bet-type");
    if (!type) throw usage_error("missing --bet-type");
    bet_record record;
    if (reader.has("--filter")) {
        bet_filter filter(ctx.table(), ctx.draws(), ctx.opts().lwr);
        // The comma operator prints the message and then returns exit status 1.
        if (const auto message = prepare_filter(ctx, filter, reader)) return ctx.err() << *message << "\n", 1;
        if (const auto message = filter.run_filter()) return ctx.err() << *message << "\n", 1;
        record = record_from_filter(filter);
    } else {
        // Options that configure a filter are refused without --filter, so they cannot be silently
        // ignored.
        for (const std::string_view option : {"--digits", "--conditions", "--rule"})
            if (reader.has(option)) throw usage_error(std::string(option) + " belongs to --filter");
        const auto file = reader.value("--numbers");
        if (!file) throw usage_error("give --numbers FILE or --filter");
        record.type = bet_type_option(*type);
        record.bets = numbers_of_file(path_from_utf8(*file));
        record.source = record_source::file;
    }
    record.multiple = reader.int_value("--multiple", "--multiple takes a whole number", 1);
    record.draws = reader.int_value("--draws", "--draws takes a whole number", 1);
    record.stop_on_win = reader.has("--stop-on-win");
    // 0 is the value used when --from is absent, so an explicit --from 0 is refused below.
    record.from_qs = reader.int_value("--from", "--from takes a draw number", 0);
    if (reader.has("--from") && record.from_qs == 0) throw error("起始期号 0 不是开奖期号");
    record.note = reader.value("--note").value_or("");
    bet_ledger ledger(folder_of(ctx), ctx.opts().game);
    // The new record's id is printed alone, so a script can capture it.
    const int id = ledger.add(std::move(record), draws_of(ctx),
                              other_game_draw_numbers(folder_of(ctx), ctx.opts().game));
    ctx.out() << id << "\n";
    return 0;
}

int run_list(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--prize", "--price"}});
    const prize_table prizes = prize_options(reader);
    bet_ledger ledger(folder_of(ctx), ctx.opts().game);
    check_now(ctx, ledger);
    for (const ledger_entry& e : ledger.entries()) {
        const bet_record& r = e.record;
        // Totals for one entry are computed through a single-element span.
        const ledger_totals t = totals_of(std::span<const ledger_entry>(&e, 1), prizes);
        // The columns are id, game, start QS, checks done out of draws, state, cost, prize, net
        // and return rate.
        ctx.out() << r.id << "\t" << game_code(r.game) << "\t" << r.from_qs << "\t" << e.checks.size() << "/"
                  << r.draws << "\t" << state_code(e.state()) << "\t" << t.cost << "\t" << t.prize << "\t"
                  << t.net() << "\t" << t.return_rate_text() << "\n";
    }
    return 0;
}

int run_show(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--prize", "--price"}, .max_positionals = 1});
    const prize_table prizes = prize_options(reader);
    const int id = record_number(reader);
    bet_ledger ledger(folder_of(ctx), ctx.opts().game);
    check_now(ctx, ledger);
    const ledger_entry& e = ledger.entry(id);
    const bet_record& r = e.record;
    // A running net: prize minus cost for each check. For a cost of 2, a miss followed by a prize
    // of 1040 prints -2 and then 1036.
    std::int64_t net = 0;
    for (const record_check& c : e.checks) {
        const std::int64_t cost = check_cost(r, prizes);
        const std::int64_t prize = check_prize(r, c, prizes);
        net += prize - cost;
        ctx.out() << c.qs << "\t" << pad3(c.hm) << "\t" << c.stakes.winners << "\t" << cost << "\t" << prize
                  << "\t" << net << "\n";
    }
    ctx.out() << "bets\t" << bet_type_code(r.type) << "\t" << r.bets.size() << "\t" << r.multiple << "\n";
    for (const int n : r.bets)
        ctx.out() << pad3(n) << "\n";
    return 0;
}

int run_summary(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--from", "--to", "--prize", "--price"}});
    const prize_table prizes = prize_options(reader);
    // A period is built only when --from or --to is given. A missing bound keeps draw_period's
    // default.
    std::optional<draw_period> period;
    if (reader.has("--from") || reader.has("--to")) {
        period = draw_period{};
        period->from = reader.int_value("--from", "--from takes a draw number", period->from);
        period->to = reader.int_value("--to", "--to takes a draw number", period->to);
    }
    bet_ledger ledger(folder_of(ctx), ctx.opts().game);
    check_now(ctx, ledger);
    const ledger_totals t = ledger.totals(prizes, period);
    std::ostream& out = ctx.out();
    out << "summary\t" << t.records << "\t" << t.checks << "\t" << t.hits << "\n";
    out << "money\t" << t.cost << "\t" << t.prize << "\t" << t.return_rate_text() << "\t"
        << t.theoretical_rate_text() << "\n";
    out << "significance\t" << t.expected_hits_text() << "\t" << fixed_decimals(t.p_value(), 4) << "\n";
    return 0;
}

int run_delete(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--yes"}, .max_positionals = 1});
    const int id = record_number(reader);
    // Confirmation is checked before the ledger is opened, so nothing is touched without --yes.
    if (!reader.has("--yes"))
        throw usage_error("ledger delete deletes a record for good: confirm with --yes");
    bet_ledger ledger(folder_of(ctx), ctx.opts().game);
    // The records are loaded from file before removal. delete does not check the ledger against
    // the draws.
    ledger.reload();
    ledger.remove(id);
    ctx.out() << "deleted " << id << "\n";
    return 0;
}

int run_ledger(context& ctx, const arguments& args) {
    if (args.empty()) throw usage_error("missing add, list, show, summary or delete");
    const arguments rest(args.begin() + 1, args.end());
    const std::string& what = args[0];
    if (what == "add") return run_add(ctx, rest);
    if (what == "list") return run_list(ctx, rest);
    if (what == "show") return run_show(ctx, rest);
    if (what == "summary") return run_summary(ctx, rest);
    if (what == "delete") return run_delete(ctx, rest);
    // Any other first argument is reported as an unknown ledger command.
    throw usage_error("unknown ledger command " + what);
}

} // namespace

// Does nothing when the command never opened the table. Exceptions are caught and reported,
// because a destructor that throws while another exception unwinds ends the program.
ledger_check_at_end::~ledger_check_at_end() {
    if (!m_ctx.has_table()) return;
    try {
        check_ledger_file(folder_of(m_ctx), m_ctx.opts().game, draws_of(m_ctx));
    } catch (const std::exception& e) {
        m_ctx.err() << "投注记录没有核对：" << e.what() << "\n";
    }
}

// The ledger is registered as one command, with the usage text of all its subcommands.
std::vector<command> ledger_commands() {
    return {{"ledger", std::string(ledger_usage), run_ledger}};
}

} // namespace ternivo::cli
