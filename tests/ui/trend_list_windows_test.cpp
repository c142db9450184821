/*
 * Drives the trend window and the comprehensive list window of the running program through their
 * widgets, on tables seeded by the shared fixture. Each test builds an opened value, which seeds
 * the table, starts the program and clicks one command-bar button. It then finds child widgets by
 * object name and checks what they show. Charts are checked through their rendered picture, and
 * grids through their table model, where cell() numbers the header as row 0 and shifts data rows
 * by one. Prompts are scripted: save paths are queued before the action that asks for them, and
 * error messages collect in the fixture's failed list.
 */
#include "filter_window_fixture.h"
#include "ui_suites.h"

#include "core/draw_table.h"
#include "core/number_functions.h"
#include "ui/text.h"
#include "ui/views/chart_view.h"
#include "ui/views/comprehensive_list_window.h"
#include "ui/views/indicator_analysis_window.h"
#include "ui/views/list_grid_view.h"
#include "ui/views/trend_tab_page.h"
#include "ui/views/trend_window.h"
#include "ui/wrapping_tab_widget.h"
#include "views/trend_analysis.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace ternivo;
using testing::click_widget;
using testing::ui_fixture;

namespace {

/// The seeded draw numbers: (i * 379 + 17) % 1000 for draw i.
int seeded(int i) {
    // Draw 50 gives 50 * 379 + 17 = 18967, so the number 967, which the list test expects in its
    // first data row.
    return (i * 379 + 17) % 1000;
}

/// The program on `draws` seeded draws with the window `button` of the command bar opened.
struct opened {
    // Seeding must come before start, because start-up reads the table file that seed writes.
    opened(int draws, const char* button) {
        f.seed(draws);
        f.start();
        QVERIFY(f.bar_button(button)->isEnabled());
        f.click(f.bar_button(button));
        // Lets the event loop handle what the click queued before the test reads the window.
        QApplication::processEvents();
    }

    // Returns null when no descendant of that type carries the name; the default QWidget type is
    // enough for click_widget.
    template <class Widget = QWidget> Widget* in(QWidget* window, const char* name) const {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }

    ui_fixture f;
};

/// Whether a chart picture has a blue pixel, the fill of the dots.
bool has_dots(const ui::chart_view* chart) {
    const QImage picture = chart->picture();
    // Stops at the first pixel exactly equal to qRgb(0, 0, 255); a shade that differs even
    // slightly is not counted.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(0, 0, 255)) return true;
    return false;
}

/// The text of a grid cell; row 0 is the header row, which the grid keeps in sight as its header.
QString cell(const QTableView* grid, int row, int column) {
    // Row 0 comes from the model's horizontal header, not from a data row.
    if (row == 0) return grid->model()->headerData(column, Qt::Horizontal).toString();
    // Data rows are shifted by one, so cell row 1 is model row 0.
    return grid->model()->index(row - 1, column).data().toString();
}

int grid_rows(const QTableView* grid) {
    // Counts rows the way cell() numbers them: the model's rows plus the header row.
    return grid->model()->rowCount() + 1;
}

} // namespace

// Each private slot is one Qt Test case, and each builds its own opened fixture with its own temp
// folder and table.
class trend_list_windows_test : public QObject {
    Q_OBJECT

