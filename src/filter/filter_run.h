#pragma once

#include "filter_conditions.h"
#include "value_lists.h"

#include "core/draw_table.h"
#include "core/history_series.h"

namespace ternivo {

/// Tests every number of `bets` as the candidate row after the newest draw, so that each indicator,
/// its omission and its amplitude come out as for the next draw, and returns the numbers that pass
/// the conditions, in bet order. The table and its cursor are as before when it returns, on every
/// path. Throws `error` when the tolerance limit is not a whole number, before any row is touched.
bet_list run_filter(draw_table& table, const bet_list& bets, const filter_conditions& conditions,
                    const lwr_settings& lwr);

} // namespace ternivo
