#pragma once

#include "analysed_series.h"

#include "core/draw_table.h"

namespace ternivo::views {

/// What every page of the indicator analysis reads: the draw table and the analysed series with its
/// name and value range.
struct analysis_state {
    explicit analysis_state(const history& t) : table(t) {}

    const history& table;
    analysed_series series;
};

} // namespace ternivo::views
