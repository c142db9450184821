/*
 * Builds the base-set tab: a grid, option boxes, an edit line, a memo, buttons, a progress bar and
 * a cancel button. Quick choices go to kill_recommender through run, which executes the command
 * and refreshes the controls. Choices that need a new back-test go through run_long: it applies
 * the change synchronously, then runs the back-test as a task on task_runner while the wait banner
 * is held in m_waiting. refresh copies the tab state from m_logic.base_tab() into the controls
 * with their signals blocked, and redraws the grid only when asked.
 */
#include "base_set_page.h"

#include "formula_search_dialog.h"
#include "kill_controls.h"
#include "kill_grid_view.h"
#include "search_options_bar.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "kill/kill_notes.h"
#include "shell/app_session.h"
#include "shell/wait_banner.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

#include <exception>
#include <tuple>

namespace ternivo::ui {

base_set_page::base_set_page(ui_services& services, kill_recommender& logic, QAbstractItemModel* start_draws,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_logic(logic) {
    setObjectName("ts_dx_dd");
    m_grid = new kill_grid_view(this);
    m_grid->setObjectName("sg_dx_dd");
    // Table export actions are attached to the grid under the grid's own object name.
    add_table_exports(m_grid, services, m_grid->objectName());
    auto* group = new QGroupBox(this);
    group->setObjectName("gb_dx_dd");

    m_start = make_box(group, QStringLiteral("cb_dx_dd_qsq"), true);
    m_start->setModel(start_draws);
    m_style = make_box(group, QStringLiteral("cb_dd_style"), false);
    // Items are added in base_styles() order. choose_style maps an index back through the same
    // list, and refresh selects the item whose index equals the style's numeric value, so that
    // order must match the style values.
    for (const base_style_info& s : base_styles())
        m_style->addItem(qstr(s.text));
    m_scheme = make_box(group, QStringLiteral("cb_dx_dd_fa"), false);
    // Scheme items are counted from 0 while the logic counts schemes from 1: the second item
    // (index 1) is scheme 2 here and at refresh.
    m_scheme->addItems(scheme_names());
    m_count = make_box(group, QStringLiteral("cb_dx_dd_gsgs"), true);
    m_number = make_box(group, QStringLiteral("cb_dx_dd_gsxh"), true);
    m_edit = new QLineEdit(group);
    m_edit->setObjectName("e_dx_dd");
    auto* start = make_button(group, QStringLiteral("b_dx_dd_start"), QStringLiteral("开始分析"));
    auto* save = make_button(group, QStringLiteral("b_dx_dd_save"), QStringLiteral("确认修改"));
    auto* helper = make_button(group, QStringLiteral("Button9"), QStringLiteral("辅助输入"));
    auto* search = make_button(group, QStringLiteral("b_dx_dd_search"), QStringLiteral("单个公式搜索   "));
    auto* rebuild = make_button(group, QStringLiteral("b_rebuildfa"), QStringLiteral("优化当前方案"));
    auto* to_filter = make_button(group, QStringLiteral("b_dc"), QStringLiteral("预测结果转至过滤"));
    to_filter->setEnabled(false);
    m_memo = make_memo(group, QStringLiteral("m_dd_hm"));
    m_memo->setFixedWidth(300);
    m_memo->setMaximumHeight(110);
    m_progress = new QProgressBar(group);
    m_progress->setObjectName("pb_dd");
    m_progress->setTextVisible(false);
    m_progress->setRange(1, 2);
    m_progress->setValue(1);
    m_cancel = make_button(group, QStringLiteral("b_dd_cancel"), QStringLiteral("取消"));
    kill_page_controls controls;
    controls.boxes = {{QStringLiteral("起始期"), m_start},
                      {QStringLiteral("大底类型"), m_style},
                      {QStringLiteral("当前方案"), m_scheme},
                      {QStringLiteral("使用公式个数"), m_count},
                      {QStringLiteral("公式序号"), m_number}};
    controls.edit = m_edit;
    controls.save = save;
    controls.helper = helper;
    controls.buttons = {start, search, rebuild, to_filter};
    controls.memo = m_memo;
    QGridLayout* rows = nullptr;
    // Returns the grid layout of the rows and the status label; the progress row is added to row 3
    // of that layout below.
    std::tie(rows, m_status) = lay_out_kill_page(this, m_grid, group, controls, 3);
    auto* running = new QHBoxLayout;
    running->addWidget(m_progress, 1);
    running->addWidget(m_cancel);
    rows->addLayout(running, 3, 0, 1, 2);
    // The runner drives m_progress and m_cancel. Cancel stays hidden until run_long starts a task,
    // and is hidden again when the runner releases it, together with the wait banner.
    m_task = new task_runner(this, m_progress, m_cancel);
    m_cancel->setVisible(false);
    connect(m_task, &task_runner::released, this, [this] {
        m_waiting.reset();
        m_cancel->setVisible(false);
    });

    // activated fires only on user choices, so refresh's own index changes never start a
    // back-test.
    connect(m_style, &QComboBox::activated, this, &base_set_page::choose_style);
    // A new formula count starts a full back-test, while the formula number and start draw only
    // change the tab through run.
    on_choice(m_count, this, [this](const QString& text) {
        run_long([this, text] { m_logic.select_base_count(utf8(text)); });
    });
    on_choice(m_number, this,
              [this](const QString& text) { run([this, text] { m_logic.choose_base_number(utf8(text)); }); });
    on_choice(m_start, this,
              [this](const QString& text) { run([this, text] { m_logic.choose_base_start(utf8(text)); }); });
    connect(m_scheme, &QComboBox::activated, this,
            [this](int index) { run([this, index] { m_logic.choose_base_scheme(index + 1); }); });
    // Edits are passed on keystroke by keystroke; setText calls made by refresh do not emit
    // textEdited.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.set_base_edit_text(utf8(text)); });
    // An empty change re-runs the back-test on the current settings.
    connect(start, &QPushButton::clicked, this, [this] { run_long([] {}); });
    connect(save, &QPushButton::clicked, this, [this] {
        const kill_tab_state& t = m_logic.base_tab();
        // The note is built from the scheme and number as they are before the save, and it is
        // shown only when the save and the back-test both succeed.
        const std::string saved = saved_formula_note(t.scheme, t.number);
        m_status->clear();
        run_long([this] { m_logic.store_base_edit(); },
                 [this, saved](bool done) { m_status->setText(done ? qstr(saved) : QString()); });
    });
    connect(helper, &QPushButton::clicked, this, [this] {
        // The helper writes m_edit programmatically, which emits no textEdited, so its text is
        // passed to the logic here.
        if (ask_helper_input(m_services, m_edit)) m_logic.set_base_edit_text(utf8(m_edit->text()));
    });
    connect(search, &QPushButton::clicked, this, [this] {
        // Both search dialogs get refresh(true), so the grid is redrawn after they store formulas.
        open_search_window(new formula_search_dialog(
            search_use::single, m_services, m_logic, std::nullopt, [this] { refresh(true); }, this));
    });
    connect(rebuild, &QPushButton::clicked, this, [this] {
        open_search_window(new formula_search_dialog(
            search_use::rebuild, m_services, m_logic, std::nullopt, [this] { refresh(true); }, this));
    });
    connect(m_grid, &kill_grid_view::row_pressed, this, [this](int row) {
        // The memo then shows the text the logic holds for the pressed row, with its cursor at the
        // start.
        m_logic.click_base_row(row);
        m_memo->setPlainText(qstr(m_logic.base_tab().memo));
        m_memo->setFocus();
        m_memo->moveCursor(QTextCursor::Start);
    });
    // Fills every control and the grid from the logic's state before the page is first shown.
    refresh(true);
}

void base_set_page::choose_style(int index) {
    // index comes from a user choice, so it lies within the list that base_styles() filled.
    const base_style style = base_styles()[static_cast<std::size_t>(index)].style;
    run_long([this, style] { m_logic.select_style(style); });
}

void base_set_page::run_long(const std::function<void()>& change, std::function<void(bool)> done) {
    base_run_job job;
    // The change, settling the table and building the job all run as one command; changed is false
    // when any step fails.
    const bool changed = run_command(this, m_services.io, [&] {
        change();
        m_services.session.settle_table(); // the back-test starts on the draws as they are now
        job = m_logic.base_run();
    });
    // The boxes show the new settings at once, while the grid keeps its old content until the task
    // ends.
    refresh(false);
    if (!changed) {
        // Without a job nothing runs, so the grid is redrawn from the current state and done is
        // told false.
        refresh(true);
        if (done) done(false);
        return;
    }
    const auto finish = [this, done](bool succeeded) {
        refresh(true);
        m_grid->setFocus();
        if (done) done(succeeded);
    };
    // The banner and the cancel button stay up until a result, a failure or the runner's release
    // clears them.
    m_waiting.emplace(m_services.session.banner(), base_set_wait_message);
    m_cancel->setVisible(true);
    // The worker builds its history from the session snapshot taken at this point, not from the
    // session as it is later.
    m_task->start<kill_grid>([job = std::move(job), draws = m_services.session.snapshot()](
                                 progress& bar) { return run_base_job(history(draws), job, &bar); },
                             [this, finish](kill_grid grid) {
                                 // A message from take_base_grid is shown to the user, but the run
                                 // still counts as succeeded for done.
                                 const command_message failed = m_logic.take_base_grid(std::move(grid));
                                 m_waiting.reset();
                                 if (failed) m_services.io.inform(this, qstr(*failed));
                                 finish(true);
                             },
                             [this, finish](std::exception_ptr failure) {
                                 m_waiting.reset();
                                 bool cancelled = false;
                                 try {
                                     // The failure is rethrown only to tell a cancellation, which
                                     // gets a status line, apart from other errors, which get a
                                     // failure message.
                                     std::rethrow_exception(failure);
                                 } catch (const operation_cancelled&) {
                                     cancelled = true;
                                 } catch (const std::exception& e) {
                                     m_services.io.fail(this, qstr(e.what()));
                                 }
                                 if (cancelled) m_status->setText(QStringLiteral("大底分析已取消。"));
                                 finish(false);
                             });
}

void base_set_page::abandon_task() {
    m_task->abandon();
}

void base_set_page::note(const std::string& text) {
    m_status->setText(qstr(text));
}

void base_set_page::run(const std::function<void()>& command) {
    run_command(this, m_services.io, command);
    // Refreshes without the grid, because these commands do not change its content.
    refresh(false);
}

void base_set_page::refresh(bool grid_changed) {
    const kill_tab_state& t = m_logic.base_tab();
    // Blocks the boxes' signals so that setting them here does not send the values back to the
    // logic.
    const QSignalBlocker b1(m_start), b2(m_style), b3(m_scheme), b4(m_count), b5(m_number);
    m_style->setCurrentIndex(static_cast<int>(m_logic.style()));
    m_scheme->setCurrentIndex(t.scheme - 1);
    // The number box lists no more than the smaller of the count and the style's size; with a
    // count of 12 and a size of 10, it gets 10.
    set_number_items(m_count, info(m_logic.style()).size);
    m_count->setEditText(QString::number(t.count));
    set_number_items(m_number, std::min(t.count, info(m_logic.style()).size));
    m_number->setEditText(QString::number(t.number));
    const QString start = qstr(t.start);
    const int at = m_start->findText(start);
    // A start draw missing from the model leaves the index unchanged, but the edit text still
    // shows it.
    if (at >= 0) m_start->setCurrentIndex(at);
    m_start->setEditText(start);
    // Text is replaced only when it differs, so the cursor position in an unchanged edit or memo
    // is kept.
    if (m_edit->text() != qstr(t.edit)) m_edit->setText(qstr(t.edit));
    if (m_memo->toPlainText() != qstr(t.memo)) m_memo->setPlainText(qstr(t.memo));
    if (grid_changed) m_grid->show_grid(t.grid);
}

} // namespace ternivo::ui
