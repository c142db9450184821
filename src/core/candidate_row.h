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
