#pragma once

#include "core/draw_table.h"

#include <vector>

namespace ternivo::testing {

/// Writes `values` into a field of the first rows, oldest first; the cursor ends on the last row.
inline void write_series(draw_table& t, field f, const std::vector<int>& values) {
    t.first();
    for (const int v : values) {
        t.edit();
        t.write(f, v);
        t.next();
    }
}

/// Appends the prediction row with the number `hm`.
inline void append_prediction_row(draw_table& t, int hm) {
    t.append();
    t.write(field::qs, prediction_qs);
    t.write(field::hm, hm);
    t.post();
}

} // namespace ternivo::testing
