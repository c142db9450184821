#include "omission_statistics_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/draw_span.h"
#include "views/indicator_analysis.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ternivo::ui {

namespace {

/// The chart's own least width, as for every chart image.
constexpr int chart_least_width = 200;

} // namespace

omission_statistics_tab::omission_statistics_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_from(make_number_edit("me_ylcsfrom", 7, this)), m_to(make_number_edit("me_ylcsto", 7, this)) {
    m_chart->setObjectName("i_ylcstjt");
    views::indicator_analysis& analysis = context.analysis;
    m_chart->set_painter([this, &analysis](views::canvas& cv) {
        analysis.omission().draw(cv, analysis.percent_omissions());
        // Where the figures would run together the chart grows wider and the tab scrolls instead;
        // after this picture, as the new width draws it again.
        const int least = std::max(chart_least_width, analysis.omission().least_width());
        QTimer::singleShot(0, m_chart, [this, least] { m_chart->setMinimumWidth(least); });
    });
    m_chart->set_data_source([&analysis] { return analysis.omission().data_text(); });
    m_from->setText(QStringLiteral("2004001"));

    // Two rows of controls, so that the tab fits a screen 1024 pixels wide.
    QHBoxLayout* range = make_range_row(m_from, m_to, "b_ylcscxtj", &omission_statistics_tab::recount);
    QHBoxLayout* moves = make_slot_buttons(analysis.omission(), m_chart,
                                           {"b_ylcsupsort", "b_ylcsdownsort", "b_ylcscgxs", "b_ylcspriorpage",
                                            "b_ylcsnextpage", "b_ylcsprior", "b_ylcsnext"});

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_chart);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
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
