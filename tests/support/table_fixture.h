#pragma once

#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/history_series.h"
#include "temp_folder.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ternivo::testing {

/// A draw table in a temp folder, filled with the given numbers as draws 2020001, 2020002, ...
/// with their computed fields refreshed.
class table_fixture {
  public:
    explicit table_fixture(const std::vector<int>& numbers = {}, lwr_settings settings = {}) {
        table.open(folder.path() / "database", "3dbasedata.db");
        fill(numbers, settings);
    }

    void fill(const std::vector<int>& numbers, lwr_settings settings = {}) {
        std::vector<draw_entry> entries;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            entries.push_back({first_qs + static_cast<std::int32_t>(i), numbers[i], static_cast<int>(i) + 1});
        import_draws(table, entries, import_mode::replace, settings, empty_replace::allow);
    }

    /// Puts the cursor on the draw with this 0-based position.
    void at(std::size_t index) { table.seek(first_qs + static_cast<std::int32_t>(index)); }

    static constexpr std::int32_t first_qs = 2020001;
    temp_folder folder;
    draw_table table;
};

/// Copies of every row of the table, oldest first.
inline std::vector<draw_row> rows_of(const draw_table& table) {
    return {table.rows().begin(), table.rows().end()};
}

/// Whether the table's compact column of drawn numbers agrees with its rows.
inline bool numbers_match_rows(const draw_table& table) {
    const std::span<const std::uint16_t> numbers = table.numbers();
    if (numbers.size() != table.row_count()) return false;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != draw_table::number_of(table.row(i))) return false;
    return true;
}

} // namespace ternivo::testing
