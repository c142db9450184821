/*
 * Builds the occurrence chart tab. It holds a chart_view whose painter and data text both read the
 * analysis's occurrence page, two draw-number edits, count and percentage radio buttons, and
 * sorting and paging buttons. A new analysis sets the upper edit to the table's last draw number
 * and counts once, while showing the tab only redraws what was counted. The range row's button
 * recounts and redraws. Either radio button passes the percentage choice to the occurrence page
 * before redrawing.
 */
#include "occurrence_statistics_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/draw_span.h"
#include "views/indicator_analysis.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ternivo::ui {

occurrence_statistics_tab::occurrence_statistics_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_from(make_number_edit("me_from", 7, this)), m_to(make_number_edit("me_to", 7, this)),
      m_counts(new QRadioButton(QStringLiteral("显示次数"), this)),
      m_percentages(new QRadioButton(QStringLiteral("显示百分比例"), this)) {
    m_chart->setObjectName("i_tjt");
    views::indicator_analysis& analysis = context.analysis;
    // Both lambdas hold a reference to the analysis, so it must outlive the chart view; each paint
    // and each data request asks the occurrence page afresh.
    m_chart->set_painter([&analysis](views::canvas& cv) { analysis.occurrence().draw(cv); });
    m_chart->set_data_source([&analysis] { return analysis.occurrence().data_text(); });
    m_from->setText(QStringLiteral("2004001"));
    m_counts->setObjectName("rb_xscs");
    m_percentages->setObjectName("rb_xsbfb");
    // setChecked does not emit clicked, so checking counts here calls no set_percent; the page
    // keeps its own setting until the user clicks.
    m_counts->setChecked(true);
    // Both buttons share one slot, which reads only the percentage button's state, so either click
    // gives the same result.
    connect(m_counts, &QRadioButton::clicked, this, &occurrence_statistics_tab::show_counts_or_percentages);
    connect(m_percentages, &QRadioButton::clicked, this,
            &occurrence_statistics_tab::show_counts_or_percentages);

    // Two rows of controls, so that the tab fits a screen 1024 pixels wide.
    QHBoxLayout* range = make_range_row(m_from, m_to, "b_cxtj", &occurrence_statistics_tab::recount,
                                        {m_counts, m_percentages});
    QHBoxLayout* moves = make_slot_buttons(
        analysis.occurrence(), m_chart,
        {"b_upsort", "b_downsort", "b_cgxs", "b_tjtpriorpage", "b_tjtnextpage", "b_tjtprior", "b_tjtnext"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(range);
    layout->addLayout(moves);
}

void occurrence_statistics_tab::analysis_started() {
    // The counts are taken once per analysis; showing the tab only draws them.
    const auto numbers = views::draw_numbers(m_context.analysis.table());
    // With no draws the upper edit keeps its text; otherwise it becomes the last number the table
    // yields.
    if (!numbers.empty()) m_to->setText(QString::number(numbers.back()));
    count();
}

void occurrence_statistics_tab::tab_shown() {
    m_chart->redraw();
}

void occurrence_statistics_tab::count() {
    // The edits' raw texts go to the occurrence page as UTF-8; turning them into draw numbers is
    // left to the page.
    run_statistics(
        [this] { m_context.analysis.occurrence().count(utf8(m_from->text()), utf8(m_to->text())); });
}

// count itself does not redraw, because analysis_started counts while the tab may be hidden; only
// this path and tab_shown paint.
void occurrence_statistics_tab::recount() {
    count();
    m_chart->redraw();
}

void occurrence_statistics_tab::show_counts_or_percentages() {
    m_context.analysis.occurrence().set_percent(m_percentages->isChecked());
    m_chart->redraw();
}

} // namespace ternivo::ui
