/*
 * Drives the chooser dialogs that the filter window opens: value rules, type captions, the list
 * chooser behind a custom condition, and the number list for adding and removing numbers. Each
 * step first registers a handler with when_dialog_shows and then clicks the button that opens the
 * modal dialog. The result is read back from the filter's edit field, where values are written
 * with two spaces after each one. Several steps depend on the state the previous steps left in the
 * same filter window.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "ui/filter/list_chooser_dialog.h"
#include "ui/filter/number_list_dialog.h"
#include "ui/filter/type_chooser_dialog.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/formula/helper_input_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ternivo;
using testing::open_filter;

namespace {

// findChild returns nullptr when no such check box exists, which lets a caller test for its
// absence.
QCheckBox* box_in(QWidget* parent, const char* name) {
    return parent->findChild<QCheckBox*>(QString::fromLatin1(name));
}

} // namespace

class filter_choosers_test : public QObject {
    Q_OBJECT

  private slots:
    void rules_of_the_value_chooser_propose_values() {
        open_filter w;
        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([&](ui::value_chooser_dialog* c) {
            auto* residues = box_in(c, "cb_c3ys");
            // The rule controls are disabled until their own check box is ticked.
            QVERIFY(!box_in(c, "cb_c3y0")->isEnabled());
            QVERIFY(!c->findChild<QLineEdit*>("me_qzfwfrom")->isEnabled());
            QVERIFY(!c->findChild<QRadioButton*>("rb_os")->isEnabled());
            QVERIFY(!box_in(c, "cb_c6ys")); // residues up to 5 here

            // An empty range field ends the choice with its message.
            testing::click_child(c, "cb_qzfw");
            // With cb_qzfw ticked and both range fields empty, pressing b_tjxz only reports the
            // message.
            testing::click_child(c, "b_tjxz");
            QCOMPARE(w.f.io.informed.back(), QStringLiteral("取值范围未输入数据"));

            testing::click_child(c, "cb_jo");
            // Ticking cb_jo checks rb_js first, so rb_os is chosen by a click.
            QVERIFY(c->findChild<QRadioButton*>("rb_js")->isChecked());
            testing::click_child(c, "rb_os");
            QTest::keyClicks(c->findChild<QLineEdit*>("me_qzfwfrom"), QStringLiteral("10"));
            QTest::keyClicks(c->findChild<QLineEdit*>("me_qzfwto"), QStringLiteral("20x0"));
            QCOMPARE(c->findChild<QLineEdit*>("me_qzfwto")->text(), QStringLiteral("200")); // digits only
            testing::click_widget(residues);
            // Ticking residues 3 enables the residue boxes beneath it.
            QVERIFY(box_in(c, "cb_c3y0")->isEnabled());
            testing::click_child(c, "cb_c3y0");
            testing::click_child(c, "b_tjxz");
            testing::click_child(c, "b_ok");
        });
        w.click("b_hz");
        // With the range 10 to 200, the even rule and remainder 0 by 3, the chosen values are 12,
        // 18 and 24.
        QCOMPARE(w.text("e_hz"), QStringLiteral("12  18  24  "));

        // The next opening starts with nothing chosen and every rule off; OK then empties the set.
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            QVERIFY(!box_in(c, "cb_jo")->isChecked());
            QVERIFY(!box_in(c, "cb_c3y0")->isChecked());
            QVERIFY(c->chosen().empty());
            testing::click_child(c, "b_ok");
        });
        w.click("b_hz");
        QCOMPARE(w.text("e_hz"), QString());

        // Counts open without the rule group; cancel keeps the values.
        w.show_page(QStringLiteral("类型系列一"));
        w.click("cb_dzxdsgs");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            QVERIFY(!c->findChild<QWidget*>("GroupBox1")->isVisible());
            QVERIFY(c->findChild<QLabel*>("l_value3")->isVisible());
            // This count shows only values 0 to 3, so b_all picks exactly those four.
            QVERIFY(!c->findChild<QLabel*>("l_value4")->isVisible());
            testing::click_child(c, "b_all");
            testing::click_child(c, "b_ok");
        });
        w.click("b_dzxdsgs");
        QCOMPARE(w.text("e_dzxdsgs"), QStringLiteral("0  1  2  3  "));
        testing::when_dialog_shows<ui::value_chooser_dialog>(
            [](ui::value_chooser_dialog* c) { testing::click_child(c, "b_cancel"); });
        // Cancel must leave the edit field as it was.
        w.click("b_dzxdsgs");
        QCOMPARE(w.text("e_dzxdsgs"), QStringLiteral("0  1  2  3  "));
    }

    void the_type_chooser_shows_the_type_captions() {
        open_filter w;
        w.show_page(QStringLiteral("类型系列一"));
        w.click("cb_dzxzt");
        testing::when_dialog_shows<ui::type_chooser_dialog>([](ui::type_chooser_dialog* c) {
            QCOMPARE(box_in(c, "cb_type1")->text(), QStringLiteral("1=三小"));
            QCOMPARE(box_in(c, "cb_type10")->text(), QStringLiteral("10=三大"));
            QVERIFY(!box_in(c, "cb_type11")->isVisible());
            // The dialog's width is expected to be exactly 755 pixels.
            QCOMPARE(c->width(), 755);
            testing::click_child(c, "cb_type1");
            testing::click_child(c, "cb_type10");
            testing::click_child(c, "b_ok");
        });
        w.click("b_dzxzt");
        QCOMPARE(w.text("e_dzxzt"), QStringLiteral("1  10  "));

        w.click("cb_012ltz");
        testing::when_dialog_shows<ui::type_chooser_dialog>([](ui::type_chooser_dialog* c) {
            QVERIFY(!box_in(c, "cb_type1")->isChecked()); // shown again with nothing ticked
            QCOMPARE(box_in(c, "cb_type6")->text(), QStringLiteral("6=012路"));
            QVERIFY(box_in(c, "cb_type27")->isVisible());
            testing::click_child(c, "b_all");
            testing::click_child(c, "b_ok");
        });
        w.click("b_012ltz");
        // Here types up to 27 are shown, and b_all ticks all 27.
        QCOMPARE(w.text("e_012ltz").split(QStringLiteral("  "), Qt::SkipEmptyParts).size(), 27);
    }

    void a_custom_condition_from_the_list_chooser_filters() {
        open_filter w;
        w.click("b_tz");
        w.show_page(QStringLiteral("自定义指标"));
        QVERIFY(!w.find("b_selfzb")->isEnabled());
        w.click("cb_selfzb");
        // b_selfzb is enabled only while cb_selfzb is ticked.
        QVERIFY(w.find("b_selfzb")->isEnabled());

        testing::when_dialog_shows<ui::helper_input_dialog>([](ui::helper_input_dialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("e_fzsr"), QStringLiteral("hz"));
            testing::click_child(d, "b_ok");
        });
        w.click("b_fzsr");
        QCOMPARE(w.text("e_selfzb"), QStringLiteral("hz"));

        testing::when_dialog_shows<ui::list_chooser_dialog>([](ui::list_chooser_dialog* c) {
            QListWidget* list = c->list();
            // Of the 2001 items, item 1000 is shown and enabled, while item 1001 is disabled.
            QCOMPARE(list->count(), 2001);
            QVERIFY(!list->item(1000)->isHidden());
            QVERIFY(list->item(1000)->flags() & Qt::ItemIsEnabled);
            QVERIFY(!(list->item(1001)->flags() & Qt::ItemIsEnabled));
            QVERIFY(box_in(c, "cb_c9ys"));
            // Values 5 and 7 are picked, which appear below as "5  7  ".
            testing::click_items_and_ok(c, {5, 7});
        });
        w.click("b_selfzb");
        QCOMPARE(w.text("e_selfzbqz"), QStringLiteral("5  7  "));
        w.click("cb_selfzbrc");
        w.click("b_addselfzb");
        // The list line holds the expression, 容错 when tolerance is ticked, and the chosen values.
        QCOMPARE(w.find<QListWidget>("lb_selfzb")->item(0)->text(), QStringLiteral("hz  容错  取值: 5  7  "));
        QCOMPARE(w.text("e_selfzb"), QString());

        // Tolerated and no limit: nothing is rejected; a limit of 0 keeps the sums 5 and 7.
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        // With tolerance and no limit, all 1000 numbers stay.
        QCOMPARE(w.rows(), 1000);
        w.click("cb_rcnum");
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        QCOMPARE(w.numbers(), testing::numbers_where([](int n) {
                     const int s = testing::digit_sum(n);
                     return s == 5 || s == 7;
                 }));

        w.click("b_deleteselfzb");
        // Deleting with no row selected only informs the user and removes nothing.
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("请先在自定义指标列表框中选择一项要删除的指标"));
        w.find<QListWidget>("lb_selfzb")->setCurrentRow(0);
        w.click("b_deleteselfzb");
        QCOMPARE(w.find<QListWidget>("lb_selfzb")->count(), 0);
    }

    void numbers_are_added_and_removed_through_the_number_list() {
        open_filter w;
        w.click("rb_zx6tz");
        w.click("b_tz");
        const auto type_into_memo = [](const QString& caption, const QString& text) {
            testing::when_dialog_shows<ui::number_list_dialog>([=](ui::number_list_dialog* d) {
                QCOMPARE(d->windowTitle(), caption + QStringLiteral(" — 福彩3D"));
                auto* memo = d->findChild<QPlainTextEdit*>("m_delete");
                QCOMPARE(memo->toPlainText(), QString()); // emptied on every show
                QTest::keyClicks(memo, text);
                testing::click_child(d, "b_ok");
            });
        };
        type_into_memo(QStringLiteral("滤除号码"), QStringLiteral("012,789"));
        w.click("b_delete");
        // The filter holds 120 numbers; removing 012 and 789 leaves 118, and 013 becomes the
        // first.
        QCOMPARE(w.rows(), 118);
        QCOMPARE(w.cell(0, 1), QStringLiteral("013"));

        // A space separates the numbers here, where a comma did before. After the add, the numbers
        // are sorted, so 000 and 012 lead the list.
        type_into_memo(QStringLiteral("添加号码"), QStringLiteral("000 012"));
        w.click("b_add");
        QCOMPARE(w.rows(), 120);
        QCOMPARE(w.cell(0, 1), QStringLiteral("000"));
        QCOMPARE(w.cell(1, 1), QStringLiteral("012"));

        w.click("b_zconvtod");
        // The number 000 gives one arrangement, and each of the other 119 gives six, since its
        // digits differ: 1 + 6 × 119.
        QCOMPARE(w.rows(), 1 + 6 * 119);
        w.click("b_dconvtoz");
        // Converting back merges the arrangements into 120 numbers again.
        QCOMPARE(w.rows(), 120);
    }
};

TERNIVO_UI_SUITE(filter_choosers_test);

#include "filter_choosers_test.moc"
