#pragma once

#include "draw_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ternivo {

/// Where the views stand in the history: the first draw of a chart's window and the row the data
/// grid opens on. One object is shared by every view, so each opens where the last one left it;
/// computations never move it. Put a number of rows before the newest draw, it stays so many rows
/// before the newest, so that the views show draws added since (an import, a prediction row); moved
/// to a draw, it keeps that draw number, so that rows added or removed by another program do not
/// shift it onto another draw.
class view_position {
  public:
    /// The row of the position in `table`: the row of its draw, else the first row after it (the
    /// newest row when none is after it); 0 before it was set or on an empty table.
    std::size_t index_in(const history& table) const;

    /// Puts the position on row `index` (the newest row when past it); nothing on an empty table.
    void set_index(const history& table, std::size_t index);
    /// Moves `rows` rows forward (back when negative) from where it stands; stops at either end.
    void move_by(const history& table, int rows);
    /// Puts the position on draw `qs` when a row has it; false (and no move) otherwise.
    bool seek(const history& table, std::int32_t qs);
    /// The newest draw and then `rows` rows back (the first row at most), also as draws are added
    /// or removed, until it is moved.
    void before_newest(const history& table, int rows);

  private:
    std::optional<std::int32_t> m_qs;
    std::optional<int> m_before_newest;
};

} // namespace ternivo
