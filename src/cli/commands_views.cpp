#include "cli.h"

#include "core/catalogue.h"
#include "core/error.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"
#include "views/draw_span.h"
#include "views/occurrence_counts.h"
#include "views/omission_statistics.h"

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

} // namespace

std::vector<command> views_commands() {
    return {
        {"stats", "stats (--key KEY | --formula F) --range LO,HI --from QS --to QS", run_stats},
        {"occurrences", "occurrences (--key KEY | --formula F) --range LO,HI --from QS --to QS",
         run_occurrences},
    };
}

} // namespace ternivo::cli
