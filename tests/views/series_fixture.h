#pragma once

#include "core/draw_table.h"
#include "support/table_fixture.h"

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

/// A table of `series.size()` draws (2020001, 2020002, ...) whose `test` holds `series`, the cursor
/// on the first row.
struct analysed_table {
    explicit analysed_table(const std::vector<int>& series) : f(std::vector<int>(series.size(), 123)) {
        write_series(f.table, field::test, series);
        f.table.first();
    }
    table_fixture f;
};

} // namespace ternivo::testing
