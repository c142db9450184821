/*
 * Replays the chosen filter conditions over the latest past draws and builds the report on how
 * well they would have done. For each checked draw, run_filter_check screens the whole bet list
 * against the history that ends before that draw. It records the surviving bets, whether the bet
 * that won was among them, which conditions rejected it, and a draw_stakes summary. The report's
 * methods then derive from draws and stakes, whose entries pair up by index, the hit rates, the
 * money figures and a significance test. Money methods take a prize_table because prices and
 * prizes are not stored in the report.
 */
#include "filter_check.h"

#include "condition_table.h"
#include "filter_run.h"

#include "core/chance.h"
#include "core/draw_row.h"
#include "core/error.h"
#include "core/next_draw.h"
#include "core/number_functions.h"
#include "core/rounding.h"
#include "formula/formula_engine.h"

#include <algorithm>
#include <optional>

namespace ternivo {

namespace {

// Sorts the three digits into a group key. For example, 312 gives 123 and 7 (digits 0, 0, 7) gives
// 7. It expects a number in 0..999.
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
    // An exact match is tried first, so a group bet with the same digit order is preferred.
    // Otherwise the first bet with the same digits is returned, for example bet 123 when 321 is
    // drawn.
    if (has(drawn)) return drawn;
    if (type == bet_type::single) return std::nullopt;
    const int group = ascending_digits(drawn);
    for (const bet_number& b : entries)
        if (ascending_digits(b.number()) == group) return b.number();
    return std::nullopt;
}

/// Digits that equal each other in a number: 0 (组六), 2 (组三) or 3 (豹子).
int equal_digits(int number) {
    // For example, 555 gives 3, 112 gives 2 and 121 gives 2 through the b == g test.
    const int b = number / 100, s = number / 10 % 10, g = number % 10;
    if (b == s && s == g) return 3;
    return b == s || s == g || b == g ? 2 : 0;
}

std::string blank_joined(const std::vector<std::string>& words, condition_naming naming) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") + (naming == condition_naming::captions ? condition_caption(w) : w);
    return text;
}

} // namespace

// Works out a draw's winner count and the chance that a random draw would have hit the surviving
// bets. wins marks every drawn number that some survivor would win on, and its count gives the
// chance in thousandths.
draw_stakes stakes_of(std::span<const int> bets, bet_type type, int drawn) {
    draw_stakes s;
    std::array<bool, 1000> wins{};
    for (const int n : bets) {
        const bool group = type != bet_type::single;
        // A group bet wins when its sorted digits match the drawn number's sorted digits, and a
        // single bet only on exact equality. A bet listed twice is counted twice here.
        if (group ? ascending_digits(n) == ascending_digits(drawn) : n == drawn) ++s.winners;
        if (!group) {
            // The bet indexes wins directly, so every bet must lie in 0..999.
            wins[static_cast<std::size_t>(n)] = true;
            continue;
        }
        const int equal = equal_digits(n);
        s.pair_survivors += equal == 2 ? 1 : 0;
        s.distinct_survivors += equal == 0 ? 1 : 0;
        std::array<int, 3> d{n / 100, n / 10 % 10, n % 10};
        std::sort(d.begin(), d.end());
        // Starting from sorted digits, next_permutation visits each distinct order once. For
        // example, 123 marks 6 numbers and 112 marks 3 (112, 121, 211). For 555 it marks only
        // itself and counts as neither a pair nor a distinct survivor.
        do
            wins[static_cast<std::size_t>(100 * d[0] + 10 * d[1] + d[2])] = true;
        while (std::next_permutation(d.begin(), d.end()));
    }
    s.chance_draws = static_cast<int>(std::count(wins.begin(), wins.end(), true));
    return s;
}

