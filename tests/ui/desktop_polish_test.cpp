/*
 * Checks details of the desktop program: window titles that carry the game's name and follow a
 * switch of game, saved window places fitted to a smaller screen, the omission chart scrolling
 * sideways, a prompt wide enough for its caption, keyboard focus in the value chooser, and list
 * exports that keep codes as text. Each test builds its own fixture, seeds it and starts it before
 * it touches any window. Dialogs that block are driven by a handler registered beforehand with
 * when_modal_shows, and only then is the click made that opens them.
 */
#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "core/text_codec.h"
#include "shell/window_places.h"
#include "support/xlsx_reader.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/prompts.h"
#include "ui/views/chart_view.h"
#include "ui/views/comprehensive_list_window.h"
#include "ui/views/omission_statistics_tab.h"
#include "ui/window_placing.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace ternivo;
using testing::analysis_windows;
using testing::ui_fixture;

namespace {

/// The program's windows that carry a caption of their own.
QStringList captioned_windows(const ui_fixture& f) {
    QStringList names;
    // Only widgets that the fixture's window registry returns for that same name are counted, so
    // another top-level widget with a copied name is skipped. Names outside the Tf_ prefix are
    // left out, and so are Tf_main, Tf_runpic and Tf_showpic.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("Tf_")) && name != QLatin1String("Tf_main") &&
            name != QLatin1String("Tf_runpic") && name != QLatin1String("Tf_showpic") &&
            f.windows.window(name.toStdString()) == w)
            names << name;
    }
    return names;
}

} // namespace

class desktop_polish_test : public QObject {
    Q_OBJECT

  private slots:
    void every_window_names_the_game_in_its_title() {
        ui_fixture f;
        f.seed(60);
        f.start();
        QCOMPARE(f.window<QWidget>("Tf_znjs")->windowTitle(), QStringLiteral("智能荐杀 — 福彩3D"));
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("福彩3D"));
        const QStringList names = captioned_windows(f);
        // More than 15 windows must be found, so the loops below check a real set and do not pass
        // on an empty list.
        QVERIFY(names.size() > 15);
        for (const QString& name : names) {
            // The analysis form has no caption until an analysis starts.
            const QString title = f.windows.window(name.toStdString())->windowTitle();
            QVERIFY2(title.isEmpty() || title.endsWith(QStringLiteral(" — 福彩3D")), qPrintable(name));
        }

        // A caption set later carries the game too.
        f.click(f.bar_button("b_zbpx"));
        QCOMPARE(f.window<QWidget>("Tf_zbpx")->windowTitle(), QStringLiteral("指标剖析 — 福彩3D"));

