#include "cli.h"

#include "core/candidate_row.h"
#include "core/error.h"
#include "formula/formula_engine.h"

#include <ostream>

namespace ternivo::cli {

namespace {

/// Prints the value of a formula, or `error<TAB>MESSAGE` with exit status 2 when the formula fails.
int print_formula(context& ctx, const std::string& formula) {
    formula_evaluator engine(ctx.table());
    const formula_result r = engine.check_and_evaluate(formula);
    if (!r.ok) {
        ctx.out() << "error\t" << r.message << "\n";
        return 2;
    }
    ctx.out() << r.value << "\n";
    return 0;
}

int run_eval(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--at", "--next"}, .max_positionals = 1});
    const std::string& formula = reader.positional(0, "FORMULA");
    const std::string_view where = reader.one_of({"--at", "--next"});
    draw_table& table = ctx.table();
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    cursor_guard guard(table);
    if (where == "--at") {
        const int qs = *reader.int_value("--at", "QS");
        if (!table.seek(qs)) {
            ctx.err() << "no draw " << qs << "\n";
            return 1;
        }
        return print_formula(ctx, formula);
    }
    const int hm = *reader.int_value("--next", "HM");
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    candidate_row candidate(table, hm, &ctx.opts().lwr);
    return print_formula(ctx, formula);
}

} // namespace

std::vector<command> formula_commands() {
    return {
        {"eval", "eval FORMULA (--at QS | --next HM)", run_eval},
    };
}

} // namespace ternivo::cli
