/*
 * Base for the analysis tabs that chart a window of draws. It stacks the chart over a centred
 * group that holds the option rows and the paging bar. Both moves and period changes of the bar
 * call the virtual refresh. Moves are also passed on as position_moved. A window is the session's
 * position combined with the bar's period count. Derived tabs supply the painter and the plotted
 * data through set_chart.
 */
#include "window_chart_tab.h"

#include "ui/ui_services.h"

#include "shell/app_session.h"
#include "views/indicator_analysis.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ternivo::ui {

window_chart_tab::window_chart_tab(analysis_tab_context& context, const char* image_name,
                                   const draw_paging_names& names, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_navigation(new draw_paging_bar(context.services, names, this)), m_options(new QHBoxLayout),
      m_rows(new QVBoxLayout) {
    m_chart->setObjectName(QString::fromLatin1(image_name));
    // refresh is virtual, so a tab that overrides it gets these calls too.
    connect(m_navigation, &draw_paging_bar::moved, this, &window_chart_tab::refresh);
    // Only moves are forwarded, because a period change leaves the position where it was.
    connect(m_navigation, &draw_paging_bar::moved, this, &analysis_tab::position_moved);
    connect(m_navigation, &draw_paging_bar::period_changed, this, &window_chart_tab::refresh);

    auto* group = new QGroupBox(this);
    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(6, 4, 6, 4);
    // The first option row always stays on top; add_option_row appends further rows under it.
    m_rows->addLayout(m_options);
    rows->addLayout(m_rows);
    auto* navigation = new QHBoxLayout;
    navigation->addStretch();
    navigation->addWidget(m_navigation);
    navigation->addStretch();
    rows->addLayout(navigation);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addWidget(group, 0, Qt::AlignHCenter);
}

views::chart_window window_chart_tab::window() const {
    // The window starts at the session's position and spans the period count now chosen in the
    // bar.
    return views::window_at(table(), m_context.services.session.position(), m_navigation->period_count());
}

const history& window_chart_tab::table() const {
    return m_context.analysis.table();
}

const views::analysed_series& window_chart_tab::series() const {
    return m_context.analysis.series();
}

QHBoxLayout* window_chart_tab::add_option_row() {
    auto* row = new QHBoxLayout;
    m_rows->addLayout(row);
    return row;
}

void window_chart_tab::set_chart(chart_view::painter draw, std::function<views::window_data()> plotted) {
    m_chart->set_painter(std::move(draw));
    // plotted is moved into the source and runs only when the data is asked for, so the text
    // matches the data at that moment.
    m_chart->set_data_source([plotted = std::move(plotted)] { return views::window_data_text(plotted()); });
}

} // namespace ternivo::ui