std::int64_t prize_of(const draw_stakes& stakes, bet_type type, int drawn, const prize_table& prizes) {
    const std::int64_t winners = stakes.winners;
    if (type == bet_type::single) return winners * prizes.single;
    // The drawn number's kind decides which group prize pays, whatever the bet's own kind.
    switch (equal_digits(drawn)) {
    case 0:
        return winners * prizes.group6;
    case 2:
        return winners * prizes.group3;
    default: // a group bet wins nothing on 豹子
        return 0;
    }
}

std::int64_t expected_prize_thousandths(const draw_stakes& stakes, bet_type type, int bets,
                                        const prize_table& prizes) {
    // The result is in thousandths of the prize unit, because each number is drawn with chance
    // 1/1000. For single bets, each survivor covers one draw. For group bets, a pair bet covers 3
    // draws and a distinct bet 6. For example, 2 pair survivors and 1 distinct survivor give 6 ×
    // group3 + 6 × group6.
    return type == bet_type::single ? std::int64_t{bets} * prizes.single
                                    : std::int64_t{stakes.pair_survivors} * 3 * prizes.group3 +
                                          std::int64_t{stakes.distinct_survivors} * 6 * prizes.group6;
}

std::int64_t expected_hits_thousandths(std::span<const draw_stakes> stakes) {
    std::int64_t total = 0;
    // Each chance_draws is a per-draw hit chance in thousandths. For example, draws with 9 and 6
    // give 15, an expected 0.015 hits.
    for (const draw_stakes& s : stakes)
        total += s.chance_draws;
    return total;
}

double hits_p_value(std::span<const draw_stakes> stakes, int hits) {
    std::vector<double> shares;
    shares.reserve(stakes.size());
    for (const draw_stakes& s : stakes)
        shares.push_back(s.chance_draws / 1000.0);
    return poisson_binomial_upper_tail(shares, hits);
}

std::string condition_caption(const std::string& name) {
    if (const auto index = condition_index_by_name(name))
        return std::string(standard_conditions()[*index].caption);
    // Names that are not standard conditions are shown as they stand.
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
    // This is the hit percentage to one decimal. For example, 3 hits in 8 draws gives
    // shortest_decimal(300, 8, 1), which is 37.5.
    return shortest_decimal(100 * std::int64_t{hits()}, static_cast<std::int64_t>(draws.size()), 1);
}

std::string filter_check_report::baseline_text() const {
    // The average share of bets surviving, in percent, which is the hit rate random survivors
    // would reach. For example, 2 draws of 100 bets with 30 and 50 survivors give 8000 / 200,
    // which is 40. Zero draws or zero bets give "0" instead of dividing by zero.
    if (draws.empty() || bet_count == 0) return "0";
    return shortest_decimal(100 * total_survivors(), static_cast<std::int64_t>(draws.size()) * bet_count, 1);
}

std::string filter_check_report::ratio_text() const {
    // (hits / N) / (survivors / (N × bets)) = hits × bets / survivors
    const std::int64_t survivors = total_survivors();
    if (survivors == 0) return "-";
    // For example, 3 hits with 100 bets and 600 survivors gives 300 / 600, which is 0.5. A value
    // above 1 means the filter kept winners more often than chance would.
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

std::int64_t filter_check_report::cost(std::size_t draw, const prize_table& prizes) const {
    // The draw index must be below draws.size(). Only surviving bets are counted as bought.
    return std::int64_t{draws[draw].survivors} * prizes.price;
}

std::int64_t filter_check_report::prize(std::size_t draw, const prize_table& prizes) const {
    // This relies on stakes and draws being filled in step, one entry per checked draw.
    return prize_of(stakes[draw], type, draws[draw].hm, prizes);
}

std::int64_t filter_check_report::total_cost(const prize_table& prizes) const {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < draws.size(); ++i)
        total += cost(i, prizes);
    return total;
}

std::int64_t filter_check_report::total_prize(const prize_table& prizes) const {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < draws.size(); ++i)
        total += prize(i, prizes);
    return total;
}

std::string filter_check_report::return_rate_text(const prize_table& prizes) const {
    const std::int64_t spent = total_cost(prizes);
    // When nothing was spent, this gives "-" instead of dividing by zero.
    return spent > 0 ? fixed_decimal(100 * total_prize(prizes), spent, 1) : "-";
}

