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

template <class Tab> analysis_tab* make(analysis_tab_context& context) {
    return new Tab(context);
}

/// The tabs in their order: a new tab is one line here.
struct tab_definition {
    const char* caption;
    const char* object_name;
    analysis_tab* (*make)(analysis_tab_context&);
};

const tab_definition tab_definitions[] = {
    {"遗漏次数统计图", "ts_ylcstjt", make<omission_statistics_tab>},
    {"遗漏分布图表", "ts_ylfbd", make<omission_distribution_tab>},
    {"出现次数统计图", "ts_tjt", make<occurrence_statistics_tab>},
    {"分项统计", "ts_fxtj", make<category_statistics_tab>},
    {"均值走势图", "ts_zhzs", make<moving_average_tab>},
    {"余数走势图", "ts_yszsd", make<remainder_tab>},
    {"特征图", "ts_tzd", make<feature_tab>},
    {"变化量及尾数图", "ts_change", make<change_tab>},
    {"遗漏值走势", "ts_ylzzs", make<omission_trend_tab>},
    {"单个取值遗漏走势", "ts_dgqzylzs", make<single_value_tab>},
    {"按期数分段走势", "ts_sjzfdzs", make<segment_tab>},
    {"数据分布图", "ts_mlsjfbd", make<distribution_chart_tab>},
    {"田野走势图", "ts_mlsjtyzsd", make<field_chart_tab>},
};

} // namespace

indicator_analysis_window::indicator_analysis_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.draws()), m_context{services, m_logic},
      m_pages(new wrapping_tab_widget(this)) {
    m_pages->setObjectName("pc_zbpxz");
    for (const tab_definition& def : tab_definitions) {
        const QString caption = QString::fromUtf8(def.caption);
        analysis_tab* tab = def.make(m_context);
        tab->setObjectName(QString::fromLatin1(def.object_name));
        connect(tab, &analysis_tab::position_moved, this, &indicator_analysis_window::position_moved);
        m_pages->addTab(tab, caption);
    }
    connect(m_pages, &wrapping_tab_widget::currentChanged, this, &indicator_analysis_window::tab_changed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    // The status line confirms copies, saved pictures, exports and jumps.
    layout->addWidget(make_status_line(this));

    fill_below_command_bar(this);
    m_pages->setCurrentIndex(index_of(first_chart_caption));
}

indicator_analysis_window::~indicator_analysis_window() = default;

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

void indicator_analysis_window::follow_game() {
    close();
}

void indicator_analysis_window::follow_position() {
    if (!isVisible()) return;
    if (auto* t = qobject_cast<analysis_tab*>(m_pages->currentWidget())) t->follow_position();
}

void indicator_analysis_window::start_analysis(const views::analysed_series& series) {
    m_logic.begin(series);
    setWindowTitle(qstr(m_logic.series().caption));
    for (int i = 0; i < m_pages->count(); ++i)
        if (auto* t = qobject_cast<analysis_tab*>(m_pages->widget(i))) t->analysis_started();
    show();
    raise();
    activateWindow();
    const int index = index_of(first_chart_caption);
    if (m_pages->currentIndex() == index)
        tab_changed(index);
    else
        m_pages->setCurrentIndex(index);
}

void indicator_analysis_window::tab_changed(int index) {
    if (auto* t = qobject_cast<analysis_tab*>(m_pages->widget(index))) t->tab_shown();
}

} // namespace ternivo::ui
