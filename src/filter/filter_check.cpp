#include "filter_check.h"

#include "condition_table.h"
#include "filter_run.h"

#include "core/candidate_row.h"
#include "core/draw_row.h"
#include "core/error.h"
#include "core/number_functions.h"
#include "core/rounding.h"
#include "formula/formula_engine.h"

#include <algorithm>
#include <optional>

namespace ternivo {

namespace {

int ascending_digits(int number) {
    std::array<int, 3> d{number / 100, number / 10 % 10, number % 10};
    std::sort(d.begin(), d.end());
    return 100 * d[0] + 10 * d[1] + d[2];
}

/// The bet that wins with `drawn`: the same number, or for the group bet types the same digits in
/// any order; nothing when the bet set has none.
std::optional<int> winning_bet(const bet_list& bets, bet_type type, int drawn) {
    const auto entries = bets.entries();
    const auto has = [&](int n) {
        return std::any_of(entries.begin(), entries.end(),
                           [n](const bet_number& b) { return b.number() == n; });
    };
    if (has(drawn)) return drawn;
    if (type == bet_type::single) return std::nullopt;
    const int group = ascending_digits(drawn);
    for (const bet_number& b : entries)
        if (ascending_digits(b.number()) == group) return b.number();
    return std::nullopt;
}

std::string blank_joined(const std::vector<std::string>& words, condition_naming naming) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") + (naming == condition_naming::captions ? condition_caption(w) : w);
    return text;
}

} // namespace

std::string condition_caption(const std::string& name) {
    if (const auto index = condition_index_by_name(name))
        return std::string(standard_conditions()[*index].caption);
    return name;
}

int filter_check_report::hits() const {
    return static_cast<int>(
        std::count_if(draws.begin(), draws.end(), [](const checked_draw& d) { return d.hit; }));
}

std::int64_t filter_check_report::total_survivors() const {
    std::int64_t total = 0;
    for (const checked_draw& d : draws)
        total += d.survivors;
    return total;
}

std::string filter_check_report::hit_rate_text() const {
    if (draws.empty()) return "0";
    return shortest_decimal(100 * std::int64_t{hits()}, static_cast<std::int64_t>(draws.size()), 1);
}

std::string filter_check_report::baseline_text() const {
    if (draws.empty() || bet_count == 0) return "0";
    return shortest_decimal(100 * total_survivors(), static_cast<std::int64_t>(draws.size()) * bet_count, 1);
}

std::string filter_check_report::ratio_text() const {
    // (hits / N) / (survivors / (N × bets)) = hits × bets / survivors
    const std::int64_t survivors = total_survivors();
    if (survivors == 0) return "-";
    return shortest_decimal(std::int64_t{hits()} * bet_count, survivors, 2);
}

std::string filter_check_report::average_survivors_text() const {
    if (draws.empty()) return "0";
    return shortest_decimal(total_survivors(), static_cast<std::int64_t>(draws.size()), 1);
}

std::string filter_check_report::summary_text() const {
    return "命中 " + std::to_string(hits()) + "/" + std::to_string(draws.size()) + " 期，命中率 " +
           hit_rate_text() + "%，平均剩余 " + average_survivors_text() + " 注（投注 " +
           std::to_string(bet_count) + " 注），随机基准 " + baseline_text() + "%，倍数 " + ratio_text();
}

std::vector<std::array<std::string, 5>> filter_check_report::grid_rows(condition_naming naming) const {
    std::vector<std::array<std::string, 5>> rows;
    rows.reserve(draws.size());
    for (const checked_draw& d : draws)
        rows.push_back({std::to_string(d.qs), pad3(d.hm), d.hit ? "是" : "否", std::to_string(d.survivors),
                        blank_joined(d.failed, naming)});
    return rows;
}

std::string filter_check_report::copy_text() const {
    const auto line = [](const auto& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i ? "\t" : "") + std::string(cells[i]);
        return text + "\n";
    };
    std::string text = line(filter_check_headers);
    for (const auto& row : grid_rows())
        text += line(row);
    text += summary_text() + "\n";
    text += line(filter_check_condition_headers);
    for (const condition_exclusion& c : conditions)
        text += condition_caption(c.name) + "\t" + std::to_string(c.excluded) + "\n";
    return text;
}

filter_check_report run_filter_check(draw_table& table, const bet_list& bets, bet_type type,
                                     const filter_conditions& conditions, const lwr_settings& lwr, int last,
                                     progress* meter) {
    if (last <= 0) throw error("验证期数必须是正整数");
    const condition_tester tester(conditions); // a tolerance limit that is no number stops here
    table.ensure_browse();
    // Reserved rows sort after every draw.
    std::size_t draws = table.row_count();
    while (draws > 0 && is_reserved_qs(table.row(draws - 1).qs()))
        --draws;
    if (draws == 0) throw error("开奖数据表中还没有开奖号，无法进行历史验证");
    if (table.find(prediction_qs)) throw error("请先清除预测区，再进行历史验证");
    const std::size_t count = std::min(static_cast<std::size_t>(last), draws);

    filter_check_report report;
    report.bet_count = bets.count();
    std::vector<int> excluded(tester.names().size(), 0);
    progress_steps steps(meter, 0, static_cast<int>(count));
    cursor_guard guard(table);
    table_transaction scratch(table, bulk_scope::memory_only);
    if (table.seek(candidate_qs)) table.delete_row(); // left over by an interrupted run
    formula_evaluator formulas(table);
    std::vector<int> numbers;
    for (const bet_number& bet : bets.entries())
        numbers.push_back(bet.number());
    for (std::size_t i = draws - count; i < draws; ++i) {
        checked_draw checked{table.row(i).qs(), table.row(i).hm(), false, 0, {}};
        const std::optional<int> winning = winning_bet(bets, type, checked.hm);
        if (!winning) checked.failed.emplace_back(not_in_bets_reason);
        const int tested =
            winning.value_or(type == bet_type::single ? checked.hm : ascending_digits(checked.hm));
        {
            // The history ends before draw i: the candidate row takes its place.
            const history_limit limit(table, i);
            bool tested_passed = false;
            const std::vector<char> passed = tester.screen(table, formulas, numbers, lwr);
            for (std::size_t j = 0; j < numbers.size(); ++j) {
                if (!passed[j]) continue;
                ++checked.survivors;
                if (numbers[j] == tested) tested_passed = true;
            }
            checked.hit = winning && tested_passed;
            const candidate_row candidate(table, tested, &lwr);
            for (const std::size_t failed : tester.failures(table, formulas, tested)) {
                checked.failed.push_back(tester.names()[failed]);
                ++excluded[failed];
            }
        }
        report.draws.push_back(std::move(checked));
        steps.step();
    }
    scratch.commit();
    for (std::size_t c = 0; c < excluded.size(); ++c)
        report.conditions.push_back({tester.names()[c], excluded[c]});
    return report;
}

} // namespace ternivo
