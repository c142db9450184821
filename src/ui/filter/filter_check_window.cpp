/*
 * Builds a top-level window that shows a filter check report. It has a draw grid with money
 * columns, three summary lines, a grid of how many draws each condition excluded, and a cumulative
 * profit chart. show_report stores a copy of the report and the prize table read from settings,
 * fills both grids and redraws the chart. The chart painter and copy_data both read that stored
 * state, so they reflect the last report shown.
 */
#include "filter_check_window.h"

#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/views/chart_view.h"
#include "ui/widgets.h"

#include "shell/app_session.h"
#include "shell/prize_settings_page.h"
#include "views/profit_chart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

// Each grid is read-only and selects whole rows. Its row height is the font height plus 6 pixels.
QTableWidget* make_grid(const QStringList& captions, QWidget* parent) {
    auto* grid = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The captions are the concatenation of the lists in argument order. For the draw grid, that means
// the check headers come first and the money headers after them.
template <class... Lists> QStringList captions_of(const Lists&... lists) {
    QStringList captions;
    const auto add = [&captions](const auto& list) {
        for (const std::string_view h : list)
            captions << qstr(h);
    };
    (add(lists), ...);
    return captions;
}

// right aligns the cell to the right and centres it vertically. Otherwise the default alignment is
// kept.
void set_cell(QTableWidget* grid, int row, int column, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(qstr(text));
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

// The summary lines wrap and can be selected with the mouse, so their text can be copied.
QLabel* make_line(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

filter_check_window::filter_check_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services) {
    setObjectName(QStringLiteral("Tf_lsyz"));
    setWindowTitle(qstr(filter_check_caption));
    m_draws =
        named(make_grid(captions_of(filter_check_headers, filter_check_money_headers), this), "sg_lsyz");
    m_summary = make_line(this, "l_lsyz");
    m_money = make_line(this, "l_lsyz_money");
    m_significance = make_line(this, "l_lsyz_p");
    // The failed conditions may be long: they are shown last, after the money.
    m_draws->horizontalHeader()->moveSection(4, 7);
    m_conditions = named(make_grid(captions_of(filter_check_condition_headers), this), "sg_lsyz_tj");
    m_conditions->setMaximumWidth(240);
    add_table_exports(m_draws, services, QStringLiteral("sg_lsyz"));
    add_table_exports(m_conditions, services, QStringLiteral("sg_lsyz_tj"));
    // The condition name column stretches, and the count column is sized to its contents in
    // show_report.
    m_conditions->horizontalHeader()->setStretchLastSection(false);
    m_conditions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_chart = named(new chart_view(services, this), "cv_lsyz");
    m_chart->setMinimumHeight(120);
    m_chart->set_painter([this](views::canvas& cv) {
        // With no draws, both period labels are empty strings. Otherwise they are the qs values of
        // the first and last draw in the report.
        const std::string first = m_report.draws.empty() ? "" : std::to_string(m_report.draws.front().qs);
        const std::string last = m_report.draws.empty() ? "" : std::to_string(m_report.draws.back().qs);
        views::draw_profit_chart(cv, m_profits, first, last);
    });

    auto* grids = new QWidget(this);
    auto* grids_layout = new QHBoxLayout(grids);
    grids_layout->setContentsMargins(0, 0, 0, 0);
    grids_layout->addWidget(m_draws, 3);
    grids_layout->addWidget(m_conditions, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grids);
    split->addWidget(m_chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save_picture = named(new QPushButton(QStringLiteral("保存图片"), this), "b_savepic");
    connect(save_picture, &QPushButton::clicked, m_chart, [this] { m_chart->save_picture(); });
    buttons->addWidget(save_picture);
    auto* copy_picture = named(new QPushButton(QStringLiteral("复制图片"), this), "b_copypic");
    connect(copy_picture, &QPushButton::clicked, m_chart, [this] { m_chart->copy_picture(); });
    buttons->addWidget(copy_picture);
    buttons->addWidget(
        command_button("b_copy", QStringLiteral("复制数据"), this, &filter_check_window::copy_data, this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_money);
    layout->addWidget(m_significance);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(900, 640);
}

void filter_check_window::show_report(const filter_check_report& report) {
    m_report = report;
    // The prize table is read again on each report, so a change to the prize settings applies from
    // the next report shown.
    m_prizes = shell::read_prize_table(m_services.session.settings());
    const auto rows = report.grid_rows();
    const auto money = report.money_rows(m_prizes);
    m_profits = report.cumulative_profits(m_prizes);
    m_draws->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        // Only column 3 of the report's own columns is right-aligned. Every money column is.
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            set_cell(m_draws, row, static_cast<int>(c), rows[r][c], c == 3);
        for (std::size_t c = 0; c < money[r].size(); ++c)
            set_cell(m_draws, row, static_cast<int>(rows[r].size() + c), money[r][c], true);
    }
    m_draws->resizeColumnsToContents();
    // resizeColumnsToContents fixes every width, so stretching the last section is set again to
    // fill the remaining width.
    m_draws->horizontalHeader()->setStretchLastSection(true);
    m_summary->setText(qstr(report.summary_text()));
    m_money->setText(qstr(report.money_text(m_prizes)));
    m_significance->setText(qstr(report.significance_text()));
    m_conditions->setRowCount(static_cast<int>(report.conditions.size()));
    for (std::size_t r = 0; r < report.conditions.size(); ++r) {
        set_cell(m_conditions, static_cast<int>(r), 0, condition_caption(report.conditions[r].name));
        set_cell(m_conditions, static_cast<int>(r), 1, std::to_string(report.conditions[r].excluded), true);
    }
    // Only the count column is fitted, and the name column takes the rest.
    m_conditions->resizeColumnToContents(1);
    m_draws->scrollToBottom();
    // Redrawing runs the painter above with the profits just computed.
    m_chart->redraw();
}

void filter_check_window::copy_data() {
    // This copies the stored report using the prize table from the last show_report, not the
    // current settings.
    QGuiApplication::clipboard()->setText(qstr(m_report.copy_text(m_prizes)));
}

} // namespace ternivo::ui
