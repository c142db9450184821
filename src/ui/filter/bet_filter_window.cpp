/*
 * Window of the bet filter: it turns the user's commands into calls on m_logic, a filter built
 * from three session values, and then redraws what changed from the logic's state. Commands run
 * through run_command or run_noted, so a failure becomes an error box. Filtering and the history
 * check run as tasks whose worker gets a job and a snapshot of the draws, both prepared on the GUI
 * thread. Their completion callbacks hand the results back to the logic. The show_* methods only
 * read the logic's state, blocking control signals while they set values.
 */
#include "bet_filter_window.h"

#include "custom_condition_page.h"
#include "dan_ma_two_code_page.h"
#include "filter_check_window.h"
#include "number_list_dialog.h"
#include "open_chooser.h"
#include "result_actions_bar.h"
#include "result_grid_model.h"
#include "save_layout_dialog.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"
#include "ui/wrapping_tab_widget.h"

#include "filter/condition_file.h"
#include "filter/condition_table.h"
#include "filter/filter_notes.h"
#include "ledger/filter_plan.h"
#include "shell/app_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

#include <chrono>

namespace ternivo::ui {

namespace {

/// The file-dialog filter of a "描述|*.ext" text: its description, which names the pattern.
QString dialog_filter(std::string_view filter) {
    // Keeps the text up to the first '|'; with no '|', find gives npos and the whole text is kept.
    return qstr(filter.substr(0, filter.find('|')));
}

} // namespace

bet_filter_window::bet_filter_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.table(), services.session.draws(), services.session.lwr()) {
    setWindowTitle(qstr(m_logic.caption()));

    // Every tab in sight with its full caption, in as many rows as the width needs.
    m_pages = named(new wrapping_tab_widget(this), "PageControl1");
    // show_condition indexes m_conditions by condition number, so it holds
    // standard_condition_count entries before the pages are built.
    m_conditions.resize(standard_condition_count);
    for (int tab = 0; tab < static_cast<int>(condition_tabs.size()); ++tab)
        m_pages->addTab(make_condition_page(tab), qstr(condition_tabs[static_cast<std::size_t>(tab)]));
    m_custom = new custom_condition_page(services, m_logic);
    m_pages->addTab(m_custom, QStringLiteral("自定义指标"));
    m_rules = new dan_ma_two_code_page(services, m_logic.conditions());
    m_pages->addTab(m_rules, QStringLiteral("胆码及二码"));
    m_pages->setCurrentIndex(0);

    auto* left = new QVBoxLayout;
    left->addWidget(make_bet_controls());
    left->addWidget(m_pages, 1);
    left->addWidget(make_run_controls());
    left->addWidget(make_check_controls());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // A third of the window's width goes to the results (never less than they need), so a wider
    // window widens the result grid too.
    layout->addLayout(left, 2);
    layout->addWidget(make_results(), 1);

    // The controls start out showing the logic's state, and the grid its current results.
    show_all_conditions();
    show_results();
    // Each command replaces the status line: a command that has nothing to say leaves it empty.
    for (QPushButton* button : findChildren<QPushButton*>())
        connect(button, &QPushButton::pressed, m_status, &QLabel::clear);

    // As large as its contents want.
    place_below_command_bar(this, sizeHint().expandedTo(QSize(1000, 660)));
}

bet_filter_window::~bet_filter_window() = default;

void bet_filter_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The grid headers are set again each time the window is shown, not only when it is made.
    m_model->set_headers(qstr(result_grid_headers[0]), qstr(result_grid_headers[1]));
}

// --- bets

void bet_filter_window::choose_digits(std::size_t position) {
    chooser_request request;
    // The chooser request is built inside run_command, so a refusal shows the error box and no
    // chooser opens.
    if (!run_command(this, m_services.io, [&] { request = m_logic.digit_chooser(position); })) return;
    const auto chosen = open_chooser(m_services.windows, request);
    // A chooser closed without a choice leaves the digits as they were.
    if (!chosen) return;
    m_logic.conditions().choose_digits(position, *chosen);
    show_digits();
}

void bet_filter_window::generate_bets() {
    // The grid is redrawn whether the command succeeded or failed.
    run_command(this, m_services.io, [this] { return m_logic.generate_bets(); });
    show_results();
}

