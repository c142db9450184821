#pragma once

#include "draw_table.h"
#include "history_series.h"
#include "indicators.h"

#include <cstddef>
#include <cstdint>

namespace ternivo {

/// The draw after the newest, as a computation sees it without adding it to the table: the row it
/// would be (`index`, right after the newest draw) and what it holds. The rows before `index` are
/// the table's; the table itself is never touched.
struct next_draw {
    std::size_t index = 0;
    draw_row row;
};

/// The empty next draw (draw number 9999999, no other field set) after the newest draw of `table`,
/// as a kill back-test forecasts it. A prediction row stored by the bet filter gives way to it: the
/// next draw takes that row's place.
next_draw empty_next_draw(const history& table);

/// Where the next draw goes: after the newest draw, before a reserved row (the prediction row).
std::size_t next_draw_position(const history& table);

/// The row a candidate number makes: the draw number 8888888, the number and its digits, and with
/// `classes` given the cold/warm/hot class of each digit; every other field 0.
draw_row candidate_draw_row(int number, const lwr_classes* classes);

/// The next draw at `index` holding the candidate `number`, its digits' cold/warm/hot classes
/// judged by `lwr` on the draws before `index`.
next_draw candidate_draw(const history& table, std::size_t index, int number, const lwr_settings& lwr);

/// The value of a resolved key at the next draw, and the omission, amplitude and omission
/// amplitude of any resolved series there (as the `_over` functions give them at a row).
std::int32_t value_at(const history& table, key_ref key, const next_draw& next);
std::int32_t omission_over(const history& table, key_ref series, const next_draw& next);
std::int32_t amplitude_over(const history& table, key_ref series, const next_draw& next);
std::int32_t omission_amplitude_over(const history& table, key_ref series, const next_draw& next);

} // namespace ternivo
