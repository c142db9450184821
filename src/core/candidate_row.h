#pragma once

#include "draw_table.h"
#include "history_series.h"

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

  private:
    draw_table& m_table;
};

} // namespace ternivo
