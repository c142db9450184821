#include "omission_statistics_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/draw_span.h"
#include "views/indicator_analysis.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ternivo::ui {

omission_statistics_tab::omission_statistics_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_from(make_number_edit("me_ylcsfrom", 7, this)), m_to(make_number_edit("me_ylcsto", 7, this)) {
    m_chart->setObjectName("i_ylcstjt");
    views::indicator_analysis& analysis = context.analysis;
    m_chart->set_painter(
        [&analysis](views::canvas& cv) { analysis.omission().draw(cv, analysis.percent_omissions()); });
    m_chart->set_data_source([&analysis] { return analysis.omission().data_text(); });
    m_from->setText(QStringLiteral("2004001"));

    // Two rows of controls, so that the tab fits a screen 1024 pixels wide.
    QHBoxLayout* range = make_range_row(m_from, m_to, "b_ylcscxtj", &omission_statistics_tab::recount);
    QHBoxLayout* moves = make_slot_buttons(analysis.omission(), m_chart,
                                           {"b_ylcsupsort", "b_ylcsdownsort", "b_ylcscgxs", "b_ylcspriorpage",
                                            "b_ylcsnextpage", "b_ylcsprior", "b_ylcsnext"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(range);
    layout->addLayout(moves);
}

void omission_statistics_tab::analysis_started() {
    const auto numbers = views::draw_numbers(m_context.analysis.table());
    if (!numbers.empty()) m_to->setText(QString::number(numbers.back()));
}

void omission_statistics_tab::tab_shown() {
    recount();
}

void omission_statistics_tab::recount() {
    run_statistics(
        [this] { m_context.analysis.omission().compute(utf8(m_from->text()), utf8(m_to->text())); });
    m_chart->redraw();
}

} // namespace ternivo::ui
