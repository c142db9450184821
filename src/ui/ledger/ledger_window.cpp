/*
 * Shows the bet ledger: the record list, the selected record's draw-check grid and description, a
 * profit chart, and totals for all records and for an optional period. refresh is the common path.
 * It rereads the prize table and the game, refills the list while keeping the selection by record
 * id, then shows the totals and the curve. The commands for adding, changing, deleting, counting a
 * period and exporting run through run_command and end in a refresh. A listener on table changes
 * refreshes the window only while it is visible. enter_record serves both new records and drafts
 * that come from elsewhere.
 */
#include "ledger_window.h"

#include "ledger_record_dialog.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/views/chart_view.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "shell/app_session.h"
#include "shell/prize_settings_page.h"
#include "views/profit_chart.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ternivo::ui {

namespace {

// Sheet names both for the grids' table exports and for the Excel export buttons.
constexpr std::string_view list_sheet = "投注记录";
constexpr std::string_view draws_sheet = "开奖核对";
constexpr std::string_view no_record_selected = "请先在列表中选择一条投注记录";

// Grids are read-only with single whole-row selection; row height follows the font, plus 6 pixels.
template <std::size_t N>
QTableWidget* make_grid(const std::array<std::string_view, N>& headers, QWidget* parent) {
    auto* grid = new QTableWidget(0, static_cast<int>(N), parent);
    QStringList captions;
    for (const std::string_view h : headers)
        captions << qstr(h);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

template <std::size_t N>
void fill_grid(QTableWidget* grid, const std::vector<std::array<std::string, N>>& rows,
               std::size_t text_from) {
    // Row count and every cell are replaced on each fill, so a grid never keeps rows of an earlier
    // call.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < N; ++c) {
            auto* item = new QTableWidgetItem(qstr(rows[r][c]));
            // Columns before text_from are right-aligned numbers: with 11 for the list, columns 0
            // to 10 are right-aligned and the rest left.
            if (c < text_from) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    grid->resizeColumnsToContents();
    // Stretch is set again after resizing to contents so the last column still fills the width.
    grid->horizontalHeader()->setStretchLastSection(true);
}

QLabel* make_line(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ledger_window::ledger_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.database_folder(), services.session.game()) {
    setObjectName(QStringLiteral("Tf_tzjl"));
    setWindowTitle(qstr(ledger_caption));
    m_dialog = new ledger_record_dialog(services, this);

    m_list = named(make_grid(ledger_list_headers, this), "sg_tzjl");
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &ledger_window::show_selected);
    m_draws = named(make_grid(ledger_draw_headers, this), "sg_tzjl_kj");
    add_table_exports(m_list, services, qstr(list_sheet));
    add_table_exports(m_draws, services, qstr(draws_sheet));
    m_info = named(new QPlainTextEdit(this), "m_tzjl_info");
    m_info->setReadOnly(true);
    m_chart = named(new chart_view(services, this), "cv_tzjl");
    m_chart->setMinimumHeight(140);
    m_chart->set_painter([this](views::canvas& cv) {
        // The chart is labelled with the first and last draw numbers of the curve, or empty
        // strings when the curve has no points.
        const std::string first = m_curve.qs.empty() ? "" : std::to_string(m_curve.qs.front());
        const std::string last = m_curve.qs.empty() ? "" : std::to_string(m_curve.qs.back());
        views::draw_profit_chart(cv, m_curve.net, m_curve.expected, first, last);
    });

    auto* commands = new QHBoxLayout;
    commands->addWidget(
        command_button("b_tzjl_add", QStringLiteral("新建记录"), this, &ledger_window::add_record, this));
    commands->addWidget(
        command_button("b_tzjl_edit", QStringLiteral("修改"), this, &ledger_window::change_record, this));
    commands->addWidget(
        command_button("b_tzjl_delete", QStringLiteral("删除"), this, &ledger_window::delete_record, this));
    commands->addStretch();
    auto* list_excel = named(new QPushButton(QStringLiteral("导出Excel"), this), "b_tzjl_excel");
    connect(list_excel, &QPushButton::clicked, this, [this] { export_list(true); });
    auto* list_csv = named(new QPushButton(QStringLiteral("导出CSV"), this), "b_tzjl_csv");
    connect(list_csv, &QPushButton::clicked, this, [this] { export_list(false); });
    commands->addWidget(list_excel);
    commands->addWidget(list_csv);

    auto* draws_box = new QWidget(this);
    auto* draws_layout = new QVBoxLayout(draws_box);
    draws_layout->setContentsMargins(0, 0, 0, 0);
    draws_layout->addWidget(m_draws, 1);
    auto* draws_buttons = new QHBoxLayout;
    draws_buttons->addStretch();
    auto* draws_excel = named(new QPushButton(QStringLiteral("导出Excel"), this), "b_tzjl_kj_excel");
    connect(draws_excel, &QPushButton::clicked, this, [this] { export_draws(true); });
    auto* draws_csv = named(new QPushButton(QStringLiteral("导出CSV"), this), "b_tzjl_kj_csv");
    connect(draws_csv, &QPushButton::clicked, this, [this] { export_draws(false); });
    draws_buttons->addWidget(draws_excel);
    draws_buttons->addWidget(draws_csv);
    draws_layout->addLayout(draws_buttons);
    auto* record = new QSplitter(Qt::Horizontal, this);
    record->addWidget(draws_box);
    record->addWidget(m_info);
    record->setStretchFactor(0, 3);
    record->setStretchFactor(1, 2);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_list);
    split->addWidget(record);
    split->addWidget(m_chart);
    split->setChildrenCollapsible(false);
    m_status = make_status_line(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(split, 1);
    layout->addWidget(make_totals());
    layout->addWidget(m_status);

    // The session has checked the ledger against the table before the windows hear of a change.
    m_table_listener = m_services.session.subscribe_table_changes([this] {
        // A hidden window skips the work; showEvent refreshes it anyway when it opens again.
        if (isVisible()) refresh();
    });
    place_below_command_bar(this, QSize(980, 700));
}

ledger_window::~ledger_window() {
    m_services.session.unsubscribe_table_changes(m_table_listener);
}

QWidget* ledger_window::make_totals() {
    auto* box = named(new QGroupBox(QStringLiteral("统计"), this), "gb_tzjl_tj");
    m_all_money = make_line(box, "l_tzjl_all");
    m_all_chance = make_line(box, "l_tzjl_all_p");
    m_from = named(new QLineEdit(box), "e_tzjl_qs_from");
    m_to = named(new QLineEdit(box), "e_tzjl_qs_to");
    for (QLineEdit* edit : {m_from, m_to}) {
        // Each period box is wide enough for eight digits plus 12 pixels of margin.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
        connect(edit, &QLineEdit::returnPressed, this, &ledger_window::count_period);
    }
    m_period_money = make_line(box, "l_tzjl_period");
    m_period_chance = make_line(box, "l_tzjl_period_p");
    auto* reminder = make_line(box, "l_tzjl_note");
    reminder->setText(qstr(luck_reminder));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("期号从"), box));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("到"), box));
    period->addWidget(m_to);
    period->addWidget(command_button("b_tzjl_period", QStringLiteral("统计该时段"), this,
                                     &ledger_window::count_period, box));
    period->addStretch();
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("全部记录："), box), 0, 0, Qt::AlignTop);
    grid->addWidget(m_all_money, 0, 1);
    grid->addWidget(m_all_chance, 1, 1);
    grid->addLayout(period, 2, 0, 1, 2);
    grid->addWidget(m_period_money, 3, 1);
    grid->addWidget(m_period_chance, 4, 1);
    grid->addWidget(reminder, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

void ledger_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opening computes only what the ledger does not know yet: new or corrected draws.
    m_services.session.check_ledger();
    refresh();
}

