#include "frozen_columns.h"

#include "qimage_canvas.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace ternivo::ui {

void set_up_chart_grid_rows(QTableView* view, int row_height) {
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(row_height);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(qimage_canvas::chart_font());
}

void link_frozen_columns(QTableView* fixed, QTableView* values) {
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    values->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(values->verticalScrollBar(), &QScrollBar::valueChanged, fixed->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(fixed->verticalScrollBar(), &QScrollBar::valueChanged, values->verticalScrollBar(),
                     &QScrollBar::setValue);
}

} // namespace ternivo::ui
