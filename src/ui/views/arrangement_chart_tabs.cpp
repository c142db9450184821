/*
 * Arrangement chart tabs share one refresh: when the analysed range is refused, it hides the chart
 * and tells the user why; otherwise it shows the chart and passes on to the window chart refresh.
 * The distribution tab adds eight radio buttons that pick figure 1..8. The field tab adds a combo
 * box of the field layouts. Each constructor gives set_chart a painter and the same data lambda,
 * both working out the plotted data when they are called, so the chart follows the current window
 * and choice.
 */
#include "arrangement_chart_tabs.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "views/arrangement_charts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace ternivo::ui {

// The refusal is checked on every refresh, so a range that becomes showable again brings the chart
// back. While the range is refused, the base refresh is skipped.
void arrangement_chart_tab::refresh() {
    if (const auto refused = refusal()) {
        chart()->hide();
        m_context.services.io.inform(this, qstr(*refused));
        return;
    }
    chart()->show();
    window_chart_tab::refresh();
}

distribution_chart_tab::distribution_chart_tab(analysis_tab_context& context, QWidget* parent)
    : arrangement_chart_tab(
          context, "i_mlsjfbd",
          {"cb_sysjfbdqs", "e_mlsjfbd", "Button35", "Button36", "Button37", "Button38", "Button39", "转到"},
          parent) {
    // Indexed by k alongside m_figures, so there must be at least as many captions as radios
    // (eight each).
    static constexpr const char* captions[] = {"图一", "图二", "图三", "图四",
                                               "图五", "图六", "图七", "图八"};
    // The group makes the eight radios exclusive; it is parented to this tab.
    auto* group = new QButtonGroup(this);
    option_row()->addStretch();
    for (std::size_t k = 0; k < m_figures.size(); ++k) {
        auto* radio = new QRadioButton(QString::fromUtf8(captions[k]), this);
        // The names run rb_d1..rb_d8, numbered from one like figure().
        radio->setObjectName(QStringLiteral("rb_d%1").arg(k + 1));
        group->addButton(radio);
        // Connected to clicked, so only a user's click refreshes; setChecked does not emit
        // clicked, so building the tab draws nothing.
        connect(radio, &QRadioButton::clicked, this, &distribution_chart_tab::refresh);
        option_row()->addWidget(radio);
        m_figures[k] = radio;
    }
    // Figure one is the default, matching the fallback in figure().
    m_figures[0]->setChecked(true);
    option_row()->addStretch();

    // Evaluated on each call, so the painter and the data source both see the table, window and
    // figure as they are when they run.
    const auto plotted = [this] { return views::distribution_data(table(), values(), window(), figure()); };
    set_chart([this, plotted](
                  views::canvas& cv) { views::draw_distribution_chart(m_frame, cv, plotted(), figure()); },
              plotted);
}

std::optional<std::string> distribution_chart_tab::refusal() const {
    return views::distribution_refusal(series().range_to);
}

// The radio at index k gives figure k+1, e.g. the third radio gives 3; with none checked the
// result is 1.
int distribution_chart_tab::figure() const {
    for (std::size_t k = 0; k < m_figures.size(); ++k)
        if (m_figures[k]->isChecked()) return static_cast<int>(k) + 1;
    return 1;
}

field_chart_tab::field_chart_tab(analysis_tab_context& context, QWidget* parent)
    : arrangement_chart_tab(context, "i_mlsjtyzsd",
                            {"cb_sysjtyzsdqs", "e_mlsjtyzsd", "Button40", "Button41", "Button42", "Button43",
                             "Button44", "转到"},
                            parent),
      m_layout(new QComboBox(this)) {
    m_layout->setObjectName("cb_mlsjtyzsd");
    for (const views::field_layout& layout : views::field_layouts)
        m_layout->addItem(qstr(layout.name));
    // Any change of index refreshes, whether it comes from the user or from code.
    connect(m_layout, &QComboBox::currentIndexChanged, this, &field_chart_tab::refresh);
    option_row()->addStretch();
    option_row()->addWidget(m_layout);
    option_row()->addStretch();

    // The combo index is passed as the layout, counted from 0 in the order of
    // views::field_layouts.
    const auto plotted = [this] {
        return views::field_data(table(), values(), window(), m_layout->currentIndex());
    };
    set_chart(
        [this, plotted](views::canvas& cv) {
            views::draw_field_chart(m_frame, cv, plotted(), m_layout->currentIndex());
        },
        plotted);
}

std::optional<std::string> field_chart_tab::refusal() const {
    return views::field_refusal(series().range_to);
}

} // namespace ternivo::ui
