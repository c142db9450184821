#include "filter_check_window.h"

#include "ui/text.h"
#include "ui/widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

template <std::size_t N>
QTableWidget* make_grid(const std::array<std::string_view, N>& headers, QWidget* parent) {
    auto* grid = new QTableWidget(0, static_cast<int>(N), parent);
    QStringList captions;
    for (const std::string_view h : headers)
        captions << qstr(h);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void set_cell(QTableWidget* grid, int row, int column, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(qstr(text));
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

} // namespace

filter_check_window::filter_check_window(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Tf_lsyz"));
    setWindowTitle(qstr(filter_check_caption));
    m_draws = named(make_grid(filter_check_headers, this), "sg_lsyz");
    m_summary = named(new QLabel(this), "l_lsyz");
    m_summary->setWordWrap(true);
    m_conditions = named(make_grid(filter_check_condition_headers, this), "sg_lsyz_tj");
    m_conditions->setMaximumWidth(260);
    m_conditions->horizontalHeader()->setStretchLastSection(false);
    m_conditions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto* grids = new QHBoxLayout;
    grids->addWidget(m_draws, 3);
    grids->addWidget(m_conditions, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        command_button("b_copy", QStringLiteral("复制数据"), this, &filter_check_window::copy_data, this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(820, 560);
}

void filter_check_window::show_report(const filter_check_report& report) {
    m_report = report;
    const auto rows = report.grid_rows();
    m_draws->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            set_cell(m_draws, static_cast<int>(r), static_cast<int>(c), rows[r][c], c == 3);
    m_draws->resizeColumnsToContents();
    m_draws->horizontalHeader()->setStretchLastSection(true);
    m_summary->setText(qstr(report.summary_text()));
    m_conditions->setRowCount(static_cast<int>(report.conditions.size()));
    for (std::size_t r = 0; r < report.conditions.size(); ++r) {
        set_cell(m_conditions, static_cast<int>(r), 0, condition_caption(report.conditions[r].name));
        set_cell(m_conditions, static_cast<int>(r), 1, std::to_string(report.conditions[r].excluded), true);
    }
    m_conditions->resizeColumnToContents(1);
    m_draws->scrollToBottom();
}

void filter_check_window::copy_data() {
    QGuiApplication::clipboard()->setText(qstr(m_report.copy_text()));
}

} // namespace ternivo::ui
