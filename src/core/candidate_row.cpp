#include "candidate_row.h"

#include <exception>

namespace ternivo {

candidate_row::candidate_row(draw_table& table, int number, const lwr_settings* lwr) : m_table(table) {
    if (table.seek(candidate_qs)) table.delete_row(); // a row left over by an interrupted run
    table.append();
    try {
        table.write(field::qs, candidate_qs);
        table.write(field::hm, number);
        table.write(field::bai, number / 100);
        table.write(field::shi, number / 10 % 10);
        table.write(field::ge, number % 10);
        table.post();
        if (lwr) {
            const lwr_classes classes = compute_cold_warm_hot_at(table, table.cursor(), *lwr);
            table.edit();
            table.write(field::bailwr, classes[number / 100]);
            table.write(field::shilwr, classes[number / 10 % 10]);
            table.write(field::gelwr, classes[number % 10]);
            table.post();
        }
    } catch (...) {
        if (table.state() != edit_state::browse) table.cancel();
        if (table.seek(candidate_qs)) table.delete_row();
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

empty_prediction_row::empty_prediction_row(draw_table& table) : m_table(table), m_undone(table) {
    if (table.seek(prediction_qs)) table.delete_row();
    table.append();
    table.write(field::qs, prediction_qs);
    table.post();
}

} // namespace ternivo