void bet_filter_window::random_bets() {
    // The count is passed as typed; any check of it is left to the logic, and its failure reaches
    // the error box through run_command.
    const std::string count = utf8(m_random_count->text());
    run_command(this, m_services.io, [this, count] { return m_logic.random_bets(count); });
    show_results();
}

void bet_filter_window::add_numbers() {
    edit_numbers(add_numbers_caption, &bet_filter::add_numbers);
}

void bet_filter_window::remove_numbers() {
    edit_numbers(remove_numbers_caption, &bet_filter::remove_numbers);
}

// Shared by the add and remove commands: apply is the bet_filter member that takes the listed
// numbers as UTF-8 text.
void bet_filter_window::edit_numbers(std::string_view caption, void (bet_filter::*apply)(std::string_view)) {
    // With no such dialog registered, the command does nothing.
    auto* dialog = m_services.windows.find<number_list_dialog>();
    if (!dialog) return;
    const auto listed = dialog->ask(qstr(caption));
    if (!listed) return;
    run_command(this, m_services.io, [&] { (m_logic.*apply)(utf8(*listed)); });
    show_results();
}

void bet_filter_window::single_to_group() {
    run_command(this, m_services.io, [&] { m_logic.single_to_group(); });
    show_results();
}

void bet_filter_window::group_to_single() {
    run_command(this, m_services.io, [&] { m_logic.group_to_single(); });
    show_results();
}

// --- conditions and the run

void bet_filter_window::tick_condition(std::size_t index, bool ticked) {
    // show_condition follows, so the value box and its buttons enable or disable with the tick.
    m_logic.conditions().set_condition_enabled(index, ticked);
    show_condition(index);
}

void bet_filter_window::tick_condition_tolerance(std::size_t index, bool ticked) {
    m_logic.conditions().set_condition_tolerated(index, ticked);
    show_condition(index);
}

void bet_filter_window::choose_condition_values(std::size_t index) {
    chooser_request request;
    if (!run_command(this, m_services.io, [&] { request = m_logic.condition_chooser(index); })) return;
    const auto chosen = open_chooser(m_services.windows, request);
    if (!chosen) return;
    // The chosen values go through a second run_command, since the condition set may refuse them.
    run_command(this, m_services.io,
                [&] { m_logic.conditions().choose_condition_values(index, as_values(*chosen)); });
    show_condition(index);
}

namespace {

/// What the worker of 过滤 hands back: the survivors and the time the run took.
struct filtered {
    bet_list results;
    // Filled in on the worker once run_filter_job returns.
    std::chrono::microseconds elapsed{};
};

} // namespace

void bet_filter_window::run_filter() {
    filter_run_job job;
    command_message refused;
    if (!run_command(this, m_services.io, [&] {
            m_services.session.settle_table(); // the run starts on the draws as they are now
            // A refusal is a message, not an error. It is told in an information box after
            // run_command returns, and no task starts.
            refused = m_logic.begin_filter();
            if (!refused) job = m_logic.filter_job();
        }))
        return;
    if (refused) return m_services.io.inform(this, qstr(*refused));
    // The wait banner stays up until one of the two callbacks resets it.
    m_filter_waiting.emplace(m_services.session.banner(), filter_wait_message);
    m_filter_task->start<filtered>(
        [job = std::move(job), draws = m_services.session.snapshot()](progress&) {
            // The timing covers run_filter_job on the worker only, not the wait before the task
            // starts.
            const auto started = std::chrono::steady_clock::now();
            filtered done{run_filter_job(history(draws), job), {}};
            done.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
            return done;
        },
        [this](filtered done) {
            m_filter_waiting.reset();
            m_logic.take_filter_results(std::move(done.results), done.elapsed);
            // The caption depends on the logic's state, which the results just changed, so the
            // title is set again.
            setWindowTitle(qstr(m_logic.caption()));
            show_results();
        },
        [this](std::exception_ptr failure) {
            m_filter_waiting.reset();
            // Rethrowing inside run_command sends the failure to the same error box the other
            // commands use.
            run_command(this, m_services.io, [&] { std::rethrow_exception(failure); });
            show_results();
        });
}

