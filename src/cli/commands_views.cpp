/*
 * Implements the analysis commands stats, occurrences, list, trend and chart. stats and
 * occurrences go through analyse, which requires --range, --from and --to and checks that both
 * draws exist. It then builds the series from --key or --formula and replaces its range with
 * --range before the covered rows are tabulated. chart matches a tab of views::chart_tabs to an
 * entry of the local chart_printers table and parses the tab's NAME=VALUE options. It builds a
 * chart_request whose window starts at --at and hands it to that printer. The exit status is 0 on
 * success, 1 when a named draw is missing and 2 when a formula is refused; other problems are
 * thrown.
 */
#include "cli.h"

#include "core/catalogue.h"
#include "core/error.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"
#include "views/arrangement_charts.h"
#include "views/chart_tabs.h"
#include "views/comprehensive_list.h"
#include "views/draw_span.h"
#include "views/moving_average_chart.h"
#include "views/occurrence_counts.h"
#include "views/omission_statistics.h"
#include "views/omission_trend_chart.h"
#include "views/segment_chart.h"
#include "views/single_value_chart.h"
#include "views/trend_analysis.h"
#include "views/value_charts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

namespace ternivo::cli {

namespace {

/// The series of `--key` or `--formula` as the indicator analysis computes it, and the values of the
/// rows the statistics cover.
struct analysed_rows {
    // One value per row of the table; `covered` picks the rows that the statistics read.
    views::analysed_series series;
    views::draw_span covered;
    /// Non-zero when the command was refused: the exit status, its message already written.
    int refused = 0;

