/*
 * Five window-chart tabs, each a window_chart_tab given its chart's object name and control names,
 * with its own options row. Each registers a painter and a data source through set_chart. Both
 * build the chart data from the base class's table, values and window, so the picture and the data
 * text show the same figures. Option controls call refresh when they change.
 */
#include "time_chart_tabs.h"

#include "ui/text.h"

#include "views/omission_trend_chart.h"
#include "views/value_charts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace ternivo::ui {

namespace {

// Legend labels can be selected with the mouse, so their text can be copied.
QLabel* make_legend(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(qstr(text), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

moving_average_tab::moving_average_tab(analysis_tab_context& context, QWidget* parent)
    : window_chart_tab(
          context, "i_zhzs",
          {"cb_jzzsshowqs", "e_zhzsd", "Button3", "Button4", "Button5", "Button13", "Button14", "转到"},
          parent) {
    QHBoxLayout* row = option_row();
    row->addStretch();
    // One check box per entry of m_lines, each set up from the moving-average table entry at the
    // same index.
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        const views::moving_average_line& line = views::moving_average_line_table[k];
        auto* box = new QCheckBox(qstr(line.caption), this);
        box->setObjectName(qstr(line.box));
        box->setChecked(line.shown_by_default);
        connect(box, &QCheckBox::toggled, this, &moving_average_tab::refresh);
        row->addWidget(box);
        // shown_lines reads the boxes back in this order, so index k means the same line in the
        // table and in the drawing.
        m_lines[k] = box;
    }
    row->addStretch();
    QHBoxLayout* legend = add_option_row();
    legend->addStretch();
    legend->addWidget(make_legend(views::moving_average_legend, this));
    legend->addStretch();

    set_chart(
        [this](views::canvas& cv) {
            // The averages are rebuilt on every paint from the current window and values.
            views::draw_moving_average_chart(m_frame, cv,
                                             views::moving_average_data(table(), values(), window()),
                                             series().range_from, series().range_to, shown_lines());
        },
        [this] { return views::moving_average_data(table(), values(), window()); });
}

std::array<bool, views::moving_average_lines> moving_average_tab::shown_lines() const {
    std::array<bool, views::moving_average_lines> shown{};
    for (std::size_t k = 0; k < shown.size(); ++k)
        shown[k] = m_lines[k]->isChecked();
    return shown;
}

remainder_tab::remainder_tab(analysis_tab_context& context, QWidget* parent)
    : window_chart_tab(context, "i_yszsd",
                       {"cb_yszsd", "e_yszsd", "Button1", "Button2", "Button6", "Button7", "Button8", "转到"},
                       parent),
      m_style(new QComboBox(this)) {
    m_style->setObjectName("cb_ysstyle");
    for (const std::string_view item : views::remainder_style_items)
        m_style->addItem(qstr(item));
    // A style change redraws through refresh; the painter and the data source both read the style
    // index when they are called.
    connect(m_style, &QComboBox::currentIndexChanged, this, &remainder_tab::refresh);
    option_row()->addStretch();
    option_row()->addWidget(m_style);
    option_row()->addStretch();

    set_chart(
        [this](views::canvas& cv) {
            // The style is read once, so the data and the drawing use the same index.
            const int style = m_style->currentIndex();
            views::draw_remainder_chart(m_frame, cv,
                                        views::remainder_data(table(), values(), window(), style), style);
        },
        [this] { return views::remainder_data(table(), values(), window(), m_style->currentIndex()); });
}

feature_tab::feature_tab(analysis_tab_context& context, QWidget* parent)
    : window_chart_tab(
          context, "i_tzd",
          {"cb_tzdqs", "e_tzd", "Button9", "Button10", "Button11", "Button12", "Button15", "转到"}, parent),
      m_middle(new QLabel(this)) {
    m_middle->setObjectName("l_zzxs");
    option_row()->addStretch();
    option_row()->addWidget(make_legend(views::feature_caption, this));
    option_row()->addSpacing(24);
    option_row()->addWidget(m_middle);
    option_row()->addStretch();

    // One lambda serves both painter and data source, so the chart and its data text come from one
    // computation over the same range.
    const auto plotted = [this] {
        return views::feature_data(table(), values(), window(), series().range_from, series().range_to);
    };
    set_chart([this, plotted](views::canvas& cv) { views::draw_feature_chart(m_frame, cv, plotted()); },
              plotted);
}

// The middle-value label is set from the current range before the base refresh redraws the chart.
void feature_tab::refresh() {
    m_middle->setText(qstr(views::middle_value_text(series().range_from, series().range_to)));
    window_chart_tab::refresh();
}

change_tab::change_tab(analysis_tab_context& context, QWidget* parent)
    : window_chart_tab(
          context, "i_change",
          {"cb_changeqs", "e_change", "Button16", "Button17", "Button18", "Button19", "Button20", "转到"},
          parent) {
    option_row()->addStretch();
    option_row()->addWidget(make_legend(views::change_legend, this));
    option_row()->addStretch();

    // As in feature_tab, painter and data source share this lambda.
    const auto plotted = [this] { return views::change_data(table(), values(), window()); };
    set_chart(
        [this, plotted](views::canvas& cv) {
            views::draw_change_chart(m_frame, cv, plotted(), series().range_from, series().range_to);
        },
        plotted);
}

omission_trend_tab::omission_trend_tab(analysis_tab_context& context, QWidget* parent)
    : window_chart_tab(
          context, "i_ylzzs",
          {"cb_ylzzs", "e_testylzzs", "b_ylzzstz", "Button34", "Button45", "Button46", "Button47", "转到"},
          parent) {
    set_chart(
        [this](views::canvas& cv) {
            views::draw_omission_trend_chart(m_frame, cv,
                                             views::omission_trend_data(table(), values(), window()));
        },
        [this] { return views::omission_trend_data(table(), values(), window()).data; });
}

} // namespace ternivo::ui
