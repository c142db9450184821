/*
 * Implements the back-test and kill-formula commands: backtest, baseset, custom-kill, export-kills
 * and kill-search. They share run_options, read from --start, --scheme and --count. kind_grid runs
 * a built-in kind with the scheme formulas stored under the data root, custom_grid runs a .scs
 * file, and print_grid writes the resulting rows. export-kills turns a grid into one condition
 * line. kill-search reports the size of the formula space, then searches it and prints the ranked
 * results.
 */
#include "cli.h"

#include "core/chance.h"
#include "core/error.h"
#include "kill/formula_search.h"
#include "kill/kill_recommender.h"

#include <ostream>

namespace ternivo::cli {

namespace {

std::filesystem::path save_folder_of(const context& ctx) {
    return save_folder(ctx.opts().data_root);
}

/// The options every back-test command shares.
struct run_options {
    // The text of the start QS, passed on unchanged to the back-test.
    std::string start;
    int scheme;
    // Empty means the kind's default formula count.
    std::optional<int> count;
};

run_options read_run_options(const argument_reader& reader) {
    const std::optional<std::string> start = reader.value("--start");
    if (!start) throw usage_error("missing --start QS");
    // The scheme defaults to 1 when --scheme is absent.
    const int scheme = reader.int_value("--scheme", "S", 1);
    if (scheme < 1 || scheme > scheme_count) throw usage_error("--scheme takes 1..20");
    // --count is not bounded here; each caller passes it through box_number or a limit of its own.
    return {*start, scheme, reader.int_value("--count", "N")};
}

/// Prints the grid as the window shows it, one line per row, then a failed formula on stderr.
int print_grid(context& ctx, const kill_grid& grid) {
    for (int r = 0; r < grid.row_count(); ++r)
        ctx.out() << grid.row_text(r) << "\n";
    // The failure goes to the error stream after the whole grid is printed, and the exit status
    // stays 0.
    if (!grid.failure().empty()) ctx.err() << grid.failure() << "\n";
    return 0;
}

// selfsh is always refused here, because it needs a .scs file and callers handle it themselves.
// When exporting, only kinds for which exports_kills holds are accepted.
kill_kind kill_kind_argument(const std::string& key, bool exporting) {
    const auto kind = kill_kind_by_key(key);
    if (!kind || *kind == kill_kind::selfsh || (exporting && !exports_kills(*kind)))
        throw usage_error(exporting
                              ? "KIND is one of dzx fgz lgc 012, or selfsh FILE.scs"
                              : "KIND is one of bwsh swsh gwsh hwsh kdsh bdwsh zxem 012 dzx fgz lgc lwr");
    return *kind;
}

/// The grid of a kind's back-test with the formulas of the data root's scheme file.
kill_grid kind_grid(context& ctx, kill_kind kind, const run_options& o) {
    scheme_files files(save_folder_of(ctx), ctx.opts().game);
    const scheme_table table = files.load_scheme_table(kind);
    // A note from loading the scheme files goes to the error stream; the back-test still runs.
    if (const auto note = files.take_unsaved_note()) ctx.err() << *note << "\n";
    // box_number takes text, so the count is turned back into text and checked against the kind's
    // formula_count.
    const int count = o.count ? box_number(std::to_string(*o.count), "使用公式个数", info(kind).formula_count)
                              : info(kind).default_count;
    return run_backtest(ctx.draws(), kind, table.formulas(o.scheme, count), o.start);
}

// Keeps the loaded kill with its grid, because export-kills needs kill.indicator after the
// back-test.
struct custom_run {
    custom_kill kill;
    kill_grid grid;
};

custom_run custom_grid(context& ctx, const std::string& file, const run_options& o) {
    rewritable_text_file scs(path_from_utf8(file));
    custom_kill kill = load_custom_kill(scs);
    const int count = o.count ? box_number(std::to_string(*o.count), "使用公式个数", custom_kill_formulas)
                              : info(kill_kind::selfsh).default_count;
    kill_grid grid =
        run_custom_backtest(ctx.draws(), kill.indicator, kill.schemes.formulas(o.scheme, count), o.start);
    return {std::move(kill), std::move(grid)};
}

int run_backtest_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--start", "--scheme", "--count"}, .max_positionals = 1});
    const kill_kind kind = kill_kind_argument(reader.positional(0, "KIND"), false);
    return print_grid(ctx, kind_grid(ctx, kind, read_run_options(reader)));
}

int run_baseset_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--start", "--scheme", "--count"}, .max_positionals = 1});
    const auto style = base_style_by_text(reader.positional(0, "STYLE"));
    if (!style) throw usage_error("STYLE is one of 单选 组六 组三 组选");
    const run_options o = read_run_options(reader);
    base_set_table table;
    scheme_files files(save_folder_of(ctx), ctx.opts().game);
    files.load_base_set_table(table);
    if (const auto note = files.take_unsaved_note()) ctx.err() << *note << "\n";
    // The count is capped at the style's size. With a size of 60, --count 80 gives 60; without
    // --count the value is 50, capped the same way.
    const int count = std::min(o.count ? box_number(std::to_string(*o.count), "使用公式个数", 1000) : 50,
                               info(*style).size);
    return print_grid(ctx, run_base_set_backtest(ctx.draws(), *style, table.formulas(o.scheme, *style, count),
                                                 o.start, nullptr));
}

