/*
 * Holds the shared rules of a bet record: filtering table rows down to real draws, naming and
 * coding bet types, games and states, refusing records that could never be settled, and computing
 * a record's per-draw checks. check_record and state_of work as a pair: the checks are the draws
 * from from_qs onward, at most record.draws of them and ending early on a win when stop_on_win is
 * set, and state_of reads the state back from their count and last result. Draw lists must be
 * sorted by qs, oldest first, because both refuse_unsettled_record and check_record binary-search
 * them with lower_bound.
 */
#include "bet_record.h"

#include "core/error.h"
#include "core/number_functions.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace ternivo {

namespace {

bool is_drawn_number(std::int32_t hm) {
    return hm >= 0 && hm <= 999;
}

/// Whether the bet type holds `number`: a single any number, a group bet by its digits ascending.
bool holds(bet_type type, int number) {
    // Group bets compare digits in ascending order, so 321 reaches bet_type_keeps as 1, 2, 3; a
    // single bet keeps 3, 2, 1. Values outside 0..999 are never held.
    if (number < 0 || number > 999) return false;
    std::array<int, 3> d{number / 100, number / 10 % 10, number % 10};
    if (type != bet_type::single) std::sort(d.begin(), d.end());
    return bet_type_keeps(type, d[0], d[1], d[2]);
}

std::string other_game_name(ternivo::game g) {
    return std::string(game_name(g == ternivo::game::fc3d ? ternivo::game::pl3 : ternivo::game::fc3d));
}

} // namespace

// Keeps row order and drops rows with a reserved draw number or a drawn number outside 0..999.
std::vector<ledger_draw> real_draws(std::span<const draw_row> rows) {
    std::vector<ledger_draw> draws;
    draws.reserve(rows.size());
    for (const draw_row& row : rows)
        if (!is_reserved_qs(row.qs()) && is_drawn_number(row.hm())) draws.push_back({row.qs(), row.hm()});
    return draws;
}

record_state ledger_entry::state() const {
    return state_of(record, checks);
}

std::string_view bet_kind_name(bet_type type) {
    switch (type) {
    case bet_type::single:
        return "单选";
    case bet_type::group3:
        return "组三";
    case bet_type::group6:
        return "组六";
    case bet_type::group_all:
        return "组选";
    }
    return "";
}

std::string_view bet_type_code(bet_type type) {
    switch (type) {
    case bet_type::single:
        return "single";
    case bet_type::group3:
        return "group3";
    case bet_type::group6:
        return "group6";
    case bet_type::group_all:
        return "group";
    }
    return "";
}

std::optional<bet_type> bet_type_of_code(std::string_view code) {
    // Reverse lookup by trying each of the four types; "group" maps to group_all.
    for (const bet_type t : {bet_type::single, bet_type::group3, bet_type::group6, bet_type::group_all})
        if (bet_type_code(t) == code) return t;
    return std::nullopt;
}

std::string_view game_code(ternivo::game g) {
    return g == ternivo::game::fc3d ? "3d" : "pl3";
}

std::optional<ternivo::game> game_of_code(std::string_view code) {
    if (code == "3d") return ternivo::game::fc3d;
    if (code == "pl3") return ternivo::game::pl3;
    return std::nullopt;
}

std::string_view state_code(record_state state) {
    switch (state) {
    case record_state::waiting:
        return "waiting";
    case record_state::running:
        return "running";
    case record_state::done:
        return "done";
    }
    return "";
}

std::string_view state_caption(record_state state) {
    switch (state) {
    case record_state::waiting:
        return "等待开奖";
    case record_state::running:
        return "进行中";
    case record_state::done:
        return "已结束";
    }
    return "";
}

std::string bets_text(std::span<const int> bets) {
    std::string text;
    // Four bytes per bet: three digits and one separating space.
    text.reserve(bets.size() * 4);
    for (const int n : bets)
        text += (text.empty() ? "" : " ") + pad3(n);
    return text;
}

std::int32_t draw_after_newest(std::span<const ledger_draw> draws) {
    // With no draws there is no newest one to follow, so the caller must give a starting number.
    if (draws.empty()) throw error("开奖数据表中还没有开奖号，请给出投注的起始期号");
    return draws.back().qs + 1;
}