void bet_filter_window::check_history() {
    // A period that is not a number becomes 0 through toInt and is passed to check_job as it
    // stands.
    const int last = m_check_period->currentText().toInt();
    filter_check_job job;
    command_message refused;
    if (!run_command(this, m_services.io, [&] {
            // What may change the table happens here; the worker only reads the draws it is given.
            m_services.session.settle_table();
            refused = m_logic.begin_check();
            if (!refused) job = m_logic.check_job(last);
        }))
        return;
    if (refused) return m_services.io.inform(this, qstr(*refused));
    // The banner appears only when there are bets to check; the reset calls below are harmless
    // when none was placed.
    if (!m_logic.bets().empty())
        m_check_waiting.emplace(m_services.session.banner(), filter_check_wait_message);
    m_check_task->start<filter_check_report>(
        [job = std::move(job), draws = m_services.session.snapshot()](progress& meter) {
            // Unlike the filter worker, this one hands its meter on, so run_check_job can report
            // steps and see a cancel.
            return run_check_job(history(draws), job, &meter);
        },
        [this](filter_check_report report) {
            m_check_waiting.reset();
            m_logic.take_check_report(std::move(report));
            show_check_report();
        },
        [this](std::exception_ptr failure) {
            m_check_waiting.reset();
            // A cancelled check shows nothing.
            try {
                std::rethrow_exception(failure);
            } catch (const operation_cancelled&) {
            } catch (const std::exception& e) {
                m_services.io.fail(this, qstr(e.what()));
            }
        });
}

void bet_filter_window::show_check_report() {
    // Made once, as a child of this window, and reused for every later report.
    if (!m_check_window) {
        m_check_window = new filter_check_window(m_services, this);
        // Left alone the window manager may put it over the command bar.
        place_below_command_bar(m_check_window, m_check_window->size());
    }
    m_check_window->show_report(m_logic.check_report());
    m_check_window->show();
    m_check_window->raise();
}

void bet_filter_window::reset_conditions() {
    m_logic.reset();
    show_all_conditions();
}

void bet_filter_window::save_conditions() {
    // The conditions are checked before the file is asked for, so a refusal costs no typing.
    if (!run_command(this, m_services.io, [&] { build_condition_image(m_logic.conditions()); })) return;
    const auto path =
        m_services.io.choose_save_file(this, qstr(save_conditions_title),
                                       dialog_filter(condition_file_filter), m_services.session.data_root());
    if (!path) return;
    // The status note is set only on success, from the value save_conditions returns.
    run_noted(this, m_services.io, m_status,
              [&] { return saved_conditions_note(m_logic.save_conditions(*path)); });
}

void bet_filter_window::load_conditions() {
    const auto path =
        m_services.io.choose_open_file(this, qstr(load_conditions_title),
                                       dialog_filter(condition_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.load_conditions(*path); });
    show_all_conditions();
}

void bet_filter_window::follow_game() {
    // Work under way is let go and the check window closed before the logic forgets its results.
    // The title and grid are then redrawn from the emptied state.
    m_check_task->abandon();
    m_filter_task->abandon();
    if (m_check_window) m_check_window->close();
    const command_message note = m_logic.forget_results();
    setWindowTitle(qstr(m_logic.caption()));
    show_results();
    // The status line changes only when forget_results returns a note.
    if (note) m_status->setText(qstr(*note));
}

void bet_filter_window::take_exported_condition(const kill_condition& condition, bool tolerated) {
    // When append declines the condition, the window is not brought forward.
    if (!m_custom->append(condition.formula, condition.values, tolerated)) return;
    show();
    raise();
    activateWindow();
    m_pages->setCurrentWidget(m_custom);
}

void bet_filter_window::take_bet_set(const std::vector<int>& numbers) {
    run_command(this, m_services.io, [&] { m_logic.take_numbers(numbers, true); });
    show_results();
    // The window is shown and raised whether or not the numbers were taken.
    show();
    raise();
}

// --- prediction row and files

std::optional<int> bet_filter_window::selected_result_row() const {
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    // Only the first selected row counts. Model rows start at 0 and the logic's at 1, so the top
    // grid row gives 1.
    return rows.front().row() + 1;
}

