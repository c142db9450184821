/*
 * Derives money and chance figures from ledger entries: each record's cost, prize and expected
 * prize per checked draw, their totals, a cumulative curve per draw, and the text rows for the
 * record list and a record's draws. period_of parses an optional draw range, and counted applies
 * that range to each check in totals_of and curve_of. Expected amounts stay in thousandths of a
 * yuan until they are shown.
 */
#include "ledger_summary.h"

#include "core/chance.h"
#include "core/error.h"
#include "core/number_functions.h"
#include "core/rounding.h"
#include "core/text_values.h"

#include <map>

namespace ternivo {

namespace {

std::string percent_of(std::int64_t part, std::int64_t whole) {
    // The factor 100 makes the ratio a percentage. A whole of zero, meaning nothing was bet, shows
    // "-" instead of dividing.
    return whole > 0 ? fixed_decimal(100 * part, whole, 1) : "-";
}

bool counted(const record_check& check, const std::optional<draw_period>& period) {
    // With no period, every check is counted.
    return !period || period->holds(check.qs);
}

} // namespace

std::optional<draw_period> period_of(std::string_view from, std::string_view to) {
    const std::string first = trim_blanks(from), last = trim_blanks(to);
    // Both sides blank means no period at all. A single blank side keeps the bound that
    // draw_period starts with.
    if (first.empty() && last.empty()) return std::nullopt;
    const auto number = [](const std::string& text, std::int32_t open) {
        if (text.empty()) return open;
        const auto qs = parse_whole_number(text);
        if (!qs) throw error("期号“" + shortened(text) + "”不是整数");
        return *qs;
    };
    draw_period period;
    period.from = number(first, period.from);
    period.to = number(last, period.to);
    return period;
}

std::int64_t check_cost(const bet_record& record, const prize_table& prizes) {
    // The cost of one checked draw: bets × price × multiple. For example, 10 bets at a price of 2
    // with multiple 3 cost 60.
    return static_cast<std::int64_t>(record.bets.size()) * prizes.price * record.multiple;
}

std::int64_t check_prize(const bet_record& record, const record_check& check, const prize_table& prizes) {
    return prize_of(check.stakes, record.type, check.hm, prizes) * record.multiple;
}

std::int64_t check_expected_prize_thousandths(const bet_record& record, const record_check& check,
                                              const prize_table& prizes) {
    return expected_prize_thousandths(check.stakes, record.type, static_cast<int>(record.bets.size()),
                                      prizes) *
           record.multiple;
}

std::string winners_text(const bet_record& record, const record_check& check) {
    // A winning single record is named 单选. Any other record is named by number_form of the drawn
    // number: 0 as 组六, 2 as 组三, and any other value as 豹子, which pays nothing.
    if (!check.won()) return "未中奖";
    const std::string count = " " + std::to_string(check.stakes.winners) + " 注";
    if (record.type == bet_type::single) return "单选" + count;
    switch (number_form(check.hm)) {
    case 0:
        return "组六" + count;
    case 2:
        return "组三" + count;
    default:
        return "豹子" + count + "，不派奖";
    }
}

std::string ledger_totals::return_rate_text() const {
    return percent_of(prize, cost);
}

std::string ledger_totals::theoretical_rate_text() const {
    // The expected prize is in thousandths, so the cost is scaled by 1000 to match before the
    // percentage is taken.
    return cost > 0 ? fixed_decimal(expected_prize_thousandths * 100, cost * 1000, 1) : "-";
}

std::string ledger_totals::expected_hits_text() const {
    return fixed_decimal(expected_hits_thousandths(stakes), 1000, 2);
}

double ledger_totals::p_value() const {
    return hits_p_value(stakes, hits);
}

std::string ledger_totals::money_text() const {
    return "投注 " + std::to_string(cost) + " 元，中奖 " + std::to_string(prize) + " 元，盈亏 " +
           std::to_string(net()) + " 元，返奖率 " + return_rate_text() + "%（随机投注理论返奖率 " +
           theoretical_rate_text() + "%）";
}

std::string ledger_totals::significance_text() const {
    return "中奖 " + std::to_string(hits) + " 次 / 核对 " + std::to_string(checks) + " 次，期望中奖 " +
           expected_hits_text() + " 次，" + chance_verdict(p_value(), 1);
}

ledger_totals totals_of(std::span<const ledger_entry> entries, const prize_table& prizes,
                        std::optional<draw_period> period) {
    ledger_totals t;
    for (const ledger_entry& e : entries) {
        // A record counts toward records only when at least one of its checks falls inside the
        // period.
        bool any = false;
        for (const record_check& c : e.checks) {
            if (!counted(c, period)) continue;
            any = true;
            ++t.checks;
            t.hits += c.won() ? 1 : 0;
            t.cost += check_cost(e.record, prizes);
            t.prize += check_prize(e.record, c, prizes);
            t.expected_prize_thousandths += check_expected_prize_thousandths(e.record, c, prizes);
            t.stakes.push_back(c.stakes);
        }
        t.records += any ? 1 : 0;
    }
    return t;
}

ledger_curve curve_of(std::span<const ledger_entry> entries, const prize_table& prizes,
                      std::optional<draw_period> period) {
    // Net and expected net of every draw, thousandths of a yuan, all records together.
    std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> by_draw;
    for (const ledger_entry& e : entries)
        for (const record_check& c : e.checks) {
            if (!counted(c, period)) continue;
            const std::int64_t cost = 1000 * check_cost(e.record, prizes);
            auto& [net, expected] = by_draw[c.qs];
            net += 1000 * check_prize(e.record, c, prizes) - cost;
            expected += check_expected_prize_thousandths(e.record, c, prizes) - cost;
        }
    ledger_curve curve;
    std::int64_t net = 0, expected = 0;
    for (const auto& [qs, amounts] : by_draw) {
        net += amounts.first;
        expected += amounts.second;
        curve.qs.push_back(qs);
        // net is built only from whole yuan times 1000, so dividing by 1000 here is exact.
        // Expected values carry real thousandths and are rounded half-even.
        curve.net.push_back(net / 1000);
        curve.expected.push_back(round_half_even_div(expected, 1000));
    }
    return curve;
}

std::array<std::string, 13> ledger_list_row(const ledger_entry& entry, const prize_table& prizes) {
    const bet_record& r = entry.record;
    // Totals over this one entry with no period, so the row covers all of its checked draws.
    const ledger_totals t = totals_of(std::span<const ledger_entry>(&entry, 1), prizes);
    return {std::to_string(r.id),
            std::to_string(r.from_qs),
            std::to_string(entry.checks.size()) + "/" + std::to_string(r.draws),
            std::string(state_caption(entry.state())),
            std::string(bet_kind_name(r.type)),
            std::to_string(r.bets.size()),
            std::to_string(r.multiple),
            std::to_string(t.cost),
            std::to_string(t.prize),
            std::to_string(t.net()),
            t.cost > 0 ? t.return_rate_text() + "%" : "-",
            r.note,
            r.made_at};
}

std::vector<std::array<std::string, 6>> ledger_draw_rows(const ledger_entry& entry,
                                                         const prize_table& prizes) {
    std::vector<std::array<std::string, 6>> rows;
    std::int64_t net = 0;
    // Each draw costs the same, so the running net falls by cost and rises by that draw's prize.
    const std::int64_t cost = check_cost(entry.record, prizes);
    for (const record_check& c : entry.checks) {
        const std::int64_t prize = check_prize(entry.record, c, prizes);
        net += prize - cost;
        rows.push_back({std::to_string(c.qs), pad3(c.hm), winners_text(entry.record, c), std::to_string(cost),
                        std::to_string(prize), std::to_string(net)});
    }
    return rows;
}

std::string record_description(const bet_record& r) {
    // Indexed by the record_source value, in its declared order: filter, file, pasted.
    static constexpr std::array<std::string_view, 3> sources = {"投注过滤的结果", "号码文件", "粘贴的号码"};
    std::string text =
        std::string(game_name(r.game)) + "，第 " + std::to_string(r.id) + " 号投注记录：从第 " +
        std::to_string(r.from_qs) + " 期起追号 " + std::to_string(r.draws) + " 期" +
        (r.stop_on_win ? "（中奖后停止）" : "") + "，" + std::string(bet_kind_name(r.type)) + " " +
        std::to_string(r.bets.size()) + " 注，" + std::to_string(r.multiple) + " 倍。\n号码来自" +
        std::string(sources[static_cast<std::size_t>(r.source)]) + "，记录于 " + r.made_at + "。";
    if (!r.note.empty()) text += "\n备注：" + r.note;
    if (!r.plan.empty()) text += "\n过滤方案：\n" + r.plan;
    return text;
}

} // namespace ternivo