int run_custom_kill_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--start", "--scheme", "--count"}, .max_positionals = 1});
    const std::string& file = reader.positional(0, "FILE.scs");
    return print_grid(ctx, custom_grid(ctx, file, read_run_options(reader)).grid);
}

// Prints one line: the condition formula, its values separated by spaces, and 1 or 0 for
// --tolerance.
int run_export_kills_command(context& ctx, const arguments& args) {
    const argument_reader reader(
        args, {.valued = {"--start", "--scheme", "--count"}, .flags = {"--tolerance"}, .max_positionals = 2});
    const std::string& key = reader.positional(0, "KIND");
    const run_options o = read_run_options(reader);
    kill_condition condition;
    std::string failure;
    // Only selfsh reads a second positional. Every other kind refuses one.
    if (key == "selfsh") {
        const custom_run run = custom_grid(ctx, reader.positional(1, "FILE.scs"), o);
        // The pointer to run.kill.indicator stays valid for this call, because run lives until the
        // end of the block.
        condition = export_kills(run.grid, kill_kind::selfsh, &run.kill.indicator);
        failure = run.grid.failure();
    } else {
        if (reader.positionals().size() > 1) throw usage_error("only selfsh takes a file");
        const kill_kind kind = kill_kind_argument(key, true);
        const kill_grid grid = kind_grid(ctx, kind, o);
        condition = export_kills(grid, kind, nullptr);
        failure = grid.failure();
    }
    ctx.out() << condition.formula << "\t";
    for (std::size_t i = 0; i < condition.values.size(); ++i)
        ctx.out() << (i ? " " : "") << condition.values[i];
    ctx.out() << "\t" << (reader.has("--tolerance") ? 1 : 0) << "\n";
    if (!failure.empty()) ctx.err() << failure << "\n";
    return 0;
}

/// The kind's formula search: the size of the space first (before the search starts), the best
/// constant kill, then one line per result with its accuracies in the search and check windows, the
/// kind's baseline and the p-value, and last the number of results merged away.
int run_kill_search_command(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--check", "--top", "--space"}, .max_positionals = 2});
    const std::string& key = reader.positional(0, "KIND");
    search_request request;
    // --check is required, and it must be at least 1.
    const std::optional<int> check = reader.int_value("--check", "N");
    if (!check) throw usage_error("missing --check N");
    if (*check < 1) throw usage_error("--check takes a number of draws from 1");
    request.check_draws = *check;
    request.results = reader.int_value("--top", "K", default_search_results);
    if (request.results < 1) throw usage_error("--top takes a number from 1");
    const std::string space = reader.value("--space").value_or("small");
    if (space != "small" && space != "full") throw usage_error("--space takes small or full");
    request.space = space == "full" ? search_space_size::full : search_space_size::small;

    // Kept outside the branch, because request.custom points into it and must stay valid through
    // search_formulas.
    std::optional<custom_kill> custom;
    if (key == "selfsh") {
        rewritable_text_file scs(path_from_utf8(reader.positional(1, "FILE.scs")));
        custom = load_custom_kill(scs);
        request.kind = kill_kind::selfsh;
        request.custom = &custom->indicator;
    } else {
        if (reader.positionals().size() > 1) throw usage_error("only selfsh takes a file");
        request.kind = kill_kind_argument(key, false);
    }
    const formula_space formulas = formula_space::of_kind(request.kind, request.space, request.custom);
    // The flush makes the space size visible to a script before the search runs, since the search
    // can take long.
    ctx.out() << formulas.size() << "\n" << std::flush;
    const search_outcome outcome = search_formulas(ctx.draws(), request, formulas, nullptr);
    const constant_kill& c = outcome.constant;
    // The constant kill's accuracy is printed for both the search window and the check window.
    ctx.out() << "constant\t" << c.value << "\t"
              << accuracy_text(c.search_correct, outcome.windows.search_draws()) << "\t"
              << accuracy_text(c.check_correct, outcome.windows.check_draws()) << "\n";
    for (const search_result& r : outcome.results)
        ctx.out() << r.formula << "\t" << outcome.search_accuracy(r) << "\t" << outcome.check_accuracy(r)
                  << "\t" << outcome.baseline() << "\t" << fixed_decimals(r.p_value, 4) << "\n";
    ctx.out() << "merged\t" << outcome.merged << "\n";
    return 0;
}

} // namespace

// Each entry is a command name, its usage text and its handler.
std::vector<command> kill_commands() {
    return {
        {"backtest", "backtest KIND --start QS [--scheme S] [--count N]", run_backtest_command},
        {"baseset", "baseset 单选|组六|组三|组选 --start QS [--scheme S] [--count N]", run_baseset_command},
        {"custom-kill", "custom-kill FILE.scs --start QS [--scheme S] [--count N]", run_custom_kill_command},
        {"export-kills",
         "export-kills dzx|fgz|lgc|012|selfsh FILE.scs --start QS [--scheme S] [--count N] [--tolerance]",
         run_export_kills_command},
        {"kill-search", "kill-search KIND|selfsh FILE.scs --check N [--top K] [--space small|full]",
         run_kill_search_command},
    };
}

} // namespace ternivo::cli
