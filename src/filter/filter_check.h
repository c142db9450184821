#pragma once

#include "bet_set.h"
#include "filter_conditions.h"
#include "value_lists.h"

#include "core/draw_table.h"
#include "core/history_series.h"
#include "core/progress.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

inline constexpr std::string_view filter_check_caption = "历史验证";
inline constexpr std::string_view filter_check_wait_message = "正在进行历史验证，请稍候.";
/// The periods the window offers; the first check uses the default.
inline constexpr std::array<int, 4> filter_check_periods = {50, 100, 200, 500};
inline constexpr int default_filter_check_period = 100;
/// Listed with the failed conditions when the drawn number is not in the bet set at all.
inline constexpr std::string_view not_in_bets_reason = "不在投注中";

inline constexpr std::array<std::string_view, 5> filter_check_headers = {"期号", "开奖号", "命中", "剩余注数",
                                                                         "未通过条件"};
inline constexpr std::array<std::string_view, 2> filter_check_condition_headers = {"条件", "排除期数"};
inline constexpr std::array<std::string_view, 3> filter_check_money_headers = {"投注金额", "中奖金额",
                                                                               "累计盈亏"};

/// The price of a bet and the prizes, in yuan (the same for both games); 设置 may change them.
struct prize_table {
    int price = 2;
    int single = 1040; ///< 单选
    int group3 = 346;  ///< 组三
    int group6 = 173;  ///< 组六
    bool operator==(const prize_table&) const = default;
};

/// What a checked draw's survivors stood to win.
struct draw_stakes {
    int winners = 0;            ///< survivors that win on the drawn number
    int chance_draws = 0;       ///< of the 1000 possible draws, those some survivor would win on
    int pair_survivors = 0;     ///< group bets with two equal digits (they win as 组三)
    int distinct_survivors = 0; ///< group bets with three different digits (they win as 组六)
    bool operator==(const draw_stakes&) const = default;
};

/// How `bets` of the bet type stand against the drawn number: how many win on it, on how many of the
/// 1000 possible draws one would win, and how many group bets of each kind there are. A single wins
/// on its own number, a group bet on any order of its digits.
draw_stakes stakes_of(std::span<const int> bets, bet_type type, int drawn);
/// What the winners of one draw are paid: a single the single prize; a group bet the 组三 prize on a
/// draw with two equal digits, the 组六 prize on one with three different digits, nothing on 豹子.
std::int64_t prize_of(const draw_stakes& stakes, bet_type type, int drawn, const prize_table& prizes);
/// What `bets` bets of these stakes win on average over the 1000 possible draws, in thousandths of a
/// yuan: the theoretical return of random bets of the same kinds.
std::int64_t expected_prize_thousandths(const draw_stakes& stakes, bet_type type, int bets,
                                        const prize_table& prizes);
/// The hits chance alone gives over these draws, in thousandths of a hit.
std::int64_t expected_hits_thousandths(std::span<const draw_stakes> stakes);
/// The chance of at least `hits` hits when each draw hits with the share of the 1000 possible draws
/// its bets would win on (Poisson-binomial).
double hits_p_value(std::span<const draw_stakes> stakes, int hits);

/// One checked draw: the filter run as if the draw were the next one.
struct checked_draw {
    std::int32_t qs = 0;
    std::int32_t hm = 0;
    bool hit = false;                ///< the drawn number survived
    int survivors = 0;               ///< numbers of the bet set that passed
    std::vector<std::string> failed; ///< conditions and rules the drawn number failed
    bool operator==(const checked_draw&) const = default;
};

/// How many of the checked drawn numbers failed one condition or rule.
/// How failed standard conditions are named: by caption (和值) for people, by key (hz) for programs.
/// Custom formulas and rules are named by their text either way.
enum class condition_naming { captions, keys };

/// The caption of a standard condition's key, otherwise the name itself.
std::string condition_caption(const std::string& name);

