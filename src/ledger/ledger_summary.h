#pragma once

#include "bet_record.h"

#include "filter/filter_check.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The draws from `from` to `to`, both included.
struct draw_period {
    std::int32_t from = 0;
    std::int32_t to = std::numeric_limits<std::int32_t>::max();
    bool holds(std::int32_t qs) const { return qs >= from && qs <= to; }
};

/// The period of two draw numbers as typed; nothing when both are empty (all draws), one end open
/// when the other is empty. Throws `error` for a text that is no whole number.
std::optional<draw_period> period_of(std::string_view from, std::string_view to);

/// What a checked draw of a record cost: each bet the price times the multiple.
std::int64_t check_cost(const bet_record& record, const prize_table& prizes);
/// What it paid: the prize of each winning bet by its kind, times the multiple.
std::int64_t check_prize(const bet_record& record, const record_check& check, const prize_table& prizes);
/// What random bets of the record's kinds win on average on a draw, thousandths of a yuan.
std::int64_t check_expected_prize_thousandths(const bet_record& record, const record_check& check,
                                              const prize_table& prizes);
/// "单选 1 注", "组三 2 注", "组六 1 注", "豹子 1 注，不派奖", or "未中奖".
std::string winners_text(const bet_record& record, const record_check& check);

/// Money and chance over checked draws of ledger records (every record-draw one trial).
struct ledger_totals {
    int records = 0; ///< records with at least one checked draw counted
    int checks = 0;  ///< checked draws counted, over all records
    int hits = 0;    ///< of them, draws on which the record won
    std::int64_t cost = 0;
    std::int64_t prize = 0;
    std::int64_t expected_prize_thousandths = 0;
    std::vector<draw_stakes> stakes; ///< one per checked draw counted

    std::int64_t net() const { return prize - cost; }
    /// Prize ÷ cost as a percentage, one place, halves to even ("-" when nothing was bet).
    std::string return_rate_text() const;
    /// What random bets of the same kinds return, the same way.
    std::string theoretical_rate_text() const;
    /// The hits chance alone gives, two places.
    std::string expected_hits_text() const;
    /// The chance of at least the hits seen (Poisson-binomial over the draws' shares).
    double p_value() const;
    /// "投注 C 元，中奖 P 元，盈亏 N 元，返奖率 R%（随机投注理论返奖率 T%）".
    std::string money_text() const;
    /// "中奖 H 次 / 核对 N 次，期望中奖 E 次，" and the verdict on the p-value.
    std::string significance_text() const;
};

/// Only a small p-value says more than luck; the window shows this beside the figures.
inline constexpr std::string_view luck_reminder =
    "提示：p 值是随机投注至少中奖这么多次的概率，只有很小的 p 值（小于 0.05）才说明不只是运气；"
    "随机投注平均只返还约一半的投注金额。";

/// The totals of the entries' checked draws, or of those within `period`.
ledger_totals totals_of(std::span<const ledger_entry> entries, const prize_table& prizes,
                        std::optional<draw_period> period = std::nullopt);

/// The cumulative net after each checked draw, all records together draw by draw, beside what random
/// bets of the same kinds would have netted on average (the expected return line), whole yuan.
struct ledger_curve {
    std::vector<std::int32_t> qs;
    std::vector<std::int64_t> net;
    std::vector<std::int64_t> expected;
};
ledger_curve curve_of(std::span<const ledger_entry> entries, const prize_table& prizes,
                      std::optional<draw_period> period = std::nullopt);

/// The record list: one row per record.
inline constexpr std::array<std::string_view, 13> ledger_list_headers = {
    "编号",     "起始期号", "期数", "状态",   "投注方式", "注数",    "倍数",
    "投注金额", "中奖金额", "盈亏", "返奖率", "备注",     "记录时间"};
std::array<std::string, 13> ledger_list_row(const ledger_entry& entry, const prize_table& prizes);

/// A record's checked draws: one row per draw.
inline constexpr std::array<std::string_view, 6> ledger_draw_headers = {"期号",     "开奖号",   "中奖",
                                                                        "投注金额", "中奖金额", "累计盈亏"};
std::vector<std::array<std::string, 6>> ledger_draw_rows(const ledger_entry& entry,
                                                         const prize_table& prizes);

/// What a record is, in a few lines: game, bet type and count, multiple, draws, stop, source, plan.
std::string record_description(const bet_record& record);

} // namespace ternivo