    // A subspan of the series from covered.first, covered.size() values long, e.g. first 10 and
    // size 5 give values 10 to 14. It is empty when the span is empty.
    std::span<const std::int32_t> values() const {
        if (covered.empty) return {};
        return std::span<const std::int32_t>(series.values).subspan(covered.first, covered.size());
    }
};

// The options shared by stats and occurrences.
const argument_spec analysis_arguments{.valued = {"--key", "--formula", "--range", "--from", "--to"}};

// The value of `option`; a missing option is a usage error naming it.
std::string required(const argument_reader& reader, std::string_view option) {
    const auto v = reader.value(option);
    if (!v) throw usage_error("missing " + std::string(option));
    return *v;
}

/// The series of `--key` or `--formula` as the selector computes it, named. A refused formula sets
/// `refused` (exit status 2) after writing its message.
analysed_rows analysed_series_of(context& ctx, const argument_reader& reader) {
    const std::string_view source = reader.one_of({"--key", "--formula"});
    const history& table = ctx.draws();
    analysed_rows rows;
    if (source == "--key") {
        const std::string key = *reader.value("--key");
        // An unknown key is refused before any series is computed.
        if (!resolve_key(key)) throw usage_error("unknown key " + key);
        rows.series.values = views::indicator_series(table, key);
        const auto entry = catalogue_entry(key);
        // The catalogue label and its low..high range are used when the key has an entry;
        // otherwise the caption is the key itself and the range keeps its default.
        rows.series.caption = entry ? entry->label : key;
        if (entry) {
            rows.series.range_from = entry->low;
            rows.series.range_to = entry->high;
        }
    } else {
        const std::string formula = *reader.value("--formula");
        ctx.warn_unknown_keys(formula);
        formula_evaluator engine(table);
        const formula_result r = views::formula_series(engine, table, formula, rows.series.values);
        // On failure the message is written with an "error" prefix and status 2 is returned.
        // Callers stop on `refused` and never read the series.
        if (!r.ok) {
            ctx.err() << "error\t" << r.message << "\n";
            rows.refused = 2;
            return rows;
        }
        rows.series.caption = "自定义指标(" + formula + ")";
        // The selector's range for a formula.
        rows.series.range_from = 0;
        // analyse always replaces this range, and chart replaces it when --range is given.
        rows.series.range_to = 27;
    }
    return rows;
}

/// The value range of `--range LO,HI`.
std::pair<std::int32_t, std::int32_t> range_option(const std::string& range) {
    // Splits at the first comma: "3,12" gives "3" and "12", while "3,4,5" hands "4,5" to
    // value_range_of as the high part.
    const std::size_t comma = range.find(',');
    if (comma == std::string::npos) throw usage_error("--range takes LO,HI");
    return views::value_range_of(range.substr(0, comma), range.substr(comma + 1));
}

/// The row of draw `qs`; nothing, with `no draw QS` written, when no row has it.
std::optional<std::size_t> draw_row_of(context& ctx, int qs) {
    const auto index = ctx.draws().find(qs);
    if (!index) ctx.err() << "no draw " << qs << "\n";
    return index;
}

/// `--periods N`: one of the counts of the period box (36 when not given).
int period_count_option(const argument_reader& reader) {
    // The count must equal period_count_of of one of the period box's items, e.g. 40 is a usage
    // error.
    const int periods = reader.int_value("--periods", "--periods", 36);
    const auto items = views::period_count_items();
    if (std::none_of(items.begin(), items.end(),
                     [&](std::string_view item) { return views::period_count_of(item) == periods; }))
        throw usage_error("--periods takes 36, 45, 54, 60 or 66");
    return periods;
}

analysed_rows analyse(context& ctx, const argument_reader& reader) {
    // Called before the other options are read, so that a problem with --key or --formula is
    // reported first.
    reader.one_of({"--key", "--formula"});
    const auto [from, to] = range_option(required(reader, "--range"));
    const int from_qs = parse_int(required(reader, "--from"), "--from");
    const int to_qs = parse_int(required(reader, "--to"), "--to");

    const history& table = ctx.draws();
    // An empty table is an error, thrown before any draw is looked up.
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    // A missing draw writes "no draw QS" and yields an empty series with status 1.
    for (const int qs : {from_qs, to_qs})
        if (!draw_row_of(ctx, qs)) return {{}, {}, 1};

    analysed_rows rows = analysed_series_of(ctx, reader);
    if (rows.refused) return rows;
    // --range replaces the range taken from the catalogue or the formula.
    rows.series.range_from = from;
    rows.series.range_to = to;
    rows.covered = views::span_between(table, from_qs, to_qs);
    return rows;
}

int run_stats(context& ctx, const arguments& args) {
    const argument_reader reader(args, analysis_arguments);
    const analysed_rows rows = analyse(ctx, reader);
    if (rows.refused) return rows.refused;
    // The omission statistics cover only the rows between the two draws, counted within the given
    // range.
    const views::omission_table t =
        views::compute_omission_statistics(rows.values(), rows.series.range_from, rows.series.range_to);
    ctx.out() << views::omission_statistics_text(t, rows.series.caption, views::header_style::names);
    return 0;
}

int run_occurrences(context& ctx, const arguments& args) {
    const argument_reader reader(args, analysis_arguments);
    const analysed_rows rows = analyse(ctx, reader);
    if (rows.refused) return rows.refused;
    const views::occurrence_table t =
        views::count_occurrences(rows.values(), rows.series.range_from, rows.series.range_to);
    ctx.out() << views::occurrence_text(t, views::header_style::names);
    return 0;
}

int run_list(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--from", "--to"}, .max_positionals = 1});
    const std::string& name = reader.positional(0, "TABLE");
    const auto tables = views::list_tables();
    // TABLE is matched against the cli_name of each list table.
    const auto which = std::find_if(tables.begin(), tables.end(),
                                    [&](const views::list_table_info& t) { return t.cli_name == name; });
    if (which == tables.end()) throw usage_error("TABLE is digits, types1 or types2");
    const int from_qs = parse_int(required(reader, "--from"), "--from");
    const int to_qs = parse_int(required(reader, "--to"), "--to");
    const history& table = ctx.draws();
    // The second draw is looked up only when the first exists, so at most one "no draw" line is
    // written.
    if (!draw_row_of(ctx, from_qs) || !draw_row_of(ctx, to_qs)) return 1;
    ctx.out() << views::tab_separated_text(
        views::fill_list(table, which->table, from_qs, to_qs, ctx.opts().lwr));
    return 0;
}

int run_trend(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--at", "--periods"}, .max_positionals = 1});
    const std::string& name = reader.positional(0, "RADIO");
    const int at = parse_int(required(reader, "--at"), "--at");
    // --at and --periods are parsed before the radio is looked up, so a bad number is a usage
    // error even when the radio is unknown.
    const int periods = period_count_option(reader);
    const views::trend_radio* radio = views::find_trend_radio(name);
    if (!radio) {
        ctx.err() << "unknown radio " << name << "\n";
        return 1;
    }
    const history& table = ctx.draws();
    const auto first = draw_row_of(ctx, at);
    if (!first) return 1;
    // The row of --at is the first row that the trend text starts from.
    ctx.out() << views::trend_data_text(table, *radio, *first, periods);
    return 0;
}

/// What `chart` knows of the analysis: the series with its range, the window of draws
/// from `--at` and the tab's options.
struct chart_request {
    // Refers to the caller's table, so a request must not outlive it.
    const history& table;
    views::analysed_series series;
    views::chart_window window;
    // std::less<> lets option() and text_option() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> options;

