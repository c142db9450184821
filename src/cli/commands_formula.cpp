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
    if (args.size() != 3 || (args[1] != "--at" && args[1] != "--next"))
        throw usage_error("eval needs FORMULA and --at QS or --next HM");
    draw_table& table = ctx.table();
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    cursor_guard guard(table);
    if (args[1] == "--at") {
        const int qs = parse_int(args[2], "QS");
        if (!table.seek(qs)) {
            ctx.err() << "no draw " << qs << "\n";
            return 1;
        }
        return print_formula(ctx, args[0]);
    }
    const int hm = parse_int(args[2], "HM");
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    candidate_row candidate(table, hm, &ctx.opts().lwr);
    return print_formula(ctx, args[0]);
}

} // namespace

std::vector<command> formula_commands() {
    return {
        {"eval", "eval FORMULA (--at QS | --next HM)", run_eval},
    };
}

} // namespace ternivo::cli
