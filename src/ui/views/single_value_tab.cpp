/*
 * Builds the single-value omission tab: an editable combo box listing every value of the analysed
 * range, and a chart of the chosen value's gaps with four paging buttons. Choosing an item or
 * pressing Return computes that value's list and redraws, and showing the tab does the same.
 */
#include "single_value_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/indicator_analysis.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ternivo::ui {

single_value_tab::single_value_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_value(new QComboBox(this)) {
    m_chart->setObjectName("i_dgqzylzs");
    views::single_value_page& page = context.analysis.single_value();
    m_chart->set_painter([&page](views::canvas& cv) { page.draw(cv); });
    m_chart->set_data_source([&page] { return page.data_text(); });
    m_value->setObjectName("cb_dgqzylzs");
    // A value may also be typed: the box offers the whole range, which can be long.
    m_value->setEditable(true);
    // NoInsert keeps typed values out of the list, so it stays exactly the range.
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumContentsLength(6);
    // activated fires only on a user's choice, so the refill in analysis_started computes nothing.
    connect(m_value, &QComboBox::activated, this, &single_value_tab::compute);
    connect(m_value->lineEdit(), &QLineEdit::returnPressed, this, &single_value_tab::compute);

    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("取值选择"), this));
    row->addWidget(m_value);
    row->addSpacing(12);
    add_page_buttons(row, m_chart, {"Button33", "Button48", "Button49", "Button50"},
                     {[&page] { page.prior_page(); }, [&page] { page.next_page(); },
                      [&page] { page.prior_one(); }, [&page] { page.next_one(); }});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addWidget(group, 0, Qt::AlignHCenter);
}

void single_value_tab::analysis_started() {
    const views::analysed_series& series = m_context.analysis.series();
    // Signals stay blocked while the list is rebuilt, so clear and setCurrentIndex reach no slot.
    const QSignalBlocker quiet(m_value);
    m_value->clear();
    QStringList items;
    // One item per value from range_from to range_to inclusive, e.g. 0..27 gives 28 items; if
    // range_from is above range_to the box stays empty.
    for (std::int32_t v = series.range_from; v <= series.range_to; ++v)
        items.push_back(QString::number(v));
    m_value->addItems(items);
    m_value->setCurrentIndex(0);
}

void single_value_tab::tab_shown() {
    compute();
}

void single_value_tab::compute() {
    // The box's text, whether typed or chosen, goes to the page as given.
    run([this] { m_context.analysis.single_value().compute(utf8(m_value->currentText())); });
    m_chart->redraw();
}

} // namespace ternivo::ui