        // After a switch of the game every title names the new one, once.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        f.click(f.bar_button("b_cpstyle"));
        QCOMPARE(f.bar->windowTitle(), QStringLiteral("体彩排列三"));
        QCOMPARE(f.window<QWidget>("Tf_znjs")->windowTitle(), QStringLiteral("智能荐杀 — 体彩排列三"));
        for (const QString& name : names) {
            const QString title = f.windows.window(name.toStdString())->windowTitle();
            QVERIFY2(title.isEmpty() || title.endsWith(QStringLiteral(" — 体彩排列三")), qPrintable(title));
            // The old suffix must be gone. This proves the new name replaced it, rather than being
            // appended after it.
            QVERIFY2(!title.endsWith(QStringLiteral(" — 福彩3D")), qPrintable(title));
        }
    }

    void a_place_saved_on_a_larger_screen_is_fitted_to_this_one() {
        ui_fixture f;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Saved on a screen twice as large: too wide, too high and partly beyond the right edge.
        shell::save_place(f.settings, "Tf_zhzs", {area.width() / 2, 60, area.width() * 2, area.height() * 2});
        // Saved at area.width() - 100, so only 100 pixels of the 900-pixel window lie on the
        // screen. The window fits in width but sticks out on the right.
        shell::save_place(f.settings, "Tf_zbpx", {area.width() - 100, 60, 900, 560});
        f.seed(60);
        f.start();
        for (const char* name : {"Tf_zhzs", "Tf_zbpx"}) {
            const QWidget* w = f.windows.window(name);
            QVERIFY2(w->width() <= area.width() && w->height() <= area.height(), name);
            // QRect::right() is left + width - 1, hence the + 1 when comparing the window's right
            // edge.
            QVERIFY2(w->x() >= area.left() && w->x() + w->width() <= area.right() + 1, name);
            // Below the command bar: the windows opened from other windows come up there too.
            QVERIFY2(w->y() >= area.top() + ui::below_command_bar &&
                         w->y() + w->height() <= area.bottom() + 1,
                     name);
        }
        // The window that fitted in keeps its width and moves back onto the screen.
        QCOMPARE(f.windows.window("Tf_zbpx")->width(), std::min(900, area.width()));
    }

    void the_omission_chart_of_many_values_scrolls_instead_of_cutting_columns() {
        analysis_windows w;
        // 开奖号: a thousand values, 29 columns a page with three-figure gaps.
        w.click_line(0, "lb_cg", 0);
        w.start();
        // At 700 pixels wide, the form is narrower than the thousand-value chart needs, so the
        // chart's area must scroll.
        w.form->resize(700, 600);
        w.show_tab(QStringLiteral("遗漏次数统计图"));
        auto* tab = w.form->findChild<ui::omission_statistics_tab*>();
        QVERIFY(tab);
        ui::chart_view* chart = tab->chart();
        auto* scroll = tab->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // QTRY_VERIFY polls, because the chart takes its width after layout, which follows the tab
        // being shown.
        QTRY_VERIFY(chart->width() > scroll->viewport()->width());
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        // The picture holds every column: as wide as the chart asks.
        QCOMPARE(chart->picture().width(), chart->width());
        QVERIFY(chart->width() >= chart->minimumWidth());
    }

    void a_short_question_has_room_for_its_title() {
        ui::dialog_prompts prompts;
        int width = 0, needed = 0;
        testing::when_modal_shows([&](QWidget* box) {
            width = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            // The width is measured for the caption in bold, including the game's name and the
            // program's name. This is what the box's title has to fit.
            needed = QFontMetrics(bold).horizontalAdvance(QStringLiteral("容错选择 — 福彩3D — Ternivo"));
            // Escape closes the box, so ask_yes_no_titled returns and the test can go on.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        prompts.ask_yes_no_titled(nullptr, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"));
        QVERIFY(needed > 0);
        // The box must exceed the caption's width by more than 60 pixels, which leaves room around
        // the title.
        QVERIFY2(width > needed + 60, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(needed)));
    }

    void in_the_value_chooser_tab_moves_between_groups_and_arrows_within_one() {
        ui_fixture f;
        f.seed(5);
        f.start();
        auto* chooser = f.window<ui::value_chooser_dialog>("Tf_getchoiceextend");
        chooser->configure(0, 27, std::nullopt);
        chooser->show();
        chooser->activateWindow();
        // Key clicks go to the focused widget, so the chooser has to be the active window before
        // any focus is checked.
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        const auto value = [&](int v) {
            return chooser->findChild<QLabel*>(QStringLiteral("l_value%1").arg(v));
        };
        QTRY_COMPARE(QApplication::focusWidget(), value(0));
        // Starting on l_value0, two presses of Right move the focus to l_value2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), value(2));
        // Tab leaves the values for the next group, however many values there are.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && !next->objectName().startsWith(QLatin1String("l_value")));
        // Back-Tab returns to the value last in focus.
        QTest::keyClick(next, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), value(2));
        chooser->reject();
    }

    void the_list_exports_excel_with_codes_as_text_and_csv_that_keeps_them() {
        ui_fixture f;
        f.seed(120);
        f.start();
        f.click(f.bar_button("b_lbfx"));
        auto* list = f.window<ui::comprehensive_list_window>("Tf_zhlb");
        QVERIFY(list->isVisible());
        // The queued answer stands in for the save dialog. It is given without an extension, and
        // the export is expected to add .xlsx.
        f.io.save_answers.push_back(f.folder.path() / "digits");
        testing::click_widget(list->findChild<QPushButton*>("b_export_excel"));
        const testing::xlsx_reader book(f.folder.path() / "digits.xlsx");
        QCOMPARE(book.cells.at("A1").text, std::string("期号"));
        // Draw 2020030 was 008: a text cell, not the number 8; its draw number a number.
        bool found = false;
        for (const auto& [ref, cell] : book.cells)
            if (ref.starts_with("A") && cell.text == "2020030") {
                // The number of the draw in column A is looked up in column B of the same row.
                const auto& number = book.cells.at("B" + ref.substr(1));
                QCOMPARE(number.text, std::string("008"));
                QVERIFY(number.is_text);
                QVERIFY(!cell.is_text);
                found = true;
            }
        QVERIFY(found);
        QCOMPARE(list->findChild<QLabel*>("l_status")->text(), QStringLiteral("已导出到 digits.xlsx"));

        f.io.save_answers.push_back(f.folder.path() / "digits");
        testing::click_widget(list->findChild<QPushButton*>("b_export_csv"));
        const std::string csv = read_file_bytes(f.folder.path() / "digits.csv");
        // In the CSV, the code is written as ="008" inside quotes, with the inner quotes doubled.
        // It follows \r\n and the draw number, so it is the second field of its row.
        QVERIFY(csv.find("\r\n2020030,\"=\"\"008\"\"\",") != std::string::npos);
    }
};

TERNIVO_UI_SUITE(desktop_polish_test);

#include "desktop_polish_test.moc"
