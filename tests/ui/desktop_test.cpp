/*
 * Checks the desktop start-up and the window places: where the data root comes from, the Chinese
 * text on the Yes and No buttons, and how a window's position and size are kept in the settings
 * and restored by the next run. A memory settings store is copied out of one fixture and into a
 * new one to stand for a restart.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/paths.h"
#include "shell/window_places.h"
#include "support/temp_folder.h"
#include "ui/prompts.h"
#include "ui/start_up.h"
#include "ui/text.h"

#include <QMessageBox>

using namespace ternivo;
using ternivo::testing::ui_fixture;
using ternivo::testing::when_modal_shows;

class desktop_test : public QObject {
    Q_OBJECT
  private slots:
    void the_data_root_is_the_named_folder_then_the_working_folder() {
        const testing::temp_folder scratch;
        // The folder name has a space and non-ASCII characters, so the conversion between QString
        // and path is tested too.
        const auto named = scratch.path() / path_from_utf8("张三 的数据");
        QVERIFY(ui::data_root_from(
                    {QStringLiteral("ternivo"), QStringLiteral("--data"), ui::from_path(named)}) == named);
        // Both forms are accepted: --data followed by a separate argument, and --data=path in a
        // single argument.
        QVERIFY(ui::data_root_from(
                    {QStringLiteral("ternivo"), QStringLiteral("--data=") + ui::from_path(named)}) == named);
        // The tests' working folder can take the data.
        QVERIFY(ui::data_root_from({QStringLiteral("ternivo")}) == std::filesystem::current_path());
        // The program and ternivo-cli fall back to the same folder.
        QVERIFY2(ui::qt_user_data_folder() == user_data_folder(),
                 qPrintable(ui::from_path(ui::qt_user_data_folder())));
    }

    void standard_buttons_of_a_question_read_chinese() {
        ui::dialog_prompts io;
        QString yes, no;
        when_modal_shows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            // Clicking No makes ask_yes_no return false, which the next line checks.
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!io.ask_yes_no(nullptr, QStringLiteral("按是选择覆盖，按否选择追加")));
        QVERIFY2(yes.contains(QStringLiteral("是")), qPrintable(yes));
        QVERIFY2(no.contains(QStringLiteral("否")), qPrintable(no));
    }

    void a_moved_window_comes_back_where_it_was_left_after_a_restart() {
        // The store is declared outside the block, so it outlives the first fixture and carries
        // that fixture's places into the second.
        shell::memory_settings_store kept;
        {
            ui_fixture first;
            first.seed(5);
            first.start();
            QWidget* settings = first.windows.window("Tf_set");
            settings->show();
            settings->move(140, 120);
            settings->resize(600, 340);
            // The settings are copied after the hide, and the test relies on the place being
            // recorded by then.
            settings->hide();
            kept = first.settings;
        }
        ui_fixture second;
        second.settings = kept;
        second.seed(5);
        second.start();
        QWidget* settings = second.windows.window("Tf_set");
        settings->show();
        QCOMPARE(settings->pos(), QPoint(140, 120));
        QCOMPARE(settings->size(), QSize(600, 340));
    }

    void a_place_off_every_screen_falls_back_to_the_window_s_own_place() {
        ui_fixture f;
        // The point 40000, 30000 lies on no screen, so the window is expected back at its own
        // place, 0, 60.
        shell::save_place(f.settings, "Tf_set", {40000, 30000, 600, 340});
        f.seed(5);
        f.start();
        QWidget* settings = f.windows.window("Tf_set");
        settings->show();
        QCOMPARE(settings->pos(), QPoint(0, 60));
    }

    void a_window_still_showing_at_exit_keeps_its_place() {
        shell::memory_settings_store kept;
        {
            ui_fixture first;
            first.seed(5);
            first.start();
            QWidget* maintenance = first.windows.window("Tf_sjkgx");
            maintenance->show();
            maintenance->move(70, 90);
            // The window is never hidden here, so save_places, the call made at exit, is what has
            // to record it.
            first.windows.save_places();
            kept = first.settings;
        }
        const auto place = shell::saved_place(kept, "Tf_sjkgx");
        QVERIFY(place);
        QCOMPARE(QPoint(place->x, place->y), QPoint(70, 90));
    }
};

TERNIVO_UI_SUITE(desktop_test);

#include "desktop_test.moc"