std::string filter_check_report::theoretical_rate_text(const prize_table& prizes) const {
    // The prizes random bets of the survivors' kinds win on average, in thousandths of a yuan.
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < draws.size(); ++i)
        expected += expected_prize_thousandths(stakes[i], type, draws[i].survivors, prizes);
    const std::int64_t spent = total_cost(prizes);
    // Multiplying spent by 1000 puts it in the same thousandths as expected. For example, 5200
    // expected against 10 spent gives 520000 / 10000, which is 52.0.
    return spent > 0 ? fixed_decimal(expected * 100, spent * 1000, 1) : "-";
}

std::vector<std::int64_t> filter_check_report::cumulative_profits(const prize_table& prizes) const {
    std::vector<std::int64_t> profits;
    std::int64_t profit = 0;
    for (std::size_t i = 0; i < draws.size(); ++i)
        profits.push_back(profit += prize(i, prizes) - cost(i, prizes));
    return profits;
}

std::vector<std::array<std::string, 3>> filter_check_report::money_rows(const prize_table& prizes) const {
    std::vector<std::array<std::string, 3>> rows;
    // Computed once for all rows instead of once per draw.
    const std::vector<std::int64_t> profits = cumulative_profits(prizes);
    for (std::size_t i = 0; i < draws.size(); ++i)
        rows.push_back(
            {std::to_string(cost(i, prizes)), std::to_string(prize(i, prizes)), std::to_string(profits[i])});
    return rows;
}

std::string filter_check_report::money_text(const prize_table& prizes) const {
    const std::int64_t spent = total_cost(prizes);
    const std::int64_t won = total_prize(prizes);
    return "投注 " + std::to_string(spent) + " 元，中奖 " + std::to_string(won) + " 元，盈亏 " +
           std::to_string(won - spent) + " 元，返奖率 " + return_rate_text(prizes) +
           "%（随机投注理论返奖率 " + theoretical_rate_text(prizes) + "%）";
}

std::int64_t filter_check_report::expected_hits_thousandths() const {
    // Qualified with the namespace because the member of the same name hides the free function.
    return ternivo::expected_hits_thousandths(stakes);
}

std::string filter_check_report::expected_hits_text() const {
    // Turns thousandths into units with two decimals. For example, 1500 gives 1.50.
    return fixed_decimal(expected_hits_thousandths(), 1000, 2);
}

double filter_check_report::p_value() const {
    return hits_p_value(stakes, hits());
}

std::string filter_check_report::significance_text() const {
    return "期望命中 " + expected_hits_text() + " 期，" + chance_verdict(p_value(), 1);
}

std::vector<std::array<std::string, 5>> filter_check_report::grid_rows(condition_naming naming) const {
    std::vector<std::array<std::string, 5>> rows;
    rows.reserve(draws.size());
    for (const checked_draw& d : draws)
        rows.push_back({std::to_string(d.qs), pad3(d.hm), d.hit ? "是" : "否", std::to_string(d.survivors),
                        blank_joined(d.failed, naming)});
    return rows;
}

std::string filter_check_report::copy_text(const prize_table& prizes) const {
    const auto line = [](const auto& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i ? "\t" : "") + std::string(cells[i]);
        return text + "\n";
    };
    // As the window shows them: the failed conditions, which may be long, last, after the money.
    const auto joined = [](const auto& left, const auto& right) {
        // The left row's last cell is placed after all of the right row's cells. This relies on
        // the failed-condition column being the last of the grid headers and rows.
        std::vector<std::string> cells(left.begin(), left.end() - 1);
        cells.insert(cells.end(), right.begin(), right.end());
        cells.emplace_back(left.back());
        return cells;
    };
    std::string text = line(joined(filter_check_headers, filter_check_money_headers));
    const auto money = money_rows(prizes);
    const auto rows = grid_rows();
    // rows and money both hold one entry per draw, so they pair up by index.
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += line(joined(rows[i], money[i]));
    text += summary_text() + "\n" + money_text(prizes) + "\n" + significance_text() + "\n";
    text += line(filter_check_condition_headers);
    // One line per tested condition, giving the number of checked draws in which it rejected the
    // tested number.
    for (const condition_exclusion& c : conditions)
        text += condition_caption(c.name) + "\t" + std::to_string(c.excluded) + "\n";
    return text;
}

