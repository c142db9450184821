/*
 * Drives the ledger window through the started program: it checks a record made from the bet
 * filter's result, one made from pasted numbers, and editing, deleting, exporting and switching
 * games. ledger_parts reaches the window's widgets by object name. fill_record answers the record
 * dialog that testing::when_dialog_shows intercepts, and write_draws puts draw lines on disk for
 * the data-maintenance import. Each test arms the dialog handler before clicking the button that
 * opens the dialog, then reads the grids and labels the window fills once draws are checked
 * against the records.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/text_codec.h"
#include "ledger/ledger_store.h"
#include "shell/data_maintenance.h"
#include "ui/ledger/ledger_record_dialog.h"
#include "ui/ledger/ledger_window.h"
#include "ui/views/chart_view.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <fstream>

using namespace ternivo;
using testing::open_filter;

namespace {

/// The ledger window of a started program with its parts.
struct ledger_parts {
    // Holds only the window pointer; the helpers below call findChild on every use, so they also
    // see grid rows filled after this object was made.
    explicit ledger_parts(testing::ui_fixture& f) : window(f.window<ui::ledger_window>("Tf_tzjl")) {}

    template <class Widget = QWidget> Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }
    // A cell that was never set has no item in a QTableWidget, so it reads as an empty string
    // instead of dereferencing null.
    QString cell(const char* grid, int row, int column) const {
        auto* item = find<QTableWidget>(grid)->item(row, column);
        return item ? item->text() : QString();
    }
    int rows(const char* grid) const { return find<QTableWidget>(grid)->rowCount(); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    void click(const char* name) const { QTest::mouseClick(find(name), Qt::LeftButton); }

    ui::ledger_window* window;
};

/// Fills the record dialog and closes it with 确定.
void fill_record(ui::ledger_record_dialog* d, int multiple, int draws, bool stop,
                 const QString& numbers = {}) {
    // An empty text leaves the box untouched, which a filter-made record needs because its box is
    // read-only and already holds the bets.
    if (!numbers.isEmpty()) d->findChild<QPlainTextEdit*>("m_tzjl_hm")->setPlainText(numbers);
    // The multiple and the draw count go into the two spin boxes and the stop flag into the check
    // box; the click on b_ok then submits, and a refused submission shows the dialog again.
    d->findChild<QSpinBox*>("se_tzjl_bs")->setValue(multiple);
    d->findChild<QSpinBox*>("se_tzjl_qs")->setValue(draws);
    d->findChild<QCheckBox*>("cb_tzjl_stop")->setChecked(stop);
    QTest::mouseClick(d->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
}

// Binary mode keeps the "\r\n" line ends exactly as written, and each call overwrites the same
// file in the fixture's temporary folder.
std::filesystem::path write_draws(const testing::ui_fixture& f, const std::string& text) {
    const auto path = f.folder.path() / "next.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

class ledger_window_test : public QObject {
    Q_OBJECT

  private slots:
    void a_filter_result_recorded_is_checked_when_the_next_draws_come() {
        // Thirty draws are seeded, so the record's first draw is the next one, 2020031, as the
        // grid shows.
        open_filter w(30);
        // Singles 123 and 124: hundreds 1, tens 2, units 3 or 4.
        w.window->logic().conditions().choose_digits(0, {1});
        w.window->logic().conditions().choose_digits(1, {2});
        w.window->logic().conditions().choose_digits(2, {3, 4});
        // b_tz runs the filter, and the three digit choices leave only 123 and 124.
        w.click("b_tz");
        QCOMPARE(w.numbers(), (std::vector<int>{123, 124}));
        QString plan;
        // Armed before b_jrtzjl is clicked; it copies the plan text out of the dialog, checks the
        // numbers box is read-only and the start edit empty, then records a multiple of 2 for 3
        // draws without stop.
        testing::when_dialog_shows<ui::ledger_record_dialog>([&](ui::ledger_record_dialog* d) {
            plan = d->findChild<QLabel*>("l_tzjl_plan")->text();
            QVERIFY(d->findChild<QPlainTextEdit*>("m_tzjl_hm")->isReadOnly());
            QCOMPARE(d->findChild<QLineEdit*>("e_tzjl_from")->text(), QString());
            fill_record(d, 2, 3, false);
        });
        w.click("b_jrtzjl");
        // The plan lists both chosen units digits together.
        QVERIFY(plan.contains(QStringLiteral("个位：34")));

        ledger_parts l(w.f);
        QVERIFY(l.window->isVisible());
        QCOMPARE(l.rows("sg_tzjl"), 1);
        QCOMPARE(l.cell("sg_tzjl", 0, 1), QStringLiteral("2020031"));
        // No draw after the seeded ones exists yet, so the record waits.
        QCOMPARE(l.cell("sg_tzjl", 0, 3), QStringLiteral("等待开奖"));
        QCOMPARE(l.label("l_status"), QStringLiteral("已记入第 1 号投注记录"));

        // The next three draws arrive by an import.
        shell::data_maintenance dm(w.f.session);
        // Worked: 2020031 brings 124, a single win; 2020032 brings 000, no win; 2020033 brings
        // 123, another win. All three draws are checked, so the record reads 3/3 and ends.
        dm.import_file(write_draws(w.f, "2020031 124\r\n2020032 000\r\n2020033 123\r\n"), import_mode::add);
        QCOMPARE(l.cell("sg_tzjl", 0, 2), QStringLiteral("3/3"));
        QCOMPARE(l.cell("sg_tzjl", 0, 3), QStringLiteral("已结束"));
        // 2 bets × 2 yuan × 2 a draw; 124 and 123 each win 1040 × 2.
        QCOMPARE(l.cell("sg_tzjl", 0, 7), QStringLiteral("24"));
        // Two wins of 1040 × 2 = 2080 make 4160.
        QCOMPARE(l.cell("sg_tzjl", 0, 8), QStringLiteral("4160"));
        // 4160 − 24 = 4136.
        QCOMPARE(l.cell("sg_tzjl", 0, 9), QStringLiteral("4136"));
        // This column is the amount won over the amount spent, 4160 / 24 = 173.33…, shown as
        // 17333.3%; it is not the profit ratio.
        QCOMPARE(l.cell("sg_tzjl", 0, 10), QStringLiteral("17333.3%"));
        // One row per checked draw, and column 5 is the running profit: 2080 − 8 = 2072, then
        // 2064, then 2064 + 2072 = 4136.
        QCOMPARE(l.rows("sg_tzjl_kj"), 3);
        QCOMPARE(l.cell("sg_tzjl_kj", 0, 1), QStringLiteral("124"));
        QCOMPARE(l.cell("sg_tzjl_kj", 0, 2), QStringLiteral("单选 1 注"));
        QCOMPARE(l.cell("sg_tzjl_kj", 1, 2), QStringLiteral("未中奖"));
        QCOMPARE(l.cell("sg_tzjl_kj", 2, 5), QStringLiteral("4136"));
        QVERIFY(l.find<QPlainTextEdit>("m_tzjl_info")->toPlainText().contains(QStringLiteral("123 124")));
        QVERIFY(l.label("l_tzjl_all").startsWith(QStringLiteral("投注 24 元，中奖 4160 元，盈亏 4136 元")));
        // Two of the three checks hit.
        QVERIFY(l.label("l_tzjl_all_p").contains(QStringLiteral("中奖 2 次 / 核对 3 次")));
        QVERIFY(l.label("l_tzjl_note").contains(QStringLiteral("p 值")));

        // From 2020032 only two draws count: 2 × 8 = 16 spent, and only 123's 2080 won.
        l.find<QLineEdit>("e_tzjl_qs_from")->setText(QStringLiteral("2020032"));
        l.click("b_tzjl_period");
        QVERIFY(l.label("l_tzjl_period").startsWith(QStringLiteral("投注 16 元，中奖 2080 元")));
        // The chart has been drawn, so its image is not null.
        QVERIFY(!l.find<ui::chart_view>("cv_tzjl")->image().isNull());
    }

    void numbers_pasted_make_a_record_and_a_refused_one_is_asked_again() {
        testing::ui_fixture f;
        // Five draws are seeded, so 2020005 is the newest; the ledger window opens from the
        // command bar with no records.
        f.seed(5);
        f.start();
        f.click(f.bar_button("b_tzjl"));
        ledger_parts l(f);
        QVERIFY(l.window->isVisible());
        // This is the text b_tzjl_paste will put in the numbers box.
        QGuiApplication::clipboard()->setText(QStringLiteral("1,2,3\n456"));
        int asked = 0;
        // Held in a std::function declared first so the lambda can pass itself on by reference for
        // the dialog's second showing.
        std::function<void(ui::ledger_record_dialog*)> answer = [&](ui::ledger_record_dialog* d) {
            ++asked;
            if (asked == 1) {
                // From a draw that will never come: refused, and the dialog asks again as it was.
                QTest::mouseClick(d->findChild<QPushButton*>("b_tzjl_paste"), Qt::LeftButton);
                d->findChild<QLineEdit*>("e_tzjl_from")->setText(QStringLiteral("2019001"));
                // Re-armed before 确定 is pressed, so the dialog shown again after the refusal still
                // finds a handler.
                testing::when_dialog_shows<ui::ledger_record_dialog>(answer);
                fill_record(d, 1, 2, true);
                return;
            }
            // The second showing keeps the pasted text, so only the start draw needs changing.
            QCOMPARE(d->findChild<QPlainTextEdit*>("m_tzjl_hm")->toPlainText(), QStringLiteral("1,2,3\n456"));
            d->findChild<QLineEdit*>("e_tzjl_from")->setText(QStringLiteral("2020005"));
            fill_record(d, 1, 2, true);
        };
        testing::when_dialog_shows<ui::ledger_record_dialog>(answer);
        l.click("b_tzjl_add");
        // Exactly two showings and one failure message, which says the start draw is not in the
        // draw data.
        QCOMPARE(asked, 2);
        QCOMPARE(f.io.failed.size(), std::size_t(1));
        QVERIFY(f.io.failed[0].contains(QStringLiteral("不在开奖数据中")));
        QCOMPARE(l.rows("sg_tzjl"), 1);
        // Its first draw is in the table: checked at once.
        QCOMPARE(l.cell("sg_tzjl", 0, 2), QStringLiteral("1/2"));
        QCOMPARE(l.cell("sg_tzjl", 0, 5), QStringLiteral("2"));

        // A started record keeps its bets.
        l.window->select_record(1);
        l.click("b_tzjl_edit");
        // Editing is refused with a second failure message, because checking has already begun.
        QCOMPARE(f.io.failed.size(), std::size_t(2));
        QVERIFY(f.io.failed[1].contains(QStringLiteral("已经开始核对")));
    }

    void deleting_asks_first_and_exports_write_the_list() {
        testing::ui_fixture f;
        f.seed(5);
        f.start();
        f.click(f.bar_button("b_tzjl"));
        ledger_parts l(f);
        // A record made through the logic instead of the dialog, with one bet and default fields;
        // follow_game refreshes the grid so it shows.
        bet_record r;
        r.bets = {123};
        l.window->logic().add(r, f.session.ledger_draws());
        l.window->follow_game();
        QCOMPARE(l.rows("sg_tzjl"), 1);

        l.click("b_tzjl_delete");
        // With nothing selected, delete only informs and asks no question.
        QCOMPARE(f.io.informed.back(), QStringLiteral("请先在列表中选择一条投注记录"));
        l.window->select_record(1);
        // The scripted answer No keeps the record, and the one question names record 1.
        f.io.yes_no_answers = {false};
        l.click("b_tzjl_delete");
        QCOMPARE(f.io.questions.size(), std::size_t(1));
        QVERIFY(f.io.questions[0].contains(QStringLiteral("第 1 号投注记录")));
        QCOMPARE(l.rows("sg_tzjl"), 1);

        const auto csv = f.folder.path() / "list.csv";
        // The save dialog's answer is queued before the click that asks for it.
        f.io.save_answers.push_back(csv);
        l.click("b_tzjl_csv");
        const std::string written = read_file_bytes(csv);
        QVERIFY(written.find("编号,起始期号") != std::string::npos);
        // A record with default fields starts at the draw after the five seeded, 2020006.
        QVERIFY(written.find("2020006") != std::string::npos);

        // Answering Yes removes the record from the grid and from disk, which a fresh ledger_store
        // opened on the same folder confirms for the 3D game.
        f.io.yes_no_answers = {true};
        l.click("b_tzjl_delete");
        QCOMPARE(l.rows("sg_tzjl"), 0);
        ledger_store store;
        store.open(f.session.database_folder());
        QVERIFY(store.entries(game::fc3d).empty());
    }

    void each_game_shows_its_own_records() {
        testing::ui_fixture f;
        f.seed(5);
        f.start();
        f.click(f.bar_button("b_tzjl"));
        ledger_parts l(f);
        bet_record r;
        r.bets = {123};
        l.window->logic().add(r, f.session.ledger_draws());
        l.window->follow_game();
        QCOMPARE(l.rows("sg_tzjl"), 1);
        // The game dialog is modal, so its handler is armed before b_cpstyle; it picks rb_pl3 and
        // confirms.
        testing::when_modal_shows([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QWidget*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        f.click(f.bar_button("b_cpstyle"));
        QCOMPARE(f.session.game(), game::pl3);
        // The grid shows only the current game's records, so after the switch it is empty and the
        // totals start from 0 yuan.
        QCOMPARE(l.rows("sg_tzjl"), 0);
        QVERIFY(l.window->windowTitle().contains(QStringLiteral("体彩排列三")));
        QVERIFY(l.label("l_tzjl_all").startsWith(QStringLiteral("投注 0 元")));
    }
};

TERNIVO_UI_SUITE(ledger_window_test);
#include "ledger_window_test.moc"