void bet_filter_window::store_prediction() {
    const auto row = selected_result_row();
    command_message refused;
    if (!run_noted(this, m_services.io, m_status, [&] {
            // The note reads entry(*row) only when the logic refused nothing. A refusal leaves the
            // status line empty and is shown in a box afterwards.
            refused = m_logic.store_prediction(row);
            return refused ? std::string() : stored_prediction_note(m_logic.results().entry(*row).number());
        }))
        return;
    if (refused) m_services.io.inform(this, qstr(*refused));
}

void bet_filter_window::clear_prediction() {
    run_noted(this, m_services.io, m_status, [&] {
        m_logic.clear_prediction();
        return std::string(cleared_prediction_note);
    });
}

void bet_filter_window::save_results() {
    auto* dialog = m_services.windows.find<save_layout_dialog>();
    if (!dialog) return;
    // A cancelled layout dialog ends the command before any file is asked for.
    const auto style = dialog->ask();
    if (!style) return;
    // A count that is no number is refused before the file is asked for.
    if (!run_command(this, m_services.io, [&] { format_result_file(m_logic.results(), *style); })) return;
    const auto path = m_services.io.choose_save_file(
        this, qstr(save_results_title), dialog_filter(result_file_filter), m_services.session.data_root());
    if (!path) return;
    run_noted(this, m_services.io, m_status,
              [&] { return saved_results_note(m_logic.save_results(*path, *style)); });
}

void bet_filter_window::import_numbers() {
    // The yes/no answer comes before the file choice and is passed to import_numbers as its
    // replace flag, even when the file dialog is then cancelled.
    const bool replace = m_services.io.ask_yes_no(this, qstr(import_question));
    const auto path = m_services.io.choose_open_file(
        this, qstr(import_numbers_title), dialog_filter(number_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.import_numbers(*path, replace); });
    show_results();
}

// --- showing the logic's state

void bet_filter_window::show_digits() {
    // Three digit positions, each with its own edit; text is set only where it differs.
    for (std::size_t p = 0; p < 3; ++p)
        set_text_if_changed(m_digit_edits[p], m_logic.conditions().digits()[p].text);
}

void bet_filter_window::show_condition(std::size_t index) {
    const condition_state& state = m_logic.conditions().condition(index);
    const condition_controls& c = m_conditions[index];
    // Blocked so that setting the boxes here emits no toggled signals.
    const QSignalBlocker quiet_box(c.enabled);
    const QSignalBlocker quiet_tolerance(c.tolerated);
    c.enabled->setChecked(state.enabled);
    set_text_if_changed(c.values, state.text);
    c.values->setToolTip(qstr(state.text));
    // The chooser and the tolerance box are usable only while the condition is ticked, but the
    // tolerance tick still shows its state when disabled.
    c.choose->setEnabled(state.enabled);
    c.tolerated->setEnabled(state.enabled);
    c.tolerated->setChecked(state.tolerated);
}

void bet_filter_window::show_tolerance() {
    const filter_conditions& conditions = m_logic.conditions();
    const QSignalBlocker quiet_box(m_tolerance);
    const QSignalBlocker quiet_limit(m_tolerance_limit);
    m_tolerance->setChecked(conditions.tolerance_limit_enabled());
    m_tolerance_limit->setEnabled(conditions.tolerance_combo_enabled());
    // The edit text is written only when it differs, so a redraw that changes nothing leaves the
    // combo's text alone.
    if (m_tolerance_limit->currentText() != qstr(conditions.tolerance_text()))
        m_tolerance_limit->setEditText(qstr(conditions.tolerance_text()));
}

// Full redraw, used at construction, after a reset and after a load, each of which can change
// every condition at once.
void bet_filter_window::show_all_conditions() {
    show_digits();
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        show_condition(i);
    show_tolerance();
    m_custom->show_state();
    m_rules->show_state();
}

void bet_filter_window::show_results() {
    // The rows, the count and the amount are all read from the logic together, so the grid and its
    // totals agree.
    m_model->set_rows(m_logic.result_rows());
    m_count->setText(qstr(m_logic.count_text()));
    m_amount->setText(qstr(m_logic.amount_text()));
}

} // namespace ternivo::ui
