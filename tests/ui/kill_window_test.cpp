/*
 * Drives the kill recommender window through Qt Test as a user would, then checks what it shows
 * against the kill logic, the files it saves and the command-line tool. Each case builds its own
 * open_kill, which seeds draws into a fixture, starts the program and opens the window from the
 * command bar; widgets are then found and clicked by object name. Dialogs are answered by
 * callbacks registered before the click that opens them, and the fixture's io records errors,
 * messages and questions and hands out queued answers, which must be pushed before the click that
 * asks. Background work runs through task_runner, and testing::finish_tasks waits for it before
 * anything is read. The last case exercises task_runner alone on a plain host widget.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/chance.h"
#include "core/number_functions.h"
#include "core/text_codec.h"
#include "kill/kill_recommender.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/kill/custom_kill_settings_dialog.h"
#include "ui/kill/formula_search_dialog.h"
#include "ui/kill/kill_grid_view.h"
#include "ui/kill/kill_tab_names.h"
#include "ui/kill/kill_window.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/wrapping_tab_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using namespace ternivo;
using testing::click_child;
using testing::click_widget;

namespace {

/// The program started on 60 seeded draws, with the kill recommender opened from the command bar.
struct open_kill {
    // Order matters: the draws must be seeded before start so the program loads them, and the
    // window exists only after the bar button is clicked, so it is looked up last. The search
    // cases pass 160 or 400 draws to get longer search and check windows.
    explicit open_kill(int draws = 60) {
        f.seed(draws);
        f.start();
        f.click(f.bar_button("b_znjs"));
        window = f.window<ui::kill_window>("Tf_znjs");
    }

    // Searches every descendant of the kill window by object name; findChild gives null when no
    // child has that name or type, so a wrong name fails at the first use of the pointer.
    template <class Widget = QWidget> Widget* find(std::string_view name) const {
        return window->findChild<Widget*>(ui::qstr(name));
    }
    // Goes through click_widget, so the named widget must exist and take clicks.
    void click(std::string_view name) { click_widget(find(name)); }
    ui::kill_grid_view* grid(std::string_view name) const { return find<ui::kill_grid_view>(name); }
    // Clicks the tab button of the page whose widget is the named tab, as a user switches pages; a
    // name matching no page clicks nothing. processEvents lets the switch settle before the case
    // reads widgets on that page.
    void show_page(std::string_view tab) {
        for (int i = 0; i < window->pages()->count(); ++i)
            if (window->pages()->widget(i) == find(tab)) click_widget(window->pages()->tab_button(i));
        QApplication::processEvents();
    }
    /// Clicks a grid cell as a user does.
    void press(ui::kill_grid_view* g, int row, int column) {
        // The click goes through the viewport at the cell's centre, so the view's own selection
        // and click handling run rather than a direct setCurrentIndex.
        const QModelIndex index = g->model()->index(row, column);
        // Scrolling first keeps the cell inside the viewport; for a row below the visible part,
        // visualRect would otherwise point outside it and the click would miss.
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }

    // Holds the session, the fake io and the data root; the window pointer refers to a window the
    // program owns, not this struct.
    testing::ui_fixture f;
    ui::kill_window* window = nullptr;
};

} // namespace

// Each private slot is one test case run by Qt Test; every case makes its own open_kill, so no
// state carries from one case to the next.
class kill_window_test : public QObject {
    Q_OBJECT

  private slots:
    // Opening the window writes one scheme file per kind plus dd.txt for the base set, builds
    // fourteen pages and starts on the base-set page.
    void the_first_show_writes_the_schemes_and_fills_every_tab() {
        open_kill k;
        QVERIFY(k.window->isVisible());
        QCOMPARE(k.window->windowTitle(), QStringLiteral("智能荐杀 — 福彩3D"));
        QVERIFY(k.f.bar_button("b_znjs")->isEnabled());
        for (const char* file :
             {"bwsh.txt", "swsh.txt", "gwsh.txt", "hwsh.txt", "kdsh.txt", "bdwsh.txt", "012sh.txt",
              "dzxsh.txt", "fgzsh.txt", "lgcsh.txt", "lwrsh.txt", "zxemsh.txt", "dd.txt"})
            QVERIFY2(std::filesystem::exists(k.f.data_root() / "save" / file), file);

        // Fourteen tabs: the twelve kill kinds, the custom kill at index 12 and the base set at
        // index 13, which is the page shown first.
        QCOMPARE(k.window->pages()->count(), 14);
        QCOMPARE(k.window->pages()->currentWidget()->objectName(), QStringLiteral("ts_dx_dd"));
        ui::wrapping_tab_widget* tabs = k.window->pages();
        QCOMPARE(tabs->objectName(), QStringLiteral("pc_znjs"));
        // Each tab button keeps its size hint width and ends inside the tab widget, so the
        // wrapping widget never squeezes or clips a caption.
        for (int i = 0; i < 14; ++i) {
            QVERIFY(tabs->tab_button(i)->isVisible());
            // Whole captions, all inside the window.
            QVERIFY(tabs->tab_button(i)->geometry().right() < tabs->width());
            QCOMPARE(tabs->tab_button(i)->width(), tabs->tab_button(i)->sizeHint().width());
        }
        QCOMPARE(tabs->tabText(0), QStringLiteral("百位荐杀"));
        QCOMPARE(tabs->tabText(12), QStringLiteral("自定义杀号"));
        QCOMPARE(tabs->tabText(13), QStringLiteral("大底推荐"));
        QVERIFY(tabs->tab_button(13)->isChecked());
        click_widget(tabs->tab_button(8));
        QCOMPARE(k.window->pages()->currentWidget()->objectName(), QStringLiteral("ts_dzx"));

        // The set catches a name shared by two kinds (insert reports false), while the
        // findChildren count of 1 catches a name used twice inside the window.
        std::set<std::string_view> names;
        for (const kill_kind_info& kind : kill_kinds()) {
            const ui::kill_tab_names& n = ui::names_of(kind.kind);
            // Each name belongs to one control of the window.
            for (const std::string_view name : {n.tab, n.grid, n.scheme, n.count, n.number, n.edit, n.save,
                                                n.helper, n.start_draw, n.memo, n.export_button}) {
                QVERIFY2(names.insert(name).second, std::string(name).c_str());
                QCOMPARE(k.window->findChildren<QWidget*>(ui::qstr(name)).size(), 1);
            }
            auto* start = k.find<QComboBox>(n.start_draw);
            // One entry per seeded draw; with 60 draws the default start 2020011 leaves 50 draws
            // to back-test, the rows 1 to 50 of a grid.
            QCOMPARE(start->count(), 60);
            QCOMPARE(start->currentText(), QStringLiteral("2020011")); // the 50th draw from the end
            QCOMPARE(k.find<QComboBox>(n.scheme)->count(), 20);
            QCOMPARE(k.find<QComboBox>(n.scheme)->itemText(19), QStringLiteral("方案二十"));
            // The count box offers formula_count entries and selects default_count, and the number
            // box lists exactly as many formulas as that selected count.
            QCOMPARE(k.find<QComboBox>(n.count)->count(), kind.formula_count);
            QCOMPARE(k.find<QComboBox>(n.count)->currentText(), QString::number(kind.default_count));
            QCOMPARE(k.find<QComboBox>(n.number)->count(), kind.default_count);
            QVERIFY(k.find<QPlainTextEdit>(n.memo)->isReadOnly());
            // The custom kill has no built-in formula, so only the other kinds show their first
            // formula: default_key prefixed by [-1].
            if (kind.kind != kill_kind::selfsh)
                QCOMPARE(k.find<QLineEdit>(n.edit)->text(),
                         QStringLiteral("[-1]") + ui::qstr(kind.default_key));
        }
        QCOMPARE(ui::names_of(kill_kind::zxem).scheme, std::string_view("cb_zxemsh_fa"));
        QCOMPARE(ui::names_of(kill_kind::lgc).helper, std::string_view("Button17"));
        // The export buttons differ per kind: lwrsh's is hidden, bwsh's disabled, dzxsh's enabled.
        QVERIFY(!k.find("b_lwrsh_dc")->isVisibleTo(k.window));
        QVERIFY(!k.find("b_bwsh_dc")->isEnabled());
        QVERIFY(k.find("b_dzxsh_dc")->isEnabled());
        QVERIFY(k.find("b_kdsh_start")->isEnabled());
        QVERIFY(!k.find("cb_selfsh_gsgs")->isEnabled()); // until a custom kill has run
        QCOMPARE(k.find<QLineEdit>("e_dx_dd")->text(), QStringLiteral("([-3]ge*100)+([-5]shi*10)+([-7]bai)"));
        QCOMPARE(k.find<QComboBox>("cb_dx_dd_gsgs")->currentText(), QStringLiteral("50"));
    }

    // Back-tests scheme 1 of the hundreds kind and checks the grid three ways: against
    // run_backtest, against the command-line tool and through the memo of a clicked row.
    void the_hundreds_back_test_shows_marks_verdicts_and_accuracy() {
        open_kill k;
        k.show_page("ts_bs");
        k.click("b_bwsh_start");
        auto* g = k.grid("sg_bwsh");
        // 54 rows are the header, 50 back-tested draws, the forecast row 51 and the accuracy row
        // 53; columns are the formula count plus five, so the default ten formulas give 15.
        QCOMPARE(g->model()->rowCount(), 54);
        QCOMPARE(g->model()->columnCount(), 15);
        QCOMPARE(g->cell_text(0, 2), QStringLiteral("百位值"));
        QCOMPARE(g->cell_text(51, 1), QStringLiteral("预测期"));
        QCOMPARE(g->cell_text(53, 1), QStringLiteral("正确率"));
        // After a run the grid selects the accuracy row.
        QCOMPARE(g->currentIndex().row(), 53);
        bool marked = false;
        // At least one of the 50 draw rows must carry the 正确 mark in column 3, the first formula
        // column.
        for (int r = 1; r <= 50; ++r)
            marked = marked || g->cell_text(r, 3).endsWith(QStringLiteral("    正确"));
        QVERIFY(marked);
        const QString verdict = g->cell_text(1, 14);
        QVERIFY(verdict == QStringLiteral("是") || verdict == QStringLiteral("否"));
        // The same grid as the logic's back-test of the scheme's first ten formulas.
        const auto formulas = default_scheme_table(kill_kind::bwsh).formulas(1, 10);
        // The same draws, kind, formulas and start draw as the window's run, so every cell must
        // match the logic's grid exactly.
        const kill_grid expected = run_backtest(k.f.session.draws(), kill_kind::bwsh, formulas, "2020011");
        for (int r = 0; r < expected.row_count(); ++r)
            for (int c = 0; c < expected.column_count(); ++c)
                QCOMPARE(g->cell_text(r, c), ui::qstr(expected.cell(r, c)));

        // ternivo-cli prints the grid the window shows.
        QProcess cli;
        // The tool reads the same data root the window wrote to; its exit code and stdout are read
        // once it ends, within 60 seconds.
        cli.start(QStringLiteral(TERNIVO_CLI),
                  QStringList{QStringLiteral("--data"), ui::from_path(k.f.data_root()),
                              QStringLiteral("backtest"), QStringLiteral("bwsh"), QStringLiteral("--start"),
                              QStringLiteral("2020011")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // Empty lines are skipped, so the printed line count must equal the grid's row count, each
        // line being the row's cells joined by tabs.
        const QStringList printed =
            QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), g->model()->rowCount());
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                cells << g->cell_text(r, c);
            QCOMPARE(printed[r], cells.join('\t'));
        }

        // Clicking the forecast row lists its kills.
        k.press(g, 51, 5);
        // The memo for the forecast row is the logic's own listing of that row.
        QCOMPARE(k.find<QPlainTextEdit>("m_bwsh")->toPlainText(),
                 ui::qstr(*show_row_list(expected, kill_kind::bwsh, 51)));

        // A count that is no number is refused with the error box; the grid stays.
        auto* count = k.find<QComboBox>("cb_bwsh_gsgs");
        // A non-numeric count reaches the error box once and leaves the earlier 15-column grid in
        // place.
        count->setEditText(QStringLiteral("x"));
        QTest::keyClick(count->lineEdit(), Qt::Key_Return);
        QCOMPARE(k.f.io.failed.size(), std::size_t{1});
        QCOMPARE(g->model()->columnCount(), 15);
        // A new count from the list runs again with three formulas.
        count->setEditText(QStringLiteral("3"));
        // Count 3 runs again: 3 formulas plus 5 columns gives 8, and the number box now lists 3
        // formulas.
        QTest::keyClick(count->lineEdit(), Qt::Key_Return);
        QCOMPARE(g->model()->columnCount(), 8);
        QCOMPARE(k.find<QComboBox>("cb_bwsh_shgs")->count(), 3);
    }

    // Run on 3D, switch to 排列三 and reopen: nothing of 3D's back-test is left in the window.
    void a_game_switch_drops_the_results_of_the_game_before() {
        // The back-test fills the grid with 3D draws, whose numbers start with 2020, before the
        // game is switched.
        open_kill k;
        k.show_page("ts_bs");
        k.click("b_bwsh_start");
        QCOMPARE(k.grid("sg_bwsh")->model()->rowCount(), 54);
        QCOMPARE(k.grid("sg_bwsh")->cell_text(1, 1), QStringLiteral("2020011"));
        // The game dialog is modal, so the answer must be registered before the click that opens
        // it; it picks 排列三 and confirms.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        k.f.click(k.f.bar_button("b_cpstyle"));
        QCOMPARE(k.f.bar->windowTitle(), QStringLiteral("体彩排列三"));
        k.f.click(k.f.bar_button("b_znjs"));
        QVERIFY(k.window->isVisible());
        k.show_page("ts_bs");
        auto* g = k.grid("sg_bwsh");
        // Any cell starting with 2020 would be a leftover 3D draw.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            for (int c = 0; c < g->model()->columnCount(); ++c)
                QVERIFY2(!g->cell_text(r, c).startsWith(QStringLiteral("2020")),
                         qPrintable(g->cell_text(r, c)));
        // Status and memo are back to their empty state, the memo holding memo_hint.
        QVERIFY(k.find<QLabel>("l_status")->text().isEmpty());
        QCOMPARE(k.find<QPlainTextEdit>("m_bwsh")->toPlainText(), ui::qstr(memo_hint));
    }

    void editing_a_formula_saves_it_and_reports_a_failure() {
        open_kill k;
        k.show_page("ts_ss");
        auto* scheme = k.find<QComboBox>("cb_swsh_fa");
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to load the third scheme.
        scheme->setCurrentIndex(2);
        emit scheme->activated(2);
        auto* number = k.find<QComboBox>("cb_swsh_shgs");
        number->setEditText(QStringLiteral("7"));
        QTest::keyClick(number->lineEdit(), Qt::Key_Return);
        // Picking formula 7 loads it into the edit box.
        QCOMPARE(k.find<QLineEdit>("e_swsh")->text(), QStringLiteral("[-7]shi"));
        // 辅助输入 fills the edit box; then the user adds a blank by hand.
        testing::when_dialog_shows<ui::helper_input_dialog>([](ui::helper_input_dialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("e_fzsr"), QStringLiteral("shi"));
            testing::click_child(d, "b_ok");
        });
        k.click("Button4");
        auto* edit = k.find<QLineEdit>("e_swsh");
        QCOMPARE(edit->text(), QStringLiteral("shi"));
        QTest::keyClicks(edit, QStringLiteral(" +1"));
        k.click("b_swsh_save");
        QCOMPARE(read_gbk_lines(k.f.data_root() / "save" / "swsh.txt")[66], std::string("shi +1"));
        // The blank is reported once as a message naming formula 7, yet the run still happens and
        // the grid keeps its 54 rows.
        QVERIFY(k.f.io.informed_containing(QStringLiteral("第7条公式有误：不能有空格")) == 1);
        QCOMPARE(k.grid("sg_swsh")->model()->rowCount(), 54);
    }

    void exporting_the_big_middle_small_kind_shrinks_the_bets() {
        open_kill k;
        k.show_page("ts_dzx");
        k.click("b_dzx_start");
        // The values the export will send; fewer than the 27 types means at least one type is
        // killed.
        const kill_condition expected = k.window->logic().export_condition(kill_kind::dzx);
        QVERIFY(expected.values.size() < 27u);
        // The export asks about tolerance; queuing false answers that question with no before the
        // click.
        k.f.io.yes_no_answers.push_back(false);
        k.click("b_dzxsh_dc");
        QCOMPARE(k.f.io.questions.back(), QStringLiteral("是否进行容错?"));

        // Exporting opens the bet filter window on its custom page with the custom-indicator box
        // checked.
        auto* filter = k.f.window<ui::bet_filter_window>("Tf_tzgl");
        QVERIFY(filter->isVisible());
        QVERIFY(filter->findChild<QCheckBox*>("cb_selfzb")->isChecked());
        QCOMPARE(filter->findChild<ui::wrapping_tab_widget*>("PageControl1")->currentWidget()->objectName(),
                 QStringLiteral("ts_selfzb"));
        auto* list = filter->findChild<QListWidget*>("lb_selfzb");
        QCOMPARE(list->count(), 1);
        // The listed line is dzxtz, then each kept value followed by two spaces.
        QString line = QStringLiteral("dzxtz  取值: ");
        for (const std::int32_t v : expected.values)
            line += QString::number(v) + QStringLiteral("  ");
        QCOMPARE(list->item(0)->text(), line);

        // The filter takes it by key: single bets whose 大中小 type is killed are gone.
        click_child(filter, "rb_zxtz");
        click_child(filter, "b_tz");
        click_child(filter, "b_gl");
        QVERIFY(testing::finish_tasks());
        auto* results = filter->findChild<QTableView*>("sg");
        const auto& types = pattern_table(class_family::dzx);
        // A number is kept when the 1-based position of its 大中小 text in the pattern table is one
        // of the exported values.
        const std::vector<int> kept = testing::numbers_where([&](int n) {
            const auto code = std::find(types.begin(), types.end(), dzx_pattern_text(n)) - types.begin() + 1;
            return std::find(expected.values.begin(), expected.values.end(), code) != expected.values.end();
        });
        // The count of filtered rows must equal that hand count, and it must be below 1000, so the
        // filter really drops bets.
        QVERIFY(kept.size() < 1000u);
        QCOMPARE(results->model()->rowCount(), static_cast<int>(kept.size()));
        QCOMPARE(results->model()->index(0, 1).data().toString(), ui::qstr(pad3(kept.front())));
    }

    void a_new_custom_kill_of_the_sum_runs_and_exports() {
        open_kill k;
        k.show_page("ts_selfsh");
        // The save dialog is answered with this path; the window writes it with the .scs extension
        // added.
        const auto file = k.f.data_root() / "save" / "hz";
        k.f.io.save_answers.push_back(file);
        // The settings dialog opens on indicator 0 with an upper bound of 999; picking the hz
        // entry moves the bounds to that indicator's 0 to 27.
        testing::when_dialog_shows<ui::custom_kill_settings_dialog>([](ui::custom_kill_settings_dialog* d) {
            auto* indicators = d->findChild<QComboBox*>("cb_gszb");
            QCOMPARE(indicators->currentIndex(), 0);
            QCOMPARE(d->findChild<QComboBox*>("cb_qzto")->currentText(), QStringLiteral("999"));
            for (int i = 0; i < indicators->count(); ++i)
                if (indicators->itemText(i).startsWith(QStringLiteral("hz "))) indicators->setCurrentIndex(i);
            // The range follows the chosen indicator's catalogue range.
            QCOMPARE(d->findChild<QComboBox*>("cb_qzfrom")->currentText(), QStringLiteral("0"));
            QCOMPARE(d->findChild<QComboBox*>("cb_qzto")->currentText(), QStringLiteral("27"));
            click_child(d, "b_ok");
        });
        k.click("b_selfgs_gene");
        QVERIFY(std::filesystem::exists(k.f.data_root() / "save" / "hz.scs"));
        QCOMPARE(read_gbk_lines(k.f.data_root() / "save" / "hz.scs")[3], std::string("[-1]hz"));
        QCOMPARE(k.find<QLineEdit>("e_selfsh_zb")->text(), QStringLiteral("hz"));
        QCOMPARE(k.find<QLineEdit>("e_qzto")->text(), QStringLiteral("27"));
        // The count box is enabled only after a custom kill has run, and offers just the ten
        // formulas the file holds.
        QVERIFY(k.find("cb_selfsh_gsgs")->isEnabled());
        // The new file holds ten formulas: the count box offers no more.
        QCOMPARE(k.find<QComboBox>("cb_selfsh_gsgs")->count(), 10);
        auto* g = k.grid("sg_selfsh");
        QCOMPARE(g->cell_text(0, 3), QStringLiteral("指标hz"));
        QCOMPARE(g->model()->rowCount(), 54);

        // No tolerance again; the exported line starts with the indicator name and its values.
        k.f.io.yes_no_answers.push_back(false);
        k.click("b_selfsh_dc");
        auto* list = k.f.window<ui::bet_filter_window>("Tf_tzgl")->findChild<QListWidget*>("lb_selfzb");
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("hz  取值: ")));

        // Loading it again through 载入自定义杀号; cancelling the picker changes nothing.
        k.click("b_selfsh_load");
        QCOMPARE(k.f.io.asked.back().title, QStringLiteral(" 打开自定义杀号存储文件"));
        QCOMPARE(k.f.io.asked.back().filter, QStringLiteral("自定义杀号(*.scs)"));
        QCOMPARE(k.find<QLineEdit>("e_selfsh_zb")->text(), QStringLiteral("hz"));
    }

    // No page switch is needed, since the base-set page is current from the start.
    void base_sets_follow_the_style() {
        open_kill k;
        k.click("b_dx_dd_start");
        // The base-set run is a background task; the grid lays formulas out across 54 columns, the
        // first formula column at 4, and the progress bar ends full at its maximum of 51.
        QVERIFY(testing::finish_tasks());
        auto* g = k.grid("sg_dx_dd");
        QCOMPARE(g->model()->columnCount(), 54);
        QCOMPARE(g->cell_text(0, 4), QStringLiteral("单选公式1"));
        QCOMPARE(k.find<QProgressBar>("pb_dd")->maximum(), 51);
        QCOMPARE(k.find<QProgressBar>("pb_dd")->value(), 51);
        auto* style = k.find<QComboBox>("cb_dd_style");
        // Style index 2 is 组三: the formulas are renamed, the count box grows to 90 entries with 50
        // still chosen, and the formula maps into 1 to 90 with %90+1.
        style->setCurrentIndex(2);
        emit style->activated(2);
        QVERIFY(testing::finish_tasks());
        QCOMPARE(g->cell_text(0, 4), QStringLiteral("组三公式1"));
        QCOMPARE(k.find<QComboBox>("cb_dx_dd_gsgs")->count(), 90);
        QCOMPARE(k.find<QComboBox>("cb_dx_dd_gsgs")->currentText(), QStringLiteral("50"));
        QCOMPARE(k.find<QLineEdit>("e_dx_dd")->text(),
                 QStringLiteral("(([-4]zdm*100)+([-7]zjm*10)+([-10]zxm))%90+1"));
        // Clicking the forecast row fills the base-set memo.
        k.press(g, 51, 4);
        QVERIFY(k.find<QPlainTextEdit>("m_dd_hm")->toPlainText().endsWith(QStringLiteral("  ")));
    }

    void a_formula_search_puts_a_result_into_the_formula_slot() {
        // 160 draws give a search window and a 100-draw check window, from draw 2020061 to
        // 2020160.
        open_kill k(160);
        k.show_page("ts_bs");
        auto* number = k.find<QComboBox>("cb_bwsh_shgs");
        number->setEditText(QStringLiteral("3"));
        // Formula 3 is chosen first, so the search result later goes into that slot.
        QTest::keyClick(number->lineEdit(), Qt::Key_Return);
        k.click("b_bwsh_search");
        QVERIFY(testing::finish_tasks());
        auto* search = k.find<ui::formula_search_dialog>("Tf_gsss");
        QVERIFY(search && search->isVisible());
        auto* results = search->findChild<QTableWidget*>("sg_gsss");
        QCOMPARE(results->rowCount(), 20);
        // Column 4 shows the baseline accuracy, the same for every row.
        QCOMPARE(results->item(0, 4)->text(), ui::qstr(search->outcome()->baseline()) + "%");
        QVERIFY(search->findChild<QLabel*>("l_status")
                    ->text()
                    .contains(QStringLiteral("检验窗口：第2020061期至第2020160期，共100期")));
        // Both yardsticks, and a verdict per result corrected for the 20 results shown.
        const QString status = search->findChild<QLabel*>("l_status")->text();
        QVERIFY2(status.contains(ui::qstr(search->outcome()->constant_text())), qPrintable(status));
        QVERIFY(status.contains(QStringLiteral("固定杀号基准：杀 ")));
        for (int r = 0; r < 20; ++r) {
            const search_result& result = search->outcome()->results[static_cast<std::size_t>(r)];
            const QString verdict = results->item(r, 5)->text();
            // Each verdict is corrected for 20 results: a p-value under 0.05 / 20 = 0.0025 reads
            // as better than random, anything else as no significant difference.
            QCOMPARE(verdict, ui::qstr(chance_verdict(result.p_value, 20)));
            QVERIFY(verdict.startsWith(result.p_value < 0.05 / 20
                                           ? QStringLiteral("优于随机（p = ")
                                           : QStringLiteral("与随机无显著差异（p = ")));
        }
        QCOMPARE(k.f.io.failed.size(), 0u);

        // A smaller check window, searched again.
        search->findChild<QSpinBox*>("se_check")->setValue(40);
        testing::click_child(search, "b_start");
        QVERIFY(testing::finish_tasks());
        QCOMPARE(search->outcome()->windows.check_draws(), 40);
        const search_result& third = search->outcome()->results[2];
        QCOMPARE(results->item(2, 1)->text(), ui::qstr(third.formula));
        QCOMPARE(results->item(2, 2)->text(), ui::qstr(search->outcome()->search_accuracy(third)) + "%");
        QCOMPARE(results->item(2, 3)->text(), ui::qstr(search->outcome()->check_accuracy(third)) + "%");

        // Double-clicking the third result puts it into formula 3 of scheme 1, saved and run.
        const QRect cell = results->visualItemRect(results->item(2, 1));
        // The single click selects the cell so the double click lands on an item that is already
        // current.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(k.find<QLineEdit>("e_bwsh")->text(), ui::qstr(third.formula));
        // Line index 2 is formula 3 of scheme 1, and the grid is run again: formula n sits in
        // column n + 2, so column 5 reads 公式3.
        QCOMPARE(read_gbk_lines(k.f.data_root() / "save" / "bwsh.txt")[2], third.formula);
        QCOMPARE(k.grid("sg_bwsh")->model()->index(0, 5).data().toString(), QStringLiteral("公式3"));
        QVERIFY(search->findChild<QLabel*>("l_status")->text().contains(QStringLiteral("第3条公式")));
        search->close();
    }

    // The base-set tab searches its style's formulas as the kill tabs do: a double-click puts a result
    // into the base set's formula slot, and 优化当前方案 proposes against the same yardsticks.
    void the_base_set_tab_searches_and_rebuilds() {
        // The single-style base set searches over all 1000 numbers, 0 to 999.
        open_kill k(160);
        k.show_page("ts_dx_dd");
        auto* search_button = k.find<QPushButton>("b_dx_dd_search");
        QVERIFY(search_button->isEnabled());
        k.click("b_dx_dd_search");
        QVERIFY(testing::finish_tasks());
        auto* search = k.find<ui::formula_search_dialog>("Tf_gsss");
        QVERIFY(search && search->isVisible());
        QVERIFY(search->windowTitle().contains(QStringLiteral("大底推荐（单选）")));
        QCOMPARE(k.f.io.failed.size(), 0u);
        const search_outcome& o = *search->outcome();
        QCOMPARE(o.domain_low, 0);
        QCOMPARE(o.domain_size, 1000);
        auto* results = search->findChild<QTableWidget*>("sg_gsss");
        QCOMPARE(results->rowCount(), static_cast<int>(o.results.size()));
        QVERIFY(results->rowCount() > 0);
        QVERIFY(search->findChild<QLabel*>("l_status")->text().contains(ui::qstr(o.constant_text())));

        const std::string first = o.results[0].formula;
        const QRect cell = results->visualItemRect(results->item(0, 1));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(k.find<QLineEdit>("e_dx_dd")->text(), ui::qstr(first));
        QCOMPARE(read_gbk_lines(k.f.data_root() / "save" / "dd.txt")[0], first);
        search->close();

        // The rebuild asks to save; answering yes lets it go ahead.
        k.f.io.yes_no_answers = {true};
        k.click("b_rebuildfa");
        QVERIFY(testing::finish_tasks());
        auto* rebuild = k.find<ui::formula_search_dialog>("Tf_yhfa");
        QVERIFY(rebuild && rebuild->isVisible());
        QCOMPARE(k.f.io.failed.size(), 0u);
        const rebuild_proposal& p = *rebuild->proposal();
        QCOMPARE(static_cast<int>(p.scheme_correct.size()), 50);
        // The yardstick text reaches the user either in the save question or, when none was asked,
        // in the last message.
        const QString told = k.f.io.questions.empty() ? k.f.io.informed.back() : k.f.io.questions.back();
        QVERIFY2(told.contains(ui::qstr(p.search.constant_text())), qPrintable(told));
        // Each proposed swap replaces a formula below the floor over the search draws with one
        // above it.
        for (const formula_replacement& r : p.replacements) {
            QVERIFY(p.search.below_floor(r.old_correct, p.search.windows.search_draws()));
            QVERIFY(p.search.above_floor(r.replacement.search_correct, p.search.windows.search_draws()));
        }
        rebuild->close();
    }

    void a_formula_search_can_be_cancelled() {
        // 400 draws make the full search space slow enough to cancel midway.
        open_kill k(400);
        k.show_page("ts_bs");
        k.click("b_bwsh_search");
        QVERIFY(testing::finish_tasks());
        auto* search = k.find<ui::formula_search_dialog>("Tf_gsss");
        // A first search with the default space leaves an outcome, so the case can check that
        // cancelling clears it.
        QVERIFY(search->outcome().has_value());
        // The full space takes long enough to click 取消 while the bar moves. The search runs as a
        // task of its window: meanwhile timers fire, the window takes no click but on 取消, and the
        // kill window goes on taking clicks.
        search->findChild<QComboBox*>("cb_space")->setCurrentIndex(1);
        // A 5 ms timer counts event-loop turns, showing the loop runs while the search works.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(5);
        auto* start = search->findChild<QPushButton*>("b_start");
        int ticks_at_cancel = -1;
        bool start_was_enabled = true, kill_window_enabled = false;
        // Once the bar has moved and the timer has fired, whatever the speed of the machine.
        auto* bar = search->findChild<QProgressBar*>("pb_search");
        QMetaObject::Connection midway;
        // Cancels once, only after the timer has fired and the bar is strictly between its ends,
        // then disconnects itself; midway must exist before connect, since the lambda reads it by
        // reference.
        midway = connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
            if (ticks == 0 || value <= bar->minimum() || value >= bar->maximum()) return;
            QObject::disconnect(midway);
            ticks_at_cancel = ticks;
            start_was_enabled = start->isEnabled();
            // The kill window's search button is read while the search runs, to show the kill
            // window stays usable.
            kill_window_enabled = k.find<QPushButton>("b_bwsh_search")->isEnabled();
            QTest::mouseClick(search->findChild<QPushButton*>("b_cancel"), Qt::LeftButton);
        });
        // The table's version must not change, so a cancelled search writes nothing to the
        // session.
        const std::uint64_t version = k.f.session.table().version();
        testing::click_child(search, "b_start");
        QVERIFY(testing::finish_tasks());
        QObject::disconnect(midway);
        QCOMPARE(search->findChild<QLabel*>("l_status")->text(), QStringLiteral("搜索已取消。"));
        QVERIFY(ticks_at_cancel > 0);
        QVERIFY(!start_was_enabled);
        QVERIFY(kill_window_enabled);
        QCOMPARE(k.f.session.table().version(), version);
        // The results of the earlier search are gone with it.
        QCOMPARE(search->findChild<QTableWidget*>("sg_gsss")->rowCount(), 0);
        QVERIFY(!search->outcome().has_value());
        QVERIFY(start->isEnabled());
        QVERIFY(!search->findChild<QPushButton*>("b_cancel")->isEnabled());
        QCOMPARE(k.f.io.failed.size(), 0u);
    }

    // A search window closed while its search runs drops the result; the worker ends on its own.
    void closing_a_search_window_mid_search_drops_its_result() {
        open_kill k(400);
        k.show_page("ts_bs");
        k.click("b_bwsh_search");
        QVERIFY(testing::finish_tasks());
        // QPointer turns null if closing deletes the dialog, so the check after close never
        // touches a freed window.
        QPointer<ui::formula_search_dialog> search = k.find<ui::formula_search_dialog>("Tf_gsss");
        search->findChild<QComboBox*>("cb_space")->setCurrentIndex(1);
        testing::click_child(search, "b_start");
        // Closing while running must end the task at once: any_running is false right after close,
        // before any wait.
        QVERIFY(ui::task_runner::any_running());
        search->close();
        QVERIFY(search.isNull() || !search->isVisible());
        QVERIFY(!ui::task_runner::any_running());
        QVERIFY(testing::finish_tasks());
        QCOMPARE(k.f.io.failed.size(), 0u);
    }

    void rebuilding_the_scheme_saves_only_when_confirmed() {
        open_kill k(160);
        k.show_page("ts_ss");
        const std::filesystem::path file = k.f.data_root() / "save" / "swsh.txt";
        // Formula 2 kills the draw's own tens digit: always wrong.
        auto* number = k.find<QComboBox>("cb_swsh_shgs");
        number->setEditText(QStringLiteral("2"));
        QTest::keyClick(number->lineEdit(), Qt::Key_Return);
        auto* edit = k.find<QLineEdit>("e_swsh");
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("shi"));
        k.click("b_swsh_save");
        // The raw bytes show a refused save leaves the file untouched; the lines serve to check
        // unreplaced formulas later.
        const std::string before = read_file_bytes(file);
        const std::vector<std::string> old_lines = read_gbk_lines(file);

        // Answering no to the save question keeps the file as it was, and the status says the
        // scheme was not saved.
        k.f.io.yes_no_answers = {false};
        k.click("b_swsh_rebuild");
        QVERIFY(testing::finish_tasks());
        auto* rebuild = k.find<ui::formula_search_dialog>("Tf_yhfa");
        QVERIFY(rebuild && rebuild->isVisible());
        QCOMPARE(k.f.io.questions.size(), 1u);
        QVERIFY(k.f.io.questions[0].contains(QStringLiteral("第2条公式 shi（0%）→ ")));
        QCOMPARE(read_file_bytes(file), before);
        QVERIFY(rebuild->findChild<QLabel*>("l_status")->text().endsWith(QStringLiteral("方案未保存。")));
        auto* table = rebuild->findChild<QTableWidget*>("sg_yhfa");
        const rebuild_proposal& p = *rebuild->proposal();
        QCOMPARE(table->rowCount(), static_cast<int>(p.replacements.size()));
        // The first proposed replacement is formula 2, whose old text is shi.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("shi"));

        k.f.io.yes_no_answers = {true};
        // Starting the rebuild again with yes saves this time.
        testing::click_child(rebuild, "b_start");
        QVERIFY(testing::finish_tasks());
        const std::vector<std::string> lines = read_gbk_lines(file);
        // Line n − 1 holds formula n of scheme 1: a replaced formula holds its replacement and
        // every other line is unchanged.
        for (int n = 1; n <= 30; ++n) {
            const auto replaced = std::find_if(p.replacements.begin(), p.replacements.end(),
                                               [n](const formula_replacement& r) { return r.number == n; });
            if (replaced != p.replacements.end())
                QCOMPARE(lines[static_cast<std::size_t>(n - 1)], replaced->replacement.formula);
            else
                QCOMPARE(lines[static_cast<std::size_t>(n - 1)], old_lines[static_cast<std::size_t>(n - 1)]);
        }
        QVERIFY(lines[1] != "shi");
        QVERIFY(rebuild->findChild<QLabel*>("l_status")->text().endsWith(QStringLiteral("方案已保存。")));
        rebuild->close();
    }

    void a_task_disables_its_window_but_for_the_bar_and_cancel_and_hands_back_its_result() {
        // A bare host widget, so the runner is tested away from the kill window; off starts
        // disabled to show the runner does not enable what was already off.
        QWidget host;
        auto* bar = new QProgressBar(&host);
        auto* cancel = new QPushButton(QStringLiteral("取消"), &host);
        auto* other = new QPushButton(QStringLiteral("别的"), &host);
        auto* off = new QPushButton(QStringLiteral("停用"), &host);
        off->setEnabled(false);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(bar);
        layout->addWidget(cancel);
        layout->addWidget(other);
        layout->addWidget(off);
        host.show();
        // The runner is given the bar and cancel button it keeps usable; cancel stays disabled
        // while nothing runs.
        auto* task = new ui::task_runner(&host, bar, cancel);
        QVERIFY(!cancel->isEnabled());

        // Cancelled midway: the failure is operation_cancelled, the window is given back.
        std::atomic<int> steps{0};
        std::exception_ptr failure;
        bool done = false;
        // 20000 steps of 1 ms each run long enough to be cancelled well before the end.
        QVERIFY(task->start<int>(
            [&steps](progress& p) {
                progress_steps work(&p, 1, 20000);
                for (int i = 0; i < 20000; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++steps;
                    work.step();
                }
                return 1;
            },
            [&](int) { done = true; }, [&](std::exception_ptr e) { failure = e; }));
        // While running, the host's other widgets are disabled but the bar and cancel are not.
        QVERIFY(task->running());
        QVERIFY(!other->isEnabled());
        QVERIFY(cancel->isEnabled());
        QVERIFY(bar->isEnabled());
        // One task at a time.
        QVERIFY(!task->start<int>([](progress&) { return 2; }, [](int) {}, [](std::exception_ptr) {}));
        // Waits until the work has surely begun, then cancels; the work never returns, so done is
        // not called and the failure callback gets operation_cancelled.
        QVERIFY(QTest::qWaitFor([&] { return steps > 5; }, 60'000));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(testing::finish_tasks());
        QVERIFY(!done);
        QVERIFY_THROWS_EXCEPTION(operation_cancelled, std::rethrow_exception(failure));
        QVERIFY(steps < 20000);
        // Afterwards each widget is back as it was: other enabled, off still disabled, cancel
        // disabled again.
        QVERIFY(other->isEnabled());
        QVERIFY(!off->isEnabled());
        QVERIFY(!cancel->isEnabled());

        // A result reaches `done` on this thread; a failure of the work reaches `failed` as thrown.
        int result = 0;
        // finish_tasks lets the result reach done on the test thread before it is read.
        QVERIFY(task->start<int>([](progress&) { return 42; }, [&](int r) { result = r; },
                                 [](std::exception_ptr) {}));
        QVERIFY(testing::finish_tasks());
        QCOMPARE(result, 42);
        failure = nullptr;
        // A thrown error reaches the failure callback as the same exception type.
        QVERIFY(task->start<int>([](progress&) -> int { throw error("坏了"); }, [](int) {},
                                 [&](std::exception_ptr e) { failure = e; }));
        QVERIFY(testing::finish_tasks());
        QVERIFY_THROWS_EXCEPTION(error, std::rethrow_exception(failure));

        // Abandoned: nothing is handed back.
        done = false;
        // The work loops until cancellation is requested, so it would run forever if abandon did
        // not request it.
        QVERIFY(task->start<int>(
            [](progress& p) {
                while (!p.cancel_requested())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return 3;
            },
            [&](int) { done = true; }, [&](std::exception_ptr) { done = true; }));
        // abandon returns with the runner idle and the window enabled at once.
        task->abandon();
        QVERIFY(!task->running());
        QVERIFY(other->isEnabled());
        // Two event rounds let any queued callback arrive; neither done nor the failure callback
        // may run for abandoned work.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!done);
    }
};

// The .moc include below supplies the meta-object code that the Q_OBJECT class in this .cpp needs.
TERNIVO_UI_SUITE(kill_window_test);

#include "kill_window_test.moc"
