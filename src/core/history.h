#pragma once

#include "draw_row.h"
#include "series_cache.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ternivo {

/// The rows of a game's draw table at one moment, oldest first, with the drawn number of each row
/// (two bytes a row, made when the rows are taken). Nobody changes them once they are shared: the
/// table that made them works on a copy of its own from its next change on, so a computation that
/// holds them reads the same draws to its end, whatever the table does meanwhile.
class history_rows {
  public:
    history_rows() = default;
    explicit history_rows(std::vector<draw_row> rows);

    std::span<const draw_row> rows() const { return m_rows; }
    std::span<const std::uint16_t> numbers() const { return m_numbers; }

  private:
    friend class draw_table;
    std::vector<draw_row> m_rows;
    std::vector<std::uint16_t> m_numbers;
};

/// Shared, never-changing rows: what a computation takes with it to another thread.
using history_snapshot = std::shared_ptr<const history_rows>;

/// Marks a row whose digits are not all 0..9 among the drawn numbers.
inline constexpr std::uint16_t no_number = 0xffff;
/// The drawn number 100 * bai + 10 * shi + ge of a row, or `no_number`.
inline std::uint16_t number_of(const draw_row& row) {
    const auto digit = [](std::int32_t d) { return d >= 0 && d <= 9; };
    if (!digit(row.bai()) || !digit(row.shi()) || !digit(row.ge())) return no_number;
    return static_cast<std::uint16_t>(100 * row.bai() + 10 * row.shi() + row.ge());
}

/// The draws as one thread's computations read them: a snapshot of the rows and the values this
/// view has derived from them so far (indicator values, whole columns, omission indexes). A view
/// belongs to one thread; another thread makes its own view of the same snapshot, so no two threads
/// ever share a cache.
class history {
  public:
    /// No table: no rows, not open.
    history();
    explicit history(history_snapshot rows, bool open = true);
    history(const history&) = delete;
    history& operator=(const history&) = delete;

    /// Takes other rows (the table changed): what was derived from the old ones is dropped.
    void reset(history_snapshot rows, bool open = true);
    const history_snapshot& snapshot() const { return m_rows; }

    /// Whether the rows come from an open table.
    bool is_open() const { return m_open; }
    bool is_empty() const { return m_rows->rows().empty(); }
    std::size_t row_count() const { return m_rows->rows().size(); }
    const draw_row& row(std::size_t index) const {
        assert(index < row_count());
        return m_rows->rows()[index];
    }
    /// All rows, oldest first.
    std::span<const draw_row> rows() const { return m_rows->rows(); }
    /// The drawn number of every row (see `number_of`), oldest first.
    std::span<const std::uint16_t> numbers() const { return m_rows->numbers(); }
    /// The row with this draw number.
    std::optional<std::size_t> find(std::int32_t qs) const;

    /// Values derived from the rows, kept for the life of the view (of this thread alone).
    series_cache& cache() const { return m_cache; }

  private:
    history_snapshot m_rows;
    bool m_open = false;
    mutable series_cache m_cache;
};

} // namespace ternivo
