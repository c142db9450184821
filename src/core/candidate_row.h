#pragma once

#include "draw_table.h"
#include "history_series.h"

#include <cstddef>
#include <optional>

namespace ternivo {

/// The candidate row (draw number 8888888) holding one number under test, placed after the newest
/// draw so that every indicator comes out as for the next draw. It is deleted again when the object
/// goes out of scope, on every path. The cursor stays on it meanwhile.
class candidate_row {
  public:
    /// With `lwr` given, the cold/warm/hot classes of the number's digits are judged on the draws
    /// before the row and stored in it; without, those fields stay 0.
    candidate_row(draw_table& table, int number, const lwr_settings* lwr);
    candidate_row(const candidate_row&) = delete;
    candidate_row& operator=(const candidate_row&) = delete;
    ~candidate_row();

    /// Puts another number on the row, with its digits' classes judged as before.
    void change_number(int number);

    /// The row as it holds `number`: the draw number 8888888, the number and its digits, and with
    /// `classes` given the cold/warm/hot class of each digit; every other field 0.
    static draw_row draw_of(int number, const lwr_classes* classes);

  private:
    void write_number(int number);

    draw_table& m_table;
    std::optional<lwr_classes> m_classes;
};

} // namespace ternivo

namespace ternivo {

/// An empty prediction row (draw number 9999999, no other field set) after the newest draw, for
/// the length of a kill back-test: formulas evaluated on it see the newest draw as the previous
/// one, as for the next draw. A prediction row stored before (by the bet filter) gives way to it.
/// All of it is one bulk change that is never committed: when the object goes out of scope the
/// table, its file and its cursor are exactly as before, on every path. Not for use inside another
/// bulk change.
class empty_prediction_row {
  public:
    explicit empty_prediction_row(draw_table& table);
    empty_prediction_row(const empty_prediction_row&) = delete;
    empty_prediction_row& operator=(const empty_prediction_row&) = delete;

    /// Position of the row in the table (the last row).
    std::size_t index() const { return m_table.row_count() - 1; }

  private:
    draw_table& m_table;
    table_transaction m_undone; ///< rolled back when the object goes out of scope
};

} // namespace ternivo
