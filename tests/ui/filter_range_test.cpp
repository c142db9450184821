/*
 * Checks the bet filter's list choosers against the shipped draw history, whose omission values
 * run past the choosers' ranges. With the last "N及以上" choice ticked, 全选 must keep all 1000 bets;
 * without it, some bets must drop out. A local fixture loads the history, presses b_tz to fill the
 * grid, and ticks a condition and drives its chooser. Each step then presses b_gl and waits on
 * finish_tasks before it reads the grid. Later tests compare a saved condition file with the
 * command-line tool, hide the last choice for a bounded condition, and empty the survivors on a
 * game switch.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/shipped_history.h"
#include "ui/filter/list_chooser_dialog.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/text.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace ternivo;
using testing::click_widget;

namespace {

/// The bet filter on the real 福彩3D history that ships with the program, with the 1,000 singles bet.
struct filter_on_real_history {
    // The member w is built before this body runs, so the program is already started on a one-draw
    // table; the shipped history then replaces those draws.
    filter_on_real_history() {
        const draw_file_contents history =
            read_shipped_history(std::filesystem::path(TERNIVO_SHIPPED_HISTORY) / "3d_history.txt");
        import_draws(w.f.session.table(), history.entries, import_mode::replace, lwr_settings{},
                     empty_replace::allow);
        // Pressing b_tz fills the grid with the bets, and the tests expect 1000 rows from it.
        w.click("b_tz");
    }

    /// Ticks the condition on its page and chooses in its list chooser with `choose`.
    void choose(const QString& page, const QString& name,
                std::function<void(ui::list_chooser_dialog*)> choose) {
        w.show_page(page);
        // The box is ticked only when it is unticked, because a click on a ticked box would untick
        // it and drop the condition; the case loop unticks each condition itself when it is done.
        if (!w.find<QCheckBox>(("cb_" + name).toLatin1().constData())->isChecked())
            w.click(("cb_" + name).toLatin1().constData());
        // The handler must be armed before the click that opens the modal chooser.
        testing::when_dialog_shows<ui::list_chooser_dialog>(std::move(choose));
        w.click(("b_" + name).toLatin1().constData());
    }

    // Seeds a single draw, since the shipped history takes the table's place anyway.
    testing::open_filter w{1};
};

// Reads one number per line of standard output and skips blank lines; toInt turns a non-numeric
// line into 0, so a stray line shows up as an extra 0 in the comparison.
std::vector<int> printed_numbers(QProcess& cli) {
    std::vector<int> printed;
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        printed.push_back(line.toInt());
    return printed;
}

} // namespace

class filter_range_test : public QObject {
    Q_OBJECT

  private slots:
    // The real history goes beyond the choosers' ranges (和值遗漏值 2379 for 999, 开奖号遗漏值 7678,
    // 跨度遗漏值 over 300): the last choice "N及以上" takes those values, and 全选 keeps every number.
    void select_all_keeps_every_number_on_the_real_history() {
        // Each case gives the page caption, the condition name that builds the cb_, b_ and e_
        // widget names, and the caption its chooser's last choice must show.
        const struct {
            const char* page;
            const char* name;
            const char* last_choice;
        } cases[] = {
            {"和值遗漏", "hzyl", "401及以上"},
            {"常规遗漏", "hmyl", "2001及以上"},
            {"常规遗漏", "kdyl", "121及以上"},
            {"和值遗漏振幅", "hzylzf", "401及以上"},
        };
        filter_on_real_history h;
        // This is the baseline, taken before any condition is ticked.
        QCOMPARE(h.w.rows(), 1000);
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            h.choose(QString::fromUtf8(c.page), name, [&](ui::list_chooser_dialog* d) {
                // The last choice is shown unticked when the chooser first opens, and 全选 must tick
                // it along with the listed values.
                QVERIFY(d->or_more_box()->isVisible());
                QCOMPARE(d->or_more_box()->text(), QString::fromUtf8(c.last_choice));
                QVERIFY(!d->or_more_box()->isChecked());
                testing::click_child(d, "b_all");
                QVERIFY(d->or_more_box()->isChecked());
                testing::click_child(d, "b_ok");
            });
            // The edit field lists each chosen value followed by two spaces, so with 全选 the text
            // ends in the last choice.
            QVERIFY(h.w.text(("e_" + name).toLatin1().constData())
                        .endsWith(QString::fromUtf8(c.last_choice) + "  "));
            h.w.click("b_gl");
            QVERIFY(testing::finish_tasks());
            // Every value, including the last choice, is chosen, so no bet may drop out.
            QVERIFY2(h.w.rows() == 1000, c.name);

            // Without the last choice the values above the range are left out, as before.
            h.choose(QString::fromUtf8(c.page), name, [](ui::list_chooser_dialog* d) {
                // 全选 ticks the last choice, and the click on it unticks it again, which leaves
                // only the in-range values.
                testing::click_child(d, "b_all");
                click_widget(d->or_more_box());
                testing::click_child(d, "b_ok");
            });
            h.w.click("b_gl");
            QVERIFY(testing::finish_tasks());
            // Some bets have values beyond the listed range, so fewer than 1000 must remain.
            QVERIFY2(h.w.rows() < 1000, c.name);
            // Unticks the condition so that the next case filters on its own condition alone.
            h.w.click(("cb_" + name).toLatin1().constData());
        }
        // 和值遗漏值 alone, as a user met it: 995 without the last choice, the five above 400 with it only.
        h.choose(QStringLiteral("和值遗漏"), QStringLiteral("hzyl"), [](ui::list_chooser_dialog* d) {
            testing::click_child(d, "b_all");
            click_widget(d->or_more_box());
            testing::click_child(d, "b_ok");
        });
        h.w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        // 995 bets stay with the in-range values, so 5 bets lie above 400.
        QCOMPARE(h.w.rows(), 995);
        h.choose(QStringLiteral("和值遗漏"), QStringLiteral("hzyl"), [](ui::list_chooser_dialog* d) {
            // Only the last choice is ticked here, so the result must be exactly the 5 bets
            // dropped before: 995 + 5 = 1000.
            click_widget(d->or_more_box());
            testing::click_child(d, "b_ok");
        });
        h.w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        // The grid lists the survivors in ascending order.
        QCOMPARE(h.w.numbers(), (std::vector<int>{0, 899, 989, 998, 999}));
        QCOMPARE(h.w.text("e_hzyl"), QStringLiteral("401及以上  "));
    }

    // The condition file keeps "N及以上", and ternivo-cli filters with it as the window does.
    void the_last_choice_is_saved_and_filtered_by_the_command_line_alike() {
        filter_on_real_history h;
        h.choose(QStringLiteral("和值遗漏"), QStringLiteral("hzyl"), [](ui::list_chooser_dialog* d) {
            // The item indexes here match the values, as the saved text "0  1  2" shows.
            for (const int v : {0, 1, 2})
                d->list()->item(v)->setCheckState(Qt::Checked);
            click_widget(d->or_more_box());
            testing::click_child(d, "b_ok");
        });
        h.w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        const std::vector<int> shown = h.w.numbers();
        // The bounds make sure the choice both keeps and drops bets, so the comparison with the
        // tool means something.
        QVERIFY(shown.size() > 5 && shown.size() < 1000);
        const auto file = h.w.f.folder.path() / "above.fc";
        // Queues the path that the save dialog will answer with.
        h.w.f.io.save_answers.push_back(file);
        h.w.click("b_savegltj");

        QProcess cli;
        const QString data = ui::from_path(h.w.f.data_root());
        // The tool reads the same data root as the window, so it works on the same history and
        // bets.
        cli.start(QStringLiteral(TERNIVO_CLI), {QStringLiteral("--data"), data, QStringLiteral("filter"),
                                                QStringLiteral("--conditions"), ui::from_path(file)});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // The tool must print the window's survivors in the same order.
        QCOMPARE(printed_numbers(cli), shown);
        // The conditions command prints the saved file, and the last choice appears in it as
        // "401+".
        cli.start(QStringLiteral(TERNIVO_CLI),
                  {QStringLiteral("--data"), data, QStringLiteral("conditions"), ui::from_path(file)});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(cli.readAllStandardOutput())
                    .startsWith(QStringLiteral("132\thzyl\t0 1 2 401+\t\n")));

        // Loaded back, the window shows the same choice.
        h.w.click("b_reset");
        // Queues the path that the open dialog will answer with, after 重置 has cleared the choice.
        h.w.f.io.open_answers.push_back(file);
        h.w.click("b_loadgltj");
        QCOMPARE(h.w.text("e_hzyl"), QStringLiteral("0  1  2  401及以上  "));
    }

    // A bounded condition has no last choice: its chooser offers every value it can take.
    void a_bounded_condition_offers_no_last_choice() {
        // Seeds 40 draws; the shipped history is not needed here.
        testing::open_filter w(40);
        w.show_page(QStringLiteral("常规"));
        w.click("cb_hm");
        testing::when_dialog_shows<ui::list_chooser_dialog>([](ui::list_chooser_dialog* d) {
            // A bounded condition's chooser hides the last choice, so 全选 covers only the listed
            // values.
            QVERIFY(!d->or_more_box()->isVisible());
            testing::click_child(d, "b_all");
            testing::click_child(d, "b_ok");
        });
        w.click("b_hm");
        QVERIFY(!w.text("e_hm").contains(QStringLiteral("及以上")));
    }

    // A switch of the game clears the survivors of the other game's filter; the bets stay for 过滤.
    void a_game_switch_clears_the_bet_list() {
        testing::open_filter w(60);
        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            // Chooses the sums 10, 11 and 12.
            testing::click_values_and_ok(c, {10, 11, 12});
        });
        w.click("b_hz");
        w.click("b_tz");
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        QVERIFY(w.rows() > 0 && w.rows() < 1000);
        // A finished filter reports its elapsed time in the window title.
        QVERIFY(w.window->windowTitle().contains(QStringLiteral("耗时")));

        // Arms the handler for the game-choice dialog that b_cpstyle opens, and picks rb_pl3.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        w.f.click(w.f.bar_button("b_cpstyle"));
        QCOMPARE(w.f.session.game(), game::pl3);
        QCOMPARE(w.rows(), 0);
        QCOMPARE(w.label("l_tz"), QStringLiteral("投注：0注"));
        QCOMPARE(w.window->windowTitle(), QStringLiteral("投注过滤 — 体彩排列三"));
        // The status line asks for 过滤 to be run again.
        QVERIFY(w.window->findChild<QLabel*>("l_status")->text().contains(QStringLiteral("重新过滤")));
        // 过滤 runs again on the bets, now with the new game's draws.
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        QVERIFY(w.f.io.failed.empty());
        // The bets are filtered again, and every number from 0 to 999 with a digit sum from 10 to
        // 12 must survive: 129 (1+2+9=12) stays, while 400 (sum 4) is dropped.
        QCOMPARE(w.rows(), static_cast<int>(testing::numbers_where([](int n) {
                                                const int s = testing::digit_sum(n);
                                                return s >= 10 && s <= 12;
                                            }).size()));
    }
};

TERNIVO_UI_SUITE(filter_range_test);

#include "filter_range_test.moc"