void ledger_window::follow_game() {
    // The period is dropped and its boxes cleared, so the totals of the new game cover all
    // records.
    m_period.reset();
    m_from->clear();
    m_to->clear();
    refresh();
}

void ledger_window::refresh() {
    // The selection is kept as a record id, not a row, because show_entries rebuilds the rows;
    // select_record restores it only if that id still exists.
    const std::optional<int> selected = selected_record();
    // Also called while the table tells of a change: a file that cannot be read is said in the
    // status line, not in a box.
    std::string problem;
    // A prize table or game that cannot be read becomes status text; the title, list and totals
    // are still shown.
    try {
        m_prizes = shell::read_prize_table(m_services.session.settings());
        m_logic.set_game(m_services.session.game());
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // A read error wins over the ledger's own problem; only one line is shown.
    if (problem.empty() && !m_services.session.ledger_problem().empty())
        problem = "投注记录没有核对：" + m_services.session.ledger_problem();
    setWindowTitle(qstr(std::string(ledger_caption) + " — " + m_services.session.game_name()));
    show_entries();
    if (selected) select_record(*selected);
    show_totals();
    // The status line changes only when there is a problem; otherwise the previous message stays.
    if (!problem.empty()) m_status->setText(qstr(problem));
}

void ledger_window::show_entries() {
    std::vector<std::array<std::string, ledger_list_headers.size()>> rows;
    for (const ledger_entry& e : m_logic.entries())
        rows.push_back(ledger_list_row(e, m_prizes));
    // The first 11 list columns are right-aligned numbers.
    fill_grid(m_list, rows, 11);
    // Called directly because the refill may leave no selection; when refresh reselects
    // afterwards, the selection signal shows the record again.
    show_selected();
}

std::optional<int> ledger_window::selected_record() const {
    const auto rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    // Rows map to entries by position because show_entries fills them in entries order; an index
    // past the end gives nothing.
    const auto index = static_cast<std::size_t>(rows.front().row());
    if (index >= m_logic.entries().size()) return std::nullopt;
    return m_logic.entries()[index].record.id;
}

void ledger_window::select_record(int id) {
    const auto& entries = m_logic.entries();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [id](const ledger_entry& e) { return e.record.id == id; });
    // An id no longer in the ledger leaves the selection as it is.
    if (at != entries.end()) m_list->selectRow(static_cast<int>(at - entries.begin()));
}

