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
        // The draws as computations read them follow the table, as the program's session does.
        table.set_change_listener([this] { m_draws.reset(table.snapshot(), table.is_open()); });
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
    /// The row the cursor is on.
    std::size_t here() const { return table.cursor(); }

    /// The draws as they are now.
    const history& draws() const { return m_draws; }

    static constexpr std::int32_t first_qs = 2020001;
    temp_folder folder;

  private:
    history m_draws;

  public:
    draw_table table;
};

/// Copies of every row of the table, oldest first.
inline std::vector<draw_row> rows_of(const draw_table& table) {
    return {table.rows().begin(), table.rows().end()};
}

/// Whether the compact column of drawn numbers of the table's snapshot agrees with its rows.
inline bool numbers_match_rows(const draw_table& table) {
    const history_snapshot snapshot = table.snapshot();
    const std::span<const std::uint16_t> numbers = snapshot->numbers();
    if (numbers.size() != table.row_count()) return false;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != number_of(table.row(i))) return false;
    return true;
}

} // namespace ternivo::testing