  private slots:
    void every_radio_of_every_tab_charts_its_series() {
        // With 150 draws the window starts at index 149 - 36 = 113.
        opened o(150, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        QVERIFY(trend->isVisible());
        QCOMPARE(trend->windowTitle(), QStringLiteral("走势分析 — 福彩3D"));
        const history& table = o.f.session.draws();
        // Reads the shared view position as a row index of the draw table, so clicks anywhere can
        // be checked against it.
        const auto position = [&] { return o.f.session.position().index_in(table); };
        // The window starts 36 draws before the newest.
        const std::size_t first = table.row_count() - 1 - 36;
        QCOMPARE(position(), first);
        // A copy of every row, compared after each radio click to show that charting leaves the
        // table untouched.
        const std::vector<draw_row> rows_before(table.rows().begin(), table.rows().end());
        for (const views::trend_tab_info& tab : views::trend_tabs()) {
            // Tab buttons are addressed by the integer value of the tab's enum.
            QTest::mouseClick(trend->pages()->tab_button(static_cast<int>(tab.tab)), Qt::LeftButton);
            QApplication::processEvents();
            ui::trend_tab_page* page = trend->current_page();
            QCOMPARE(page->objectName(), ui::qstr(tab.object_name));
            // Each tab opens with its own default radio already checked.
            QVERIFY(page->radio(tab.default_radio)->isChecked());
            // Every radio of the tab is clicked, the default one included, and each must leave
            // dots on the chart.
            for (const views::trend_radio& r : views::radios_of(tab.tab)) {
                click_widget(page->radio(r.object_name));
                QVERIFY2(page->radio(r.object_name)->isChecked(), r.object_name.data());
                QVERIFY2(has_dots(page->chart()), r.object_name.data());
                // The charts plot series of their own: the rows stay as they were.
                QVERIFY(std::equal(table.rows().begin(), table.rows().end(), rows_before.begin(),
                                   rows_before.end()));
            }
        }
        // Switching through all tabs and radios leaves the position where it started.
        QCOMPARE(position(), first);
        QVERIFY(o.f.io.failed.empty());
    }

    void the_memo_shows_the_legend_of_the_type_charts() {
        // Only the memo text is checked, so 60 draws are enough.
        opened o(60, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        QTest::mouseClick(trend->pages()->tab_button(static_cast<int>(views::trend_tab::lgc)),
                          Qt::LeftButton);
        // The memo belongs to the lgc tab but is found by name in the whole window.
        auto* memo = o.in<QPlainTextEdit>(trend, "m_lgc");
        // Until a radio with a legend is chosen, the memo stays empty.
        QVERIFY(memo->toPlainText().isEmpty());
        click_widget(o.in(trend, "rb_lgczt"));
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("1=三传,2=一孤二传")));
        click_widget(o.in(trend, "rb_lgctz"));
        QVERIFY(memo->toPlainText().endsWith(QStringLiteral("27-传传传")));
        click_widget(o.in(trend, "rb_wdlgc"));
        // Choosing rb_wdlgc clears the legend again.
        QVERIFY(memo->toPlainText().isEmpty());
    }

