/*
 * Hosts the indicator analysis result window. It adds one page for each entry of
 * views::chart_tabs, and each page is built by finding the entry's object name in a local maker
 * table. All tabs share one analysis_tab_context, which pairs the services with the window's
 * indicator_analysis logic. start_analysis hands a series to the logic, tells every tab the
 * analysis started, shows the window and makes the mean-trend tab current, so that tab gets
 * tab_shown. Position moves made by a tab's paging are re-emitted as position_moved. Moves from
 * outside reach only the tab on show, and only while the window is visible.
 */
#include "indicator_analysis_window.h"

#include "arrangement_chart_tabs.h"
#include "category_statistics_tab.h"
#include "occurrence_statistics_tab.h"
#include "omission_distribution_tab.h"
#include "omission_statistics_tab.h"
#include "segment_tab.h"
#include "single_value_tab.h"
#include "time_chart_tabs.h"
#include "ui/wrapping_tab_widget.h"
#include "views/chart_tabs.h"

#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "shell/app_session.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

/// The active tab when an analysis starts.
constexpr const char* first_chart_caption = "均值走势图";

// One instantiation per tab type, so the table below can hold plain function pointers that share a
// single signature.
template <class Tab> analysis_tab* make(analysis_tab_context& context) {
    return new Tab(context);
}

/// How each tab of views::chart_tabs is made, by its object name.
struct tab_maker {
    const char* object_name;
    analysis_tab* (*make)(analysis_tab_context&);
};

// Searched from the start by make_tab. An object name from chart_tabs that has no row here makes
// make_tab return nullptr.
const tab_maker tab_makers[] = {
    {"ts_ylcstjt", make<omission_statistics_tab>},
    {"ts_ylfbd", make<omission_distribution_tab>},
    {"ts_tjt", make<occurrence_statistics_tab>},
    {"ts_fxtj", make<category_statistics_tab>},
    {"ts_zhzs", make<moving_average_tab>},
    {"ts_yszsd", make<remainder_tab>},
    {"ts_tzd", make<feature_tab>},
    {"ts_change", make<change_tab>},
    {"ts_ylzzs", make<omission_trend_tab>},
    {"ts_dgqzylzs", make<single_value_tab>},
    {"ts_sjzfdzs", make<segment_tab>},
    {"ts_mlsjfbd", make<distribution_chart_tab>},
    {"ts_mlsjtyzsd", make<field_chart_tab>},
};

// Matches the exact object name and returns a new tab without a parent; addTab later takes it into
// the page widget.
analysis_tab* make_tab(std::string_view object_name, analysis_tab_context& context) {
    for (const tab_maker& m : tab_makers)
        if (object_name == m.object_name) return m.make(context);
    return nullptr;
}

} // namespace

// m_logic is declared before m_context, so the logic already exists when the context is built from
// it.
indicator_analysis_window::indicator_analysis_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.draws()), m_context{services, m_logic},
      m_pages(new wrapping_tab_widget(this)) {
    m_pages->setObjectName("pc_zbpxz");
    for (const views::chart_tab_info& def : views::chart_tabs()) {
        const QString caption =
            QString::fromUtf8(def.caption.data(), static_cast<qsizetype>(def.caption.size()));
        analysis_tab* tab = make_tab(def.object_name, m_context);
        Q_ASSERT(tab); // every tab of the list has its maker
        tab->setObjectName(
            QString::fromLatin1(def.object_name.data(), static_cast<qsizetype>(def.object_name.size())));
        connect(tab, &analysis_tab::position_moved, this, &indicator_analysis_window::position_moved);
        m_pages->addTab(tab, caption);
    }
    // Connected only after all pages are added, so the currentChanged signals that addTab may send
    // during construction call no tab_shown.
    connect(m_pages, &wrapping_tab_widget::currentChanged, this, &indicator_analysis_window::tab_changed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    // The status line confirms copies, saved pictures, exports and jumps.
    layout->addWidget(make_status_line(this));

    fill_below_command_bar(this);
    // index_of falls back to 0 when no caption matches, so some page is always made current when
    // at least one tab exists.
    m_pages->setCurrentIndex(index_of(first_chart_caption));
}

indicator_analysis_window::~indicator_analysis_window() = default;

// Compares the shown tab captions with the UTF-8 caption. It returns 0, not -1, when nothing
// matches, and callers depend on that.
int indicator_analysis_window::index_of(const char* caption) const {
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == QString::fromUtf8(caption)) return i;
    return 0;
}

analysis_tab* indicator_analysis_window::tab(const QString& caption) const {
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == caption) return qobject_cast<analysis_tab*>(m_pages->widget(i));
    return nullptr;
}

// Only closes the window; the logic and the tabs stay as they are until the next start_analysis.
void indicator_analysis_window::follow_game() {
    close();
}

void indicator_analysis_window::follow_position() {
    // A hidden window ignores outside moves. The tab on show catches up on the next start_analysis
    // or tab switch.
    if (!isVisible()) return;
    if (auto* t = qobject_cast<analysis_tab*>(m_pages->currentWidget())) t->follow_position();
}

// Every tab gets analysis_started before the window is shown, so no tab draws from the previous
// series.
void indicator_analysis_window::start_analysis(const views::analysed_series& series) {
    m_logic.begin(series);
    setWindowTitle(qstr(m_logic.series().caption));
    for (int i = 0; i < m_pages->count(); ++i)
        if (auto* t = qobject_cast<analysis_tab*>(m_pages->widget(i))) t->analysis_started();
    show();
    raise();
    activateWindow();
    // If the mean-trend tab is already current, setCurrentIndex would send no currentChanged.
    // Calling tab_changed directly makes sure the tab is shown again for the new series.
    const int index = index_of(first_chart_caption);
    if (m_pages->currentIndex() == index)
        tab_changed(index);
    else
        m_pages->setCurrentIndex(index);
}

// qobject_cast gives nullptr for index -1 or for a page that is not an analysis_tab, and such
// changes are ignored.
void indicator_analysis_window::tab_changed(int index) {
    if (auto* t = qobject_cast<analysis_tab*>(m_pages->widget(index))) t->tab_shown();
}

} // namespace ternivo::ui
