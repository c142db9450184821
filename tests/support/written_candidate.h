#pragma once

#include "core/draw_table.h"
#include "core/history_series.h"
#include "core/next_draw.h"

#include <optional>

namespace ternivo::testing {

/// A candidate number written into the table as a real row (draw number 8888888) after the newest
/// draw, so that every indicator read at that row is the yardstick for the next-draw computations,
/// which never add a row. Deleted again when the object goes out of scope.
class written_candidate {
  public:
    /// With `lwr` given, the cold/warm/hot classes of the number's digits are judged on the draws
    /// before the row and stored in it; without, those fields stay 0.
    written_candidate(draw_table& table, int number, const lwr_settings* lwr) : m_table(table) {
        table.append();
        table.write(field::qs, candidate_qs);
        write_number(number);
        table.post();
        if (lwr) {
            m_classes = compute_cold_warm_hot_at(table, table.cursor(), *lwr);
            change_number(number);
        }
    }
    written_candidate(const written_candidate&) = delete;
    written_candidate& operator=(const written_candidate&) = delete;
    ~written_candidate() {
        if (m_table.seek(candidate_qs)) m_table.delete_row();
    }

    /// Puts another number on the row, with its digits' classes judged as before.
    void change_number(int number) {
        m_table.edit();
        write_number(number);
        m_table.post();
    }

  private:
    void write_number(int number) {
        const draw_row r = candidate_draw_row(number, m_classes ? &*m_classes : nullptr);
        for (const field f :
             {field::hm, field::bai, field::shi, field::ge, field::bailwr, field::shilwr, field::gelwr})
            m_table.write(f, r[f]);
    }

    draw_table& m_table;
    std::optional<lwr_classes> m_classes;
};

} // namespace ternivo::testing
