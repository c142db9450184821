/*
 * Drives the program's command bar through a test fixture. Each slot builds a ui_fixture, may seed
 * its 3D draw table or ship history files, calls start, then clicks bar buttons and checks the
 * session's table, the bar's labels and the messages the fixture recorded. Modal dialogs are
 * answered by handlers registered with testing::when_modal_shows before the click that opens them,
 * because that click returns only once the dialog closes. Background updates are awaited through a
 * QSignalSpy on auto_update_done, and quitting through quit_requested, while f.io's informed and
 * failed lists collect what the program would show in message boxes.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/draw_text_file.h"
#include "support/shipped_history.h"
#include "ui/shell/data_maintenance_window.h"
#include "ui/shell/draw_table_model.h"
#include "ui/shell/game_type_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/text.h"

#include "net/local_http_server.h"
#include "net/page_fetcher.h"
#include "support/source_pages.h"

#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QUrl>

#include <fstream>

using namespace ternivo;
using testing::ui_fixture;

namespace {

// Copies the string's bytes into a QByteArray with no text conversion, so page bodies reach the
// local server byte for byte; the size is cast because QByteArray takes a qsizetype.
QByteArray bytes_of(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class command_bar_window_test : public QObject {
    Q_OBJECT

  private slots:
    // Start-up puts the cursor 36 rows before the newest draw. With 50 rows the newest is at index
    // 49, and 49 - 36 = 13.
    void start_up_deletes_the_prediction_row_and_stands_36_back() {
        ui_fixture f;
        f.seed(50, true);
        QVERIFY(f.start());
        const draw_table& t = f.session.table();
        QVERIFY(t.is_open());
        QCOMPARE(t.row_count(), std::size_t(50));
        // After start the table holds no row with the prediction number.
        QVERIFY(!t.find(prediction_qs));
        QCOMPARE(t.cursor(), std::size_t(13));
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("福彩3D"));
        QCOMPARE(f.io.informed_containing(QStringLiteral("演示数据")), 0);
        QVERIFY(f.io.failed.empty());
    }

    // With 10 rows, 9 - 36 would fall before the first row, so the cursor stays at index 0.
    void start_up_on_a_short_table_stands_on_the_first_row() {
        ui_fixture f;
        f.seed(10, true);
        f.start();
        QCOMPARE(f.session.table().row_count(), std::size_t(10));
        QCOMPARE(f.session.table().cursor(), std::size_t(0));
    }

    void first_start_loads_the_shipped_history_and_says_so_once() {
        ui_fixture f;
        // History files are looked up under ../share/ternivo/history, relative to the program
        // folder. Start loads only the 3D file, whose 3 lines give 3 rows; the second game's 2
        // lines wait until the user switches to it.
        const auto history = f.program_folder() / ".." / "share" / "ternivo" / "history";
        testing::ship_history(history, "3d_history.txt", "2026222 070\n2026223 557\n2026224 912\n");
        testing::ship_history(history, "pl3_history.txt", "2026223 123\n2026224 456\n");
        f.start();
        QCOMPARE(f.session.table().row_count(), std::size_t(3));
        // The load message is shown exactly once and names the count, 3, and the newest draw,
        // 2026224.
        QCOMPARE(f.io.informed_containing(QStringLiteral(
                     "已载入福彩3D历史开奖 3 期（至 2026224）。请用“在线更新”或导入补充最新开奖。")),
                 1);
        // The first start says where the data lives.
        QCOMPARE(
            f.io.informed_containing(QStringLiteral("数据文件夹：") + ui::from_path(f.session.data_root())),
            1);
        QCOMPARE(f.bar->data_freshness(), QStringLiteral("数据截至 2026224"));

        // The other game's empty table is filled when the user switches to it.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        // The handler picks rb_pl3 and presses OK, and the b_cpstyle click returns only after the
        // dialog closes. So the table already holds the second game's 2 rows when the next line
        // reads it.
        f.click(f.bar_button("b_cpstyle"));
        QCOMPARE(f.session.table().row_count(), std::size_t(2));
        QVERIFY(f.io.informed.back().startsWith(QStringLiteral(
            "已载入体彩排列三历史开奖 2 期（至 2026224）。请用“在线更新”或导入补充最新开奖。")));

        // The label follows the table: a newer draw shows at once.
        ui::data_maintenance_window* maintenance = f.window<ui::data_maintenance_window>("Tf_sjkgx");
        QVERIFY(maintenance);
        f.click(f.bar_button("b_sjkgx"));
        const auto more = f.folder.path() / "more.txt";
        std::ofstream(more) << "2026225 789\n";
        // Queued answers are used in order: the picker returns more.txt and the confirmation is
        // answered yes. So b_jsbzjdr appends draw 2026225, and the freshness label follows with no
        // further step.
        f.io.open_answers.push_back(more);
        f.io.yes_no_answers.push_back(true);
        f.click(maintenance->findChild<QPushButton*>("b_jsbzjdr"));
        QCOMPARE(f.bar->data_freshness(), QStringLiteral("数据截至 2026225"));
        QVERIFY(f.io.failed.empty());
    }

    void without_a_shipped_history_the_first_start_leaves_the_table_empty() {
        ui_fixture f;
        f.start();
        QVERIFY(f.session.table().is_empty());
        QCOMPARE(f.bar->data_freshness(), QStringLiteral("暂无开奖数据"));
        QCOMPARE(f.io.informed_containing(QStringLiteral("已载入")), 0);
    }

    void a_broken_3d_table_is_reported_once_and_left_untouched() {
        ui_fixture f;
        const auto file = f.data_root() / "database" / "3dbasedata.db";
        std::filesystem::create_directories(file.parent_path());
        // An 11-byte text file sits where the 3D table is expected.
        std::ofstream(file) << "not a table";
        QVERIFY(f.start());
        QCOMPARE(f.io.failed.size(), std::size_t(1));
        QVERIFY(f.io.failed[0].contains(QStringLiteral("不是有效的开奖数据表")));
        QVERIFY(!f.session.table().is_open());
        // "not a table" is 11 bytes, so the unchanged size shows that start-up neither repaired
        // nor rewrote the file.
        QCOMPARE(std::filesystem::file_size(file), std::uintmax_t(11));
        // The program stays usable: data maintenance shows an empty grid.
        f.click(f.bar_button("b_sjkgx"));
        // No table is open, so the grid model reports 0 rows instead of failing.
        QCOMPARE(f.window<ui::data_maintenance_window>("Tf_sjkgx")->grid_model()->rowCount(), 0);
    }

    void the_update_at_start_runs_in_the_background_and_tells_the_status_line() {
        ui_fixture f;
        // The table holds draws 2020001..2020010 with their dates; the services list three more.
        {
            draw_table t;
            t.open(f.data_root() / "database", "3dbasedata.db");
            std::vector<draw_entry> entries;
            for (const shell::source_draw& d : testing::draws_of(2020001, 2020010))
                entries.push_back({d.qs, d.hm, 1, parse_date_text(d.date).value_or(0)});
            import_draws(t, entries, import_mode::replace, lwr_settings{});
        }
        testing::local_http_server server;
        server.serve("/ygkj/wqkjgg/fc3d/", "<html></html>");
        const std::string notices = "/notices?name=3d&pageNo=1&pageSize=100";
        // The notices page lists draws 2020008..2020013; three of them are newer than the table's
        // 2020010.
        server.serve(notices, bytes_of(testing::cwl_page(testing::draws_of(2020008, 2020013), 13)));
        // The text history lists all 13 draws, so the three added ones can be checked against this
        // second source.
        server.serve("/3d_asc.txt", bytes_of(testing::text_history(testing::draws_of(2020001, 2020013))));
        f.settings.set_text("sources/3d/cwl/address", server.url(notices));
        f.settings.set_text("sources/3d/17500/address", server.url("/3d_asc.txt"));
        // The third source is switched off, so only the two served sources are consulted.
        f.settings.set_int("sources/3d/500/enabled", 0);
        f.settings.set_int("update/atstart", 1);
        // Today is fixed at 2020-01-14, the day after the newest listed draw.
        f.session.set_today(
            std::chrono::year_month_day(std::chrono::year(2020), std::chrono::January, std::chrono::day(14)));
        // A real page_fetcher reaches the local server over HTTP.
        net::page_fetcher fetcher;
        f.session.set_page_source(&fetcher);

        QVERIFY(f.start());
        // The spy is created after start, so an update that has already finished is seen through
        // auto_update_running being false, not through a recorded signal.
        QSignalSpy done(f.bar, &ui::command_bar_window::auto_update_done);
        // The start does not wait for it: the program is usable at once. (The local pages come so
        // fast that the update may have ended while the start waited for its windows to show.)
        if (f.bar->auto_update_running()) {
            QVERIFY(f.bar->status().startsWith(QStringLiteral("正在自动更新福彩3D")));
            QVERIFY(done.wait(20000));
        }
        // The status names the source, the count 3, the range 2020011–2020013 and the agreeing
        // check against 17500.
        QCOMPARE(f.bar->status(),
                 QStringLiteral("自动更新：已从中国福彩网添加 3 期（2020011–2020013），与 17500 核对一致"));
        // Shown whole or cut at its end to fit the line, the whole text in the tooltip.
        const auto* line = f.bar->findChild<QLabel*>(QStringLiteral("l_status"));
        // The label's text is either whole or elided, but never wider than the label.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
        // The tooltip is the status without its leading prefix.
        QCOMPARE(line->toolTip(), f.bar->status().mid(QStringLiteral("自动更新：").size()));
        QCOMPARE(f.session.table().row_count(), std::size_t(13));
        QCOMPARE(f.bar->data_freshness(), QStringLiteral("数据截至 2020013（2020-01-13）"));
        // Never in a box.
        QCOMPARE(f.io.informed_containing(QStringLiteral("更新")), 0);
        QVERIFY(f.io.failed.empty());
    }

    void the_update_at_start_that_reaches_no_source_says_so_in_the_status_line_only() {
        ui_fixture f;
        f.settings.set_int("update/atstart", 1);
        f.seed(5);
        // Every source fails here, yet the failure reaches the status line and not f.io.failed.
        f.start(); // the fixture's program has no network: every source fails
        QSignalSpy done(f.bar, &ui::command_bar_window::auto_update_done);
        if (f.bar->auto_update_running()) QVERIFY(done.wait(20000));
        QVERIFY(f.bar->status().startsWith(QStringLiteral("自动更新：无法在线更新福彩3D的开奖数据")));
        QVERIFY(f.io.failed.empty());
        // The failed update leaves the 5 seeded rows as they were.
        QCOMPARE(f.session.table().row_count(), std::size_t(5));

        // Turned off, the start fetches nothing.
        ui_fixture quiet;
        // With update/atstart at 0, no update starts and the status stays empty.
        quiet.settings.set_int("update/atstart", 0);
        quiet.seed(5);
        quiet.start();
        QVERIFY(!quiet.bar->auto_update_running());
        QCOMPARE(quiet.bar->status(), QString());
    }

    void command_bar_spans_the_screen_with_eleven_equal_buttons() {
        ui_fixture f;
        f.seed(5);
        f.start();
        const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
        // The bar spans the whole screen width at a fixed height of 33.
        QCOMPARE(f.bar->width(), screen_width);
        QCOMPARE(f.bar->height(), 33);
        const char* order[] = {"b_cpstyle", "b_zhzs",  "b_lbfx", "b_tzgl", "b_tzjl", "b_zbpx",
                               "b_znjs",    "b_sjkgx", "b_set",  "b_help", "b_quit"};
        // The buttons share the width left of the label naming the newest draw.
        const int each = (screen_width - 300) / 11;
        for (int k = 0; k < 11; ++k) {
            QPushButton* b = f.bar_button(order[k]);
            QVERIFY2(b, order[k]);
            QCOMPARE(b->geometry(), QRect(k * each, 0, each, 33));
        }
        auto* freshness = f.bar->findChild<QLabel*>("l_datadate");
        QVERIFY(freshness);
        // The freshness label fills the rest of the width, 17 pixels tall at the top.
        QCOMPARE(freshness->geometry(), QRect(11 * each, 0, screen_width - 11 * each, 17));
        // The status line under it.
        auto* status = f.bar->findChild<QLabel*>("l_status");
        QVERIFY(status);
        // The status label starts at y 16 with height 17, ending at the bar's bottom edge, 33.
        QCOMPARE(status->geometry(), QRect(11 * each, 16, screen_width - 11 * each, 17));
        // seed(5) gives draws 2020001..2020005, so the newest is 2020005.
        QCOMPARE(freshness->text(), QStringLiteral("数据截至 2020005"));
        QCOMPARE(f.bar_button("b_zhzs")->text(), QStringLiteral(" 走势分析"));
        // Every window the bar opens exists now, so every button is enabled.
        for (const char* present : {"b_cpstyle", "b_zhzs", "b_lbfx", "b_tzgl", "b_tzjl", "b_zbpx", "b_znjs",
                                    "b_sjkgx", "b_set", "b_help", "b_quit"})
            QVERIFY2(f.bar_button(present)->isEnabled(), present);
        // The offscreen screen is narrower than 1024 pixels.
        QCOMPARE(f.io.informed_containing(QStringLiteral("请将分辨率调至1024*768以上")),
                 screen_width < 1024 ? 1 : 0);
    }

    void game_switch_goes_both_ways_and_cancel_changes_nothing() {
        ui_fixture f;
        f.seed(60);
        f.start();
        // Registers a handler that checks the dialog title, picks the radio button and presses the
        // named button, then clicks b_cpstyle, which returns once the dialog is closed.
        const auto choose = [&](const char* radio, const char* button) {
            testing::when_modal_shows([=](QWidget* dialog) {
                // The title names the game in use when the dialog opens.
                QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("彩票类型转换 — ")));
                QTest::mouseClick(dialog->findChild<QRadioButton*>(radio), Qt::LeftButton);
                QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            });
            f.click(f.bar_button("b_cpstyle"));
        };

        // Moving to the sixth draw lets the cancel case show that the cursor is kept.
        f.session.table().seek(ui_fixture::first_qs + 5);
        choose("rb_pl3", "b_cancel");
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("福彩3D"));
        QCOMPARE(f.session.table().current().qs(), ui_fixture::first_qs + 5);
        QCOMPARE(f.session.table().file_path().filename().string(), std::string("3dbasedata.db"));

        const auto informed = f.io.informed.size();
        choose("rb_pl3", "b_ok");
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("体彩排列三"));
        QCOMPARE(f.session.table().file_path().filename().string(), std::string("pl3basedata.db"));
        QVERIFY(f.session.table().is_empty());
        // Switching to the empty second table informs exactly one message.
        QCOMPARE(f.io.informed.size(), informed + 1);
        QVERIFY(f.io.informed.back().contains(QStringLiteral("数据更新")));

        choose("rb_3d", "b_ok");
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("福彩3D"));
        QCOMPARE(f.session.table().row_count(), std::size_t(60));
        // Back on 3D the cursor returns to 36 before the newest: 60 - 1 - 36 = 23, not index 5 as
        // it was before the switch.
        QCOMPARE(f.session.table().cursor(), std::size_t(60 - 1 - 36));
        QVERIFY(f.io.failed.empty());
    }

    void a_broken_table_file_is_reported_and_the_game_stays() {
        ui_fixture f;
        f.seed(40);
        // Only the second game's file is broken, so start opens the 3D table normally.
        std::ofstream(f.data_root() / "database" / "pl3basedata.db") << "not a table";
        f.start();
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        f.click(f.bar_button("b_cpstyle"));
        // The switch fails with one message, and the bar and table stay on 3D with all 40 rows.
        QCOMPARE(f.io.failed.size(), std::size_t(1));
        QVERIFY(f.io.failed[0].contains(QStringLiteral("不是有效的开奖数据表")));
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("福彩3D"));
        QCOMPARE(f.session.table().row_count(), std::size_t(40));
    }

    void data_maintenance_and_the_table_views_close_each_other() {
        ui_fixture f;
        f.seed(30);
        f.start();
        QWidget* filter = f.windows.window("Tf_tzgl");
        QWidget* maintenance = f.windows.window("Tf_sjkgx");
        // Tf_tzgl is shown by start-up itself.
        QVERIFY(filter->isVisible()); // the first working window after start-up
        QVERIFY(f.bar_button("b_tzgl")->isEnabled());

        // Opening maintenance hides the table view, and reopening the view hides maintenance.
        // Tf_set is outside this pairing, so it stays visible beside maintenance.
        f.click(f.bar_button("b_sjkgx"));
        QVERIFY(maintenance->isVisible());
        QVERIFY(!filter->isVisible());

        f.click(f.bar_button("b_tzgl"));
        QVERIFY(filter->isVisible());
        QVERIFY(!maintenance->isVisible());

        f.click(f.bar_button("b_sjkgx"));
        f.click(f.bar_button("b_set"));
        QVERIFY(maintenance->isVisible());
        QVERIFY(f.windows.window("Tf_set")->isVisible());
    }

    void help_shows_the_help_page_in_its_own_window_without_a_browser() {
        ui_fixture f;
        f.seed(5);
        f.start();
        // Where no browser is installed nothing may depend on one.
        f.io.web_links_open = false;
        // Removing help.htm shows that the help click writes the page again before showing it.
        std::filesystem::remove(f.data_root() / "help.htm");
        const auto informed_before = f.io.informed.size();
        f.click(f.bar_button("b_help"));
        // The click shows no message and opens nothing outside the program.
        QCOMPARE(f.io.informed.size(), informed_before);
        QVERIFY(f.io.opened.empty());
        QVERIFY(std::filesystem::file_size(f.data_root() / "help.htm") > 0);
        auto* help = f.window<ui::help_window>("Tf_help");
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("帮助 — 福彩3D"));
        QTextBrowser* browser = help->browser();
        QCOMPARE(browser->source().toLocalFile(), ui::from_path(f.data_root() / "help.htm"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("指标一览")));

        // A link of the contents moves inside the window.
        help->follow(QUrl(QStringLiteral("#section2")));
        QCOMPARE(browser->source().fragment(), QStringLiteral("section2"));
        QCOMPARE(browser->source().toLocalFile(), ui::from_path(f.data_root() / "help.htm"));
        QVERIFY(f.io.opened_links.empty());

        // A web link goes to the browser as one URL; when that fails, one message says so.
        const QString web = QStringLiteral("https://example.com/a b?x=1&y=2");
        help->follow(QUrl(web));
        QCOMPARE(f.io.opened_links.size(), std::size_t(1));
        QCOMPARE(QUrl(f.io.opened_links.front()), QUrl(web));
        QCOMPARE(f.io.informed.size(), informed_before + 1);
        QVERIFY(f.io.informed.back().contains(QStringLiteral("example.com")));
        QCOMPARE(browser->source().toLocalFile(), ui::from_path(f.data_root() / "help.htm"));

        // A compiled help beside it no longer goes to the system: the page is shown.
        const auto chm = f.program_folder() / "database" / "help.chm";
        std::filesystem::create_directories(chm.parent_path());
        std::ofstream(chm) << "chm";
        help->close();
        f.click(f.bar_button("b_help"));
        QVERIFY(help->isVisible());
        QVERIFY(f.io.opened.empty());
    }

    void quit_closes_the_table_and_ends_the_program() {
        ui_fixture f;
        f.seed(5);
        f.start();
        QSignalSpy quit(f.bar, &ui::command_bar_window::quit_requested);
        f.click(f.bar_button("b_quit"));
        // Quit emits quit_requested once, closes the table and hides the bar.
        QCOMPARE(quit.count(), 1);
        QVERIFY(!f.session.table().is_open());
        QVERIFY(!f.bar->isVisible());
    }
};

TERNIVO_UI_SUITE(command_bar_window_test);

#include "command_bar_window_test.moc"
