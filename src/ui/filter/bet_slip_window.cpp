/*
 * A window over a bet_slip, which holds the state; the window only shows it. Edits of the draw
 * number and the kind ticks go straight into m_logic. show_tickets redraws the grid and the total
 * from m_logic's ticket_rows and total_text. show_list is the entry point: it loads the list and
 * type, fills in the following draw number, and shows only the kind boxes of the list's group.
 * Export asks for options and then a file name. Printing goes through a print preview that calls
 * print_to.
 */
#include "bet_slip_window.h"

#include "bet_slip_printing.h"
#include "upload_export_dialog.h"

#include "ui/command_runner.h"
#include "ui/print_preview.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "shell/app_session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ternivo::ui {

namespace {

// An empty caption is returned for a type that is not in bet_types.
std::string_view caption_of(bet_type type) {
    for (const bet_type_info& info : bet_types)
        if (info.type == type) return info.caption;
    return {};
}

} // namespace

bet_slip_window::bet_slip_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_draw(named(new QLineEdit(this), "e_qs")),
      m_list(named(new QLabel(this), "l_list")), m_grid(named(new QTableWidget(this), "sg_tzd")),
      m_total(named(new QLabel(this), "l_total")), m_status(make_status_line(this)),
      m_export(new upload_export_dialog(this)) {
    setObjectName(QStringLiteral("Tf_tzd"));
    setWindowTitle(qstr(bet_slip_caption));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("期号"), this));
    m_draw->setFixedWidth(m_draw->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    // setText in show_list also emits textChanged, so a filled-in draw number reaches the logic
    // just as a typed one does.
    connect(m_draw, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_logic.set_draw(utf8(text)); });
    top->addWidget(m_draw);
    top->addSpacing(16);
    top->addWidget(m_list, 1);

    auto* kinds = named(new QGroupBox(QStringLiteral("出售的票种"), this), "gb_pz");
    auto* kind_row = new QHBoxLayout(kinds);
    for (const ticket_kind_info& k : ticket_kinds) {
        // Kinds with an empty object name get no check box, so they cannot be switched off here.
        if (k.object_name.empty()) continue;
        auto* box = named(new QCheckBox(qstr(k.name), kinds), std::string(k.object_name).c_str());
        // The tick is set before connect, so building the window calls no set_sold.
        box->setChecked(true);
        const ticket_kind kind = k.kind;
        connect(box, &QCheckBox::toggled, this, [this, kind](bool on) {
            m_logic.set_sold(kind, on);
            show_tickets();
        });
        kind_row->addWidget(box);
        // Each kind is kept with its box so that show_list can show or hide the box by group.
        m_kinds.emplace_back(kind, box);
    }
    kind_row->addStretch();

    m_grid->setColumnCount(static_cast<int>(ticket_grid_headers.size()));
    QStringList headers;
    for (const std::string_view h : ticket_grid_headers)
        headers << qstr(h);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_total, 1);
    buttons->addWidget(
        command_button("b_dctzwj", qstr(export_upload_title), this, &bet_slip_window::export_upload, this));
    buttons->addWidget(command_button("b_dy", QStringLiteral("打印"), this, &bet_slip_window::print, this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(kinds);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(640, 480);
}

void bet_slip_window::show_list(const bet_list& list, bet_type type) {
    m_logic.set_list(list, type);
    // The draw field is filled only when a following draw number exists; otherwise the previous
    // text stays.
    if (const auto draw = following_draw_number(m_services.session.draws()))
        m_draw->setText(QString::number(*draw));
    m_list->setText(QStringLiteral("%1：%2注").arg(qstr(caption_of(type))).arg(list.count()));
    // Only the kinds of the list's bets can be switched off.
    for (const auto& [kind, box] : m_kinds)
        box->setVisible(info_of(kind).group == m_logic.group());
    m_status->clear();
    show_tickets();
}

void bet_slip_window::show_tickets() {
    const auto rows = m_logic.ticket_rows();
    // The grid is rebuilt on each call. setRowCount trims or grows the rows, and setItem replaces,
    // and deletes, any item already in a cell. Columns 2 and up (bets, cost) are right-aligned.
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(qstr(rows[r][c]));
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    m_grid->resizeColumnToContents(0);
    m_total->setText(qstr(m_logic.total_text()));
}

void bet_slip_window::export_upload() {
    // Cancelling either the options dialog or the file dialog returns without writing anything.
    const auto options = m_export->ask();
    if (!options) return;
    const auto chosen = m_services.io.choose_save_file(this, qstr(export_upload_title),
                                                       file_dialog_filter(upload_file_filter),
                                                       m_services.session.data_root());
    if (!chosen) return;
    run_noted(this, m_services.io, m_status,
              [&] { return written_upload_note(m_logic.export_upload(*chosen, *options)); });
}

void bet_slip_window::print() {
    show_print_preview(this, [this](QPrinter& printer) { print_to(printer); });
}

void bet_slip_window::print_to(QPrinter& printer) {
    // The heading is built from the session's current game name at the time of printing.
    print_bet_slip(printer, m_logic, qstr(m_logic.heading(m_services.session.game_name())));
}

} // namespace ternivo::ui
