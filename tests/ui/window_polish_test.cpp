/*
 * A Qt Test suite that drives the started program through its windows and checks how they look and
 * behave: the title bar buttons and widths of small dialogs, where bar-opened windows land, the
 * value chooser's remembered place and keyboard use, Enter and Escape in dialogs and settings, tab
 * visibility at a 1024-wide screen, grid column widening, and status-line confirmations. Each slot
 * builds its own ui_fixture or open_filter, seeds and starts it, then finds widgets by object
 * name. Modal dialogs are driven by a callback registered with when_modal_shows or
 * when_dialog_shows before the call that opens them, because ask() and the opening click block
 * until the callback closes the dialog.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/draw_table.h"
#include "shell/window_places.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/kill/kill_window.h"
#include "ui/shell/game_type_dialog.h"
#include "ui/wrapping_tab_widget.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace ternivo;
using testing::open_filter;
using testing::ui_fixture;
using testing::when_dialog_shows;
using testing::when_modal_shows;

namespace {

/// The shown value chooser of a started program, laid out for `first`..`last`.
ui::value_chooser_dialog* shown_chooser(ui_fixture& f, int first, int last,
                                        std::optional<std::int32_t> reference) {
    // Configures the range first..last and the optional reference, then shows the chooser without
    // a modal loop.
    auto* chooser = f.window<ui::value_chooser_dialog>("Tf_getchoiceextend");
    chooser->configure(first, last, reference);
    chooser->show();
    // Lets the show and layout take effect, so the caller reads the settled position.
    QApplication::processEvents();
    return chooser;
}

// Finds the label for value v by object name, for example v = 22 looks up "l_value22". The result
// is null when no label has that name.
QLabel* value(QWidget* chooser, int v) {
    return chooser->findChild<QLabel*>(QStringLiteral("l_value%1").arg(v));
}

// Dereferences the lookup without a check, so the window must hold an "l_status" label.
QString status_of(QWidget* window) {
    return window->findChild<QLabel*>("l_status")->text();
}

} // namespace

class window_polish_test : public QObject {
    Q_OBJECT
  private slots:
    void small_dialogs_have_room_for_their_title_and_only_a_close_button() {
        ui_fixture f;
        f.seed(5);
        f.start();
        // Each named window must be a QDialog. Its flags must drop minimize and maximize and keep
        // close.
        for (const char* name : {"Tf_changecpstyle", "Tf_addrec", "Tf_savestyle", "Tf_selfsh_set",
                                 "Tf_delete", "Tf_addselfzb"}) {
            auto* dialog = qobject_cast<QDialog*>(f.windows.window(name));
            QVERIFY2(dialog, name);
            const Qt::WindowFlags flags = dialog->windowFlags();
            QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), name);
            QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), name);
            QVERIFY2(flags & Qt::WindowCloseButtonHint, name);
            dialog->show();
            QApplication::processEvents();
            // Once shown, the dialog must be more than 100 pixels wider than its title's advance
            // width in the dialog's font.
            QVERIFY2(dialog->width() > dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 100,
                     name);
            dialog->hide();
        }
    }

    void windows_the_bar_opens_stay_below_it() {
        ui_fixture f;
        // A place remembered over the bar is no place to open at.
        shell::save_place(f.settings, "Tf_set", {0, 0, 560, 300});
        f.seed(5);
        f.start();
        // Read after start(), so the bar's frame is final.
        const int bar_bottom = f.bar->frameGeometry().bottom();
        // The window active after each click is taken as the one the button opened, and its frame
        // must start strictly below the bar's bottom edge.
        for (const char* button : {"b_zhzs", "b_lbfx", "b_tzgl", "b_zbpx", "b_znjs", "b_sjkgx", "b_set"}) {
            f.click(f.bar_button(button));
            QApplication::processEvents();
            const QWidget* opened = QApplication::activeWindow();
            QVERIFY2(opened && opened != f.bar, button);
            QVERIFY2(opened->frameGeometry().top() > bar_bottom, button);
        }
        // Tf_set was given a saved place at y 0, which overlaps the bar. It must still open below
        // the bar.
        QVERIFY(f.windows.window("Tf_set")->frameGeometry().top() > bar_bottom);
    }

    void the_value_chooser_keeps_its_place_each_time_it_is_shown() {
        ui_fixture f;
        f.seed(5);
        f.start();
        // The first show uses range 0..27 with reference 15. Its position is the one every later
        // show must repeat.
        ui::value_chooser_dialog* chooser = shown_chooser(f, 0, 27, 15);
        const QPoint first = chooser->pos();
        // Shown again and again, over ranges of other sizes: the place stays.
        const int ranges[][2] = {{0, 9}, {0, 180}, {0, 27}, {3, 12}, {0, 27}};
        for (const auto& range : ranges) {
            // Each round hides the chooser first, so the next show() is a real new showing.
            chooser->hide();
            shown_chooser(f, range[0], range[1], std::nullopt);
            QCOMPARE(chooser->pos(), first);
        }
        // Where the user moves it, it comes back.
        chooser->move(first + QPoint(37, 45));
        // Three rounds check that the place the user moved it to, offset by (37, 45), survives
        // repeated showings.
        for (int k = 0; k < 3; ++k) {
            chooser->hide();
            shown_chooser(f, 0, 27, 15);
            QCOMPARE(chooser->pos(), first + QPoint(37, 45));
        }
        chooser->hide();
    }

    void the_value_chooser_works_with_the_keyboard_alone() {
        ui_fixture f;
        f.seed(5);
        f.start();
        auto* chooser = f.window<ui::value_chooser_dialog>("Tf_getchoiceextend");
        std::optional<std::vector<int>> chosen;
        bool focus_shown = false;
        // Runs while ask() below is blocked in the modal loop. Return at the end closes the dialog
        // and lets ask() return.
        when_modal_shows([&](QWidget* c) {
            // The first value has the focus, drawn as a frame the label lacks without it.
            QTRY_VERIFY(value(c, 0)->hasFocus());
            // A snapshot of the focused label. It is compared with the same label after focus
            // leaves, to prove that focus changes the drawing.
            const QImage focused = value(c, 0)->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QVERIFY(value(c, 1)->hasFocus());
            focus_shown = value(c, 0)->grab().toImage() != focused;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // 2 chosen
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // 22, a row of 20 below
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // 21 chosen and unchosen
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // on to 22
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // 23
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);     // no row above 3: stays
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // 3
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // 确定 is the default button
        });
        // Range 0..50 with reference 15. The keys choose 2, 22, 23 and 3 in that order; 21 is
        // toggled on and off again.
        chosen = chooser->ask(0, 50, 15);
        QVERIFY(focus_shown);
        QVERIFY(chosen);
        // The result is in ascending order, not in the order the values were chosen.
        QCOMPARE(*chosen, (std::vector<int>{2, 3, 22, 23}));
    }

    void escape_cancels_and_enter_confirms_a_dialog() {
        ui_fixture f;
        f.seed(5);
        f.start();
        auto* chooser = f.window<ui::value_chooser_dialog>("Tf_getchoiceextend");
        when_modal_shows([](QWidget*) {
            // Space chooses the focused value before Escape. The cancelled ask() still returns an
            // empty optional, so choices made before cancelling are dropped.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(!chooser->ask(0, 9, std::nullopt));

        auto* games = f.window<ui::game_type_dialog>("Tf_changecpstyle");
        when_modal_shows([](QWidget* d) {
            // Space checks rb_pl3, and Return then triggers the default button, so ask() yields
            // game::pl3. The second ask(), answered with Escape, yields nothing.
            QTest::keyClick(d->findChild<QRadioButton*>("rb_pl3"), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(games->ask(), std::optional<ternivo::game>(ternivo::game::pl3));
        when_modal_shows([](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        QVERIFY(!games->ask());
    }

    void a_settings_page_takes_enter_and_escape() {
        ui_fixture f;
        f.seed(20);
        f.start();
        f.click(f.bar_button("b_set"));
        QWidget* window = f.windows.window("Tf_set");
        window->activateWindow();
        // Waits for activation so the key clicks reach the line edit.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* cold = window->findChild<QLineEdit*>("e_cold");
        cold->setFocus();
        cold->selectAll();
        QTest::keyClicks(cold, QStringLiteral("2"));
        // Return commits "2" to the "coldcs" setting.
        QTest::keyClick(cold, Qt::Key_Return);
        QCOMPARE(f.settings.get_int("coldcs"), std::optional<int>(2));
        cold->selectAll();
        QTest::keyClicks(cold, QStringLiteral("5"));
        // Escape reverts the editor to the committed "2" and leaves the setting unchanged.
        QTest::keyClick(cold, Qt::Key_Escape);
        QCOMPARE(cold->text(), QStringLiteral("2"));
        QCOMPARE(f.settings.get_int("coldcs"), std::optional<int>(2));
    }

    void the_value_chooser_shows_the_reference_of_the_newest_draw() {
        open_filter w;
        const draw_table& table = w.f.session.table();
        const draw_row& newest = table.row(table.row_count() - 1);
        // The expected reference is the bai + shi + ge sum of the table's last row.
        const int sum = newest.bai() + newest.shi() + newest.ge();
        w.show_page(QStringLiteral("和值系列"));
        // cb_hz is ticked before b_hz is clicked.
        w.click("cb_hz");
        QString shown;
        bool visible = false;
        // Registered before the click below opens the chooser. It records the reference label's
        // visibility and text, then cancels.
        when_dialog_shows<ui::value_chooser_dialog>([&](ui::value_chooser_dialog* c) {
            auto* reference = c->findChild<QLabel*>("l_reference");
            visible = reference->isVisible();
            shown = reference->text();
            testing::click_child(c, "b_cancel");
        });
        w.click("b_hz");
        QVERIFY(visible);
        QCOMPARE(shown, QStringLiteral("参考值（最新一期）：%1").arg(sum));

        // Counts have no reference and no rule group.
        auto* chooser = shown_chooser(w.f, 0, 3, std::nullopt);
        // Shown directly with no reference, the reference label stays hidden.
        QVERIFY(!chooser->findChild<QLabel*>("l_reference")->isVisible());
        chooser->hide();
    }

    void every_tab_is_in_sight_at_1024_by_768() {
        ui_fixture f;
        f.seed(60);
        f.start();
        // The test area is 1024 wide and 678 high (768 less 60 and 30).
        const QSize screen(1024, 768 - 60 - 30);
        for (const char* name : {"Tf_tzgl", "Tf_znjs", "Tf_zhzs", "Tf_zhlb", "Tf_zbpx"}) {
            QWidget* window = f.windows.window(name);
            window->show();
            // Widens the window to at least 1024 and caps it at the test area. For example,
            // 800x900 becomes 1024x900 and then 1024x678.
            window->resize(screen.boundedTo(window->size().expandedTo(QSize(1024, 0))));
            window->resize(1024, std::min(window->height(), screen.height()));
            QApplication::processEvents();
            for (auto* tabs : window->findChildren<ui::wrapping_tab_widget*>()) {
                // Tab widgets hidden inside the window, such as ones on unselected pages, are
                // skipped.
                if (!tabs->isVisibleTo(window)) continue;
                for (int i = 0; i < tabs->count(); ++i) {
                    QToolButton* b = tabs->tab_button(i);
                    // The tab's button rectangle, mapped into the tab widget's coordinates, must
                    // lie wholly inside it, and the button text must match the tab text.
                    const QRect in_bar(b->mapTo(tabs, QPoint(0, 0)), b->size());
                    QVERIFY2(tabs->rect().contains(in_bar),
                             qPrintable(QStringLiteral("%1 %2").arg(name, tabs->tabText(i))));
                    QCOMPARE(b->text(), tabs->tabText(i));
                }
            }
            // For plain QTabWidgets, the tab bar's preferred width must not exceed the widget's
            // width.
            for (auto* tabs : window->findChildren<QTabWidget*>())
                QVERIFY2(tabs->tabBar()->sizeHint().width() <= tabs->width(), name);
            window->hide();
        }
        // The bet filter's twelve tabs take two rows rather than scroll.
        QCOMPARE(f.window<QWidget>("Tf_tzgl")->findChild<ui::wrapping_tab_widget*>("PageControl1")->count(),
                 12);
        // These two windows are shown at their own size and allow one pixel of slack between the
        // tab bar's preferred width and its actual width.
        for (const char* name : {"Tf_set", "Tf_fzsr"}) {
            QWidget* window = f.windows.window(name);
            window->show();
            QApplication::processEvents();
            for (auto* tabs : window->findChildren<QTabWidget*>())
                QVERIFY2(tabs->tabBar()->sizeHint().width() <= tabs->tabBar()->width() + 1, name);
            window->hide();
        }
    }

    void the_result_grid_widens_its_number_column_with_the_window() {
        open_filter w;
        w.window->resize(1000, 600);
        QApplication::processEvents();
        // Column 1's width at a 1000-pixel window, before widening to 1300.
        const int narrow = w.grid->columnWidth(1);
        w.window->resize(1300, 600);
        QApplication::processEvents();
        // Column 1 must grow by more than 40 pixels. The message prints both widths and the window
        // width.
        QVERIFY2(w.grid->columnWidth(1) > narrow + 40, qPrintable(QStringLiteral("%1 -> %2, window %3")
                                                                      .arg(narrow)
                                                                      .arg(w.grid->columnWidth(1))
                                                                      .arg(w.window->width())));
        // Column 0 stays fixed at 83 whatever the window width.
        QCOMPARE(w.grid->columnWidth(0), 83);
    }

    void the_result_box_commands_confirm_in_the_status_line() {
        open_filter w;
        draw_table& table = w.f.session.table();
        w.click("b_tz");
        w.select_row(5);
        // The number of message boxes so far. The store and clear commands must add none,
        // reporting only through the status line.
        const std::size_t boxes = w.f.io.informed.size();
        w.click("b_crycq");
        // Storing the selected row must leave a prediction row that the table can seek to.
        QVERIFY(table.seek(prediction_qs));
        QCOMPARE(status_of(w.window), QStringLiteral("已存入预测区：005"));
        w.click("b_qcycq");
        QCOMPARE(status_of(w.window), QStringLiteral("已清除预测区"));
        QCOMPARE(w.f.io.informed.size(), boxes);

        const auto chosen = w.f.folder.path() / "conditions";
        // Queued as the answer to the save dialog that b_savegltj opens.
        w.f.io.save_answers.push_back(chosen);
        w.click("b_savegltj");
        QVERIFY(status_of(w.window).startsWith(QStringLiteral("条件已保存到 ")));
        QVERIFY(status_of(w.window).contains(QStringLiteral("conditions")));

        // Without a selection the box explains, and the line no longer claims the last success.
        w.grid->clearSelection();
        w.click("b_crycq");
        // The last message box carries the explanation, and the status line is cleared.
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("请先在右边的列表框中选择一组号码"));
        QCOMPARE(status_of(w.window), QString());
    }

    void the_kill_window_confirms_a_saved_formula() {
        ui_fixture f;
        f.seed(60);
        f.start();
        f.click(f.bar_button("b_znjs"));
        auto* window = f.window<ui::kill_window>("Tf_znjs");
        // Selects the ts_bs page by searching the page widget for its index. Its status starts
        // empty.
        QWidget* page = window->findChild<QWidget*>("ts_bs");
        for (int i = 0; i < window->pages()->count(); ++i)
            if (window->pages()->widget(i) == page) window->pages()->setCurrentIndex(i);
        QApplication::processEvents();
        QCOMPARE(status_of(page), QString());
        testing::click_child(page, "b_bwsh_save");
        QCOMPARE(status_of(page), QStringLiteral("已保存修改：方案1的第1个公式"));
        // The ts_dx_dd page's save completes only after the pending tasks finish, so
        // finish_tasks() must succeed before its status is read.
        QWidget* base = window->findChild<QWidget*>("ts_dx_dd");
        for (int i = 0; i < window->pages()->count(); ++i)
            if (window->pages()->widget(i) == base) window->pages()->setCurrentIndex(i);
        QApplication::processEvents();
        testing::click_child(base, "b_dx_dd_save");
        QVERIFY(testing::finish_tasks());
        QCOMPARE(status_of(base), QStringLiteral("已保存修改：方案1的第1个公式"));
    }
};

// Registers the class with the UI suite runner. The moc include that follows supplies the Q_OBJECT
// code.
TERNIVO_UI_SUITE(window_polish_test);

#include "window_polish_test.moc"
