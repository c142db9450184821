/*
 * Checks that a formula search, a base-set run and a historical filter check each give the result
 * for the draws they started with, even when draws are added while they run. Each test captures
 * the session snapshot and the job before the click. once_under_way makes add_draws_elsewhere run
 * at the task's first progress step. The test then waits for the tasks and compares the window's
 * result with the same job run directly on the captured snapshot. The row-count check proves the
 * draws really changed during the task.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/draw_file_format.h"
#include "core/draw_table.h"
#include "filter/bet_filter.h"
#include "kill/kill_recommender.h"
#include "ui/filter/bet_filter_window.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/kill/formula_search_dialog.h"
#include "ui/kill/kill_window.h"
#include "ui/task_runner.h"

#include <QComboBox>
#include <QEvent>
#include <QProgressBar>
#include <QShowEvent>

#include <string>
#include <vector>

// Long work runs while the draws change under it: another connection adds draws to the table
// file, the windows are activated and shown again, and the program takes the new draws in. Each
// task must hand back what the draws it started with give.

using namespace ternivo;

namespace {

/// Adds `count` draws after the newest to the 3D table file through a connection of its own, as
/// `ternivo-cli import` does, then lets the program take them in as a window activated or shown does.
void add_draws_elsewhere(testing::ui_fixture& f, int count, const std::vector<QWidget*>& windows) {
    // This draw_table is separate from the session's; the newest issue number comes from its last
    // row, so the added issues follow on from it.
    draw_table other;
    other.open(f.data_root() / "database", "3dbasedata.db");
    const std::int32_t newest = other.row(other.row_count() - 1).qs();
    std::vector<draw_entry> entries;
    // Worked: for i = 1, 2 and 3 the numbers are (i × 211 + 5) modulo 1000, that is 216, 427 and
    // 638.
    for (int i = 1; i <= count; ++i)
        entries.push_back({newest + i, (i * 211 + 5) % 1000, i});
    import_draws(other, entries, import_mode::add, lwr_settings{}, empty_replace::allow);
    // Closed before the program looks, so the rows are already on disk.
    other.close();
    // Each window gets an activation event and a show event, the moments at which the program
    // takes in outside changes; the session is then also told directly.
    for (QWidget* w : windows) {
        QEvent activated(QEvent::ActivationChange);
        QApplication::sendEvent(w, &activated);
        QShowEvent shown;
        QApplication::sendEvent(w, &shown);
    }
    f.session.notice_outside_changes();
}

/// Calls `during` once, on the program's thread, when the bar first moves: the task is under way
/// and its result not yet applied.
void once_under_way(QProgressBar* bar, std::function<void()> during) {
    // The connection is held in a shared pointer the slot captures, so the slot can disconnect
    // itself and runs only once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [bar, connection, during](int value) {
            // A value at the minimum is the bar being reset at the start, not progress, so it is
            // skipped.
            if (value <= bar->minimum()) return;
            QObject::disconnect(*connection);
            during();
        });
}

} // namespace

class task_snapshot_test : public QObject {
    Q_OBJECT

  private slots:
    void a_formula_search_gives_what_the_draws_it_started_with_give() {
        testing::ui_fixture f;
        f.seed(300);
        f.start();
        f.click(f.bar_button("b_znjs"));
        auto* kill = f.window<ui::kill_window>("Tf_znjs");
        const history_snapshot started = f.session.snapshot();
        // The job is built before the click, while the draws are still those of the snapshot.
        const search_job job =
            kill->logic().search_job_of(kill_kind::bwsh, default_check_draws, search_space_size::small);
        testing::click_child(kill, "b_bwsh_search");
        auto* search = kill->findChild<ui::formula_search_dialog*>("Tf_gsss");
        // Right after the click the search dialog exists and a task is running.
        QVERIFY(search && ui::task_runner::any_running());
        bool changed = false;
        once_under_way(search->findChild<QProgressBar*>("pb_search"), [&] {
            add_draws_elsewhere(f, 3, {search, kill});
            changed = true;
        });
        QVERIFY(testing::finish_tasks());
        QVERIFY(changed);
        // The table grew by three, yet the outcome below still matches the snapshot.
        QCOMPARE(f.session.draws().row_count(), started->rows().size() + 3);

        QVERIFY(search->outcome().has_value());
        // The expected outcome is the same job run on the captured snapshot, with no progress
        // callback.
        const search_outcome expected = run_search_job(history(started), job, nullptr);
        const search_outcome& got = *search->outcome();
        QCOMPARE(got.windows.split, expected.windows.split);
        QCOMPARE(got.windows.end, expected.windows.end);
        QCOMPARE(got.results.size(), expected.results.size());
        for (std::size_t i = 0; i < got.results.size(); ++i) {
            QCOMPARE(got.results[i].formula, expected.results[i].formula);
            QCOMPARE(got.results[i].search_correct, expected.results[i].search_correct);
            QCOMPARE(got.results[i].check_correct, expected.results[i].check_correct);
        }
        search->close();
    }

    void a_base_set_run_gives_what_the_draws_it_started_with_give() {
        testing::ui_fixture f;
        f.seed(200);
        f.start();
        f.click(f.bar_button("b_znjs"));
        auto* kill = f.window<ui::kill_window>("Tf_znjs");
        const history_snapshot started = f.session.snapshot();
        const base_run_job job = kill->logic().base_run();
        bool changed = false;
        // Here the hook is set before the click, so the run's first progress step already triggers
        // the change.
        once_under_way(kill->findChild<QProgressBar*>("pb_dd"), [&] {
            add_draws_elsewhere(f, 4, {kill});
            changed = true;
        });
        testing::click_child(kill, "b_dx_dd_start");
        QVERIFY(testing::finish_tasks());
        QVERIFY(changed);
        QCOMPARE(f.session.draws().row_count(), started->rows().size() + 4);

        const kill_grid expected = run_base_job(history(started), job, nullptr);
        const kill_grid& got = kill->logic().base_tab().grid;
        QCOMPARE(got.row_count(), expected.row_count());
        QCOMPARE(got.column_count(), expected.column_count());
        for (int r = 0; r < got.row_count(); ++r)
            QCOMPARE(got.row_text(r), expected.row_text(r));
    }

    void a_historical_check_gives_what_the_draws_it_started_with_give() {
        testing::open_filter w(200);
        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            testing::click_values_and_ok(c, {10, 11, 12, 13, 14, 15, 16, 17});
        });
        w.click("b_hz");
        w.click("b_tz");
        // The check covers 100 draws, the same count the job below is built with.
        w.find<QComboBox>("combo_lsyz")->setCurrentText(QStringLiteral("100"));
        const history_snapshot started = w.f.session.snapshot();
        const filter_check_job job = w.window->logic().check_job(100);
        bool changed = false;
        once_under_way(w.find<QProgressBar>("pb_lsyz"), [&] {
            add_draws_elsewhere(w.f, 5, {w.window});
            changed = true;
        });
        w.click("b_lsyz");
        QVERIFY(testing::finish_tasks());
        QVERIFY(changed);
        QCOMPARE(w.f.session.draws().row_count(), started->rows().size() + 5);

        const filter_check_report expected = run_check_job(history(started), job, nullptr);
        const filter_check_report& got = w.window->logic().check_report();
        QCOMPARE(got.draws.size(), expected.draws.size());
        QVERIFY(got.draws == expected.draws);
        // Both the grid rows and the hit count must match the run on the captured snapshot, not
        // just the draw list.
        QVERIFY(got.grid_rows() == expected.grid_rows());
        QCOMPARE(got.hits(), expected.hits());
    }
};

TERNIVO_UI_SUITE(task_snapshot_test);

#include "task_snapshot_test.moc"
