/*
 * Turns filter options into a configured bet_filter and runs the commands built on it.
 * prepare_filter is the shared step: it sets the bet type, loads a condition file, applies
 * --digits and --rule, and then either imports a number file or generates bets. The ledger's add
 * command calls it too. filter prints the numbers that survive, and filter-check back-tests the
 * filter over the last N draws and prints its report lines. conditions only reads a .fc file and
 * prints its enabled conditions in slot order.
 */
#include "cli.h"
#include "filter_options.h"

#include "core/chance.h"
#include "core/number_functions.h"
#include "filter/bet_filter.h"
#include "filter/condition_file.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace ternivo::cli {

namespace {

/// A whole number of yuan from 1 (0 allowed for a prize).
int yuan(const std::string& text, bool prize, const char* usage) {
    // from_chars must consume the whole text, so "12x" is refused and so is an empty text. The
    // minimum is 1 for a price and 0 for a prize.
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < (prize ? 0 : 1))
        throw usage_error(usage);
    return value;
}

} // namespace

// "group" selects group_all; any other text is a usage error.
bet_type bet_type_option(const std::string& text) {
    if (text == "single") return bet_type::single;
    if (text == "group3") return bet_type::group3;
    if (text == "group6") return bet_type::group6;
    if (text == "group") return bet_type::group_all;
    throw usage_error("--bet-type takes single, group3, group6 or group");
}

// An option that is absent leaves the prize_table's own default for that field.
prize_table prize_options(const argument_reader& reader) {
    prize_table prizes;
    if (const auto price = reader.value("--price"))
        prizes.price = yuan(*price, false, "--price takes the yuan a bet costs, from 1");
    if (const auto text = reader.value("--prize")) {
        constexpr const char* usage = "--prize takes SINGLE,GROUP3,GROUP6 in yuan, for example 1040,346,173";
        // Exactly two commas are required: a and b are their positions, and a third comma or a
        // missing one is refused. For "1040,346,173", a = 4 and b = 8, which gives "1040",
        // substr(5, 3) = "346" and "173". An empty part such as "1040,,173" fails inside yuan.
        const std::size_t a = text->find(',');
        // If there is no first comma, b stays npos and the check below refuses the text.
        const std::size_t b = a == std::string::npos ? a : text->find(',', a + 1);
        if (b == std::string::npos || text->find(',', b + 1) != std::string::npos) throw usage_error(usage);
        prizes.single = yuan(text->substr(0, a), true, usage);
        prizes.group3 = yuan(text->substr(a + 1, b - a - 1), true, usage);
        prizes.group6 = yuan(text->substr(b + 1), true, usage);
    }
    return prizes;
}

namespace {

/// "0123456789/0123456789/0123456789": the digits allowed at hundreds, tens and units.
std::array<std::vector<int>, 3> parse_digit_sets(const std::string& text) {
    // position counts the slashes seen. A third slash breaks out with position 3, and that is then
    // refused. A list may be empty ("0123//5" leaves tens empty), and a repeated digit is pushed
    // twice.
    std::array<std::vector<int>, 3> sets;
    std::size_t position = 0;
    for (const char c : text) {
        if (c == '/') {
            if (++position > 2) break;
        } else if (c >= '0' && c <= '9') {
            sets[position].push_back(c - '0');
        } else {
            throw usage_error("--digits takes three digit lists separated by /, for example 0123/56789/0");
        }
    }
    if (position != 2)
        throw usage_error("--digits takes three digit lists separated by /, for example 0123/56789/0");
    return sets;
}

// The message must hold a value, because it is dereferenced without a check.
void complain(context& ctx, const command_message& message) {
    ctx.err() << *message << "\n";
}

} // namespace

// The order matters: the condition file is loaded first, --digits then replaces the chosen digits
// at each of the three positions, and rules are added last. An empty result means success;
// otherwise the result is the message to report.
command_message prepare_filter(context& ctx, bet_filter& filter, const argument_reader& reader) {
    const bet_type type = bet_type_option(reader.value("--bet-type").value_or("single"));
    const std::optional<std::string> digits = reader.value("--digits");
    const std::optional<std::string> conditions_file = reader.value("--conditions");
    const std::optional<std::string> numbers_file = reader.value("--numbers");

    filter.set_bet_type(type);
    if (conditions_file) {
        filter.load_conditions(path_from_utf8(*conditions_file));
        // Formulas of custom conditions are checked for unknown keys only when custom conditions
        // are enabled in the file.
        if (filter.conditions().custom_enabled())
            for (const custom_condition& c : filter.conditions().custom_conditions())
                ctx.warn_unknown_keys(c.formula);
    }
    if (digits) {
        const auto sets = parse_digit_sets(*digits);
        for (std::size_t p = 0; p < 3; ++p)
            filter.conditions().choose_digits(p, sets[p]);
    }
    // Stops at the first refused rule and returns its message; later rules are not added.
    for (const auto& rule : reader.values("--rule"))
        if (auto refused = filter.conditions().add_rule_text(rule)) return refused;

    // A number file replaces generation: generate_bets is not called, and success is returned.
    if (numbers_file) {
        filter.import_numbers(path_from_utf8(*numbers_file), true);
        return std::nullopt;
    }
    return filter.generate_bets();
}