    // The option's value parsed as an integer, or `fallback` when the option is absent; a
    // non-number fails in parse_int under the option's name.
    int option(std::string_view name, int fallback) const {
        const auto it = options.find(name);
        return it == options.end() ? fallback : parse_int(it->second, std::string(name));
    }
    std::string text_option(std::string_view name, std::string_view fallback) const {
        const auto it = options.find(name);
        return it == options.end() ? std::string(fallback) : it->second;
    }
};

/// How `chart` prints the plotted data of one of 指标剖析's tabs (the tabs and their options are
/// those of views::chart_tabs).
struct chart_printer {
    // Matched against the TAB argument of `chart`.
    std::string_view name;
    // The lambdas below capture nothing, so each converts to this function pointer.
    std::string (*data)(const chart_request&);
};

// Inclusive bounds: style 3 with 0..2 throws "style must be 0..2".
int within(int value, int low, int high, std::string_view name) {
    if (value < low || value > high)
        throw usage_error(std::string(name) + " must be " + std::to_string(low) + ".." +
                          std::to_string(high));
    return value;
}

// A tab is usable only when it is marked printed in views::chart_tabs and also has an entry here.
const chart_printer chart_printers[] = {
    {"ts_zhzs",
     [](const chart_request& r) {
         return views::window_data_text(views::moving_average_data(r.table, r.series.values, r.window));
     }},
    {"ts_yszsd",
     [](const chart_request& r) {
         const int style = within(r.option("style", 0), 0, 2, "style");
         return views::window_data_text(views::remainder_data(r.table, r.series.values, r.window, style));
     }},
    {"ts_tzd",
     [](const chart_request& r) {
         return views::window_data_text(
             views::feature_data(r.table, r.series.values, r.window, r.series.range_from, r.series.range_to));
     }},
    {"ts_change",
     [](const chart_request& r) {
         return views::window_data_text(views::change_data(r.table, r.series.values, r.window));
     }},
    {"ts_ylzzs",
     [](const chart_request& r) {
         return views::window_data_text(views::omission_trend_data(r.table, r.series.values, r.window).data);
     }},
    {"ts_dgqzylzs",
     [](const chart_request& r) {
         // The value to list defaults to the low end of the series range.
         return views::occurrence_list_text(
             views::occurrence_list(r.table, r.series.values, r.option("value", r.series.range_from)));
     }},
    {"ts_sjzfdzs",
     [](const chart_request& r) {
         // length defaults to 10 and must be at least 1. statistic defaults to the first segment
         // statistic and must be one of them. offset defaults to 1 and is passed on unchecked.
         const int length = r.option("length", 10);
         if (length < 1) throw usage_error("length must be at least 1");
         const std::string statistic = r.text_option("statistic", views::segment_statistic_items[0]);
         const auto& names = views::segment_statistic_items;
         if (std::find(names.begin(), names.end(), statistic) == names.end())
             throw usage_error("unknown statistic " + statistic);
         return views::segment_list_text(
             views::segment_list(r.table, r.series.values, length, r.option("offset", 1), statistic),
             statistic);
     }},
    {"ts_mlsjfbd",
     [](const chart_request& r) {
         // The refusal, decided from the top of the range, comes before the figure is checked.
         if (const auto refused = views::distribution_refusal(r.series.range_to)) throw error(*refused);
         const int figure = within(r.option("figure", 1), 1, views::distribution_figures, "figure");
         return views::window_data_text(views::distribution_data(r.table, r.series.values, r.window, figure));
     }},
    {"ts_mlsjtyzsd",
     [](const chart_request& r) {
         if (const auto refused = views::field_refusal(r.series.range_to)) throw error(*refused);
         // layout is 1-based on the command line and 0-based for field_data: layout 1 selects
         // index 0.
         const int layout =
             within(r.option("layout", 1), 1, static_cast<int>(views::field_layouts.size()), "layout");
         return views::window_data_text(views::field_data(r.table, r.series.values, r.window, layout - 1));
     }},
};

const argument_spec chart_arguments{
    .valued = {"--key", "--formula", "--at", "--periods", "--range", "--option"}, .max_positionals = 1};

int run_chart(context& ctx, const arguments& args) {
    const argument_reader reader(args, chart_arguments);
    const std::string& name = reader.positional(0, "TAB");
    const views::chart_tab_info* tab = views::chart_tab_named(name);
    const chart_printer* printer = nullptr;
    for (const chart_printer& p : chart_printers)
        if (p.name == name) printer = &p;
    // An unknown tab, one not marked printed, and one with no printer all give the same usage
    // error.
    if (!tab || !tab->printed || !printer) throw usage_error("unknown chart tab " + name);
    reader.one_of({"--key", "--formula"});

    std::map<std::string, std::string, std::less<>> options;
    // Each --option must be NAME=VALUE with NAME among the tab's options; a repeated name keeps
    // its last value.
    for (const std::string& o : reader.values("--option")) {
        const std::size_t eq = o.find('=');
        const std::string option = o.substr(0, eq);
        // eq is tested first, since substr(0, npos) returns the whole text when there is no '='.
        if (eq == std::string::npos ||
            std::find(tab->options.begin(), tab->options.end(), option) == tab->options.end())
            throw usage_error(name + " takes no option " + o);
        options[option] = o.substr(eq + 1);
    }
    const int periods = period_count_option(reader);
    const std::optional<std::string> at = reader.value("--at");
    // Only windowed tabs require --at; the others start at the first row of the table.
    if (tab->windowed && !at) throw usage_error("missing --at");
    std::optional<std::pair<std::int32_t, std::int32_t>> range;
    // --range is parsed before the table is read, so a malformed range is reported first.
    if (const auto r = reader.value("--range")) range = range_option(*r);

    const history& table = ctx.draws();
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    const auto first = draw_row_of(ctx, at ? parse_int(*at, "--at") : table.row(0).qs());
    if (!first) return 1;
    analysed_rows rows = analysed_series_of(ctx, reader);
    if (rows.refused) return rows.refused;
    // A given --range replaces the range that the key or formula supplied.
    if (range) std::tie(rows.series.range_from, rows.series.range_to) = *range;

    // The window is built from the row of --at and the period count; the series and options are
    // moved into the request.
    const chart_request request{table, std::move(rows.series), views::window_from(table, *first, periods),
                                std::move(options)};
    ctx.out() << printer->data(request);
    return 0;
}

} // namespace

std::vector<command> views_commands() {
    return {
        {"stats", "stats (--key KEY | --formula F) --range LO,HI --from QS --to QS", run_stats},
        {"occurrences", "occurrences (--key KEY | --formula F) --range LO,HI --from QS --to QS",
         run_occurrences},
        {"list", "list digits|types1|types2 --from QS --to QS", run_list},
        {"trend", "trend RADIO --at QS [--periods N]", run_trend},
        {"chart",
         "chart TAB (--key KEY | --formula F) --at QS [--periods N] [--range LO,HI] [--option NAME=VALUE]...",
         run_chart},
    };
}

} // namespace ternivo::cli
