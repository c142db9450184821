/*
 * Drives the bet-filter window through its widgets, found by object name, in Qt Test cases. Bets
 * are filled by bet type or random count; conditions are picked in chooser dialogs whose handlers
 * are registered with when_dialog_shows before the click that opens them. Filter runs and 历史验证 go
 * through tasks that finish_tasks waits on. The fixture's io records informed messages, failures,
 * questions and file prompts, and hands out the queued save, open and yes/no answers. Two cases
 * save the conditions to a .fc file and run the TERNIVO_CLI program on the same data folder,
 * expecting the same survivors or figures.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/draw_table.h"
#include "core/text_codec.h"
#include "ui/filter/filter_check_window.h"
#include "ui/filter/list_chooser_dialog.h"
#include "ui/filter/save_layout_dialog.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/text.h"
#include "ui/views/chart_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <fstream>
#include <numeric>

using namespace ternivo;
using testing::open_filter;

namespace {

/// The sums 10 … 17 ticked and chosen on their page, and every single number bet.
void sums_10_to_17_on_every_single(open_filter& w) {
    // The handler is registered after cb_hz has enabled b_hz and before the click on b_hz that
    // opens the chooser.
    w.show_page(QStringLiteral("和值系列"));
    w.click("cb_hz");
    testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
        testing::click_values_and_ok(c, {10, 11, 12, 13, 14, 15, 16, 17});
    });
    w.click("b_hz");
    // Fills the grid with the bets of the bet type still checked, which is the single bets unless
    // a case has clicked another type.
    w.click("b_tz");
}

} // namespace

// Each private slot is one case, and each builds its own open_filter, so no window state carries
// over between cases.
class bet_filter_window_test : public QObject {
    Q_OBJECT

  private slots:
    void bet_types_fill_the_grid_with_count_and_price() {
        open_filter w;
        QVERIFY(w.window->isVisible()); // start-up shows the filter last
        QCOMPARE(w.window->windowTitle(), QStringLiteral("投注过滤 — 福彩3D"));
        QCOMPARE(w.window->pos(), QPoint(0, 60));
        QCOMPARE(w.find<ui::wrapping_tab_widget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(w.find<ui::wrapping_tab_widget>("PageControl1")->tabText(0), QStringLiteral("常规"));
        QCOMPARE(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
        QCOMPARE(w.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("号码"));
        // Column 0 has a fixed width; column 1 is only bounded below because it grows with the
        // window.
        QCOMPARE(w.grid->columnWidth(0), 83);
        QVERIFY(w.grid->columnWidth(1) >= 202); // wider when the window gives the grid more room
        QCOMPARE(w.label("l_tz"), QStringLiteral("投注：0注"));
        QCOMPARE(w.text("e_bai"), QStringLiteral("0  1  2  3  4  5  6  7  8  9"));

        struct bet_case {
            const char* radio;
            int count;
            QString first;
            QString last;
        };
        // Worked counts. Every single is one of 000..999, 1000 bets. Group 3 has one repeated
        // digit: 10 × 9 = 90 bets, from 001 to 899. Group 6 has three distinct digits: C(10,3) =
        // 120 bets, from 012 to 789. The last type gives 90 + 120 + 10 triples = 220 bets, from
        // 000 to 999. The amount is 2 yuan a bet.
        const bet_case cases[] = {
            {"rb_zxtz", 1000, "000", "999"},
            {"rb_zx3tz", 90, "001", "899"},
            {"rb_zx6tz", 120, "012", "789"},
            {"rb_zxht", 220, "000", "999"},
        };
        for (const bet_case& c : cases) {
            w.click(c.radio);
            w.click("b_tz");
            QCOMPARE(w.rows(), c.count);
            QCOMPARE(w.cell(0, 0), QStringLiteral("1"));
            QCOMPARE(w.cell(0, 1), c.first);
            QCOMPARE(w.cell(c.count - 1, 0), QString::number(c.count));
            QCOMPARE(w.cell(c.count - 1, 1), c.last);
            QCOMPARE(w.label("l_tz"), QStringLiteral("投注：%1注").arg(c.count));
            QCOMPARE(w.label("l_tzje"), QStringLiteral("投注金额：%1元").arg(2 * c.count));
        }

        // Random bets: a count beyond the list's room is refused and changes nothing.
        auto* count = w.find<QLineEdit>("e_random");
        QCOMPARE(count->text(), QStringLiteral("1"));
        count->setText(QStringLiteral("1011"));
        const auto informed = w.f.io.informed.size();
        w.click("b_random");
        QCOMPARE(w.f.io.informed.size(), informed + 1);
        QVERIFY(w.f.io.informed.back().contains(QStringLiteral("1010")));
        // The refused count leaves the 220 rows from the last bet type.
        QCOMPARE(w.rows(), 220);
        // Spaces around the count are accepted: " 7 " gives 7 rows.
        count->setText(QStringLiteral(" 7 "));
        w.click("b_random");
        QCOMPARE(w.rows(), 7);
    }

    void sums_chosen_in_the_chooser_filter_the_bets() {
        open_filter w;
        w.click("b_tz");
        w.show_page(QStringLiteral("和值系列"));
        auto* box = w.find<QCheckBox>("cb_hz");
        QCOMPARE(box->text(), QStringLiteral("和值"));
        // b_hz and cb_hzrc stay disabled until cb_hz is ticked.
        QVERIFY(!w.find("b_hz")->isEnabled());
        QVERIFY(!w.find("cb_hzrc")->isEnabled());
        w.click("cb_hz");
        QVERIFY(w.find("b_hz")->isEnabled());
        QVERIFY(w.find("cb_hzrc")->isEnabled());

        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* chooser) {
            QCOMPARE(chooser->windowTitle(), QStringLiteral("选择 — 福彩3D"));
            // The last label shown is l_value27, which matches the highest three-digit sum, 9 + 9
            // + 9.
            QVERIFY(chooser->findChild<QLabel*>("l_value27")->isVisible());
            QVERIFY(!chooser->findChild<QLabel*>("l_value28")->isVisible());
            QVERIFY(chooser->findChild<QWidget*>("GroupBox1")->isVisible());
            auto* ten = chooser->findChild<QLabel*>("l_value10");
            // A click toggles a value label's background between these two colours.
            // click_values_and_ok then adds 20, so e_hz lists 10 and 20, each followed by two
            // spaces.
            QCOMPARE(ten->palette().color(QPalette::Window), QColor(53, 191, 202));
            QTest::mouseClick(ten, Qt::LeftButton);
            QCOMPARE(ten->palette().color(QPalette::Window), QColor(227, 28, 199));
            testing::click_values_and_ok(chooser, {20});
        });
        w.click("b_hz");
        QCOMPARE(w.text("e_hz"), QStringLiteral("10  20  "));

        // The run must leave the table's cursor where it was and add no row at candidate_qs.
        const auto before = w.f.session.table().current().qs();
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        // The expected list uses the same digit-sum rule; comparing whole vectors also checks the
        // order of the survivors.
        const auto expected = testing::numbers_where([](int n) {
            const int s = testing::digit_sum(n);
            return s == 10 || s == 20;
        });
        QCOMPARE(w.numbers(), expected);
        QCOMPARE(w.label("l_tz"), QStringLiteral("投注：%1注").arg(expected.size()));
        // After a run, the title carries the elapsed time in microseconds.
        QVERIFY(QRegularExpression(QStringLiteral("^投注过滤  耗时\\d+微秒 — 福彩3D$"))
                    .match(w.window->windowTitle())
                    .hasMatch());
        QCOMPARE(w.f.session.table().current().qs(), before);
        QVERIFY(!w.f.session.table().seek(candidate_qs));

        // Unticking empties the condition; the next run keeps every bet.
        w.click("cb_hz");
        QCOMPARE(w.text("e_hz"), QString());
        QVERIFY(!w.find("b_hz")->isEnabled());
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        QCOMPARE(w.rows(), 1000);
    }

    void a_prediction_row_is_stored_from_the_selection_and_stops_the_next_run() {
        open_filter w;
        draw_table& table = w.f.session.table();
        w.click("b_tz");
        // With no row selected, b_crycq only informs and writes no prediction row.
        w.click("b_crycq");
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("请先在右边的列表框中选择一组号码"));
        QVERIFY(!table.seek(prediction_qs));

        // Grid rows hold 000..999 in order, so row 122 holds the number 122.
        w.select_row(122);
        const auto before = table.current().qs();
        w.click("b_crycq");
        // Storing the prediction row leaves the cursor on the draw it was on.
        QCOMPARE(table.current().qs(), before);
        QVERIFY(table.seek(prediction_qs));
        QCOMPARE(table.current().hm(), 122);

        // A run with a prediction row present deletes it and asks to start again.
        table.seek(before);
        const auto informed = w.f.io.informed.size();
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        QCOMPARE(w.f.io.informed.size(), informed + 1);
        // The run informs once, deletes the prediction row and does not filter: the title gets no
        // elapsed time.
        QVERIFY(w.f.io.informed.back().startsWith(QStringLiteral("在投注或过滤前，如果预测区存在")));
        QVERIFY(!table.seek(prediction_qs));
        QCOMPARE(w.window->windowTitle(), QStringLiteral("投注过滤 — 福彩3D"));

        w.select_row(0);
        w.click("b_crycq");
        QVERIFY(table.seek(prediction_qs));
        // b_qcycq removes the stored prediction row.
        w.click("b_qcycq");
        QVERIFY(!table.seek(prediction_qs));
    }

    void a_saved_condition_file_loads_back_into_the_controls() {
        open_filter w;
        const auto chosen = w.f.folder.path() / "mine";
        const auto written = w.f.folder.path() / "mine.fc";

        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            testing::click_values_and_ok(c, {10, 20});
        });
        w.click("b_hz");
        w.click("cb_hzrc");
        w.show_page(QStringLiteral("常规"));
        w.click("cb_kd"); // enabled with no values
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            testing::click_values_and_ok(c, {1, 3});
        });
        w.click("b_bai");
        QCOMPARE(w.text("e_bai"), QStringLiteral("1  3  "));
        w.click("cb_rcnum");
        auto* limit = w.find<QComboBox>("combo_rcnum");
        QVERIFY(limit->isEnabled());
        limit->setEditText(QStringLiteral("2"));
        w.show_page(QStringLiteral("自定义指标"));
        w.click("cb_selfzb");
        QTest::keyClicks(w.find<QLineEdit>("e_selfzb"), QStringLiteral("hz+1"));
        w.click("b_addselfzb");

        // A tolerance limit that is no number stops the save before a file is asked for.
        limit->setEditText(QStringLiteral("x"));
        w.click("b_savegltj");
        // Exactly one failure is reported and no save file is asked for.
        QCOMPARE(w.f.io.failed.size(), std::size_t(1));
        QVERIFY(w.f.io.asked.empty());
        limit->setEditText(QStringLiteral("2"));

        // The answer has no extension; the file appears as mine.fc. Its size is compared exactly,
        // so any change to the .fc layout shows here.
        w.f.io.save_answers.push_back(chosen);
        w.click("b_savegltj");
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral("保存过滤条件"));
        QCOMPARE(w.f.io.asked.back().filter, QStringLiteral("过滤条件格式文件(*.fc)"));
        QCOMPARE(std::filesystem::file_size(written), std::uintmax_t(4186500));

        // b_reset restores every default, including all ten digits in e_bai and an empty custom
        // list.
        w.click("b_reset");
        QVERIFY(!w.find<QCheckBox>("cb_hz")->isChecked());
        QCOMPARE(w.text("e_hz"), QString());
        QCOMPARE(w.text("e_bai"), QStringLiteral("0  1  2  3  4  5  6  7  8  9"));
        QVERIFY(!limit->isEnabled());
        QCOMPARE(w.find<QListWidget>("lb_selfzb")->count(), 0);

        // A cancelled open leaves the conditions as they are.
        w.click("cb_zdm");
        w.click("b_loadgltj");
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral(" 打开过滤条件存储文件"));
        QVERIFY(w.find<QCheckBox>("cb_zdm")->isChecked());

        w.f.io.open_answers.push_back(written);
        w.click("b_loadgltj");
        QVERIFY(!w.find<QCheckBox>("cb_zdm")->isChecked());
        QVERIFY(w.find<QCheckBox>("cb_hz")->isChecked());
        QCOMPARE(w.text("e_hz"), QStringLiteral("10  20  "));
        QVERIFY(w.find<QCheckBox>("cb_hzrc")->isChecked());
        QVERIFY(w.find("b_hz")->isEnabled());
        QVERIFY(w.find<QCheckBox>("cb_kd")->isChecked());
        // cb_kd comes back ticked with an empty value field, just as it was saved.
        QCOMPARE(w.text("e_kd"), QString());
        QCOMPARE(w.text("e_bai"), QStringLiteral("1  3  "));
        QVERIFY(w.find<QCheckBox>("cb_rcnum")->isChecked());
        QVERIFY(limit->isEnabled());
        QCOMPARE(limit->currentText(), QStringLiteral("2"));
        QVERIFY(w.find<QCheckBox>("cb_selfzb")->isChecked());
        // The custom formula comes back with its empty value list.
        QCOMPARE(w.find<QListWidget>("lb_selfzb")->item(0)->text(), QStringLiteral("hz+1  取值："));
    }

    void a_dan_ma_rule_made_with_the_controls_filters() {
        open_filter w;
        w.click("b_tz");
        w.show_page(QStringLiteral("胆码及二码"));
        w.click("b_dm_add");
        // Adding with an empty e_dm only informs.
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("请输入不定位胆码"));

        QTest::keyClicks(w.find<QLineEdit>("e_dm"), QStringLiteral("12"));
        w.click("cb_1");
        w.click("cb_2");
        w.click("cb_onlyone");
        w.click("b_dm_add");
        auto* list = w.find<QListWidget>("lb_dm");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("R:不定位胆码|12=0,1,1,0;1"));
        // Adding clears e_dm and the digit boxes but keeps cb_onlyone ticked.
        QCOMPARE(w.text("e_dm"), QString());
        QVERIFY(!w.find<QCheckBox>("cb_1")->isChecked());
        QVERIFY(w.find<QCheckBox>("cb_onlyone")->isChecked());

        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        const auto holds_1_or_2 = [](int n) {
            for (const int d : {n / 100, n / 10 % 10, n % 10})
                if (d == 1 || d == 2) return true;
            return false;
        };
        // The expected outcome: the survivors are exactly the numbers with a 1 or a 2 in any
        // position.
        QCOMPARE(w.numbers(), testing::numbers_where(holds_1_or_2));

        // A two-code rule with a code that is not two digits is refused.
        QTest::keyClicks(w.find<QLineEdit>("e_em"), QStringLiteral("12,3x"));
        w.click("b_em_add");
        // The refused rule adds nothing, and the message names the bad code.
        QCOMPARE(w.find<QListWidget>("lb_em")->count(), 0);
        QVERIFY(w.f.io.informed.back().contains(QStringLiteral("3x")));

        // Deleting needs a selected row, so row 0 is selected first.
        list->setCurrentRow(0);
        w.click("b_dm_delete");
        QCOMPARE(list->count(), 0);
    }

    void the_command_line_gives_the_survivors_of_the_window() {
        open_filter w(120);
        // Group-6 bets: 120 numbers, so a filter that removes some leaves fewer than 120.
        w.find<QRadioButton>("rb_zx6tz")->click();
        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            testing::click_values_and_ok(c, {9, 10, 11, 12, 13, 14});
        });
        w.click("b_hz");
        w.show_page(QStringLiteral("常规遗漏"));
        w.click("cb_kdyl");
        testing::when_dialog_shows<ui::list_chooser_dialog>([](ui::list_chooser_dialog* c) {
            testing::click_items_and_ok(c, {0, 1, 2, 3, 4, 5});
        });
        w.click("b_kdyl");
        w.click("cb_kdylrc");
        w.click("cb_rcnum");
        w.show_page(QStringLiteral("胆码及二码"));
        QTest::keyClicks(w.find<QLineEdit>("e_dm"), QStringLiteral("5"));
        w.click("cb_0");
        w.click("b_dm_add");
        w.click("b_tz");
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        const std::vector<int> shown = w.numbers();
        QVERIFY(!shown.empty());
        QVERIFY(shown.size() < 120);

        const auto file = w.f.folder.path() / "same.fc";
        w.f.io.save_answers.push_back(file);
        w.click("b_savegltj");
        // The rule's list text is passed to the command line as it stands, through --rule.
        const QString rule = w.find<QListWidget>("lb_dm")->item(0)->text();
        QProcess cli;
        cli.start(QStringLiteral(TERNIVO_CLI),
                  QStringList{QStringLiteral("--data"), ui::from_path(w.f.data_root()),
                              QStringLiteral("filter"), QStringLiteral("--bet-type"),
                              QStringLiteral("group6"), QStringLiteral("--conditions"), ui::from_path(file),
                              QStringLiteral("--rule"), rule});
        // Allows the command line up to 60 seconds.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        std::vector<int> printed;
        for (const QString& line :
             QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            printed.push_back(line.toInt());
        QCOMPARE(printed, shown);
    }

    // 历史验证 over 500 draws runs as a task: meanwhile timers fire, the window takes no click but
    // on 取消, which stops it; a cancelled check shows nothing and leaves the table as it was.
    void a_long_historical_check_keeps_the_program_live_and_can_be_cancelled() {
        open_filter w(520);
        draw_table& table = w.f.session.table();
        sums_10_to_17_on_every_single(w);
        // Moving the cursor off the last draw makes the check's restore of the cursor visible.
        table.seek(table.row(30).qs());
        const std::int32_t before = table.current().qs();
        const std::size_t rows_before = table.row_count();
        // The version is captured to prove the cancelled check wrote nothing to the table.
        const std::uint64_t version = table.version();
        w.find<QComboBox>("combo_lsyz")->setCurrentText(QStringLiteral("500"));
        // Formula conditions every number passes make each checked draw take a while.
        std::vector<std::int32_t> any_value(400);
        // The values 0..399.
        std::iota(any_value.begin(), any_value.end(), 0);
        for (const char* formula :
             {"getylz(hz)+[-3]kd", "([-1]hz+[-2]kd)%7", "getzf(kd)+[-5]bai", "getylz(kd)*2"})
            w.window->logic().conditions().append_custom_condition(formula, any_value, false);
        w.window->logic().conditions().set_custom_enabled(true);

        auto* cancel = w.find<QPushButton>("b_lsyz_cancel");
        QVERIFY(!cancel->isVisible());
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // A 5 ms timer counts ticks, to show the event loop keeps running during the task.
        ticker.start(5);
        int other_clicks = 0;
        auto* other = w.find<QPushButton>("b_tz");
        connect(other, &QPushButton::clicked, [&] { ++other_clicks; });
        int ticks_at_cancel = -1;
        // The user clicks elsewhere, then 取消, once some draws are checked.
        auto* bar = w.find<QProgressBar>("pb_lsyz");
        QMetaObject::Connection some_steps;
        // Runs on the first progress value strictly between 0 and the maximum, and disconnects
        // itself so it acts once. It checks that 取消 is shown and b_tz disabled, clicks b_tz, whose
        // click must not register, and then clicks 取消.
        some_steps = QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
            if (value < 1 || value >= bar->maximum()) return;
            QObject::disconnect(some_steps);
            QVERIFY(cancel->isVisible());
            ticks_at_cancel = ticks;
            QVERIFY(!other->isEnabled());
            QTest::mouseClick(other, Qt::LeftButton);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        const std::size_t informed = w.f.io.informed.size();
        w.click("b_lsyz");
        QVERIFY(testing::finish_tasks());
        // A tick counted before the cancel shows the timer fired while the task ran.
        QVERIFY(ticks_at_cancel > 0);
        QVERIFY(other->isEnabled());
        QCOMPARE(other_clicks, 0);
        // A cancelled check opens no result window, reports nothing and leaves the cursor, row
        // count and version unchanged.
        QVERIFY(!w.find<ui::filter_check_window>("Tf_lsyz"));
        QVERIFY(!bar->isVisible() && !cancel->isVisible());
        QVERIFY(w.f.io.failed.empty());
        QCOMPARE(w.f.io.informed.size(), informed);
        QCOMPARE(table.current().qs(), before);
        QCOMPARE(table.row_count(), rows_before);
        QCOMPARE(table.version(), version);
    }

    // The 历史验证 result lists the draws of one game: it closes when the game changes.
    void the_historical_check_result_closes_when_the_game_changes() {
        open_filter w(60);
        sums_10_to_17_on_every_single(w);
        w.click("b_lsyz");
        QVERIFY(testing::finish_tasks());
        auto* result = w.find<ui::filter_check_window>("Tf_lsyz");
        QVERIFY(result && result->isVisible());
        // Answers the dialog that b_cpstyle opens by choosing rb_pl3 and clicking OK.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        w.f.click(w.f.bar_button("b_cpstyle"));
        QCOMPARE(w.f.bar->windowTitle(), QStringLiteral("体彩排列三"));
        // Switching the game hides the open result window.
        QVERIFY(!result->isVisible());
    }

    void the_historical_check_shows_each_draw_and_the_command_line_agrees() {
        open_filter w(120);
        draw_table& table = w.f.session.table();
        sums_10_to_17_on_every_single(w);
        table.seek(table.row(30).qs());
        const std::int32_t before = table.current().qs();
        const std::size_t rows_before = table.row_count();

        auto* period = w.find<QComboBox>("combo_lsyz");
        // The period combo starts at 100 and has four choices; 50 is chosen.
        QCOMPARE(period->currentText(), QStringLiteral("100"));
        QCOMPARE(period->count(), 4);
        period->setCurrentText(QStringLiteral("50"));
        w.click("b_lsyz");
        QVERIFY(testing::finish_tasks());
        auto* result = w.find<ui::filter_check_window>("Tf_lsyz");
        QVERIFY(result && result->isVisible());
        QCOMPARE(result->windowTitle(), QStringLiteral("历史验证 — 福彩3D"));
        // It opens below the command bar, not over it.
        QVERIFY(result->geometry().top() > w.f.bar->frameGeometry().bottom());
        QCOMPARE(table.current().qs(), before);
        QCOMPARE(table.row_count(), rows_before);
        // The check leaves no candidate or prediction row behind.
        QVERIFY(!table.find(candidate_qs));
        QVERIFY(!table.find(prediction_qs));

        auto* grid = result->findChild<QTableWidget*>("sg_lsyz");
        QCOMPARE(grid->rowCount(), 50);
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("未通过条件"));
        int hits = 0;
        for (int r = 0; r < 50; ++r) {
            const int drawn = grid->item(r, 1)->text().toInt();
            const int sum = testing::digit_sum(drawn);
            const bool hit = sum >= 10 && sum <= 17;
            hits += hit;
            // With 120 draws and the last 50 checked, result row r shows table row 70 + r.
            QCOMPARE(grid->item(r, 0)->text().toInt(), table.row(70 + static_cast<std::size_t>(r)).qs());
            QCOMPARE(grid->item(r, 2)->text(), hit ? QStringLiteral("是") : QStringLiteral("否"));
            // Sums 10..17 keep 63+69+73+75+75+73+69+63 = 560 of the 1000 singles. That is the 56%
            // random baseline, and 50 × 0.56 = 28.00 expected hits.
            QCOMPARE(grid->item(r, 3)->text(), QStringLiteral("560"));
            // A missed draw names the condition it failed; a hit leaves the column empty.
            QCOMPARE(grid->item(r, 4)->text(), hit ? QString() : QStringLiteral("和值"));
        }
        const QString summary = result->findChild<QLabel*>("l_lsyz")->text();
        QVERIFY2(summary.startsWith(QStringLiteral("命中 %1/50 期，").arg(hits)), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("随机基准 56%")));
        auto* per_condition = result->findChild<QTableWidget*>("sg_lsyz_tj");
        QCOMPARE(per_condition->rowCount(), 1);
        QCOMPARE(per_condition->item(0, 0)->text(), QStringLiteral("和值"));
        // The one condition failed on every draw that was not a hit.
        QCOMPARE(per_condition->item(0, 1)->text().toInt(), 50 - hits);

        // The copy is tab-separated with a header line and includes the summary text.
        testing::click_child(result, "b_copy");
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(
            QStringLiteral("期号\t开奖号\t命中\t剩余注数\t投注金额\t中奖金额\t累计盈亏\t未通过条件\n")));
        QVERIFY(copied.contains(summary));

        // The money by the default prize table: 560 singles at 2 yuan a draw, 1040 a hit.
        long long profit = 0;
        for (int r = 0; r < 50; ++r) {
            const bool hit = grid->item(r, 2)->text() == QStringLiteral("是");
            // Each draw stakes 560 × 2 = 1120 yuan and wins 1040 on a hit; column 7 holds the
            // running total. Over 50 draws that is 56000 yuan staked. The random return rate is
            // 0.56 × 1040 / 1120 = 52.0%.
            profit += (hit ? 1040 : 0) - 1120;
            QCOMPARE(grid->item(r, 5)->text(), QStringLiteral("1120"));
            QCOMPARE(grid->item(r, 6)->text(), hit ? QStringLiteral("1040") : QStringLiteral("0"));
            QCOMPARE(grid->item(r, 7)->text(), QString::number(profit));
        }
        const QString money = result->findChild<QLabel*>("l_lsyz_money")->text();
        QVERIFY2(money.startsWith(QStringLiteral("投注 56000 元，中奖 %1 元，").arg(1040 * hits)),
                 qPrintable(money));
        QVERIFY(money.endsWith(QStringLiteral("（随机投注理论返奖率 52.0%）")));
        const QString chance = result->findChild<QLabel*>("l_lsyz_p")->text();
        QVERIFY2(chance.startsWith(QStringLiteral("期望命中 28.00 期，")), qPrintable(chance));
        QVERIFY(copied.contains(money) && copied.contains(chance));
        auto* chart = result->findChild<ui::chart_view*>("cv_lsyz");
        QVERIFY(chart && chart->isVisible() && !chart->picture().isNull());
        // The answer has no extension; the picture is written as profit.png.
        w.f.io.save_answers.push_back(w.f.folder.path() / "profit");
        testing::click_child(result, "b_savepic");
        QVERIFY(std::filesystem::exists(w.f.folder.path() / "profit.png"));
        testing::click_child(result, "b_copypic");
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());

        // The command line prints the same figures.
        const auto file = w.f.folder.path() / "sums.fc";
        w.f.io.save_answers.push_back(file);
        w.click("b_savegltj");
        QProcess cli;
        cli.start(QStringLiteral(TERNIVO_CLI),
                  QStringList{QStringLiteral("--data"), ui::from_path(w.f.data_root()),
                              QStringLiteral("filter-check"), QStringLiteral("--last"), QStringLiteral("50"),
                              QStringLiteral("--conditions"), ui::from_path(file)});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // 50 draw lines, then one line each for summary, money, significance and condition.
        QCOMPARE(lines.size(), 54);
        for (int r = 0; r < 50; ++r)
            QCOMPARE(lines[r],
                     QStringList({grid->item(r, 0)->text(), grid->item(r, 1)->text(),
                                  grid->item(r, 2)->text() == QStringLiteral("是") ? "1" : "0",
                                  grid->item(r, 3)->text(),
                                  grid->item(r, 4)->text().isEmpty() ? QString() : QStringLiteral("hz")})
                         .join('\t'));
        // The summary line holds hits and checked draws, then the hit rate, baseline and ratio
        // that the label shows.
        const QStringList figures = lines[50].split('\t');
        QCOMPARE(figures.mid(0, 3), QStringList({"summary", QString::number(hits), "50"}));
        QVERIFY(summary.contains(QStringLiteral("命中率 %1%").arg(figures[3])));
        QVERIFY(summary.contains(QStringLiteral("随机基准 %1%").arg(figures[4])));
        QVERIFY(summary.endsWith(QStringLiteral("倍数 %1").arg(figures[5])));
        QVERIFY(money.contains(QStringLiteral("返奖率 %1%").arg(lines[51].split('\t')[3])));
        QCOMPARE(lines[51].split('\t').mid(0, 3),
                 QStringList({"money", "56000", QString::number(1040 * hits)}));
        // The significance line's expected hits and p value must match the l_lsyz_p label.
        QCOMPARE(lines[52].split('\t').mid(0, 2), QStringList({"significance", "28.00"}));
        QVERIFY(chance.contains(QStringLiteral("p = %1").arg(lines[52].split('\t')[2])));
        QCOMPARE(lines[53], QStringLiteral("condition\thz\t%1").arg(50 - hits));
    }

    void imported_numbers_are_saved_in_rows() {
        open_filter w;
        const auto numbers = w.f.folder.path() / "numbers.txt";
        // A CR LF and a space both separate numbers, so this file gives three numbers.
        std::ofstream(numbers, std::ios::binary) << "123\r\n456 789";
        // The first import answers yes, which overwrites the list; the second answers no, which
        // appends. That gives the six numbers below.
        w.f.io.yes_no_answers = {true, false};
        w.f.io.open_answers = {numbers, numbers};
        w.click("b_drhm");
        w.click("b_drhm");
        QCOMPARE(w.f.io.questions.front(), QStringLiteral("导入到投注列表框中，按是选择覆盖，按否选择追加"));
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral(" 打开号码存储文件"));
        QCOMPARE(w.f.io.asked.back().filter, QStringLiteral("号码文件(*.txt)"));
        QCOMPARE(w.numbers(), (std::vector<int>{123, 456, 789, 123, 456, 789}));

        testing::when_dialog_shows<ui::save_layout_dialog>([](ui::save_layout_dialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("保存方式 — 福彩3D"));
            testing::click_child(d, "rb_mh");
            auto* count = d->findChild<QLineEdit*>("me_shownum");
            QCOMPARE(count->text(), QStringLiteral("  4"));
            count->setText(QStringLiteral("  1"));
            testing::click_child(d, "Button1");
        });
        w.f.io.save_answers.push_back(w.f.folder.path() / "out");
        w.click("b_savetz");
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral("保存投注结果"));
        // The exact bytes: each number is followed by two spaces, and each line ends in CR LF.
        QCOMPARE(read_file_bytes(w.f.folder.path() / "out.txt"),
                 std::string("123  456  \r\n789  123  \r\n456  789  \r\n"));

        // The dialog keeps its choices for the next save.
        testing::when_dialog_shows<ui::save_layout_dialog>([](ui::save_layout_dialog* d) {
            QVERIFY(d->findChild<QRadioButton*>("rb_mh")->isChecked());
            QCOMPARE(d->findChild<QLineEdit*>("me_shownum")->text(), QStringLiteral("  1"));
            // Closes this second dialog with Button2; nothing after it checks a file.
            testing::click_child(d, "Button2");
        });
        w.click("b_savetz");
    }
};

TERNIVO_UI_SUITE(bet_filter_window_test);

#include "bet_filter_window_test.moc"
