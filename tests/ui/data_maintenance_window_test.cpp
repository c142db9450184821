/*
 * Tests the data-maintenance window over a live draw table. open_maintenance starts a seeded
 * program, opens the window from the bar and keeps its grid. Each slot presses the window's
 * buttons, edits cells or answers dialogs, then compares the grid's model with the session's
 * table. Answers to open pickers, save pickers and yes/no questions are queued on the fixture's io
 * in advance and used in the order the program asks; the questions, picker requests and messages
 * are recorded there. Online updates run as tasks that testing::finish_tasks drains, with page
 * bodies served by scripted_pages.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "core/text_codec.h"
#include "support/scripted_pages.h"
#include "ui/shell/data_maintenance_window.h"
#include "ui/shell/draw_table_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <fstream>

using namespace ternivo;
using testing::ui_fixture;

namespace {

/// The program started on a seeded table with the data-maintenance window open.
struct open_maintenance {
    // Seeds `draws` rows numbered from first_qs, starts the program, opens maintenance through
    // b_sjkgx, and looks up the window and its DBGrid1 table view by object name.
    explicit open_maintenance(int draws) {
        f.seed(draws);
        f.start();
        f.click(f.bar_button("b_sjkgx"));
        window = f.window<ui::data_maintenance_window>("Tf_sjkgx");
        grid = window->findChild<QTableView*>("DBGrid1");
    }

    // Looks the button up by object name on every call.
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }

    /// Double-clicks a cell, types `text` over its value and presses Enter, as a user edits in place.
    void type_into_cell(int row, int column, const QString& text) {
        // The editor must hold the keyboard focus, as it does for a user.
        window->activateWindow();
        // QVERIFY returns from this void helper on failure, which skips the rest of the edit and
        // marks the test failed.
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        // The single click makes the cell current before the double click opens its editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Focus arrives through the event loop, so QTRY polls until the editor has it.
        QTRY_VERIFY(editor->hasFocus());
        // Selecting all makes the typed text replace the old value instead of being inserted into
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until the editor is gone or hidden, that is, until Enter has closed it.
        QTRY_VERIFY(!grid->viewport()->findChild<QLineEdit*>() ||
                    !grid->viewport()->findChild<QLineEdit*>()->isVisible());
        // Runs the events still queued so the model and table reflect the commit before the caller
        // reads them.
        QApplication::processEvents();
    }
    // Reads the display text through the grid's model, so it is what the user sees, such as "017".
    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    int rows() const { return grid->model()->rowCount(); }
    QString status() const { return window->findChild<QLabel*>("l_status")->text(); }

    /// Fills the add dialog with the two texts and presses OK, or Cancel when `ok` is false.
    void add(const QString& qs, const QString& hm, bool ok = true) {
        // Registered before the click because the add dialog is modal and b_add returns only after
        // it closes.
        testing::when_modal_shows([=](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>("e_add_qs"), qs);
            QTest::keyClicks(dialog->findChild<QLineEdit*>("e_add_hm"), hm);
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "b_ok" : "b_cancel"), Qt::LeftButton);
        });
        f.click(button("b_add"));
    }

    // f is declared before window and grid, so it is constructed first and the constructor body
    // can use it.
    ui_fixture f;
    ui::data_maintenance_window* window = nullptr;
    QTableView* grid = nullptr;
};

// Reads raw bytes, so CRLF line ends and encoding are compared exactly.
std::string text_of(const std::filesystem::path& path) {
    return read_file_bytes(path);
}

} // namespace

class data_maintenance_window_test : public QObject {
    Q_OBJECT

  private slots:
    void the_grid_shows_the_live_table() {
        open_maintenance m(30);
        QVERIFY(m.window->isVisible());
        QCOMPARE(m.window->windowTitle(), QStringLiteral("数据更新(福彩3D) — 福彩3D"));
        QCOMPARE(m.rows(), 30);
        QCOMPARE(m.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("期数"));
        QCOMPARE(m.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("开奖数据"));
        QCOMPARE(m.grid->columnWidth(0), 146);
        QCOMPARE(m.grid->columnWidth(1), 179);
        // The first seeded draw is 2020001, with digits 017.
        QCOMPARE(m.cell(0, 0), QStringLiteral("2020001"));
        QCOMPARE(m.cell(0, 1), QStringLiteral("017"));
        // Opening stands 20 rows before the newest draw, and the grid shows that row as current.
        QCOMPARE(m.f.session.table().cursor(), std::size_t(9));
        QCOMPARE(m.grid->currentIndex().row(), 9);
        QVERIFY(m.button("b_zxgx")->isEnabled());
        QCOMPARE(m.button("b_jszdwqgx")->text(), QStringLiteral("   计算字段完全更新    "));

        m.window->close();
        // Closing unbinds the model, so it reports 0 rows.
        QCOMPARE(m.rows(), 0); // unbound while closed
    }

    void online_update_adds_the_new_draws_to_the_grid() {
        open_maintenance m(10);
        testing::scripted_pages pages;
        m.f.session.set_page_source(&pages);
        // All three 3D source settings are set to 0, leaving no source with an address.
        for (const char* source : {"cwl", "17500", "500"})
            m.f.settings.set_int(shell::source_enabled_setting(game::fc3d, source), 0);
        // No source has an address: one message says how to import draws instead.
        m.f.click(m.button("b_zxgx"));
        // finish_tasks runs the update's queued work to its end before the results are checked.
        QVERIFY(testing::finish_tasks());
        QCOMPARE(m.f.io.failed.size(), std::size_t(1));
        QVERIFY(m.f.io.failed[0].contains(QStringLiteral("没有设置任何开奖数据来源的网址")));
        QVERIFY(m.f.io.failed[0].contains(QStringLiteral("记事本追加导入")));
        QVERIFY(pages.fetched.empty());

        // The address is set, but no scripted page exists for it, so the fetch fails. That is the
        // second failure, and the grid keeps its 10 rows.
        m.f.settings.set_text(shell::results_page_3d_setting, "http://127.0.0.1:9/3d.htm");
        // The server is down: one message, the grid unchanged.
        m.f.click(m.button("b_zxgx"));
        QVERIFY(testing::finish_tasks());
        QCOMPARE(m.f.io.failed.size(), std::size_t(2));
        QVERIFY(m.f.io.failed[1].contains(QStringLiteral("无法下载")));
        QCOMPARE(m.rows(), 10);

        // The page text is given as GBK bytes. Against a table ending at 2020010 only 2020011 and
        // 2020012 are new, and with every numbered source off the message says no cross-check was
        // possible.
        pages.pages["http://127.0.0.1:9/3d.htm"] =
            utf8_to_gbk("<b>开奖</b>rewarddata:0000001:20200010170000002:2020002396 0000003:2020011123"
                        " 0000004:2020012045");
        m.f.click(m.button("b_zxgx"));
        QVERIFY(testing::finish_tasks());
        QCOMPARE(m.f.io.failed.size(), std::size_t(2));
        QCOMPARE(m.f.io.informed.back(),
                 QStringLiteral("已从开奖数据网页添加 2 期（2020011–2020012），未能与第二个来源核对"));
        QCOMPARE(m.rows(), 12);
        QCOMPARE(m.cell(10, 0), QStringLiteral("2020011"));
        QCOMPARE(m.cell(11, 1), QStringLiteral("045"));

        // A repeat finds nothing newer than 2020012 and says so as an informed message, not as a
        // failure.
        m.f.click(m.button("b_zxgx"));
        QVERIFY(testing::finish_tasks());
        QCOMPARE(m.f.io.informed.back(), QStringLiteral("开奖数据网页没有新的开奖数据（数据截至 2020012）"));
        QCOMPARE(m.rows(), 12);
    }

    // Behind the message of an update that failed the grid still shows the draws: nothing changed.
    void a_failed_update_leaves_the_grid_as_it_was() {
        open_maintenance m(10);
        testing::scripted_pages pages;
        m.f.session.set_page_source(&pages);
        for (const char* source : {"cwl", "17500", "500"})
            m.f.settings.set_int(shell::source_enabled_setting(game::fc3d, source), 0);
        std::vector<int> rows_behind;
        // while_failing runs as each failure message is shown, recording the grid's row count
        // behind it: it is 10 all three times.
        m.f.io.while_failing = [&] { rows_behind.push_back(m.rows()); };
        m.f.click(m.button("b_zxgx")); // no address set
        QVERIFY(testing::finish_tasks());
        m.f.settings.set_text(shell::results_page_3d_setting, "http://127.0.0.1:9/3d.htm");
        m.f.click(m.button("b_zxgx")); // the server is down
        QVERIFY(testing::finish_tasks());
        // A page with no draw data is the third failure case.
        pages.pages["http://127.0.0.1:9/3d.htm"] = utf8_to_gbk("<html>维护中</html>");
        m.f.click(m.button("b_zxgx")); // a page without draws
        QVERIFY(testing::finish_tasks());
        QCOMPARE(rows_behind, (std::vector<int>{10, 10, 10}));
        QCOMPARE(m.cell(9, 0), QStringLiteral("2020010"));
        QCOMPARE(m.rows(), 10);
    }

    void add_through_the_dialog() {
        open_maintenance m(10);
        // Surrounding spaces are trimmed and the digits padded to three places: "5" becomes "005"
        // with ge 5. The new row becomes the current one.
        m.add(QStringLiteral(" 2020011 "), QStringLiteral("5"));
        QVERIFY(m.f.io.failed.empty());
        QCOMPARE(m.rows(), 11);
        QCOMPARE(m.cell(10, 0), QStringLiteral("2020011"));
        QCOMPARE(m.cell(10, 1), QStringLiteral("005"));
        QCOMPARE(m.grid->currentIndex().row(), 10);
        QCOMPARE(m.f.session.table().row(10).ge(), 5);

        // Cancel leaves the table at 11 rows.
        m.add(QStringLiteral("2020012"), QStringLiteral("5"), false);
        QCOMPARE(m.rows(), 11);
    }

    void bad_add_input_shows_an_error_and_adds_nothing() {
        open_maintenance m(10);
        // "20200xx" is not an integer, and 2020003 is already a seeded draw; neither reaches the
        // table.
        m.add(QStringLiteral("20200xx"), QStringLiteral("123"));
        QCOMPARE(m.f.io.failed.size(), std::size_t(1));
        QVERIFY(m.f.io.failed[0].contains(QStringLiteral("不是有效的整数")));
        m.add(QStringLiteral("2020003"), QStringLiteral("123"));
        QCOMPARE(m.f.io.failed.size(), std::size_t(2));
        QVERIFY(m.f.io.failed[1].contains(QStringLiteral("已经存在")));
        QCOMPARE(m.rows(), 10);
        QCOMPARE(m.f.session.table().row_count(), std::size_t(10));
    }

    void delete_removes_the_row_chosen_in_the_grid() {
        open_maintenance m(10);
        // Clicking row 2 moves the table's cursor to first_qs + 2, which b_delete then removes;
        // the rows after it shift up, so 2020004 sits at row 2.
        const QRect cell = m.grid->visualRect(m.grid->model()->index(2, 0));
        QTest::mouseClick(m.grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m.f.session.table().current().qs(), ui_fixture::first_qs + 2);
        m.f.click(m.button("b_delete"));
        QCOMPARE(m.rows(), 9);
        QCOMPARE(m.cell(2, 0), QStringLiteral("2020004"));
        QVERIFY(!m.f.session.table().find(ui_fixture::first_qs + 2));
    }

    void imports_through_the_file_picker() {
        open_maintenance m(10);
        const auto file = m.f.folder.path() / "real.txt";
        // Three CRLF-terminated lines, each a draw number and its digits.
        std::ofstream(file) << "2021001 386\r\n2021002 005\r\n2021003 990\r\n";

        // A nullopt answer is a cancelled picker. It still counts as the first picker request in
        // asked.
        m.f.io.open_answers.push_back(std::nullopt); // cancelled: nothing happens
        m.f.click(m.button("b_jsbfgdr"));
        QCOMPARE(m.rows(), 10);

        // Nothing changes before the preview is confirmed.
        m.f.io.open_answers.push_back(file);
        // Answering No to the preview leaves 10 rows; the question quotes the count and the first
        // and last draws.
        m.f.io.yes_no_answers.push_back(false);
        m.f.click(m.button("b_jsbzjdr"));
        QCOMPARE(m.rows(), 10);
        QVERIFY(m.f.io.questions.back().contains(QStringLiteral(
            "文件格式：期号 开奖号码（空格分隔）\n共 3 期，第一期 2021001（386），最后一期 2021003（990）")));

        m.f.io.open_answers.push_back(file);
        m.f.io.yes_no_answers.push_back(true);
        m.f.click(m.button("b_jsbzjdr"));
        // Appending gives 10 + 3 = 13 rows. Replacing then leaves only the file's 3, and its
        // question quotes the 13 it will delete.
        QCOMPARE(m.rows(), 13);

        m.f.io.open_answers.push_back(file);
        m.f.io.yes_no_answers.push_back(true);
        m.f.click(m.button("b_jsbfgdr"));
        QCOMPARE(m.rows(), 3);
        QCOMPARE(m.cell(1, 1), QStringLiteral("005"));
        QVERIFY(
            m.f.io.questions.back().contains(QStringLiteral("覆盖导入将先删除数据表中现有的 13 期开奖数据")));

        // Four picker requests were made: cancelled replace, declined append, accepted append and
        // accepted replace. Each title names its mode.
        QCOMPARE(m.f.io.asked.size(), std::size_t(4));
        QCOMPARE(m.f.io.asked[0].title, QStringLiteral(" 覆盖方式导入文件"));
        QCOMPARE(m.f.io.asked[1].title, QStringLiteral(" 追加方式导入文件"));
        QCOMPARE(m.f.io.asked[0].filter,
                 QStringLiteral(" 所要导入的文件(*.txt);;表格文件(*.csv *.tsv);;所有文件(*)"));
        QVERIFY(m.f.io.failed.empty());
        // The wait banner was shown with its text and is gone again.
        QWidget* banner = m.f.windows.window("Tf_showpic");
        QCOMPARE(banner->findChild<QLabel*>("l_showpic")->text(), QStringLiteral("正在导入数据，请稍候"));
        QVERIFY(!banner->isVisible());
    }

    void replacing_by_an_empty_file_asks_first() {
        open_maintenance m(10);
        const auto file = m.f.folder.path() / "empty.txt";
        // The file holds only an empty line, so it has no draws. With no yes/no answer queued, the
        // question is answered No.
        std::ofstream(file) << "\r\n";
        m.f.io.open_answers.push_back(file);
        m.f.click(m.button("b_jsbfgdr")); // the question is answered No
        QCOMPARE(m.rows(), 10);
        QVERIFY(
            m.f.io.questions.back().contains(QStringLiteral("覆盖导入将清空数据表中现有的 10 期开奖数据")));
        m.f.io.open_answers.push_back(file);
        m.f.io.yes_no_answers.push_back(true);
        m.f.click(m.button("b_jsbfgdr"));
        // Replacing by a file without draws empties the table.
        QCOMPARE(m.rows(), 0);
    }

    void a_bad_import_line_is_reported_and_nothing_is_imported() {
        open_maintenance m(10);
        const auto file = m.f.folder.path() / "bad.txt";
        std::ofstream(file) << "2021001 386\r\n2021002 x05\r\n";
        m.f.io.open_answers.push_back(file);
        m.f.click(m.button("b_jsbfgdr"));
        QCOMPARE(m.f.io.failed.size(), std::size_t(1));
        QVERIFY(m.f.io.failed[0].contains(QStringLiteral("第 2 行")));
        QCOMPARE(m.rows(), 10);
        QCOMPARE(m.f.session.table().row_count(), std::size_t(10));
    }

    void export_writes_the_file_the_user_names() {
        open_maintenance m(3);
        // The name has no extension; the export adds .txt and writes CRLF lines for the 3 seeded
        // draws.
        m.f.io.save_answers.push_back(m.f.folder.path() / "history");
        const std::size_t boxes = m.f.io.informed.size();
        m.f.click(m.button("b_dcdjsb"));
        QCOMPARE(m.f.io.asked.back().title, QStringLiteral("导出到文本文件"));
        QCOMPARE(m.f.io.asked.back().filter, QStringLiteral("文本文件(*.txt)"));
        QCOMPARE(text_of(m.f.folder.path() / "history.txt"),
                 std::string("2020001 017\r\n2020002 396\r\n2020003 775\r\n"));
        // Done without a message box to click away: the status line says what was written.
        QCOMPARE(m.f.io.informed.size(), boxes);
        QCOMPARE(m.status(), QStringLiteral("已导出 3 期开奖数据到 %1")
                                 .arg(QString::fromStdString((m.f.folder.path() / "history.txt").string())));
    }

    void full_update_tells_in_the_status_line() {
        open_maintenance m(12);
        QCOMPARE(m.status(), QString());
        const std::size_t boxes = m.f.io.informed.size();
        // The full recalculation covers all 12 rows and reports on the status line, not in a box.
        m.f.click(m.button("b_jszdwqgx"));
        QCOMPARE(m.f.io.informed.size(), boxes);
        QCOMPARE(m.status(), QStringLiteral("计算字段已更新：12 期"));
        // A failed export empties the line rather than leave the last success standing.
        m.f.io.save_answers.push_back(m.f.folder.path() / "no such folder" / "history");
        m.f.click(m.button("b_dcdjsb"));
        QCOMPARE(m.f.io.failed.size(), std::size_t(1));
        QCOMPARE(m.status(), QString());
    }

    void cells_are_edited_in_place() {
        open_maintenance m(10);
        const QModelIndex hm = m.grid->model()->index(4, 1);
        // edit opens the cell's editor directly, without mouse input.
        m.grid->setCurrentIndex(hm);
        m.grid->edit(hm);
        auto* editor = m.grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("482"));
        QTest::keyClick(editor, Qt::Key_Return);
        // 482 splits into bai 4 and ge 2 in the stored row.
        QTRY_COMPARE(m.cell(4, 1), QStringLiteral("482")); // the editor commits on the next event-loop turn
        const draw_row& row = m.f.session.table().row(4);
        QCOMPARE(row.hm(), 482);
        QCOMPARE(row.bai(), 4);
        QCOMPARE(row.ge(), 2);

        // A refused edit reports why and keeps the value.
        QVERIFY(!m.grid->model()->setData(m.grid->model()->index(4, 1), QStringLiteral("48x")));
        QCOMPARE(m.f.io.failed.size(), std::size_t(1));
        QCOMPARE(m.f.session.table().row(4).hm(), 482);

        // Save and the full refresh leave the row as it is now: consistent.
        const draw_row before = m.f.session.table().row(4);
        m.f.click(m.button("b_savemodify"));
        m.f.click(m.button("b_jszdwqgx"));
        QVERIFY(m.f.session.table().row(4).operator==(before));
        QVERIFY(m.f.io.failed.size() == 1);
    }

    void delete_after_an_edit_deletes_the_edited_draw() {
        open_maintenance m(40);
        const draw_table& table = m.f.session.table();
        // Row 37 of 40 may lie below the visible part; type_into_cell scrolls to it first.
        const int row = 37;
        const std::int32_t edited = ui_fixture::first_qs + row;
        m.type_into_cell(row, 1, QStringLiteral("482"));
        QCOMPARE(m.cell(row, 1), QStringLiteral("482"));
        // After the edit, the grid's current row and the table's cursor both stay on the edited
        // draw. So b_delete removes that draw and not another row.
        QCOMPARE(m.grid->currentIndex().row(), row);
        QCOMPARE(table.current().qs(), edited);

        m.f.click(m.button("b_delete"));
        QVERIFY(m.f.io.failed.empty());
        QVERIFY(!table.find(edited));
        QVERIFY(table.find(ui_fixture::first_qs));
        QCOMPARE(m.rows(), 39);
    }

    void a_changed_draw_number_moves_the_row_and_leaves_no_trace_of_the_old_one() {
        open_maintenance m(40);
        const draw_table& table = m.f.session.table();
        const int row = 36;
        const std::int32_t old_qs = ui_fixture::first_qs + row;
        // The new number sorts after the newest draw: the row moves to the end, the selection with it.
        m.type_into_cell(row, 0, QStringLiteral("2021001"));
        QVERIFY(m.f.io.failed.empty());
        QCOMPARE(m.cell(39, 0), QStringLiteral("2021001"));
        QCOMPARE(m.grid->currentIndex().row(), 39);
        QCOMPARE(table.current().qs(), 2021001);
        QCOMPARE(m.rows(), 40);

        // A second draw_table opened on the file checks what was written: 40 rows, the old number
        // gone and the new one present.
        draw_table reader;
        reader.open(m.f.data_root() / "database", "3dbasedata.db");
        QCOMPARE(reader.row_count(), std::size_t(40));
        QVERIFY(!reader.find(old_qs));
        QVERIFY(reader.find(2021001));

        // Delete removes the moved row and leaves the first draw in place.
        m.f.click(m.button("b_delete"));
        QVERIFY(!table.find(2021001));
        QVERIFY(table.find(ui_fixture::first_qs));
        QCOMPARE(table.row_count(), std::size_t(39));
    }

    void opening_the_window_shows_what_another_program_imported() {
        ui_fixture f;
        f.seed(10);
        f.start();
        // A command-line import while the program runs.
        draw_table other;
        other.open(f.data_root() / "database", "3dbasedata.db");
        import_draws(other, {{2020011, 386, 1}}, import_mode::add, lwr_settings{});

        // Opening the window rereads the table, so the grid shows 11 rows.
        f.click(f.bar_button("b_sjkgx"));
        auto* grid = f.window<ui::data_maintenance_window>("Tf_sjkgx")->findChild<QTableView*>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 11);
        QCOMPARE(grid->model()->index(10, 1).data().toString(), QStringLiteral("386"));
    }

    void game_switch_while_open_follows_the_new_table() {
        open_maintenance m(10);
        testing::when_modal_shows([](QWidget* dialog) {
            // After the switch to the empty second table, the open window's grid shows 0 rows and
            // its title names the new game.
            QTest::mouseClick(dialog->findChild<QWidget*>("rb_pl3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
        m.f.click(m.f.bar_button("b_cpstyle"));
        QCOMPARE(m.rows(), 0);
        QCOMPARE(m.window->windowTitle(), QStringLiteral("数据更新(体彩排列三) — 体彩排列三"));
    }
};

TERNIVO_UI_SUITE(data_maintenance_window_test);

#include "data_maintenance_window_test.moc"
