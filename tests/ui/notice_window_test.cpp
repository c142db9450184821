/*
 * Starts the program with a notice page served by scripted_pages and checks the notice window it
 * shows. The checks cover the window's text, size and place, its one-second timer, its closing
 * after ten seconds, and the links a click or the exit opens. started_with_notice wires the page
 * source and the notice address into the fixture before start, then waits for the background fetch
 * the window is filled from. The fixture's io records failures, messages and opened links, and the
 * tests read these instead of real dialogs and browsers.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/text_codec.h"
#include "support/scripted_pages.h"
#include "ui/shell/notice_window.h"

#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace ternivo;
using testing::ui_fixture;

namespace {

// The address serves only as the key under which the scripted page is stored and looked up.
constexpr const char* notice_address = "http://127.0.0.1:9/notice.htm";

/// The program started with a notice page served by the scripted page source.
struct started_with_notice {
    explicit started_with_notice(const std::string& page) {
        // Set before start so the fetch made at start-up goes to the scripted source.
        f.session.set_page_source(&pages);
        // An empty page leaves the notice address unset, so no fetch is made at all.
        if (!page.empty()) {
            f.settings.set_text(shell::notice_page_setting, notice_address);
            // The page is stored GBK-encoded, so the window has to decode it back to the Chinese
            // text.
            pages.pages[notice_address] = utf8_to_gbk(page);
        }
        f.seed(40);
        f.start();
        // The notice is fetched in the background of the command bar.
        testing::finish_tasks();
        // Looked up only after the tasks finish, because the window is set up from the fetched
        // page.
        window = f.window<ui::notice_window>("Tf_inform");
    }

    ui_fixture f;
    testing::scripted_pages pages;
    ui::notice_window* window = nullptr;
};

} // namespace

class notice_window_test : public QObject {
    Q_OBJECT

  private slots:
    void start_up_shows_the_notice_at_the_bottom_right() {
        started_with_notice s(
            "17inform:新版本已发布，请到网站下载:17inform tsspublicinform:祝君好运:tsspublicinform");
        QCOMPARE(s.pages.fetched, std::vector<std::string>{notice_address});
        QVERIFY(s.window);
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.window->windowTitle(), QStringLiteral("提示 — 福彩3D"));
        QVERIFY(s.window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(s.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The two marked parts are joined by three spaces, with their markers removed.
        const QString text = QStringLiteral("新版本已发布，请到网站下载   祝君好运");
        QCOMPARE(s.window->text(), text);
        QCOMPARE(s.window->button()->objectName(), QStringLiteral("b_inform"));

        // As high as the text's lines in the window's width, four more; at the screen's bottom right.
        const QFontMetrics metrics(s.window->font());
        const int width = s.window->width();
        // Worked: text 500 pixels wide in a 200-pixel window gives 500 / 200 = 2 by integer
        // division, plus 4, so 6 lines of font height.
        const int height = (metrics.horizontalAdvance(text) / width + 4) * metrics.height();
        QCOMPARE(s.window->height(), height);
        // The button covers the whole window, so a click anywhere on the notice is a click on the
        // button.
        QCOMPARE(s.window->button()->geometry(), QRect(0, 0, width, height));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Flush with the screen's right edge and 30 pixels above its bottom.
        QCOMPARE(s.window->pos(), QPoint(screen.width() - width, screen.height() - height - 30));

        auto* timer = s.window->findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        // The timer ticks once a second.
        QCOMPARE(timer->interval(), 1000);
        // The bet filter is shown after it, as the first working window.
        QVERIFY(s.f.windows.window("Tf_tzgl")->isVisible());
    }

    void without_a_notice_page_there_is_no_notice_window() {
        started_with_notice s("");
        // Without an address nothing is fetched and the window stays hidden, while the bet filter
        // still opens.
        QVERIFY(s.pages.fetched.empty());
        QVERIFY(!s.window->isVisible());
        QVERIFY(s.f.windows.window("Tf_tzgl")->isVisible());
    }

    void a_notice_page_without_a_notice_bids_welcome() {
        // A page without markers gives the welcome text and no failure message.
        started_with_notice s("<html>nothing</html>");
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.window->text(), QStringLiteral("欢迎使用"));
        QVERIFY(s.f.io.failed.empty());
        // An unreachable server is as silent.
        ui_fixture f;
        // An empty scripted_pages answers its one fetch with no page, which ends in the same
        // welcome.
        testing::scripted_pages none;
        f.session.set_page_source(&none);
        f.settings.set_text(shell::notice_page_setting, notice_address);
        f.seed(5);
        f.start();
        QVERIFY(testing::finish_tasks());
        QCOMPARE(none.fetched.size(), std::size_t(1));
        QVERIFY(f.window<ui::notice_window>("Tf_inform")->isVisible());
        QCOMPARE(f.window<ui::notice_window>("Tf_inform")->text(), QStringLiteral("欢迎使用"));
        QVERIFY(f.io.failed.empty());
    }

    void it_closes_itself_after_ten_seconds() {
        started_with_notice s("tsspublicinform:公告:tsspublicinform");
        // The clock is replaced so time moves only when the test adds to now; hiding and showing
        // again starts the count at 50000.
        qint64 now = 50'000;
        s.window->set_clock([&now] { return now; });
        s.window->hide();
        s.window->show();
        // Exactly ten seconds after showing, the window stays open.
        now += 10'000;
        s.window->tick();
        QVERIFY(s.window->isVisible());
        // One more millisecond closes it and stops the timer.
        now += 1;
        s.window->tick();
        QVERIFY(!s.window->isVisible());
        QVERIFY(!s.window->findChild<QTimer*>("Timer1")->isActive());
        // It is placed at the bottom right each time, not where it was last.
        QVERIFY(!s.f.settings.get_int("Tf_inform/x"));
    }

    void a_click_opens_the_web_links_of_the_download_list_and_closes() {
        // Of the six entries separated by $, only the two with http or https are opened, the
        // second once its leading space is trimmed, and the window closes.
        started_with_notice s("17下载地址:http://a.cn/ternivo.zip$javascript:alert(1)$ https://b.cn/$"
                              "file:///etc/passwd$calc.exe$http://c.cn/:17下载地址");
        s.f.click(s.window->button());
        QCOMPARE(s.f.io.opened_links, (std::vector<QString>{"http://a.cn/ternivo.zip", "https://b.cn/"}));
        QVERIFY(!s.window->isVisible());
    }

    void links_that_do_not_open_are_named_in_one_message() {
        started_with_notice s("17下载地址:http://a.cn/ternivo.zip$https://b.cn/$:17下载地址");
        // With web links failing, both links are still tried, and one added message names both.
        s.f.io.web_links_open = false;
        const auto informed = s.f.io.informed.size();
        s.f.click(s.window->button());
        QCOMPARE(s.f.io.opened_links.size(), std::size_t(2));
        QCOMPARE(s.f.io.informed.size(), informed + 1);
        QVERIFY(s.f.io.informed.back().contains(QStringLiteral("http://a.cn/ternivo.zip")));
        QVERIFY(s.f.io.informed.back().contains(QStringLiteral("https://b.cn/")));
    }

    void exit_opens_the_links_only_when_the_flag_says_yes() {
        // The same page is run with the flag set to 是 and then to 否.
        for (const bool yes : {true, false}) {
            started_with_notice s(
                std::string("打开网页:") + (yes ? "是" : "否") +
                ":打开网页 17下载地址:http://a.cn/1$http://b.cn/2$http://c.cn/3:17下载地址");
            // Nothing opens at start; the links are opened only on quitting through b_quit, which
            // also closes the draw table.
            QVERIFY(s.f.io.opened_links.empty());
            s.f.click(s.f.bar_button("b_quit"));
            QVERIFY(!s.f.session.table().is_open());
            // With 是, the first two of the three listed links are opened.
            if (yes)
                QCOMPARE(s.f.io.opened_links, (std::vector<QString>{"http://a.cn/1", "http://b.cn/2"}));
            else
                QVERIFY(s.f.io.opened_links.empty());
        }
    }
};

TERNIVO_UI_SUITE(notice_window_test);

#include "notice_window_test.moc"
