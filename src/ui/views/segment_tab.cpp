/*
 * Builds the segment trend tab: a chart_view drawing the analysis's segment page, three combo
 * boxes for segment length, offset and displayed statistic, and four paging buttons. Every box
 * change passes all three texts to the page and redraws. A new analysis passes them too and, only
 * if the page accepts them, starts again from the first segment. Showing the tab only redraws.
 */
#include "segment_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/indicator_analysis.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

QComboBox* make_box(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

segment_tab::segment_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_length(make_box("cb_qdcd", this)), m_offset(make_box("cb_wztj", this)),
      m_statistic(make_box("cb_xslr", this)) {
    m_chart->setObjectName("i_sjzfdzs");
    views::segment_page& page = context.analysis.segments();
    // Both lambdas hold a reference to the segment page, so it must outlive the chart view.
    m_chart->set_painter([&page](views::canvas& cv) { page.draw(cv); });
    m_chart->set_data_source([&page] { return page.data_text(); });
    for (const std::string_view item : views::segment_length_items)
        m_length->addItem(qstr(item));
    m_length->setCurrentText(qstr(views::default_segment_length));
    for (const std::string& item : views::segment_offset_items())
        m_offset->addItem(qstr(item));
    // The defaults are set before the connect below, so filling the boxes does not call
    // boxes_changed.
    m_offset->setCurrentText(qstr(views::default_segment_offset));
    for (const std::string_view item : views::segment_statistic_items)
        m_statistic->addItem(qstr(item));
    for (QComboBox* box : {m_length, m_offset, m_statistic})
        connect(box, &QComboBox::currentIndexChanged, this, &segment_tab::boxes_changed);

    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    const auto labelled = [&](const QString& label, QComboBox* box) {
        row->addWidget(new QLabel(label, this));
        row->addWidget(box);
        row->addSpacing(8);
    };
    labelled(QStringLiteral("区段长度："), m_length);
    labelled(QStringLiteral("位置调节："), m_offset);
    labelled(QStringLiteral("显示内容："), m_statistic);
    // Each button name pairs with the action in the same position: prior page, next page, prior
    // one, next one.
    add_page_buttons(row, m_chart, {"Button21", "Button22", "Button23", "Button24"},
                     {[&page] { page.prior_page(); }, [&page] { page.next_page(); },
                      [&page] { page.prior_one(); }, [&page] { page.next_one(); }});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addWidget(group, 0, Qt::AlignHCenter);
}

bool segment_tab::take_boxes() {
    // run reports whether set_boxes went through, and analysis_started restarts the segments only
    // then.
    return run([this] {
        m_context.analysis.segments().set_boxes(utf8(m_length->currentText()), utf8(m_offset->currentText()),
                                                utf8(m_statistic->currentText()));
    });
}

void segment_tab::analysis_started() {
    if (take_boxes()) m_context.analysis.segments().show_from_start();
}

void segment_tab::tab_shown() {
    m_chart->redraw();
}

void segment_tab::boxes_changed() {
    take_boxes();
    // The chart is redrawn even after a refusal, so it shows whatever the page holds.
    m_chart->redraw();
}

} // namespace ternivo::ui
