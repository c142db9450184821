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
    // After a fill the two views take their new row count at different moments; a position passed
    // on while the frozen view still had the old, shorter range was cut to it. It catches up with
    // the value columns when it takes its new range.
    QObject::connect(fixed->verticalScrollBar(), &QScrollBar::rangeChanged, fixed, [fixed, values] {
        fixed->verticalScrollBar()->setValue(values->verticalScrollBar()->value());
    });
}

void lay_out_frozen_columns(QTableView* fixed, QTableView* values) {
    // Both views lay their rows out now, so that their scroll ranges hold the new rows before the
    // value columns scroll to a row of them.
    fixed->doItemsLayout();
    values->doItemsLayout();
    fixed->verticalScrollBar()->setValue(values->verticalScrollBar()->value());
}

} // namespace ternivo::ui
