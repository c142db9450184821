/*
 * Implements eval, which prints the value of one formula either at a stored draw (--at QS) or at a
 * candidate next draw with a given HM (--next). run_eval resolves the row or builds the candidate,
 * and print_formula evaluates the formula with a fresh evaluator.
 */
#include "cli.h"

#include "core/error.h"
#include "core/next_draw.h"
#include "formula/formula_engine.h"

#include <optional>
#include <ostream>
#include <utility>

namespace ternivo::cli {

namespace {

/// Prints the value of a formula at row `index` (the next draw's index with `next`), or
/// `error<TAB>MESSAGE` with exit status 2 when the formula fails.
int print_formula(context& ctx, const std::string& formula, std::size_t index,
                  std::optional<next_draw> next = std::nullopt) {
    // A fresh evaluator over the context's draws is built for each call. The next draw is set
    // before evaluate_at so that the evaluation at its index can use it.
    formula_evaluator engine(ctx.draws());
    if (next) engine.set_next_draw(std::move(*next));
    ctx.warn_unknown_keys(formula);
    const formula_result r = engine.evaluate_at(formula_evaluator::prepare(formula), index);
    // A formula failure goes to the output stream with status 2. A missing draw gives 1, and usage
    // problems are thrown.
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
    const history& table = ctx.draws();
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    if (where == "--at") {
        const int qs = *reader.int_value("--at", "QS");
        const auto index = table.find(qs);
        if (!index) {
            ctx.err() << "no draw " << qs << "\n";
            return 1;
        }
        return print_formula(ctx, formula, *index);
    }
    const int hm = *reader.int_value("--next", "HM");
    // 0..999 covers every three-digit draw number from 000 to 999.
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    next_draw next = candidate_draw(table, next_draw_position(table), hm, ctx.opts().lwr);
    // The index is copied before next is moved into the call, because the order in which the
    // call's arguments are evaluated is unspecified.
    const std::size_t index = next.index;
    return print_formula(ctx, formula, index, std::move(next));
}

} // namespace

std::vector<command> formula_commands() {
    return {
        {"eval", "eval FORMULA (--at QS | --next HM)", run_eval},
    };
}

} // namespace ternivo::cli
