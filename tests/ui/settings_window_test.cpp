/*
 * Opens the settings window from the command bar and checks its pages against the stored settings
 * and the session. These are the page with e_qsfield, e_cold and e_hot, the network page with each
 * game's sources, and the prize page, each with its own OK and cancel buttons. open_settings seeds
 * and starts the program and types into edits key by key, so the window parses the text itself. An
 * OK either stores and applies the values or refuses with one failure message and changes nothing,
 * and a cancel puts the stored values back into the edits. The last two tests check
 * qsettings_store against an INI file on disk.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/history_series.h"
#include "shell/prize_settings_page.h"
#include "ui/qsettings_store.h"
#include "ui/shell/settings_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>

using namespace ternivo;
using testing::ui_fixture;

namespace {

struct open_settings {
    // The window is looked up only after b_set has been clicked and has shown it.
    explicit open_settings(int draws) {
        f.seed(draws);
        f.start();
        f.click(f.bar_button("b_set"));
        window = f.window<ui::settings_window>("Tf_set");
    }
    QLineEdit* edit(const char* name) const { return window->findChild<QLineEdit*>(name); }
    // The edit is cleared first, then typed into key by key, so it holds exactly the given text,
    // spaces included, for the window to trim.
    void type(const char* name, const QString& text) {
        edit(name)->clear();
        QTest::keyClicks(edit(name), text);
    }

    ui_fixture f;
    ui::settings_window* window = nullptr;
};

} // namespace

class settings_window_test : public QObject {
    Q_OBJECT

  private slots:
    void shows_the_current_settings_on_its_page() {
        open_settings s(5);
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.window->windowTitle(), QStringLiteral("设置 — 福彩3D"));
        auto* pages = s.window->findChild<QTabWidget*>("pc_set");
        QCOMPARE(pages->tabText(0), QStringLiteral("自定义指标设置"));
        QCOMPARE(pages->tabText(1), QStringLiteral("个别指标的标准设定"));
        QCOMPARE(pages->currentIndex(), 0);
        // These are the stored defaults 7, 1 and 3.
        QCOMPARE(s.edit("e_qsfield")->text(), QStringLiteral("7"));
        QCOMPARE(s.edit("e_cold")->text(), QStringLiteral("1"));
        QCOMPARE(s.edit("e_hot")->text(), QStringLiteral("3"));

        s.window->insert_page(2, new QWidget, QStringLiteral("其它"));
        QCOMPARE(pages->tabText(2), QStringLiteral("其它"));
    }

    void ok_stores_the_settings_and_reclassifies_every_row() {
        open_settings s(40);
        // Surrounding spaces are accepted: " 3" and "1 " are read as 3 and 1.
        s.type("e_qsfield", QStringLiteral(" 3"));
        s.type("e_cold", QStringLiteral("0"));
        s.type("e_hot", QStringLiteral("1 "));
        s.f.click(s.window->findChild<QPushButton*>("b_ok"));
        QVERIFY(s.f.io.failed.empty());

        const lwr_settings expected{3, 0, 1};
        QVERIFY(s.f.session.lwr() == expected);
        QCOMPARE(s.f.settings.get_int("qs"), std::optional<int>(3));
        QCOMPARE(s.f.settings.get_int("hotcs"), std::optional<int>(1));
        const draw_table& t = s.f.session.table();
        // Every row is compared with a fresh classification of the rows before it, so a row the OK
        // left with old values fails. Each row's bailwr is looked up at its bai() digit and gelwr
        // at its ge() digit.
        for (std::size_t i = 0; i < t.row_count(); ++i) {
            const lwr_classes c = cold_warm_hot_before(t.rows(), i, expected);
            QCOMPARE(t.row(i)[field::bailwr], c[t.row(i).bai()]);
            QCOMPARE(t.row(i)[field::gelwr], c[t.row(i).ge()]);
        }
        // The Tf_showpic banner carries the waiting text used while the fields are recomputed.
        QWidget* banner = s.f.windows.window("Tf_showpic");
        QCOMPARE(banner->findChild<QLabel*>("l_showpic")->text(), QStringLiteral("正在更新计算字段，请稍候"));
    }

    void text_that_is_no_number_changes_nothing_and_cancel_restores() {
        open_settings s(20);
        // A copy of every row is taken before the refused OK, to show that it touches none of
        // them.
        std::vector<draw_row> before;
        for (std::size_t i = 0; i < s.f.session.table().row_count(); ++i)
            before.push_back(s.f.session.table().row(i));

        s.type("e_cold", QStringLiteral("abc"));
        s.f.click(s.window->findChild<QPushButton*>("b_ok"));
        // One failure names the bad text, and the session, the stored coldcs and the rows all stay
        // as they were.
        QCOMPARE(s.f.io.failed.size(), std::size_t(1));
        QVERIFY(s.f.io.failed[0].contains(QStringLiteral("abc")));
        QVERIFY(s.f.session.lwr() == lwr_settings{});
        QCOMPARE(s.f.settings.get_int("coldcs"), std::optional<int>(1));
        for (std::size_t i = 0; i < before.size(); ++i)
            QVERIFY(s.f.session.table().row(i) == before[i]);

        // Cancel puts the stored 1 back into the edit.
        s.f.click(s.window->findChild<QPushButton*>("b_cancel"));
        QCOMPARE(s.edit("e_cold")->text(), QStringLiteral("1"));
    }

    void the_network_page_edits_the_addresses() {
        open_settings s(5);
        auto* pages = s.window->findChild<QTabWidget*>("pc_set");
        QCOMPARE(pages->tabText(2), QStringLiteral("网络设置"));
        pages->setCurrentIndex(2);
        // All three addresses start empty.
        for (const char* name : {"e_url3d", "e_urlpl3", "e_notice"})
            QCOMPARE(s.edit(name)->text(), QString());

        // Spaces around the address are trimmed before it is stored, and the trimmed text is shown
        // back in the edit.
        s.type("e_url3d", QStringLiteral(" http://127.0.0.1:8080/3d.htm "));
        s.type("e_notice", QStringLiteral("https://example.cn/notice.htm"));
        s.f.click(s.window->findChild<QPushButton*>("b_netok"));
        QVERIFY(s.f.io.failed.empty());
        QCOMPARE(s.f.settings.get_text("update/url3d"),
                 std::optional<std::string>("http://127.0.0.1:8080/3d.htm"));
        // A field left empty is stored as an empty text, not left absent.
        QCOMPARE(s.f.settings.get_text("update/urlpl3"), std::optional<std::string>(""));
        QCOMPARE(s.f.settings.get_text("update/notice"),
                 std::optional<std::string>("https://example.cn/notice.htm"));
        QCOMPARE(s.edit("e_url3d")->text(), QStringLiteral("http://127.0.0.1:8080/3d.htm"));

        // A bad address is refused with a message naming it; 取消 shows the stored addresses again.
        s.type("e_urlpl3", QStringLiteral("www.example.cn/pl3.htm"));
        s.f.click(s.window->findChild<QPushButton*>("b_netok"));
        // An address without a scheme is refused with one message naming the field, and the stored
        // value stays empty.
        QCOMPARE(s.f.io.failed.size(), std::size_t(1));
        QVERIFY(s.f.io.failed[0].contains(QStringLiteral("排列三开奖数据网址")));
        QCOMPARE(s.f.settings.get_text("update/urlpl3"), std::optional<std::string>(""));
        s.f.click(s.window->findChild<QPushButton*>("b_netcancel"));
        QCOMPARE(s.edit("e_urlpl3")->text(), QString());
    }

    void the_network_page_lists_each_games_sources_and_restores_their_addresses() {
        open_settings s(5);
        s.window->findChild<QTabWidget*>("pc_set")->setCurrentIndex(2);
        // Each game's sources in the order they are tried, ticked, at their own addresses.
        for (const char* name :
             {"cb_src_3d_cwl", "cb_src_3d_17500", "cb_src_3d_500", "cb_src_3d_page", "cb_src_pl3_sporttery",
              "cb_src_pl3_17500", "cb_src_pl3_500", "cb_src_pl3_page"}) {
            auto* tick = s.window->findChild<QCheckBox*>(name);
            // QVERIFY2 reports the name of the box that is missing or unticked.
            QVERIFY2(tick && tick->isChecked(), name);
        }
        QCOMPARE(s.window->findChild<QCheckBox*>("cb_src_3d_cwl")->text(), QStringLiteral("中国福彩网"));
        QCOMPARE(s.edit("e_src_pl3_17500")->text(), QStringLiteral("http://data.17500.cn/pl3_asc.txt"));
        QVERIFY(s.edit("e_src_3d_cwl")->text().startsWith(QStringLiteral("https://www.cwl.gov.cn/")));
        // The tests' program starts without the update at start (a program's own default is on).
        QVERIFY(!s.window->findChild<QCheckBox*>("cb_autoupdate")->isChecked());

        // A changed address and a cleared tick are stored; the update uses only what is ticked.
        s.type("e_src_3d_17500", QStringLiteral("http://127.0.0.1:8080/3d_asc.txt"));
        // Unticking one of the four 3D sources leaves three for the update, since the session is
        // on the 3D game.
        s.window->findChild<QCheckBox*>("cb_src_3d_500")->setChecked(false);
        s.window->findChild<QCheckBox*>("cb_autoupdate")->setChecked(true);
        s.f.click(s.window->findChild<QPushButton*>("b_netok"));
        QVERIFY(s.f.io.failed.empty());
        QCOMPARE(s.f.settings.get_text("sources/3d/17500/address"),
                 std::optional<std::string>("http://127.0.0.1:8080/3d_asc.txt"));
        QCOMPARE(s.f.settings.get_int("sources/3d/500/enabled"), std::optional<int>(0));
        // Ticking cb_autoupdate is stored as 1.
        QCOMPARE(s.f.settings.get_int("update/atstart"), std::optional<int>(1));
        QCOMPARE(s.f.session.update_sources().size(), std::size_t(3));

        // 恢复默认 puts the source's own address back into the edit, stored by 确定.
        s.f.click(s.window->findChild<QPushButton*>("b_default_3d_17500"));
        QCOMPARE(s.edit("e_src_3d_17500")->text(), QStringLiteral("http://data.17500.cn/3d_asc.txt"));
        s.f.click(s.window->findChild<QPushButton*>("b_netok"));
        QCOMPARE(s.f.settings.get_text("sources/3d/17500/address"),
                 std::optional<std::string>("http://data.17500.cn/3d_asc.txt"));
        // The earlier cleared tick survives the second OK.
        QVERIFY(!s.window->findChild<QCheckBox*>("cb_src_3d_500")->isChecked());
    }

    void the_prize_page_edits_the_prize_table() {
        open_settings s(5);
        auto* pages = s.window->findChild<QTabWidget*>("pc_set");
        QCOMPARE(pages->tabText(3), QStringLiteral("奖金设置"));
        pages->setCurrentIndex(3);
        // The two arrays run in parallel, each edit with its default value.
        const char* names[] = {"e_price", "e_prize_single", "e_prize_group3", "e_prize_group6"};
        const char* defaults[] = {"2", "1040", "346", "173"};
        for (std::size_t i = 0; i < 4; ++i)
            QCOMPARE(s.edit(names[i])->text(), QString::fromLatin1(defaults[i]));

        s.type("e_price", QStringLiteral("1"));
        s.type("e_prize_group6", QStringLiteral(" 150 "));
        s.f.click(s.window->findChild<QPushButton*>("b_prizeok"));
        QVERIFY(s.f.io.failed.empty());
        QCOMPARE(s.f.settings.get_int("prize/price"), std::optional<int>(1));
        QCOMPARE(s.f.settings.get_int("prize/group6"), std::optional<int>(150));
        // The table reads back with price 1, the single and group3 prizes at their defaults and
        // group6 at 150.
        QVERIFY(shell::read_prize_table(s.f.settings) == (prize_table{1, 1040, 346, 150}));
        QCOMPARE(s.edit("e_prize_group6")->text(), QStringLiteral("150"));

        // A bad value is refused naming it; 取消 shows the stored table again.
        s.type("e_prize_single", QStringLiteral("-5"));
        s.f.click(s.window->findChild<QPushButton*>("b_prizeok"));
        QCOMPARE(s.f.io.failed.size(), std::size_t(1));
        QVERIFY(s.f.io.failed[0].contains(QStringLiteral("单选奖金")));
        // The refused value is not stored, so the single prize stays 1040.
        QCOMPARE(s.f.settings.get_int("prize/single"), std::optional<int>(1040));
        s.f.click(s.window->findChild<QPushButton*>("b_prizecancel"));
        QCOMPARE(s.edit("e_prize_single")->text(), QStringLiteral("1040"));
    }

    void qsettings_store_keeps_text_settings() {
        testing::temp_folder folder;
        const QString file = QString::fromStdString((folder.path() / "kelvo.ini").string());
        {
            // The store lives in its own block, so its QSettings is destroyed and writes the file
            // before a separate QSettings reads it back.
            ui::qsettings_store store(std::make_unique<QSettings>(file, QSettings::IniFormat));
            // A new file has no value, so get_text gives an empty optional.
            QVERIFY(!store.get_text("update/url3d"));
            store.set_text("update/url3d", "http://127.0.0.1/开奖.htm");
        }
        QSettings check(file, QSettings::IniFormat);
        // Non-ASCII text comes back intact, both through raw QSettings and through a new store.
        QCOMPARE(check.value("update/url3d").toString(), QStringLiteral("http://127.0.0.1/开奖.htm"));
        ui::qsettings_store again(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QCOMPARE(again.get_text("update/url3d"), std::optional<std::string>("http://127.0.0.1/开奖.htm"));
    }

    void qsettings_store_writes_defaults_and_ignores_text_values() {
        testing::temp_folder folder;
        const QString file = QString::fromStdString((folder.path() / "kelvo.ini").string());
        {
            QSettings raw(file, QSettings::IniFormat);
            // A non-numeric hotcs is written straight into the file before the store opens it.
            raw.setValue("hotcs", "many");
        }
        ui::qsettings_store store(std::make_unique<QSettings>(file, QSettings::IniFormat));
        // Reading falls back to the defaults for the unreadable value.
        QVERIFY(shell::read_lwr_settings(store) == lwr_settings{});
        QSettings check(file, QSettings::IniFormat);
        // The defaults are also written back: the missing qs becomes 7 and the unreadable hotcs
        // becomes 3.
        QCOMPARE(check.value("qs").toInt(), 7);
        QCOMPARE(check.value("hotcs").toInt(), 3);
    }
};

TERNIVO_UI_SUITE(settings_window_test);

#include "settings_window_test.moc"
