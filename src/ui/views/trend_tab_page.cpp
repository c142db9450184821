/*
 * Builds one page of the trend view. Its chart view draws from the shared trend_analysis and takes
 * its data text from it, but only while the logic's active tab is this page's tab. A group box
 * holds the tab's radio buttons in a grid. Tabs whose info has a memo name also get a read-only
 * memo beside the group for the legend. A click checks the radio in the logic by its object name,
 * then refresh updates the legend and redraws.
 */
#include "trend_tab_page.h"

#include "chart_view.h"

#include "ui/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace ternivo::ui {

namespace {

/// Columns of radio buttons that fit the screen's width.
int radio_columns(const std::vector<QRadioButton*>& radios, bool with_memo) {
    // Beside the memo the group keeps to two columns, so the memo gets the rest of the row.
    if (with_memo) return 2;
    int widest = 1;
    for (const QRadioButton* r : radios)
        widest = std::max(widest, r->sizeHint().width());
    // Without a primary screen a width of 1024 is assumed.
    int screen_width = 1024;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) screen_width = screen->geometry().width();
    // Example: a 1024-wide screen and a widest radio of 100 give (1024 - 60) / 112 = 8 columns.
    // There is always at least one, and never more than there are radios.
    const int columns = std::max(1, (screen_width - 60) / (widest + 12));
    return std::min(columns, static_cast<int>(radios.size()));
}

} // namespace

trend_tab_page::trend_tab_page(ui_services& services, views::trend_analysis& logic, views::trend_tab tab,
                               QWidget* parent)
    : QWidget(parent), m_logic(logic), m_tab(tab), m_chart(new chart_view(services, this)) {
    const views::trend_tab_info& info = views::tab_info(tab);
    setObjectName(qstr(info.object_name));
    m_chart->setObjectName(qstr(info.image_name));
    m_chart->set_painter([this](views::canvas& cv) {
        // A page out of sight keeps its picture blank: `temp` belongs to the chart on show.
        if (m_logic.active_tab() == m_tab && isVisible()) m_logic.draw(cv);
    });
    // A page other than the active one gives an empty data text, just as it leaves its picture
    // blank.
    m_chart->set_data_source(
        [this] { return m_logic.active_tab() == m_tab ? m_logic.data_text() : std::string(); });

    auto* group = new QGroupBox(this);
    group->setObjectName(qstr(info.group_name));
    for (const views::trend_radio& r : views::radios_of(tab)) {
        auto* radio = new QRadioButton(qstr(r.caption), group);
        radio->setObjectName(qstr(r.object_name));
        // The radio is checked when its entry is the very entry the logic reports as checked: the
        // two are compared by address, not by value.
        radio->setChecked(&r == &m_logic.checked(tab));
        // The button itself is passed on, because its object name is what the logic checks by.
        connect(radio, &QRadioButton::clicked, this, [this, radio] { radio_clicked(radio); });
        m_radios.push_back(radio);
    }
    const bool with_memo = !info.memo_name.empty();
    auto* radios = new QGridLayout(group);
    radios->setContentsMargins(8, 4, 8, 4);
    radios->setVerticalSpacing(2);
    const int columns = radio_columns(m_radios, with_memo);
    // Row-major grid: with 4 columns, radio 5 goes to row 1, column 1.
    for (std::size_t k = 0; k < m_radios.size(); ++k)
        radios->addWidget(m_radios[k], static_cast<int>(k) / columns, static_cast<int>(k) % columns);

    auto* below = new QHBoxLayout;
    if (with_memo) {
        m_memo = new QPlainTextEdit(this);
        m_memo->setObjectName(qstr(info.memo_name));
        m_memo->setReadOnly(true);
        // Three lines of text plus 14 pixels for the frame and margins.
        m_memo->setMaximumHeight(m_memo->fontMetrics().height() * 3 + 14);
        below->addWidget(group);
        below->addWidget(m_memo, 1);
    } else {
        // With no memo, the stretches on both sides centre the group under the chart.
        below->addStretch();
        below->addWidget(group);
        below->addStretch();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_chart, 1);
    layout->addLayout(below);
}

QRadioButton* trend_tab_page::radio(std::string_view object_name) const {
    // This is a linear search by object name. The first match wins, and nullptr comes back when
    // nothing matches.
    for (QRadioButton* r : m_radios)
        if (r->objectName() == qstr(object_name)) return r;
    return nullptr;
}

void trend_tab_page::refresh() {
    if (m_memo) m_memo->setPlainText(qstr(m_logic.legend(m_tab)));
    m_chart->redraw();
}

void trend_tab_page::radio_clicked(QRadioButton* radio) {
    // The logic is told first, so that the legend and the chart drawn by refresh already follow
    // the new choice.
    m_logic.check(utf8(radio->objectName()));
    refresh();
}

} // namespace ternivo::ui