void refuse_unsettled_record(const bet_record& record, std::span<const ledger_draw> draws,
                             std::span<const std::int32_t> other_game_qs) {
    if (record.bets.empty()) throw error("没有投注号码，无法记入投注记录");
    for (const int n : record.bets)
        if (!holds(record.type, n))
            throw error("号码 " + (n >= 0 && n <= 999 ? pad3(n) : std::to_string(n)) + " 不是" +
                        std::string(bet_kind_name(record.type)) + "号码，无法按" +
                        std::string(bet_kind_name(record.type)) + "投注");
    if (record.multiple < 1 || record.multiple > max_multiple) throw error("倍数必须是 1～99 的整数");
    if (record.draws < 1 || record.draws > max_record_draws) throw error("追号期数必须是 1～100 的整数");
    const std::int32_t qs = record.from_qs;
    if (qs <= 0 || is_reserved_qs(qs)) throw error("起始期号 " + std::to_string(qs) + " 不是开奖期号");
    // A number later than the newest known draw, or any number when no draws are known, is
    // accepted as a draw still to come.
    if (draws.empty() || qs > draws.back().qs) return; // a draw still to come
    const auto at = std::lower_bound(draws.begin(), draws.end(), qs,
                                     [](const ledger_draw& d, std::int32_t q) { return d.qs < q; });
    // An exact match among the past draws is accepted; only a number inside the past range that is
    // missing from it gets past here.
    if (at != draws.end() && at->qs == qs) return;
    const std::string game = std::string(game_name(record.game));
    // The missing number is named as the other game's draw when that game has it, which explains
    // why this game's bet cannot win; otherwise the generic message follows.
    if (std::find(other_game_qs.begin(), other_game_qs.end(), qs) != other_game_qs.end())
        throw error("第 " + std::to_string(qs) + " 期是" + other_game_name(record.game) + "的期号，" + game +
                    "没有这一期，投注不会开奖");
    throw error("第 " + std::to_string(qs) + " 期早于" + game + "的最新一期（" +
                std::to_string(draws.back().qs) + "），却不在开奖数据中，投注不会开奖");
}

std::vector<record_check> check_record(const bet_record& record, std::span<const ledger_draw> draws,
                                       std::span<const record_check> stored) {
    std::vector<record_check> checks;
    auto at = std::lower_bound(draws.begin(), draws.end(), record.from_qs,
                               [](const ledger_draw& d, std::int32_t q) { return d.qs < q; });
    // A negative draw count is treated as 0, giving no checks.
    const auto limit = static_cast<std::size_t>(std::max(record.draws, 0));
    for (; at != draws.end() && checks.size() < limit; ++at) {
        const std::size_t i = checks.size();
        // A stored check is reused only when the draw at the same position has the same number and
        // result, so a corrected result is judged again. With three stored checks and the second
        // draw's result changed, checks one and three are reused and two is recomputed.
        if (i < stored.size() && stored[i].qs == at->qs && stored[i].hm == at->hm)
            checks.push_back(stored[i]);
        else
            checks.push_back({at->qs, at->hm, stakes_of(record.bets, record.type, at->hm)});
        // The winning check is appended before the break, so it is the last check and state_of
        // sees it.
        if (record.stop_on_win && checks.back().won()) break;
    }
    return checks;
}

record_state state_of(const bet_record& record, std::span<const record_check> checks) {
    if (checks.empty()) return record_state::waiting;
    // With draws = 5: no checks is waiting, two checks without a win is running, five checks is
    // done, and one winning check under stop_on_win is also done.
    if (checks.size() >= static_cast<std::size_t>(record.draws) ||
        (record.stop_on_win && checks.back().won()))
        return record_state::done;
    return record_state::running;
}

std::string started_record_message(int id) {
    return "第 " + std::to_string(id) +
           " 号投注记录已经开始核对，投注号码和倍数不能再修改；请删除它后重新记录";
}

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // These forms fill the caller's tm rather than a shared static one; the formatted text is 19
    // characters, well inside the 32-byte buffer.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

} // namespace ternivo