filter_check_report run_filter_check(const history& table, const bet_list& bets, bet_type type,
                                     const filter_conditions& conditions, const lwr_settings& lwr, int last,
                                     progress* meter) {
    // A count of zero or less is refused before any work is done.
    if (last <= 0) throw error("验证期数必须是正整数");
    const condition_tester tester(conditions); // a tolerance limit that is no number stops here
    // Reserved rows sort after every draw.
    std::size_t draws = table.row_count();
    // Trailing reserved rows are skipped, so only real draws are checked.
    while (draws > 0 && is_reserved_qs(table.row(draws - 1).qs()))
        --draws;
    if (draws == 0) throw error("开奖数据表中还没有开奖号，无法进行历史验证");
    if (table.find(prediction_qs)) throw error("请先清除预测区，再进行历史验证");
    // Clamped to the draws on hand. For example, last = 50 with 30 draws checks all 30, from index
    // 0.
    const std::size_t count = std::min(static_cast<std::size_t>(last), draws);

    filter_check_report report;
    report.bet_count = bets.count();
    report.type = type;
    // Counts per condition, indexed in parallel with tester.names().
    std::vector<int> excluded(tester.names().size(), 0);
    progress_steps steps(meter, 0, static_cast<int>(count));
    formula_evaluator formulas(table);
    std::vector<int> numbers;
    for (const bet_number& bet : bets.entries())
        numbers.push_back(bet.number());
    // Walks from the oldest to the newest of the checked draws.
    for (std::size_t i = draws - count; i < draws; ++i) {
        checked_draw checked{table.row(i).qs(), table.row(i).hm(), false, 0, {}};
        const std::optional<int> winning = winning_bet(bets, type, checked.hm);
        if (!winning) checked.failed.emplace_back(not_in_bets_reason);
        // The number the conditions are judged on is the winning bet, or else the drawn number for
        // single bets, or its sorted digits for group bets.
        const int tested =
            winning.value_or(type == bet_type::single ? checked.hm : ascending_digits(checked.hm));
        {
            // The history ends before draw i: the candidates take its place as the next draw.
            bool tested_passed = false;
            // passed holds one flag per entry of numbers, in the same order.
            const std::vector<char> passed = tester.screen(table, formulas, i, numbers, lwr);
            std::vector<int> survivors;
            for (std::size_t j = 0; j < numbers.size(); ++j) {
                if (!passed[j]) continue;
                ++checked.survivors;
                survivors.push_back(numbers[j]);
                if (numbers[j] == tested) tested_passed = true;
            }
            // The stakes are pushed for every draw, including misses, so stakes stays aligned with
            // draws for prize() and cost().
            report.stakes.push_back(stakes_of(survivors, type, checked.hm));
            checked.hit = winning && tested_passed;
            // Tested in the place of draw i, this lists the indexes of the conditions that would
            // have rejected it. These indexes feed both the draw's failed list and the
            // per-condition counts.
            const next_draw candidate = candidate_draw(table, i, tested, lwr);
            for (const std::size_t failed : tester.failures(table, formulas, candidate)) {
                checked.failed.push_back(tester.names()[failed]);
                ++excluded[failed];
            }
        }
        report.draws.push_back(std::move(checked));
        steps.step();
    }
    // Pairs each condition name with the number of draws in which it rejected the tested number.
    for (std::size_t c = 0; c < excluded.size(); ++c)
        report.conditions.push_back({tester.names()[c], excluded[c]});
    return report;
}

} // namespace ternivo