struct condition_exclusion {
    std::string name;
    int excluded = 0;
    bool operator==(const condition_exclusion&) const = default;
};

/// The outcome of a historical check (历史验证) with its summary figures.
struct filter_check_report {
    int bet_count = 0;
    bet_type type = bet_type::single;
    std::vector<checked_draw> draws;             ///< oldest first
    std::vector<draw_stakes> stakes;             ///< one per draw
    std::vector<condition_exclusion> conditions; ///< every tested condition, in test order

    int hits() const;
    std::int64_t total_survivors() const;
    /// Percentages of the hit rate and of the random baseline (the mean of survivors ÷ bet-set
    /// size: the chance that a random set of the survivors' size holds the drawn number), one
    /// place, halves to even, without the percent sign.
    std::string hit_rate_text() const;
    std::string baseline_text() const;
    /// Hit rate ÷ baseline, two places; "-" when nothing survived in any draw.
    std::string ratio_text() const;
    /// Survivors per draw, one place.
    std::string average_survivors_text() const;

    /// The summary line of the window.
    std::string summary_text() const;

    // --- money (盈亏): a survivor costs the price; a single wins when it is the drawn number, a
    // group bet when it has the drawn number's digits, paid by the drawn number's type.
    std::int64_t cost(std::size_t draw, const prize_table& prizes) const;
    std::int64_t prize(std::size_t draw, const prize_table& prizes) const;
    std::int64_t total_cost(const prize_table& prizes) const;
    std::int64_t total_prize(const prize_table& prizes) const;
    /// Prize ÷ cost as a percentage, one place ("-" when nothing was bet).
    std::string return_rate_text(const prize_table& prizes) const;
    /// The same for random bets of the survivors' kinds: what they win on average ÷ what they cost.
    std::string theoretical_rate_text(const prize_table& prizes) const;
    /// The profit (prizes less costs) up to and including each draw.
    std::vector<std::int64_t> cumulative_profits(const prize_table& prizes) const;
    /// Per draw: 投注金额, 中奖金额, 累计盈亏.
    std::vector<std::array<std::string, 3>> money_rows(const prize_table& prizes) const;
    /// The money line of the window.
    std::string money_text(const prize_table& prizes) const;

    // --- significance: the hits chance alone gives, each draw hitting with the share of the 1000
    // possible draws its survivors would win on.
    std::int64_t expected_hits_thousandths() const;
    std::string expected_hits_text() const; ///< two places
    /// The chance of at least the observed hits (Poisson-binomial over the draws' shares).
    double p_value() const;
    /// "期望命中 E 期，" and the verdict.
    std::string significance_text() const;
    /// The grid rows: 期号, 开奖号, 命中 (是/否), 剩余注数, 未通过条件 (standard conditions by
    /// caption, or by key where a program reads them).
    std::vector<std::array<std::string, 5>>
    grid_rows(condition_naming naming = condition_naming::captions) const;
    /// "复制数据": the grid with the money columns, the summary, money and significance lines and the
    /// per-condition table, tab-separated lines.
    std::string copy_text(const prize_table& prizes = {}) const;
};

/// 历史验证: for each of the last `last` draws of the table (all of them when fewer), runs the filter
/// with `conditions` on `bets` as if that draw were the next one, the rows before it being the whole
/// history, and records whether the drawn number survived. The drawn number is matched in the bet
/// set by its digits, for the group bet types in any order. One step of `meter` per draw; a
/// cancelled check throws `operation_cancelled`. Only reads the table. Throws `error` for a table without
/// draws, a period that is not positive, a prediction or candidate row in the table, or a tolerance limit
/// that is no whole number.
filter_check_report run_filter_check(const history& table, const bet_list& bets, bet_type type,
                                     const filter_conditions& conditions, const lwr_settings& lwr, int last,
                                     progress* meter = nullptr);

} // namespace ternivo