void ledger_window::show_selected() {
    const std::optional<int> id = selected_record();
    if (!id) {
        m_draws->setRowCount(0);
        m_info->clear();
        return;
    }
    const ledger_entry& e = m_logic.entry(*id);
    // The first 2 draw columns are right-aligned; the grid then scrolls to its last rows.
    fill_grid(m_draws, ledger_draw_rows(e, m_prizes), 2);
    m_draws->scrollToBottom();
    m_info->setPlainText(qstr(record_description(e.record) + "\n投注号码：\n" + bets_text(e.record.bets)));
}

void ledger_window::show_totals() {
    const ledger_totals all = m_logic.totals(m_prizes);
    m_all_money->setText(qstr(all.money_text()));
    m_all_chance->setText(qstr(all.significance_text()));
    if (m_period) {
        // Period totals and the period cells appear only after a period was counted; otherwise the
        // cells are cleared.
        const ledger_totals part = m_logic.totals(m_prizes, m_period);
        m_period_money->setText(qstr(part.money_text()));
        m_period_chance->setText(qstr(part.significance_text()));
    } else {
        m_period_money->clear();
        m_period_chance->clear();
    }
    // The curve follows the same period as the totals, or all records when there is none.
    m_curve = curve_of(m_logic.entries(), m_prizes, m_period);
    m_chart->redraw();
}

void ledger_window::count_period() {
    // If period_of throws, its box is shown, m_period keeps its old value and the totals are not
    // redrawn.
    if (run_command(this, m_services.io,
                    [&] { m_period = period_of(utf8(m_from->text()), utf8(m_to->text())); }))
        show_totals();
}

