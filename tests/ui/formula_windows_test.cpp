/*
 * Drives the formula helper-input dialog and the settings window's custom-indicator page through
 * real clicks and checks the indicator file they write. A double-click in a helper list appends
 * that item's key to the formula, and choosing a saved indicator replaces the formula with its
 * first word. The settings page adds, modifies and deletes lines of a GBK file in the session's
 * database folder, and reads that file again each time it is shown. When the file fails to load,
 * it is left byte for byte as it was and adding is refused. Modal dialogs are handled by callbacks
 * armed before the click that opens them, nested when one dialog opens another.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/text_codec.h"
#include "formula/custom_indicators.h"
#include "ui/formula/custom_indicator_dialog.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/shell/settings_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <fstream>

using namespace ternivo;
using testing::ui_fixture;

namespace {

/// Runs `act` on the next modal dialog of class `Dialog` once it is showing.
template <class Dialog> void when_dialog_shows(std::function<void(Dialog*)> act) {
    // When a different modal dialog shows first, the callback arms itself again for the next one;
    // a dialog that act leaves open is not closed here.
    testing::when_modal_shows([act](QWidget* modal) {
        if (auto* d = qobject_cast<Dialog*>(modal)) {
            act(d);
            return;
        }
        // Another modal dialog came first; wait for ours after it.
        when_dialog_shows<Dialog>(act);
    });
}

// The row is scrolled into view so that its centre lies inside the viewport; the single click
// makes it current before the double-click.
void double_click_item(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Starts the program on five draws and opens the settings window with the toolbar's b_set button,
// keeping the indicator list for the tests.
struct settings_window {
    settings_window() {
        f.seed(5);
        f.start();
        f.click(f.bar_button("b_set"));
        window = f.window<ui::settings_window>("Tf_set");
        list = window->findChild<QListWidget*>("lb_selfzb");
    }
    // Buttons are looked up inside the ts_selfzbset page only, so a button with the same name
    // elsewhere in the window cannot match.
    QPushButton* button(const char* name) const {
        return window->findChild<QWidget*>("ts_selfzbset")->findChild<QPushButton*>(name);
    }
    std::filesystem::path file() const { return custom_indicator_file(f.session.database_folder()); }

    ui_fixture f;
    ui::settings_window* window = nullptr;
    QListWidget* list = nullptr;
};

} // namespace

class formula_windows_test : public QObject {
    Q_OBJECT

  private slots:
    void double_click_appends_the_key_only() {
        ui_fixture f;
        f.seed(3);
        f.start();
        auto* fzsr = f.window<ui::helper_input_dialog>("Tf_fzsr");
        fzsr->clear_formula();
        fzsr->show();
        auto* pages = fzsr->pages();
        // The operators page is the last of the 11 pages, at index 10.
        QCOMPARE(pages->count(), 11);
        QCOMPARE(pages->tabText(10), QStringLiteral("运算符及函数"));

        pages->setCurrentIndex(10);
        auto* operators = fzsr->findChild<QListWidget*>("ListBox6");
        QCOMPARE(operators->count(), 12);
        double_click_item(operators, 5); // max
        pages->setCurrentIndex(1);
        auto* sums = fzsr->findChild<QListWidget*>("lb_hzxl");
        double_click_item(sums, 0); // hz
        pages->setCurrentIndex(10);
        double_click_item(operators, 4); // %
        // Each double-click appends only the item's key, so max, hz and % join as "maxhz%".
        QCOMPARE(fzsr->formula(), QStringLiteral("maxhz%"));

        auto* regular = fzsr->findChild<QListWidget*>("lb_cg");
        pages->setCurrentIndex(0);
        regular->clearSelection();
        regular->setCurrentRow(-1);
        // With no current row, a double-click near the viewport's bottom edge brings up the hint
        // and leaves the formula unchanged.
        QTest::mouseDClick(regular->viewport(), Qt::LeftButton, {},
                           QPoint(5, regular->viewport()->height() - 3));
        QCOMPARE(f.io.informed.back(), QStringLiteral("请在列表框中双击你要输入的内容"));
        QCOMPARE(fzsr->formula(), QStringLiteral("maxhz%"));
        fzsr->hide();
    }

    void choosing_a_saved_indicator_replaces_the_text() {
        ui_fixture f;
        f.seed(3);
        f.start();
        // The file is written before show, because the combo box is filled from it when the dialog
        // shows.
        write_gbk_lines(custom_indicator_file(f.session.database_folder()), {"hz%3 和值 除3", "kd*2"});
        auto* fzsr = f.window<ui::helper_input_dialog>("Tf_fzsr");
        fzsr->findChild<QLineEdit*>("e_fzsr")->setText(QStringLiteral("abc"));
        fzsr->show();
        auto* saved = fzsr->findChild<QComboBox*>("cb_savedselfzb");
        QCOMPARE(saved->count(), 2);
        QCOMPARE(saved->itemText(0), QStringLiteral("hz%3 和值 除3"));
        // Emits the signal directly; only the first space-separated word becomes the formula, so
        // "hz%3 和值 除3" gives "hz%3", and any earlier text such as "abc" is replaced.
        saved->activated(0);
        QCOMPARE(fzsr->formula(), QStringLiteral("hz%3"));
        saved->activated(1);
        QCOMPARE(fzsr->formula(), QStringLiteral("kd*2"));
        fzsr->hide();
    }

    void an_indicator_added_through_the_auxiliary_input_is_saved() {
        settings_window s;
        QCOMPARE(s.list->count(), 0);
        // The add dialog's callback arms a nested one for the helper-input dialog that its b_fzsr
        // button opens.
        when_dialog_shows<ui::custom_indicator_dialog>([](ui::custom_indicator_dialog* add) {
            QCOMPARE(add->windowTitle(), QStringLiteral("添加自定义指标 — 福彩3D"));
            when_dialog_shows<ui::helper_input_dialog>([](ui::helper_input_dialog* fzsr) {
                QCOMPARE(fzsr->formula(), QString());
                fzsr->pages()->setCurrentIndex(1);
                double_click_item(fzsr->findChild<QListWidget*>("lb_hzxl"), 0);
                fzsr->pages()->setCurrentIndex(10);
                double_click_item(fzsr->findChild<QListWidget*>("ListBox6"), 4);
                // The typed trailing space does not reach Edit1, which must read "hz%3".
                QTest::keyClicks(fzsr->findChild<QLineEdit*>("e_fzsr"), QStringLiteral("3 "));
                QTest::mouseClick(fzsr->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
            });
            QTest::mouseClick(add->findChild<QPushButton*>("b_fzsr"), Qt::LeftButton);
            QCOMPARE(add->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("hz%3"));
            add->findChild<QLineEdit*>("Edit2")->insert(QStringLiteral("和值 除3"));
            QTest::mouseClick(add->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        s.f.click(s.button("b_add"));
        QCOMPARE(s.list->count(), 1);
        QCOMPARE(s.list->item(0)->text(), QStringLiteral("hz%3 和值 除3"));
        // The file stores the formula and the description on one line, separated by a space.
        QCOMPARE(load_custom_indicator_lines(s.file()), (std::vector<std::string>{"hz%3 和值 除3"}));

        // The next showing reads the file again.
        s.window->hide();
        // The window is hidden first, so that showing it again through b_set reads the changed
        // file.
        write_gbk_lines(s.file(), {"hz%3 和值 除3", "kd"});
        s.f.click(s.f.bar_button("b_set"));
        QCOMPARE(s.list->count(), 2);
    }

    void modify_keeps_a_name_with_spaces_and_delete_needs_a_selection() {
        settings_window s;
        // The file is written after the window has opened, so it is hidden and shown again to load
        // these lines.
        write_gbk_lines(s.file(), {"hz%3 和 值", "kd"});
        s.window->hide();
        s.f.click(s.f.bar_button("b_set"));

        // With no row selected, 删除 and 修改 only show a hint.
        s.f.click(s.button("b_delete"));
        QCOMPARE(s.f.io.informed.back(), QStringLiteral("请先选择你要删除的指标"));
        s.f.click(s.button("b_mod"));
        QCOMPARE(s.f.io.informed.back(), QStringLiteral("请先选择你要修改的指标"));

        s.list->setCurrentRow(0);
        when_dialog_shows<ui::custom_indicator_dialog>([](ui::custom_indicator_dialog* mod) {
            QCOMPARE(mod->windowTitle(), QStringLiteral("修改自定义指标 — 福彩3D"));
            QCOMPARE(mod->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("hz%3"));
            // Only the first word is the formula, so the rest, "和 值", keeps its inner space as the
            // description.
            QCOMPARE(mod->findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("和 值"));
            mod->findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("hz%4"));
            QTest::mouseClick(mod->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        s.f.click(s.button("b_mod"));
        // Only the selected line changes, and the other lines keep their order.
        QCOMPARE(load_custom_indicator_lines(s.file()), (std::vector<std::string>{"hz%4 和 值", "kd"}));

        s.list->setCurrentRow(1);
        s.f.click(s.button("b_delete"));
        QCOMPARE(load_custom_indicator_lines(s.file()), (std::vector<std::string>{"hz%4 和 值"}));
        QCOMPARE(s.list->count(), 1);
    }

    void a_file_with_a_bad_line_is_kept_and_adding_is_refused() {
        settings_window s;
        // Three good lines, followed by the appended bytes as a fourth line, which is the line the
        // load failure must name.
        const std::string bad = utf8_to_gbk("hz%3 和\r\nkd\r\nac\r\n") + "\xFF\xFF\r\n";
        {
            std::ofstream out(s.file(), std::ios::binary);
            out << bad;
        }
        s.window->hide();
        s.f.click(s.f.bar_button("b_set"));
        QCOMPARE(s.f.io.failed.size(), std::size_t(1)); // the load failure, naming the line
        QVERIFY(s.f.io.failed[0].contains(QStringLiteral("第 4 行")));

        // 添加 is refused before the dialog asks for anything.
        bool asked = false;
        // A timer polls every 10 ms: if the add dialog ever shows, it is filled and accepted so
        // that the click returns, and asked records that it appeared.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* dialog =
                    qobject_cast<ui::custom_indicator_dialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("sd"));
                QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
            }
        });
        watch.start();
        s.f.click(s.button("b_add"));
        watch.stop();
        // The refusal is a second failure, naming both the file and the bad line.
        QCOMPARE(s.f.io.failed.size(), std::size_t(2));
        QVERIFY(s.f.io.failed[1].contains(QString::fromStdString(s.file().string())));
        QVERIFY(s.f.io.failed[1].contains(QStringLiteral("第 4 行")));
        QVERIFY(!asked);
        // Neither the failed load nor the refused add writes to the file.
        QCOMPARE(read_file_bytes(s.file()), bad);
    }
};

TERNIVO_UI_SUITE(formula_windows_test);

#include "formula_windows_test.moc"