    void a_trend_chart_is_saved_and_copied_as_a_picture() {
        opened o(60, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        ui::chart_view* chart = trend->current_page()->chart();
        QCOMPARE(chart->objectName(), QStringLiteral("i_cgzs"));
        // The queued answer is the path the save dialog returns; the window adds the .png
        // extension, as the file read next shows.
        o.f.io.save_answers.push_back(o.f.folder.path() / "trend");
        chart->save_action()->trigger();
        const QImage saved(ui::from_path(o.f.folder.path() / "trend.png"));
        QCOMPARE(saved.size(), chart->size());
        // The saved pixels equal the chart's picture once converted to RGB32.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), chart->picture());
        chart->copy_action()->trigger();
        // Copying puts an image of the chart's size on the system clipboard.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), chart->size());
    }

    void paging_reaches_both_ends() {
        // With 200 draws the window starts at 199 - 36 = 163.
        opened o(200, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        const history& table = o.f.session.draws();
        const auto position = [&] { return o.f.session.position().index_in(table); };
        const auto click = [&](const char* name, int times = 1) {
            for (int i = 0; i < times; ++i)
                click_widget(o.in(trend, name));
        };
        // Choosing the 60-draw entry sets the page length that the page buttons step by.
        o.in<QComboBox>(trend, "cb_showqs")->setCurrentText(QStringLiteral("显示60期"));
        QCOMPARE(trend->logic().period_count(), 60);
        click("b_priorpage");
        // One page back: 163 - 60 = 103.
        QCOMPARE(position(), std::size_t{199 - 36 - 60});
        click("b_priorpage", 5);
        // Five more pages would run 103, 43, then -17; the position stops at the first row
        // instead.
        QCOMPARE(position(), std::size_t{0});
        click("b_prior");
        // A single step also stops at the first row.
        QCOMPARE(position(), std::size_t{0});
        click("b_next");
        QCOMPARE(position(), std::size_t{1});
        click("b_nextpage", 5);
        // From 1 the pages go 61, 121, 181, then stop at the newest row 199 instead of 241.
        QCOMPARE(position(), std::size_t{199});
        click("b_next");
        QCOMPARE(position(), std::size_t{199});
        // On the newest row one dot is left.
        QVERIFY(has_dots(trend->current_page()->chart()));

        auto* jump = o.in<QLineEdit>(trend, "e_jump");
        // The jump box takes a draw number, here 2020021, which is row 20.
        jump->setText(QString::number(ui_fixture::first_qs + 20));
        click("b_jump");
        QCOMPARE(position(), std::size_t{20});
        // Text that is not a number leaves the position unchanged and raises one error message
        // that names the text.
        jump->setText(QStringLiteral("2019x"));
        click("b_jump");
        QCOMPARE(position(), std::size_t{20});
        QCOMPARE(o.f.io.failed.size(), std::size_t{1});
        QVERIFY(o.f.io.failed.front().contains(QStringLiteral("2019x")));
        // A well-formed number with no matching draw moves nothing and adds no error message.
        jump->setText(QStringLiteral("1999001"));
        click("b_jump");
        QCOMPARE(position(), std::size_t{20});
        QCOMPARE(o.f.io.failed.size(), std::size_t{1});
    }

    void analysis_of_the_indicator_on_screen() {
        opened o(80, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        auto* form = o.f.window<ui::indicator_analysis_window>("Tf_zbpxz");
        // The kd radio picks the indicator that the analysis window titles 跨度.
        click_widget(o.in(trend, "rb_kd"));
        // b_zbpx opens the indicator analysis for the indicator charted on the current page.
        click_widget(o.in(trend, "b_zbpx"));
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("跨度 — 福彩3D"));
        QTest::mouseClick(trend->pages()->tab_button(static_cast<int>(views::trend_tab::dzx)),
                          Qt::LeftButton);
        // On the dzx tab the same button retitles the same form, fetched once from the registry,
        // to the sum.
        click_widget(o.in(trend, "b_zbpx"));
        QCOMPARE(form->windowTitle(), QStringLiteral("和值 — 福彩3D"));
    }

    void data_maintenance_and_the_trend_view_close_each_other() {
        opened o(60, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        QWidget* maintenance = o.f.windows.window("Tf_sjkgx");
        // Opening data maintenance hides the trend window, and reopening the trend window hides
        // maintenance.
        o.f.click(o.f.bar_button("b_sjkgx"));
        QVERIFY(maintenance->isVisible());
        QVERIFY(!trend->isVisible());
        o.f.click(o.f.bar_button("b_zhzs"));
        QVERIFY(trend->isVisible());
        QVERIFY(!maintenance->isVisible());
        // The comprehensive list only reads the table and stays open beside data maintenance.
        o.f.click(o.f.bar_button("b_lbfx"));
        o.f.click(o.f.bar_button("b_sjkgx"));
        QVERIFY(o.f.windows.window("Tf_zhlb")->isVisible());
    }

    void the_list_fills_its_three_tables() {
        // With 150 draws the default range covers draws 50 to 149.
        opened o(150, "b_lbfx");
        auto* list = o.f.window<ui::comprehensive_list_window>("Tf_zhlb");
        QVERIFY(list->isVisible());
        QCOMPARE(list->windowTitle(), QStringLiteral("综合列表 — 福彩3D"));
        // The start box 100 draws from the end, the end box on the newest.
        QCOMPARE(list->start_box()->currentText(), QString::number(ui_fixture::first_qs + 50));
        QCOMPARE(list->end_box()->currentText(), QString::number(ui_fixture::first_qs + 149));

        auto* digits = o.in<QTableView>(list, "sg_zhyltb");
        // Header, 100 draws and 6 summary rows.
        QCOMPARE(grid_rows(digits), 1 + 100 + 6);
        // Digit columns start at column 3, headed 0 to 9.
        QCOMPARE(cell(digits, 0, 3), QStringLiteral("0"));
        for (int r = 0; r < 100; ++r) {
            // Row 1 is draw 50, number 967, so its units digit 7 shows in column 3 + 7 = 10.
            const int hm = seeded(50 + r);
            QCOMPARE(cell(digits, 1 + r, 0), QString::number(ui_fixture::first_qs + 50 + r));
            // Numbers are shown as three digits, zero-padded by pad3.
            QCOMPARE(cell(digits, 1 + r, 1), ui::qstr(pad3(hm)));
            // A drawn digit shows itself.
            QCOMPARE(cell(digits, 1 + r, 3 + hm % 10), QString::number(hm % 10));
        }
        // Cell row 102 is the second of the six summary rows, which take rows 101 to 106.
        QCOMPARE(cell(digits, 102, 1), QStringLiteral("出现次数"));
        // The current cell is placed on the last summary row.
        QCOMPARE(digits->currentIndex().row() + 1, 106);

        QTest::mouseClick(list->pages()->tab_button(1), Qt::LeftButton);
        auto* one = o.in<QTableView>(list, "sg_dxlb");
        QCOMPARE(one->model()->columnCount(), 12);
        // This table has no summary rows: the header plus 100 draws.
        QCOMPARE(grid_rows(one), 101);
        for (int r = 0; r < 100; ++r) {
            const int hm = seeded(50 + r);
            QString big_small;
            // Digits 5 to 9 read 大 and 0 to 4 read 小, hundreds first; 967 gives 大大大, and draw 51,
            // 346, gives 小小大.
            for (const int d : {hm / 100, hm / 10 % 10, hm % 10})
                big_small += d >= 5 ? QStringLiteral("大") : QStringLiteral("小");
            QCOMPARE(cell(one, 1 + r, 2), big_small);
        }

        QTest::mouseClick(list->pages()->tab_button(2), Qt::LeftButton);
        auto* two = o.in<QTableView>(list, "sg_lgclb");
        // The second types table has 17 columns, the last headed 下期热号.
        QCOMPARE(two->model()->columnCount(), 17);
        QCOMPARE(cell(two, 0, 16), QStringLiteral("下期热号"));

        // A change of the start box fills the active table again.
        list->start_box()->setCurrentIndex(140);
        // Start index 140 of 150 leaves draws 140 to 149, ten rows under the header, and the
        // change refills the table on screen.
        QCOMPARE(grid_rows(two), 1 + 10);
        QVERIFY(o.f.io.failed.empty());
    }

    void fewer_than_100_draws_start_at_the_first() {
        opened o(30, "b_lbfx");
        auto* list = o.f.window<ui::comprehensive_list_window>("Tf_zhlb");
        // With fewer than 100 draws the default start is the first draw.
        QCOMPARE(list->start_box()->currentIndex(), 0);
        // All 30 draws plus the header and six summary rows.
        QCOMPARE(grid_rows(o.in<QTableView>(list, "sg_zhyltb")), 1 + 30 + 6);
    }

    void a_table_is_exported_as_csv_and_copied() {
        opened o(120, "b_lbfx");
        auto* list = o.f.window<ui::comprehensive_list_window>("Tf_zhlb");
        const std::filesystem::path chosen = o.f.folder.path() / "digits";
        // The queued path has no extension; the export writes digits.csv.
        o.f.io.save_answers.push_back(chosen);
        click_widget(o.in(list, "b_export_csv"));
        // The file is read in binary so the CRLF line ends and the leading bytes arrive unchanged.
        std::ifstream in(o.f.folder.path() / "digits.csv", std::ios::binary);
        QVERIFY(in.good());
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string csv = bytes.str();
        // The file starts with the UTF-8 byte order mark, then comma-separated headers ending in
        // CRLF.
        QVERIFY(csv.starts_with("\xEF\xBB\xBF期号,开奖号,指标值,0,1,2,3,4,5,6,7,8,9\r\n"));
        // 107 line ends: the header, 100 draws and 6 summary rows, each ending its line.
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 1 + 100 + 6);
        QVERIFY(csv.find(",出现次数,") != std::string::npos);

        QTest::mouseClick(list->pages()->tab_button(1), Qt::LeftButton);
        // Copy on the first types table puts tab-separated text on the clipboard.
        click_widget(o.in(list, "b_copy_data"));
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("期号\t开奖号\t大小类型\t大小比\t")));
        // 101 newlines: the header plus 100 draws, with no summary rows.
        QCOMPARE(copied.count(QLatin1Char('\n')), 101);
    }
};

// A static object registers the class as a suite under its own name before main runs.
TERNIVO_UI_SUITE(trend_list_windows_test);

#include "trend_list_windows_test.moc"
