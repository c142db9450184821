#include "candidate_row.h"
#include "next_draw.h"

#include <exception>

namespace ternivo {

candidate_row::candidate_row(draw_table& table, int number, const lwr_settings* lwr) : m_table(table) {
    if (table.seek(candidate_qs)) table.delete_row(); // a row left over by an interrupted run
    table.append();
    try {
        table.write(field::qs, candidate_qs);
        write_number(number);
        table.post();
        if (lwr) {
            // The classes are judged on the draws before the row, whatever number it holds.
            m_classes = compute_cold_warm_hot_at(table, table.cursor(), *lwr);
            change_number(number);
        }
    } catch (...) {
        if (table.state() != edit_state::browse) table.cancel();
        if (table.seek(candidate_qs)) table.delete_row();
        throw;
    }
}

draw_row candidate_row::draw_of(int number, const lwr_classes* classes) {
    return candidate_draw_row(number, classes);
}

void candidate_row::write_number(int number) {
    const draw_row r = draw_of(number, m_classes ? &*m_classes : nullptr);
    for (const field f :
         {field::hm, field::bai, field::shi, field::ge, field::bailwr, field::shilwr, field::gelwr})
        m_table.write(f, r[f]);
}

void candidate_row::change_number(int number) {
    m_table.edit();
    try {
        write_number(number);
        m_table.post();
    } catch (...) {
        m_table.cancel();
        throw;
    }
}

candidate_row::~candidate_row() {
    try {
        if (m_table.state() != edit_state::browse) m_table.cancel();
        if (m_table.seek(candidate_qs)) m_table.delete_row();
    } catch (...) {
        // Nothing sensible to do in a destructor; the row never reaches the table file anyway.
    }
}

} // namespace ternivo
