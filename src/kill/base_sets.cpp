/*
 * Holds base-set formulas, 20 schemes each with one list per style sized from the styles table,
 * and runs their back-test. Each formula's value chooses a recommended number: the value itself
 * for single, or for the other styles a 1-based index into the style's sorted-digit list. A draw
 * row wins when any recommendation matches the drawn number, exactly for single or by the same
 * digits for the others. Also provides default formulas, style lookup by text, and saving and
 * loading the table as flat lines in scheme, style, formula order.
 */
#include "base_sets.h"

#include "backtest.h"

#include "core/error.h"
#include "core/next_draw.h"
#include "core/number_functions.h"
#include "core/rounding.h"
#include "core/text_values.h"
#include "formula/formula_engine.h"

#include <algorithm>

namespace ternivo {

namespace {

// info and group_list index by the enum value, so the entries stay in enumeration order. Each size
// is the number of formulas per list and equals the length of the style's list: 120 strictly
// increasing digit triples, 90 with exactly one pair and 220 non-decreasing ones.
constexpr std::array<base_style_info, 4> styles = {{
    {base_style::single, "单选", "dx_gs", 1000},
    {base_style::group6, "组六", "z6_gs", 120},
    {base_style::group3, "组三", "z3_gs", 90},
    {base_style::group, "组选", "zx_gs", 220},
}};

/// The three-digit texts of 0..999, made once.
const std::array<std::string, 1000>& padded_numbers() {
    // Built once, on the first call.
    static const std::array<std::string, 1000> texts = [] {
        std::array<std::string, 1000> t;
        for (int i = 0; i < 1000; ++i)
            t[static_cast<std::size_t>(i)] = pad3(i);
        return t;
    }();
    return texts;
}

std::string default_formula(base_style style, int i) {
    // For i = 1, single gives "([-3]ge*100)+([-5]shi*10)+([-7]bai)". The other styles reduce with
    // %size+1 into 1..size, the index range run_base_set_backtest accepts.
    const auto at = [&](int offset) { return "[-" + std::to_string(i + offset) + "]"; };
    switch (style) {
    case base_style::single:
        return "(" + at(2) + "ge*100)+(" + at(4) + "shi*10)+(" + at(6) + "bai)";
    case base_style::group6:
        return "((" + at(2) + "zdm*100)+(" + at(4) + "zjm*10)+(" + at(6) + "zxm))%120+1";
    case base_style::group3:
        return "((" + at(3) + "zdm*100)+(" + at(6) + "zjm*10)+(" + at(9) + "zxm))%90+1";
    case base_style::group:
        return "((" + at(4) + "zdm*100)+(" + at(7) + "zjm*10)+(" + at(10) + "zxm))%220+1";
    }
    return {};
}

/// The verdict of a draw row whose base set did not hit: excluded when the draw is of a form the
/// style can never win, else wrong.
row_verdict miss_verdict(base_style style, int hm) {
    // group6 can only win on form 0 draws and group3 only on form 2 draws, so a miss on any other
    // form is excluded rather than counted wrong. single and group never exclude.
    const int form = number_form(hm);
    if (style == base_style::group6 && form != 0) return row_verdict::excluded;
    if (style == base_style::group3 && form != 2) return row_verdict::excluded;
    return row_verdict::wrong;
}

/// How a draw row's verdict reads: an excluded draw names its form.
std::string verdict_text(row_verdict verdict, int hm) {
    switch (verdict) {
    case row_verdict::all_right:
        return "是";
    case row_verdict::excluded:
        return number_form(hm) == 1 ? "豹子号除外" : number_form(hm) == 2 ? "组三除外" : "组六除外";
    default:
        return "否";
    }
}

} // namespace

std::span<const base_style_info> base_styles() {
    return styles;
}

const base_style_info& info(base_style style) {
    return styles[static_cast<std::size_t>(style)];
}

std::optional<base_style> base_style_by_text(std::string_view text) {
    for (const auto& s : styles)
        if (s.text == text) return s.style;
    return std::nullopt;
}

const std::vector<int>& group_list(base_style style) {
    // Digits are read as hundreds, tens and units. group6 keeps strictly increasing triples (12,
    // as 012, up to 789), group3 keeps those with exactly one equal pair (112, 122) and group
    // keeps all non-decreasing ones, triples like 000 included. The single list stays empty, since
    // single takes the value directly.
    static const std::array<std::vector<int>, 4> lists = [] {
        std::array<std::vector<int>, 4> l;
        for (int n = 0; n < 1000; ++n) {
            const int a = n / 100, b = n / 10 % 10, c = n % 10;
            if (a < b && b < c) l[static_cast<std::size_t>(base_style::group6)].push_back(n);
            if ((a == b && b < c) || (a < b && b == c))
                l[static_cast<std::size_t>(base_style::group3)].push_back(n);
            if (a <= b && b <= c) l[static_cast<std::size_t>(base_style::group)].push_back(n);
        }
        return l;
    }();
    return lists[static_cast<std::size_t>(style)];
}

// Compares the digits regardless of order: 321 and 123 are the same.
bool same_digits(int x, int y) {
    return sorted_number(x) == sorted_number(y);
}

// Every scheme starts with each style's list at its full size, filled with empty strings.
base_set_table::base_set_table() : m_schemes(20) {
    for (auto& scheme : m_schemes)
        for (const auto& s : styles)
            scheme[static_cast<std::size_t>(s.style)].resize(static_cast<std::size_t>(s.size));
}

std::vector<std::string>& base_set_table::list(int scheme, base_style style) {
    if (scheme < 1 || scheme > 20) throw error("方案序号应为1～20之间的整数");
    return m_schemes[static_cast<std::size_t>(scheme - 1)][static_cast<std::size_t>(style)];
}

// Reuses the checked overload; the list is only returned, never changed.
const std::vector<std::string>& base_set_table::list(int scheme, base_style style) const {
    return const_cast<base_set_table*>(this)->list(scheme, style);
}

const std::string& base_set_table::formula(int scheme, base_style style, int n) const {
    const auto& l = list(scheme, style);
    if (n < 1 || n > static_cast<int>(l.size()))
        throw error("公式序号应为1～" + std::to_string(l.size()) + "之间的整数");
    return l[static_cast<std::size_t>(n - 1)];
}

void base_set_table::set_formula(int scheme, base_style style, int n, std::string text) {
    // Called only for its range check, so an out-of-range index throws before anything is written.
    formula(scheme, style, n); // range check
    list(scheme, style)[static_cast<std::size_t>(n - 1)] = std::move(text);
}

// Asking for more formulas than the list holds throws on the first index past the end.
std::vector<std::string> base_set_table::formulas(int scheme, base_style style, int count) const {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n)
        out.push_back(formula(scheme, style, n));
    return out;
}