std::optional<int> ledger_window::enter_record(const record_form& form) {
    m_dialog->start(form, false);
    // A refused record reopens the dialog after its error box, with the controls as the user left
    // them, because start is not called again; only 取消 ends the loop with nothing.
    while (const auto answer = m_dialog->ask()) {
        std::optional<int> id;
        run_command(this, m_services.io, [&] {
            // The draws and the other game's draw numbers are fetched again on each try.
            const std::vector<ledger_draw> draws = m_services.session.ledger_draws();
            const std::vector<std::int32_t> other =
                other_game_draw_numbers(m_services.session.database_folder(), m_services.session.game());
            id = m_logic.add(record_of(*answer), draws, other);
        });
        // `id` stays empty when run_command caught a failure, so the loop asks again.
        if (id) return id;
    }
    return std::nullopt;
}

void ledger_window::record_draft(const ternivo::bet_record& draft) {
    // Refreshed first so prizes and game are current before the draft is entered; the window is
    // shown and raised only after a record was added, since it may have been hidden.
    refresh();
    const auto id = enter_record(form_of(draft));
    if (!id) return;
    show();
    raise();
    activateWindow();
    refresh();
    select_record(*id);
    m_status->setText(qstr("已记入第 " + std::to_string(*id) + " 号投注记录"));
}

void ledger_window::add_record() {
    record_form form;
    // A new record starts as a single bet, with every other field at the defaults of record_form.
    form.type = bet_type::single;
    const auto id = enter_record(form);
    if (!id) return;
    refresh();
    select_record(*id);
    m_status->setText(qstr("已记入第 " + std::to_string(*id) + " 号投注记录"));
}

void ledger_window::change_record() {
    const std::optional<int> id = selected_record();
    if (!id) return m_services.io.inform(this, qstr(no_record_selected));
    // A record the logic refuses has its message shown and is not opened for change.
    if (!run_command(this, m_services.io, [&] { m_logic.refuse_started(*id); })) return;
    record_form form = form_of(m_logic.entry(*id).record);
    m_dialog->start(form, true);
    // The dialog reopens until the change is accepted or cancelled; the list is refreshed either
    // way.
    while (const auto answer = m_dialog->ask()) {
        if (run_command(this, m_services.io, [&] {
                const bet_record changed = record_of(*answer);
                m_logic.change_bets(*id, changed.type, changed.bets, changed.multiple, changed.note);
            }))
            break;
    }
    refresh();
}

void ledger_window::delete_record() {
    const std::optional<int> id = selected_record();
    if (!id) return m_services.io.inform(this, qstr(no_record_selected));
    const QString question =
        qstr("确定要删除第 " + std::to_string(*id) + " 号投注记录吗？它的核对结果将一并删除，不能恢复。");
    if (!m_services.io.ask_yes_no(this, question)) return;
    // The status line reports only a removal that went through; the refresh runs in both cases.
    if (run_command(this, m_services.io, [&] { m_logic.remove(*id); }))
        m_status->setText(qstr("已删除第 " + std::to_string(*id) + " 号投注记录"));
    refresh();
}

void ledger_window::export_list(bool excel) {
    // Exports the grid's model as shown, so the sheet matches what is on screen.
    const sheet_rows rows = sheet_of_model(*m_list->model());
    excel ? export_excel(this, m_services, rows, list_sheet) : export_csv(this, m_services, rows);
}

void ledger_window::export_draws(bool excel) {
    // Without a selection the draws grid is empty, so the export is refused with a message.
    if (!selected_record()) return m_services.io.inform(this, qstr(no_record_selected));
    const sheet_rows rows = sheet_of_model(*m_draws->model());
    excel ? export_excel(this, m_services, rows, draws_sheet) : export_csv(this, m_services, rows);
}

} // namespace ternivo::ui