namespace {

int run_filter_command(context& ctx, const arguments& args) {
    const argument_reader reader(
        args, {.valued = {"--bet-type", "--digits", "--conditions", "--numbers", "--rule"}});
    bet_filter filter(ctx.table(), ctx.draws(), ctx.opts().lwr);
    // The comma operator prints the message and then returns exit status 1.
    if (const auto message = prepare_filter(ctx, filter, reader)) return complain(ctx, message), 1;
    if (const auto message = filter.run_filter()) return complain(ctx, message), 1;
    for (const int n : filter.results().numbers())
        ctx.out() << pad3(n) << "\n";
    return 0;
}

int run_filter_check_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--last", "--bet-type", "--digits", "--conditions",
                                                   "--numbers", "--rule", "--prize", "--price"}});
    // Prize options are parsed before the filter is built, so a bad --prize fails before any work
    // is done.
    const prize_table prizes = prize_options(reader);
    const int last =
        reader.int_value("--last", "--last takes the number of draws to check", default_filter_check_period);
    // 0 and negative counts are refused here, because int_value only supplies the default when
    // --last is absent.
    if (last <= 0) throw usage_error("--last takes a positive number of draws");
    bet_filter filter(ctx.table(), ctx.draws(), ctx.opts().lwr);
    if (const auto message = prepare_filter(ctx, filter, reader)) return complain(ctx, message), 1;
    if (const auto message = filter.check_history(last)) return complain(ctx, message), 1;
    const filter_check_report& report = filter.check_report();
    std::ostream& out = ctx.out();
    // Each grid row has five columns. The third is printed as 1 when it reads "是" and as 0
    // otherwise, so scripts get a number.
    for (const auto& row : report.grid_rows(condition_naming::keys))
        out << row[0] << "\t" << row[1] << "\t" << (row[2] == "是" ? 1 : 0) << "\t" << row[3] << "\t"
            << row[4] << "\n";
    out << "summary\t" << report.hits() << "\t" << report.draws.size() << "\t" << report.hit_rate_text()
        << "\t" << report.baseline_text() << "\t" << report.ratio_text() << "\n";
    out << "money\t" << report.total_cost(prizes) << "\t" << report.total_prize(prizes) << "\t"
        << report.return_rate_text(prizes) << "\t" << report.theoretical_rate_text(prizes) << "\n";
    out << "significance\t" << report.expected_hits_text() << "\t" << fixed_decimals(report.p_value(), 4)
        << "\n";
    for (const condition_exclusion& c : report.conditions)
        out << "condition\t" << c.name << "\t" << c.excluded << "\n";
    return 0;
}

// Joins the values with single spaces; an empty list gives an empty text.
std::string blank_separated(const value_list& values) {
    std::string text;
    for (const std::int32_t v : values.values())
        text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// Loads the file into fresh conditions, so only what the file enables is printed.
int run_conditions_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .max_positionals = 1});
    filter_conditions conditions;
    load_condition_file(path_from_utf8(reader.positional(0, "FILE.fc")), conditions);
    const auto table = standard_conditions();
    // Sorts indexes rather than the table itself, because the same index i also selects
    // conditions.condition(i).
    std::vector<std::size_t> order(table.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return table[a].slot < table[b].slot; });
    std::ostream& out = ctx.out();
    for (const std::size_t i : order) {
        const condition_state& s = conditions.condition(i);
        if (!s.enabled) continue;
        std::string values = blank_separated(s.values);
        // Every value from N on: "N+".
        if (s.at_least) values += (values.empty() ? "" : " ") + std::to_string(*s.at_least) + "+";
        // The fourth column holds 容错 for a tolerated condition and is empty otherwise, so every
        // line keeps the same number of columns.
        out << table[i].slot << "\t" << table[i].name << "\t" << values << "\t" << (s.tolerated ? "容错" : "")
            << "\n";
    }
    if (conditions.tolerance_limit_enabled())
        out << "tolerance\ton\t" << conditions.tolerance_text() << "\n";
    else
        out << "tolerance\toff\n";
    // Custom conditions are numbered from 1, in file order.
    int index = 0;
    for (const custom_condition& c : conditions.custom_conditions())
        out << "custom\t" << ++index << "\t" << c.formula << "\t" << blank_separated(c.values) << "\t"
            << (c.tolerated ? "容错" : "") << "\n";
    return 0;
}

} // namespace

std::vector<command> filter_commands() {
    return {
        {"filter",
         "filter --bet-type single|group3|group6|group [--digits B/S/G] [--conditions FILE.fc] [--numbers "
         "FILE] "
         "[--rule TEXT]...",
         run_filter_command},
        {"filter-check",
         "filter-check [--last N] [--bet-type single|group3|group6|group] [--digits B/S/G] [--conditions "
         "FILE.fc] [--numbers FILE] [--rule TEXT]... [--prize SINGLE,GROUP3,GROUP6] [--price P]",
         run_filter_check_command},
        {"conditions", "conditions FILE.fc", run_conditions_command},
    };
}

} // namespace ternivo::cli
