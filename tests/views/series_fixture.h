#pragma once

#include "core/draw_table.h"
#include "support/table_fixture.h"

#include <vector>

namespace ternivo::testing {

/// Appends the prediction row with the number `hm`.
inline void append_prediction_row(draw_table& t, int hm) {
    t.append();
    t.write(field::qs, prediction_qs);
    t.write(field::hm, hm);
    t.post();
}

/// A table of `series.size()` draws (2020001, 2020002, ...) analysed as `series`, the cursor on the
/// first row.
struct analysed_table {
    explicit analysed_table(const std::vector<int>& series)
        : f(std::vector<int>(series.size(), 123)), values(series.begin(), series.end()) {
        f.table.first();
    }
    table_fixture f;
    std::vector<std::int32_t> values;
};

} // namespace ternivo::testing
