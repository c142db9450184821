#include "cli.h"

#include "core/catalogue.h"
#include "core/error.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"
#include "views/comprehensive_list.h"
#include "views/draw_span.h"
#include "views/occurrence_counts.h"
#include "views/omission_statistics.h"
#include "views/trend_analysis.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace ternivo::cli {

namespace {

/// The series of `--key` or `--formula` written into `test` as the indicator analysis writes it, and
/// the rows and values the statistics cover.
struct analysed_rows {
    views::analysed_series series;
    std::vector<std::int32_t> values;
    /// Non-zero when the command was refused: the exit status, its message already written.
    int refused = 0;
};

const argument_spec analysis_arguments{.valued = {"--key", "--formula", "--range", "--from", "--to"}};

std::string required(const argument_reader& reader, std::string_view option) {
    const auto v = reader.value(option);
    if (!v) throw usage_error("missing " + std::string(option));
    return *v;
}

analysed_rows analyse(context& ctx, const argument_reader& reader) {
    const std::string_view source = reader.one_of({"--key", "--formula"});
    const std::string range = required(reader, "--range");
    const std::size_t comma = range.find(',');
    if (comma == std::string::npos) throw usage_error("--range takes LO,HI");
    const auto [from, to] = views::value_range_of(range.substr(0, comma), range.substr(comma + 1));
    const int from_qs = parse_int(required(reader, "--from"), "--from");
    const int to_qs = parse_int(required(reader, "--to"), "--to");

    draw_table& table = ctx.table();
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    analysed_rows rows;
    for (const int qs : {from_qs, to_qs}) {
        if (!table.find(qs)) {
            ctx.err() << "no draw " << qs << "\n";
            rows.refused = 1;
            return rows;
        }
    }

    rows.series.range_from = from;
    rows.series.range_to = to;
    if (source == "--key") {
        const std::string key = *reader.value("--key");
        if (!resolve_key(key)) throw usage_error("unknown key " + key);
        views::write_indicator_series(table, key);
        const auto entry = catalogue_entry(key);
        rows.series.caption = entry ? entry->label : key;
    } else {
        const std::string formula = *reader.value("--formula");
        formula_evaluator engine(table);
        const formula_result r = views::write_formula_series(table, engine, formula);
        if (!r.ok) {
            ctx.err() << "error\t" << r.message << "\n";
            rows.refused = 2;
            return rows;
        }
        rows.series.caption = "自定义指标(" + formula + ")";
    }
    rows.values = views::test_values(table, views::span_between(table, from_qs, to_qs));
    return rows;
}

int run_stats(context& ctx, const arguments& args) {
    const argument_reader reader(args, analysis_arguments);
    const analysed_rows rows = analyse(ctx, reader);
    if (rows.refused) return rows.refused;
    const views::omission_table t =
        views::compute_omission_statistics(rows.values, rows.series.range_from, rows.series.range_to);
    ctx.out() << views::omission_statistics_text(t, rows.series.caption, views::header_style::names);
    return 0;
}

int run_occurrences(context& ctx, const arguments& args) {
    const argument_reader reader(args, analysis_arguments);
    const analysed_rows rows = analyse(ctx, reader);
    if (rows.refused) return rows.refused;
    const views::occurrence_table t =
        views::count_occurrences(rows.values, rows.series.range_from, rows.series.range_to);
    ctx.out() << views::occurrence_text(t, views::header_style::names);
    return 0;
}

/// The row of draw `qs`; nothing, with `no draw QS` written, when no row has it.
std::optional<std::size_t> draw_row_of(context& ctx, int qs) {
    const auto index = ctx.table().find(qs);
    if (!index) ctx.err() << "no draw " << qs << "\n";
    return index;
}

int run_list(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--from", "--to"}, .max_positionals = 1});
    const std::string& name = reader.positional(0, "TABLE");
    const auto tables = views::list_tables();
    const auto which = std::find_if(tables.begin(), tables.end(),
                                    [&](const views::list_table_info& t) { return t.cli_name == name; });
    if (which == tables.end()) throw usage_error("TABLE is digits, types1 or types2");
    const int from_qs = parse_int(required(reader, "--from"), "--from");
    const int to_qs = parse_int(required(reader, "--to"), "--to");
    draw_table& table = ctx.table();
    if (!draw_row_of(ctx, from_qs) || !draw_row_of(ctx, to_qs)) return 1;
    ctx.out() << views::tab_separated_text(
        views::fill_list(table, which->table, from_qs, to_qs, ctx.opts().lwr));
    return 0;
}

int run_trend(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--at", "--periods"}, .max_positionals = 1});
    const std::string& name = reader.positional(0, "RADIO");
    const int at = parse_int(required(reader, "--at"), "--at");
    const int periods = reader.int_value("--periods", "--periods", 36);
    const auto items = views::period_count_items();
    if (std::none_of(items.begin(), items.end(),
                     [&](std::string_view item) { return views::period_count_of(item) == periods; }))
        throw usage_error("--periods takes 36, 45, 54, 60 or 66");
    const views::trend_radio* radio = views::find_trend_radio(name);
    if (!radio) {
        ctx.err() << "unknown radio " << name << "\n";
        return 1;
    }
    draw_table& table = ctx.table();
    const auto first = draw_row_of(ctx, at);
    if (!first) return 1;
    // The chart plots the window's first draw and the `periods` draws after it.
    const std::size_t plotted = static_cast<std::size_t>(periods) + 1;
    for (const views::trend_chart& chart : views::trend_charts(table, *radio, *first)) {
        ctx.out() << "chart\t" << static_cast<int>(chart.band) << '\t' << chart.title << '\t' << chart.y_min
                  << '\t' << chart.y_max << '\n';
        for (std::size_t k = 0; k < chart.values.size() && k < plotted; ++k)
            ctx.out() << table.row(*first + k).qs() << '\t' << chart.values[k] << '\n';
    }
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
    };
}

} // namespace ternivo::cli
