#pragma once

#include "backtest.h"
#include "kill_grid.h"
#include "kill_kinds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ternivo {

/// The custom condition a kill export hands to the bet filter: a formula (or key) and the values
/// it may take, ascending.
struct kill_condition {
    std::string formula;
    std::vector<std::int32_t> values;
    bool operator==(const kill_condition&) const = default;
};

/// Whether the kind's forecast goes to the filter (012, dzx, fgz, lgc and selfsh).
bool exports_kills(kill_kind kind);

/// The condition of a back-test's forecast row: every value of the kind's domain that no formula
/// kills. 012 gives single 012-road type codes under `012ltz`; dzx, fgz and lgc their single type
/// codes under `dzxtz`, `fgztz` and `lgctz`; selfsh the values of `custom`'s range under its
/// indicator. Throws `error` for a 012 forecast cell that is no number (no back-test has run).
kill_condition export_kills(const kill_grid& grid, kill_kind kind, const custom_indicator* custom);

} // namespace ternivo
