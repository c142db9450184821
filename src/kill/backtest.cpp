/*
 * Builds the back-test grid for kill kinds. run prepares every formula once and writes header rows
 * at the top and below the forecast row. It then evaluates each formula with one evaluator at
 * every draw of the range and at the empty next draw, and asks kill_rules for each cell's text,
 * list mark and correctness. An accuracy row closes the grid. backtest_range turns the start-draw
 * text into table indexes, and show_row_list rebuilds a row's list from the kill values stored in
 * the grid.
 */
#include "backtest.h"
#include "kill_rules.h"

#include "core/error.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "core/number_functions.h"
#include "core/rounding.h"
#include "core/text_values.h"
#include "formula/formula_engine.h"

#include <algorithm>

namespace ternivo {

namespace {

kill_grid run(const history& table, kill_kind kind, const custom_indicator* custom,
              std::span<const std::string> formula_texts, std::string_view start) {
    const kill_kind_info& k = info(kind);
    const next_draw next = empty_next_draw(table);
    const draw_range range = backtest_range(table, start);
    const int draws = range.count();
    const int n = static_cast<int>(formula_texts.size());
    const bool extra = has_extra_column(k);
    // Columns 0 to 2 hold the index, draw number and value; column 3 is taken when the kind has an
    // extra column, so formulas start at column 3 or 4.
    const int first = extra ? 4 : 3;

    // Each formula is read and checked once for the whole run.
    std::vector<prepared_formula> formulas;
    formulas.reserve(formula_texts.size());
    for (const std::string& text : formula_texts)
        formulas.push_back(formula_evaluator::prepare(text));
    std::optional<prepared_formula> indicator;
    if (custom) indicator = formula_evaluator::prepare(custom->text);

    // Rows are the header, the draws, the forecast, a second header and the accuracy row. With 50
    // draws and 3 formulas on a kind without an extra column, that gives 54 rows and 3 + 3 + 2 = 8
    // columns.
    kill_grid grid(draws + 4, n + first + 2, kill_grid::style::kill, first, n);
    const int list_column = n + first;
    const int verdict_column = n + first + 1;
    for (const int header_row : {0, draws + 2}) {
        grid.cell(header_row, 0) = "序号";
        grid.cell(header_row, 1) = "期号";
        grid.cell(header_row, 2) = std::string(k.value_header);
        if (custom)
            grid.cell(header_row, 3) = "指标" + custom->text;
        else if (extra)
            grid.cell(header_row, 3) = std::string(k.extra_header);
        for (int j = 1; j <= n; ++j)
            grid.cell(header_row, first + j - 1) = "公式" + std::to_string(j);
        grid.cell(header_row, list_column) =
            custom ? "杀" + custom->text + "列表" : std::string(k.kill_list_header);
        grid.cell(header_row, verdict_column) = "是否全对";
    }
    for (int j = 0; j < n; ++j)
        grid.widths()[static_cast<std::size_t>(first + j)] = {std::string(k.cell_template), 1};
    grid.widths()[static_cast<std::size_t>(list_column)] = {std::string(k.list_template), n};

    const kill_rules rules(k, custom);
    std::vector<int> counters(static_cast<std::size_t>(n), 0);
    // Only the last failure seen is kept: its formula number and message.
    int failed_formula = 0;
    std::string failed_message;
    std::vector<int> marks;

    {
        formula_evaluator engine(table);
        // Lets formulas evaluated at the forecast index read the empty next-draw row instead of
        // the table.
        engine.set_next_draw(next);
        for (int row = 1; row <= draws + 1; ++row) {
            // The forecast row gets no draw facts and is never judged, so it adds nothing to the
            // counters or the verdict.
            const bool forecast = row == draws + 1;
            const std::size_t index = forecast ? next.index : range.first + static_cast<std::size_t>(row - 1);
            marks.clear();
            draw_facts facts;
            if (forecast) {
                grid.cell(row, 1) = "预测期";
            } else {
                grid.cell(row, 0) = std::to_string(row);
                grid.cell(row, 1) = std::to_string(table.row(index).qs());
                std::string extra_cell;
                facts = rules.facts(table, engine, indicator ? &*indicator : nullptr, index,
                                    grid.cell(row, 2), extra_cell);
                if (extra) grid.cell(row, 3) = std::move(extra_cell);
            }
            int wrong = 0;
            for (int j = 0; j < n; ++j) {
                const formula_result r = engine.evaluate_at(formulas[static_cast<std::size_t>(j)], index);
                // A formula that fails is still written to the grid, stored as value 0 with ok
                // false.
                if (!r.ok) {
                    failed_formula = j + 1;
                    failed_message = r.message;
                }
                std::string text = rules.formula_cell(r);
                if (const auto key = rules.mark(r)) marks.push_back(*key);
                bool right = false;
                if (!forecast) {
                    right = rules.correct(r, facts);
                    if (right)
                        ++counters[static_cast<std::size_t>(j)];
                    else
                        ++wrong;
                }
                grid.set_kill(row, j, kill_value{r.ok ? r.value : 0, r.ok}, std::move(text), right);
            }
            if (!forecast) {
                if (wrong == 0)
                    grid.set_verdict(row, row_verdict::all_right, verdict_column,
                                     k.all_right_verdict ? "全对" : "是");
                else
                    grid.set_verdict(row, row_verdict::wrong, verdict_column,
                                     k.all_right_verdict ? "错" + std::to_string(wrong) + "个" : "否");
            }
            // A key marked by several formulas appears once in the list, in ascending order.
            std::sort(marks.begin(), marks.end());
            marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
            std::string& list = grid.cell(row, list_column);
            for (const int key : marks)
                list += " " + rules.list_entry(key);
        }
    }

    const int accuracy_row = draws + 3;
    grid.cell(accuracy_row, 1) = "正确率";
    for (int j = 0; j < n; ++j)
        grid.cell(accuracy_row, first + j) =
            shortest_decimal(counters[static_cast<std::size_t>(j)] * 100LL, draws, 1);
    if (failed_formula) grid.set_failure(formula_failure_text(failed_formula, failed_message));
    return grid;
}

} // namespace

std::vector<std::int32_t> start_draws(const history& table) {
    std::vector<std::int32_t> out;
    out.reserve(table.row_count());
    for (std::size_t i = 0; i < table.row_count(); ++i)
        if (is_real_draw(table.row(i).qs())) out.push_back(table.row(i).qs());
    return out;
}

// 120 draws select entry 70, and 30 draws select entry 0.
std::size_t default_start_position(std::size_t draws) {
    return draws >= 50 ? draws - 50 : 0;
}

draw_range backtest_range(const history& table, std::string_view start) {
    const auto qs = parse_whole_number(start);
    // The text must parse as a real draw number found in the table; anything else throws below.
    const auto index = qs && is_real_draw(*qs) ? table.find(*qs) : std::nullopt;
    if (!index) throw error("起始期号“" + trim_blanks(start) + "”不在开奖数据中，请重新选择起始期号");
    draw_range range{*index, *index};
    // The range ends at the last real draw after the start, or at the start itself when there is
    // none.
    for (std::size_t i = *index + 1; i < table.row_count(); ++i)
        if (is_real_draw(table.row(i).qs())) range.last = i;
    return range;
}

kill_grid run_backtest(const history& table, kill_kind kind, std::span<const std::string> formulas,
                       std::string_view start) {
    // selfsh has no indicator to judge against, so it must go through run_custom_backtest.
    if (kind == kill_kind::selfsh) throw error("自定义杀号须先载入自定义杀号文件");
    return run(table, kind, nullptr, formulas, start);
}

kill_grid run_custom_backtest(const history& table, const custom_indicator& indicator,
                              std::span<const std::string> formulas, std::string_view start) {
    return run(table, kill_kind::selfsh, &indicator, formulas, start);
}

std::optional<std::string> show_row_list(const kill_grid& grid, kill_kind kind, int row) {
    // Rows out of range, grids with no formula column and rows whose first formula cell is empty
    // give nothing. Header and accuracy rows give an empty line.
    if (row < 0 || row >= grid.row_count() || grid.column_count() <= 4 || grid.cell(row, 4).empty())
        return std::nullopt;
    const kill_kind_info& k = info(kind);
    std::string line;
    if (row < 1 || row > grid.draws() + 1) return line;
    const kill_rules rules(k, nullptr);
    if (k.rule == kill_rule::pattern) {
        // Pattern kinds list each pattern marked by a successful kill once, in the table's order.
        std::array<bool, 27> marked{};
        for (int j = 0; j < grid.formulas(); ++j)
            if (const auto code = rules.pattern_code(grid.kill(row, j).value); code && grid.kill(row, j).ok)
                marked[static_cast<std::size_t>(*code)] = true;
        const auto& table = pattern_table(*k.family);
        for (std::size_t i = 0; i < table.size(); ++i)
            if (marked[i]) line += table[i] + "  ";
        return line;
    }
    std::vector<int> values;
    for (int j = 0; j < grid.formulas(); ++j) {
        const auto v = rules.shown_number(grid.kill(row, j));
        // Numbers are sorted and listed once each. Pair rules show two digits (7 as "07"), road012
        // shows three, and the rest show plain numbers.
        if (v && *v >= 0 && *v <= 999) values.push_back(*v); // a failed formula lists nothing
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (const int v : values) {
        if (k.rule == kill_rule::pair)
            line += (v < 10 ? "0" : "") + std::to_string(v);
        else if (k.rule == kill_rule::road012)
            line += pad3(v);
        else
            line += std::to_string(v);
        line += "  ";
    }
    return line;
}

} // namespace ternivo
