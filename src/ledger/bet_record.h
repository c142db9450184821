#pragma once

#include "filter/bet_set.h"
#include "filter/filter_check.h"

#include "core/draw_row.h"
#include "core/paths.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

inline constexpr std::string_view ledger_caption = "投注记录";

/// One real draw of a game as the ledger checks it: its number and its drawn number.
struct ledger_draw {
    std::int32_t qs = 0;
    int hm = 0;
    bool operator==(const ledger_draw&) const = default;
};

/// The real draws among the rows of a draw table, oldest first: the reserved rows and rows without
/// a drawn number 0..999 left out.
std::vector<ledger_draw> real_draws(std::span<const draw_row> rows);

inline constexpr int max_multiple = 99;      ///< 倍数 1..99
inline constexpr int max_record_draws = 100; ///< 追号期数 1..100

/// Where a record's bets came from.
enum class record_source { filter, file, pasted };

/// A record's progress: no draw checked yet, some checked, all of them (or stopped after a win).
enum class record_state { waiting, running, done };

/// A bet record: what was bet on which game, from which draw on and for how many draws.
struct bet_record {
    int id = 0; ///< the record's number, from 1; 0 until it is stored
    ternivo::game game = ternivo::game::fc3d;
    std::int32_t from_qs = 0; ///< the first draw it bets on
    bet_type type = bet_type::single;
    std::vector<int> bets; ///< numbers 0..999 in the order given; a number given twice is two bets
    int multiple = 1;
    int draws = 1; ///< 追号期数
    bool stop_on_win = false;
    std::string note;
    std::string plan; ///< the filter conditions that made the bets, as text
    record_source source = record_source::pasted;
    std::string made_at; ///< local time, "2026-03-01 20:15:00"
    bool operator==(const bet_record&) const = default;
};

/// One draw of a record checked: the drawn number and how the record's bets stood against it.
struct record_check {
    std::int32_t qs = 0;
    int hm = 0;
    draw_stakes stakes;
    bool won() const { return stakes.winners > 0; }
    bool operator==(const record_check&) const = default;
};

/// A record with its checked draws, oldest first.
struct ledger_entry {
    bet_record record;
    std::vector<record_check> checks;
    record_state state() const;
    bool operator==(const ledger_entry&) const = default;
};

/// "单选", "组三", "组六", "组选": the kinds of bets a record holds.
std::string_view bet_kind_name(bet_type type);
/// "single", "group3", "group6", "group": how files and the command line name them.
std::string_view bet_type_code(bet_type type);
std::optional<bet_type> bet_type_of_code(std::string_view code);
/// "3d" or "pl3".
std::string_view game_code(ternivo::game g);
std::optional<ternivo::game> game_of_code(std::string_view code);
/// "waiting", "running", "done" and the window's "等待开奖", "进行中", "已结束".
std::string_view state_code(record_state state);
std::string_view state_caption(record_state state);

/// The bets as stored and shown: three digits each, separated by blanks.
std::string bets_text(std::span<const int> bets);

/// The draw after the newest of `draws` as a number: the newest plus one. A new year's first draw
/// is larger still, so a record from this number starts at the next draw, whatever its number.
/// Throws `error` when there are no draws.
std::int32_t draw_after_newest(std::span<const ledger_draw> draws);

/// Refuses (throws `error` with the reason) a record that could never be settled: no bets, a bet the
/// bet type does not hold (a group bet by its digits in any order), a multiple or a number of draws
/// out of range, a reserved or non-positive draw number, or a start at a past draw of the game that
/// the table does not hold (with `other_game_qs` the draw numbers of the other game, which then
/// names a draw only the other game has).
void refuse_unsettled_record(const bet_record& record, std::span<const ledger_draw> draws,
                             std::span<const std::int32_t> other_game_qs = {});

/// The checks of `record` against the game's draws (oldest first): its draws are the first
/// `record.draws` draws from its start, up to and including a win when it stops after one. A check
/// already made (`stored`, oldest first) is taken over while its draw still stands at its place with
/// the same drawn number; only new or corrected draws are computed. A draw deleted from the table
/// leaves its record waiting for it again.
std::vector<record_check> check_record(const bet_record& record, std::span<const ledger_draw> draws,
                                       std::span<const record_check> stored);

/// The state of a record with these checks.
record_state state_of(const bet_record& record, std::span<const record_check> checks);

/// Why the bets of a record whose first draw is checked cannot be changed.
std::string started_record_message(int id);

/// The local time now, "2026-03-01 20:15:00".
std::string local_time_text();

} // namespace ternivo
