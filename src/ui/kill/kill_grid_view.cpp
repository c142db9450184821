#include "kill_grid_view.h"

#include "ui/cell_delegate.h"
#include "ui/qt_colour.h"
#include "ui/table_export.h"
#include "ui/text.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace ternivo::ui {

namespace {

constexpr int default_column_width = 64;

} // namespace

/// The cells of a kill grid, converted to QString when painted. The model keeps its own copy, so
/// the grid it shows stays valid whatever happens to the one it came from.
class kill_grid_model final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_grid(const kill_grid& grid) {
        beginResetModel();
        m_grid = grid;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_grid ? 0 : m_grid->row_count();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_grid ? 0 : m_grid->column_count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_grid || !index.isValid()) return {};
        const int row = index.row(), column = index.column();
        if (role == Qt::DisplayRole) return qstr(m_grid->cell(row, column));
        if (role == cell_value_role || role == cell_verdict_role) {
            // The kills of a draw or forecast row apart from their verdicts; other rows as shown,
            // the header naming the verdict's column.
            const bool kill_row = row >= 1 && row <= m_grid->draws() + 1;
            if (role == cell_value_role)
                return qstr(kill_row ? m_grid->kill_text(row, column - m_grid->first_formula_column())
                                     : m_grid->cell(row, column));
            if (row == 0) return qstr(m_grid->cell(row, column) + "结果");
            return kill_row && m_grid->right(row, column - m_grid->first_formula_column())
                       ? qstr(std::string(kill_grid::right_word()))
                       : QString();
        }
        const cell_colours c = m_grid->colours(index.row(), index.column());
        if (role == Qt::BackgroundRole) return qcolour(c.background);
        if (role == Qt::ForegroundRole) return qcolour(c.text);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == verdict_column_role)
            return orientation == Qt::Horizontal && m_grid && m_grid->is_formula_column(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    std::optional<kill_grid> m_grid;
};

kill_grid_view::kill_grid_view(QWidget* parent) : QTableView(parent), m_model(new kill_grid_model(this)) {
    setModel(m_model);
    setItemDelegate(new cell_delegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(default_column_width);
    horizontalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
}

void kill_grid_view::show_grid(const kill_grid& shown) {
    m_model->set_grid(shown);
    const kill_grid* grid = &shown;
    const QFontMetrics metrics(font());
    for (int c = 0; c < grid->column_count(); ++c) {
        const column_width& w = grid->widths()[static_cast<std::size_t>(c)];
        // Columns without a width text are as wide as the grid's default, or their header if wider.
        const int width = w.text.empty() ? std::max(default_column_width,
                                                    metrics.horizontalAdvance(qstr(grid->cell(0, c))) + 12)
                                         : metrics.horizontalAdvance(qstr(w.text)) * w.repeat + 20;
        setColumnWidth(c, width);
    }
    const QModelIndex last = m_model->index(grid->row_count() - 1, 1);
    setCurrentIndex(last);
    scrollTo(last);
    // New column widths may bring a scroll bar that hides the last row: scroll again once laid out.
    QTimer::singleShot(0, this, [this] {
        if (currentIndex().isValid()) scrollTo(currentIndex());
    });
}

QString kill_grid_view::cell_text(int row, int column) const {
    return m_model->index(row, column).data().toString();
}

void kill_grid_view::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) emit row_pressed(index.row());
}

} // namespace ternivo::ui
