/*
 * Replaces a `QTabWidget`'s own bar with a grid of checkable tool buttons, `per_row` to a row. A
 * click on a button sets the page index. The widget's `currentChanged` signal calls `mark`, so a
 * page chosen any other way also checks its button.
 */
#include "wrapped_tab_bar.h"

#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace ternivo::ui {

wrapped_tab_bar::wrapped_tab_bar(QTabWidget* pages, int per_row, QWidget* parent)
    : QWidget(parent), m_pages(pages) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    setStyleSheet(QStringLiteral(
        "QToolButton { padding: 3px 12px; border: 1px solid #a0a0a0; border-top-left-radius: 4px;"
        " border-top-right-radius: 4px; background: #e4e4e4; }"
        "QToolButton:checked { background: #ffffff; border-bottom-color: #ffffff; font-weight: bold; }"
        "QToolButton:hover:!checked { background: #f0f0f0; }"));
    for (int i = 0; i < pages->count(); ++i) {
        auto* tab = new QToolButton(this);
        tab->setText(pages->tabText(i));
        tab->setCheckable(true);
        // All the buttons share this widget as parent, so auto-exclusive checking leaves one
        // checked at a time.
        tab->setAutoExclusive(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tab->setObjectName(pages->widget(i)->objectName() + QStringLiteral("_tab"));
        // Captures the index when the button is built; pages added afterwards get no button.
        connect(tab, &QToolButton::clicked, this, [this, i] { m_pages->setCurrentIndex(i); });
        // With `per_row` 4, tab 5 goes to row 1, column 1.
        grid->addWidget(tab, i / per_row, i % per_row);
        m_tabs.push_back(tab);
    }
    // Only hidden: the tab widget keeps its own bar and page switching.
    pages->tabBar()->hide();
    connect(pages, &QTabWidget::currentChanged, this, &wrapped_tab_bar::mark);
    mark(pages->currentIndex());
}

void wrapped_tab_bar::mark(int index) {
    // An index outside the buttons, such as -1 from an empty tab widget, checks nothing.
    if (index >= 0 && index < count()) m_tabs[static_cast<std::size_t>(index)]->setChecked(true);
}

} // namespace ternivo::ui