// Each scheme adds 1000 + 120 + 90 + 220 = 1430 lines, in the same order read_lines expects.
std::vector<std::string> base_set_table::lines() const {
    std::vector<std::string> out;
    out.reserve(20 * base_set_block_lines);
    for (const auto& scheme : m_schemes)
        for (const auto& l : scheme)
            out.insert(out.end(), l.begin(), l.end());
    return out;
}

void base_set_table::read_lines(std::span<const std::string> lines) {
    std::size_t at = 0;
    for (auto& scheme : m_schemes) {
        // Loading stops at the first scheme that starts past the input, leaving the schemes after
        // it unchanged. A scheme only partly covered gets empty strings for the rest.
        if (at >= lines.size()) return;
        for (auto& l : scheme)
            for (auto& formula : l)
                formula = at < lines.size() ? lines[at++] : std::string();
    }
}

base_set_table default_base_set_table() {
    base_set_table table;
    for (int s = 1; s <= 20; ++s)
        for (const auto& style : styles)
            for (int i = 1; i <= style.size; ++i)
                table.set_formula(s, style.style, i, default_formula(style.style, i));
    return table;
}

kill_grid run_base_set_backtest(const history& table, base_style style,
                                std::span<const std::string> formula_texts, std::string_view start,
                                progress* bar) {
    const base_style_info& s = info(style);
    const next_draw next = empty_next_draw(table);
    const draw_range range = backtest_range(table, start);
    const int draws = range.count();
    // Formulas beyond the style's size are ignored.
    const int n = std::min(static_cast<int>(formula_texts.size()), s.size);
    const std::vector<int>& group = group_list(style);
    const auto& padded = padded_numbers();

    std::vector<prepared_formula> formulas;
    for (int j = 0; j < n; ++j)
        formulas.push_back(formula_evaluator::prepare(formula_texts[static_cast<std::size_t>(j)]));

    // Column 3 holds the verdict, and formulas start at column 4.
    kill_grid grid(draws + 4, n + 4, kill_grid::style::base_set, 4, n);
    for (const int header_row : {0, draws + 2}) {
        grid.cell(header_row, 0) = "序号";
        grid.cell(header_row, 1) = "期号";
        grid.cell(header_row, 2) = "开奖号";
        grid.cell(header_row, 3) = "是否中奖";
        for (int j = 1; j <= n; ++j)
            grid.cell(header_row, j + 3) = std::string(s.text) + "公式" + std::to_string(j);
    }
    for (int j = 1; j <= n; ++j)
        grid.widths()[static_cast<std::size_t>(j + 3)] = {"0000正确", 1};

    std::vector<int> counters(static_cast<std::size_t>(n), 0);
    int failed_formula = 0;
    std::string failed_message;
    {
        formula_evaluator engine(table);
        engine.set_next_draw(next);
        // One progress step per row, forecast included.
        progress_steps steps(bar, 1, draws + 1);
        for (int row = 1; row <= draws + 1; ++row) {
            const bool forecast = row == draws + 1;
            const std::size_t index = forecast ? next.index : range.first + static_cast<std::size_t>(row - 1);
            const int hm = forecast ? next.row.hm() : table.row(index).hm();
            if (forecast) {
                grid.cell(row, 1) = "预测期";
            } else {
                grid.cell(row, 0) = std::to_string(row);
                grid.cell(row, 1) = std::to_string(table.row(index).qs());
                grid.cell(row, 2) = padded[static_cast<std::size_t>(hm)];
            }
            int hits = 0;
            for (int j = 0; j < n; ++j) {
                const formula_result r = engine.evaluate_at(formulas[static_cast<std::size_t>(j)], index);
                if (!r.ok) {
                    failed_formula = j + 1;
                    failed_message = r.message;
                }
                const std::int32_t v = r.ok ? r.value : -1;
                int recommended = -1;
                // single accepts 0..999. The other styles take group[v - 1]: group6 value 1
                // recommends 012 and value 120 recommends 789. A failed formula's -1 recommends
                // nothing.
                if (style == base_style::single) {
                    if (v >= 0 && v <= 999) recommended = v;
                } else if (v >= 1 && v <= static_cast<int>(group.size())) {
                    recommended = group[static_cast<std::size_t>(v - 1)];
                }
                if (recommended < 0) continue; // outside the list: nothing recommended, an empty cell
                // Group styles hit when the digits match in any order, so draw 321 hits a
                // recommended 123. The forecast row never hits.
                const bool hit = !forecast && (style == base_style::single ? recommended == hm
                                                                           : same_digits(hm, recommended));
                grid.set_kill(row, j, kill_value{recommended, true},
                              padded[static_cast<std::size_t>(recommended)], hit);
                if (hit) {
                    ++counters[static_cast<std::size_t>(j)];
                    ++hits;
                }
            }
            if (!forecast) {
                // One hit by any formula makes the row right; otherwise miss_verdict decides
                // between wrong and excluded.
                const row_verdict kind = hits > 0 ? row_verdict::all_right : miss_verdict(style, hm);
                grid.set_verdict(row, kind, 3, verdict_text(kind, hm));
            }
            steps.step();
        }
    }

    const int accuracy_row = draws + 3;
    grid.cell(accuracy_row, 1) = "正确率";
    for (int j = 0; j < n; ++j)
        grid.cell(accuracy_row, j + 4) =
            shortest_decimal(counters[static_cast<std::size_t>(j)] * 100LL, draws, 1);
    if (failed_formula) grid.set_failure(formula_failure_text(failed_formula, failed_message));
    return grid;
}

std::optional<std::string> list_base_set(const kill_grid& grid, int row) {
    // As in show_row_list, nothing is given when column 4 of the row is empty, and an empty line
    // is given for rows outside the draws and forecast.
    if (row < 0 || row >= grid.row_count() || grid.column_count() <= 4 || grid.cell(row, 4).empty())
        return std::nullopt;
    std::string line;
    if (row < 1 || row > grid.draws() + 1) return line;
    std::array<bool, 1000> marked{};
    for (int j = 0; j < grid.formulas(); ++j) {
        const kill_value v = grid.kill(row, j);
        if (v.ok && v.value >= 0 && v.value <= 999) marked[static_cast<std::size_t>(v.value)] = true;
    }
    // Each recommended number appears once, ascending, as three digits followed by two blanks.
    for (int v = 0; v < 1000; ++v)
        if (marked[static_cast<std::size_t>(v)]) line += pad3(v) + "  ";
    return line;
}

} // namespace ternivo
