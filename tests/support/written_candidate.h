#pragma once

#include "core/history.h"
#include "core/history_series.h"
#include "core/next_draw.h"

#include <memory>
#include <optional>
#include <vector>

namespace ternivo::testing {

/// The draws with a candidate number as a real row (draw number 8888888) after the newest draw, so
/// that every indicator read at that row is the yardstick for the next-draw computations, which
/// never add a row. With `lwr` given, the cold/warm/hot classes of the number's digits are judged on
/// the draws before the row and stored in it; without, those fields stay 0.
inline history_snapshot rows_with_candidate(const history& draws, int number, const lwr_settings* lwr) {
    std::vector<draw_row> rows(draws.rows().begin(), draws.rows().end());
    std::optional<lwr_classes> classes;
    if (lwr) classes = cold_warm_hot_before(draws.rows(), rows.size(), *lwr);
    draw_row row = candidate_draw_row(number, classes ? &*classes : nullptr);
    row[field::qs] = candidate_qs;
    rows.push_back(row);
    return std::make_shared<const history_rows>(std::move(rows));
}

} // namespace ternivo::testing
