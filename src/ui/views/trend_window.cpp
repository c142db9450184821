/*
 * Builds the trend view. One trend_tab_page is made for each entry of trend_tabs, and all of them
 * share this window's trend_analysis. Under the pages sit a paging bar and the 指标剖析 button. The
 * tab widget's index decides the logic's active tab. A paging move, a period change, a tab change,
 * showing the window and, while it shows, a table change all end in redraw, which refreshes only
 * the current page. The table subscription lives only from show to hide, and it is dropped again
 * on destruction.
 */
#include "trend_window.h"

#include "draw_paging_bar.h"
#include "trend_tab_page.h"
#include "ui/wrapping_tab_widget.h"

#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"

#include "shell/app_session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

// The seven object names the paging bar gives its controls, in the order draw_paging_names
// expects.
constexpr draw_paging_names trend_paging_names{"cb_showqs",  "e_jump",  "b_jump", "b_priorpage",
                                               "b_nextpage", "b_prior", "b_next"};

} // namespace

trend_window::trend_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.draws(), services.session.position()), m_pages(new wrapping_tab_widget(this)),
      m_paging(new draw_paging_bar(services, trend_paging_names, this)) {
    setWindowTitle(QStringLiteral("走势分析"));
    m_pages->setObjectName("pc_zhzs");
    // page() indexes m_tab_pages by the tab's value, so trend_tabs must list the tabs in the order
    // of their values.
    for (const views::trend_tab_info& info : views::trend_tabs()) {
        auto* page = new trend_tab_page(services, m_logic, info.tab, m_pages);
        m_tab_pages.push_back(page);
        m_pages->addTab(page, qstr(info.caption));
    }
    connect(m_pages, &wrapping_tab_widget::currentChanged, this, &trend_window::tab_changed);
    // Slots run in connection order, so this window has redrawn before others hear position_moved.
    connect(m_paging, &draw_paging_bar::moved, this, &trend_window::redraw);
    connect(m_paging, &draw_paging_bar::moved, this, &trend_window::position_moved);
    connect(m_paging, &draw_paging_bar::period_changed, this, [this](const QString& text) {
        m_logic.set_period_text(utf8(text));
        redraw();
    });
    // The logic starts from the bar's current period, because period_changed only reports later
    // changes.
    m_logic.set_period_text(utf8(m_paging->period_text()));

    auto* control = new QGroupBox(this);
    control->setObjectName("gb_control");
    auto* analyse_button = new QPushButton(QStringLiteral("指标剖析"), control);
    analyse_button->setObjectName("b_zbpx");
    connect(analyse_button, &QPushButton::clicked, this, &trend_window::analyse);
    auto* row = new QHBoxLayout(control);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_paging);
    row->addSpacing(12);
    row->addWidget(analyse_button);
    auto* under = new QHBoxLayout;
    // The status line confirms copies, saved pictures and jumps.
    under->addWidget(make_status_line(this), 1);
    under->addWidget(control);
    under->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 5);
    layout->addWidget(m_pages, 1);
    layout->addLayout(under);

    fill_below_command_bar(this);
    m_pages->setCurrentIndex(0);
}

trend_window::~trend_window() {
    // Drops the table subscription so that no later table change calls redraw on a destroyed
    // window.
    m_services.session.unsubscribe_table_changes(m_table_listener);
}

trend_tab_page* trend_window::page(views::trend_tab tab) const {
    return m_tab_pages[static_cast<std::size_t>(tab)];
}

trend_tab_page* trend_window::current_page() const {
    return page(m_logic.active_tab());
}

void trend_window::analyse() {
    // The key is copied into a std::string for the signal.
    emit analysis_requested(std::string(m_logic.analysed_key()));
}

void trend_window::follow_position() {
    // A hidden window skips the work; showEvent redraws it when it comes back.
    if (isVisible()) redraw();
}

void trend_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Other views may have moved the position, and the table may have changed, while this one was
    // hidden; while it shows it draws again at every change of the table.
    redraw();
    // A listener id of 0 means no subscription, so repeated shows subscribe only once.
    if (!m_table_listener)
        m_table_listener = m_services.session.subscribe_table_changes([this] { redraw(); });
}

void trend_window::hideEvent(QHideEvent* event) {
    m_services.session.unsubscribe_table_changes(m_table_listener);
    // Clearing the id lets the next show subscribe again.
    m_table_listener = 0;
    QWidget::hideEvent(event);
}

void trend_window::tab_changed(int index) {
    // The tab widget can report -1 or an index with no page; such an index changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= m_tab_pages.size()) return;
    // The active tab is set before redraw, so current_page finds the new page and its painter
    // passes the active-tab test.
    m_logic.show_tab(m_tab_pages[static_cast<std::size_t>(index)]->tab());
    redraw();
}

void trend_window::redraw() {
    current_page()->refresh();
}

} // namespace ternivo::ui
