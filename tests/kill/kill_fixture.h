#pragma once

#include "kill/kill_grid.h"
#include "support/table_fixture.h"

#include <string>
#include <vector>

namespace ternivo::testing {

/// The draw number of the draw at a 0-based position of a table_fixture, as a start-draw text.
inline std::string qs_at(std::size_t index) {
    return std::to_string(table_fixture::first_qs + static_cast<std::int32_t>(index));
}

/// Every row of a grid as tab-separated text.
inline std::vector<std::string> grid_rows(const kill_grid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.row_count(); ++r)
        rows.push_back(grid.row_text(r));
    return rows;
}

/// The rows and the cursor of a table, to compare before and after a command.
struct table_snapshot {
    explicit table_snapshot(const draw_table& t) : cursor(t.cursor()) {
        for (std::size_t i = 0; i < t.row_count(); ++i)
            rows.push_back(t.row(i));
    }
    bool operator==(const table_snapshot&) const = default;
    std::vector<draw_row> rows;
    std::size_t cursor;
};

} // namespace ternivo::testing
