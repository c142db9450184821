/*
 * A two-column table model of string pairs. set_rows replaces every row under a model reset, and
 * strings become QString only when a cell is asked for.
 */
#include "result_grid_model.h"

#include "ui/text.h"

namespace ternivo::ui {

void result_grid_model::set_rows(std::vector<std::pair<std::string, std::string>> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void result_grid_model::set_headers(const QString& first, const QString& second) {
    m_headers = {first, second};
    // Headers change without a reset, so the signal names both sections.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int result_grid_model::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent index has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int result_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant result_grid_model::data(const QModelIndex& index, int role) const {
    // Only the display role is answered; every other role gets an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& row = m_rows[static_cast<std::size_t>(index.row())];
    return qstr(index.column() == 0 ? row.first : row.second);
}

QVariant result_grid_model::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside 0..1 get an empty QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
    return m_headers[static_cast<std::size_t>(section)];
}

} // namespace ternivo::ui
