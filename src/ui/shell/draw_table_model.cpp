/*
 * Presents the session's draw table as a two-column Qt model (期数 and 开奖数据), reading each cell from
 * the table on request and storing only a row count, m_rows. bind subscribes to table changes and
 * reloads; unbind unsubscribes and empties the view; hold unsubscribes but leaves the rows shown.
 * Cell edits go through data_maintenance::edit_cell, and m_committing is set while one runs.
 */
#include "ui/shell/draw_table_model.h"

#include "ui/text.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "shell/app_session.h"
#include "shell/data_maintenance.h"

namespace ternivo::ui {

draw_table_model::draw_table_model(shell::app_session& session, shell::data_maintenance& logic,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_session(session), m_logic(logic) {}

draw_table_model::~draw_table_model() {
    // A subscription id of 0 means the model is not listening.
    if (m_subscription) m_session.unsubscribe_table_changes(m_subscription);
}

void draw_table_model::bind() {
    // The guard keeps a second bind from subscribing twice; the reload happens either way.
    if (!m_subscription) m_subscription = m_session.subscribe_table_changes([this] { reload(); });
    reload();
}

void draw_table_model::unbind() {
    if (!m_subscription) return;
    m_session.unsubscribe_table_changes(m_subscription);
    m_subscription = 0;
    beginResetModel();
    m_rows = 0;
    endResetModel();
}

// Unlike unbind, no reset is made: the view keeps the rows it has until the next bind.
void draw_table_model::hold() {
    if (!m_subscription) return;
    m_session.unsubscribe_table_changes(m_subscription);
    m_subscription = 0;
}

void draw_table_model::reload() {
    const draw_table& table = m_session.table();
    const int rows = table.is_open() ? static_cast<int>(table.row_count()) : 0;
    // For example, an edit leaves 500 rows at 500, so cells 0..499 of both columns are repainted;
    // a delete leaving 499 rows, or an empty table, resets the model instead.
    if (rows == m_rows && rows > 0) {
        // Same number of rows (a cell edit, a refresh): repaint them and leave the view's state, its
        // open editor and its current row, alone. A reset would close the editor that is just
        // committing this change.
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    } else {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    emit reloaded();
}

int draw_table_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int draw_table_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant draw_table_model::data(const QModelIndex& index, int role) const {
    const draw_table& table = m_session.table();
    // m_rows can lag behind the table, so both counts are checked before a row is read.
    if (!index.isValid() || !table.is_open() || index.row() >= m_rows ||
        static_cast<std::size_t>(index.row()) >= table.row_count())
        return {};
    const draw_row& row = table.row(static_cast<std::size_t>(index.row()));
    const bool qs_column = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        // Shown numbers are passed through pad3; the edit role gives the plain number to edit.
        return qs_column ? QString::number(row.qs()) : qstr(pad3(row.hm()));
    case Qt::EditRole:
        return QString::number(qs_column ? row.qs() : row.hm());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    default:
        return {};
    }
}

QVariant draw_table_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? QStringLiteral("期数") : QStringLiteral("开奖数据");
    return {};
}

Qt::ItemFlags draw_table_model::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool draw_table_model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto column = index.column() == 0 ? shell::draw_column::qs : shell::draw_column::hm;
    // The flag is set only while edit_cell runs, so a reload that edit_cell causes happens during
    // the commit.
    m_committing = true;
    try {
        m_logic.edit_cell(static_cast<std::size_t>(index.row()), column, utf8(value.toString()));
    } catch (const error& e) {
        // A refused value returns false to the view, and the message goes out through
        // edit_refused.
        m_committing = false;
        emit edit_refused(qstr(e.what()));
        return false;
    }
    m_committing = false;
    return true;
}

} // namespace ternivo::ui
