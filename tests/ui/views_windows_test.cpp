/*
 * Checks the indicator selector and the indicator analysis window it starts, through the
 * analysis_windows fixture, whose selector is already visible when it is built. Each test picks an
 * indicator in the selector, either a line of one of its lists or a typed formula, then starts the
 * analysis. It reads the form's tabs through grid cells, chart pictures, clipboard text and the
 * counts kept by the form's logic. Expected values are recomputed from the seeded draw numbers
 * with digit_sum. The fixture's scripted prompts supply save paths and collect messages, and the
 * tests read these through w.f.io.
 */
#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "core/draw_table.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/text.h"
#include "ui/views/chart_view.h"
#include "ui/views/indicator_analysis_window.h"
#include "ui/views/indicator_selector_window.h"
#include "ui/views/omission_statistics_tab.h"
#include "ui/wrapping_tab_widget.h"
#include "views/distribution_grid.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <map>

using namespace ternivo;
using testing::analysis_windows;
using testing::click_widget;
using testing::digit_sum;
using testing::seeded;
using testing::ui_fixture;

// Each slot builds its own analysis_windows, so no program state is shared between tests.
class views_windows_test : public QObject {
    Q_OBJECT

  private slots:
    void the_sum_analysed_from_the_selector_fills_the_distribution_grid() {
        // The grid below starts at draw 50 and shows 100 rows, so this default fixture holds 150
        // draws.
        analysis_windows w;
        QVERIFY(w.f.bar_button("b_zbpx")->isEnabled());
        QVERIFY(w.selector->isVisible());
        QCOMPARE(w.selector->windowTitle(), QStringLiteral("指标剖析 — 福彩3D"));
        // Before any choice the selector shows bai, and the formula-input button is disabled.
        QCOMPARE(w.selector_text("e_yyzb"), QStringLiteral("bai"));
        QCOMPARE(w.selector_text("e_zbmm"), QStringLiteral("百位值"));
        QVERIFY(!w.in_selector("b_fzsr")->isEnabled());

        // click_line on lb_hzxl picks the sum: code hz, named 和值, values 0 to 27.
        w.click_line(1, "lb_hzxl", 0);
        QCOMPARE(w.selector_text("e_yyzb"), QStringLiteral("hz"));
        QCOMPARE(w.selector_text("e_zbmm"), QStringLiteral("和值"));
        QCOMPARE(w.selector_text("me_zbqzfrom"), QStringLiteral("0"));
        QCOMPARE(w.selector_text("me_zbqzto"), QStringLiteral("27"));
        w.start();

        // Starting hides the selector and shows the form on its 均值走势图 tab.
        QVERIFY(!w.selector->isVisible());
        QVERIFY(w.form->isVisible());
        QCOMPARE(w.form->windowTitle(), QStringLiteral("和值 — 福彩3D"));
        QCOMPARE(w.form->pages()->tabText(w.form->pages()->currentIndex()), QStringLiteral("均值走势图"));
        const draw_table& table = w.f.session.table();
        // The form puts the table cursor 36 draws before the newest, as the trend window does.
        QCOMPARE(table.cursor(), table.row_count() - 1 - 36);
        const std::vector<std::int32_t>& series = w.form->logic().series().values;
        // The series holds one value for every row of the table, not only for the shown page.
        QCOMPARE(series.size(), table.row_count());
        for (std::size_t i = 0; i < table.row_count(); ++i)
            QCOMPARE(series[i], digit_sum(seeded(static_cast<int>(i))));

        w.show_tab(QStringLiteral("遗漏分布图表"));
        auto* grid = w.form->findChild<QTableView*>("sg_ylfbd");
        const QAbstractItemModel* m = grid->model();
        const auto cell = [m](int row, int column) { return m->index(row, column).data().toString(); };
        // The 100 newest draws, the header and the six rows at the bottom; 28 value columns.
        QCOMPARE(m->rowCount(), 1 + 100 + 6);
        // Three leading columns, the third holding the sum, then one column for each value 0 to
        // 27.
        QCOMPARE(m->columnCount(), 3 + 28);
        QCOMPARE(cell(0, 0), QStringLiteral("期号"));
        // Value v sits in column 3 + v, so 13 heads column 16.
        QCOMPARE(cell(0, 3 + 13), QStringLiteral("13"));
        // In this model row 0 is the header row, and row 1 is draw 50.
        QCOMPARE(cell(1, 0), QString::number(ui_fixture::first_qs + 50));

        // Walk the sums of the newest 100 draws as a user reads the grid.
        std::map<int, int> hits, since;
        for (int r = 0; r < 100; ++r) {
            // Draw 50, 967, has the sum 22, so row 1 shows 22 in column 25.
            const int sum = digit_sum(seeded(50 + r));
            QCOMPARE(cell(1 + r, 2), QString::number(sum));
            for (int v = 0; v <= 27; ++v) {
                const QString shown = cell(1 + r, 3 + v);
                if (v == sum) {
                    QCOMPARE(shown, QString::number(v));
                    // The drawn value shows itself, and its omission restarts at 0.
                    since[v] = 0;
                    ++hits[v];
                } else {
                    // Other values count rows since their last hit, and the first row counts 1, so
                    // draws before the range are ignored; a value never hit shows r + 1 on row 1 +
                    // r, and one hit on row k shows 1 on row k + 1.
                    since[v] = since.count(v) && r > 0 ? since[v] + 1 : 1;
                    QCOMPARE(shown, QString::number(since[v]));
                }
            }
        }
        const int last_sum = digit_sum(seeded(149));
        for (int v = 0; v <= 27; ++v) {
            // Row 102 counts how often each value was hit in the 100 rows.
            QCOMPARE(cell(102, 3 + v), QString::number(hits[v])); // 出现次数
            // Row 106 is the current omission: 0 for the newest sum, otherwise the rows since its
            // last hit.
            QCOMPARE(cell(106, 3 + v), v == last_sum ? QStringLiteral("0") : QString::number(since[v]));
        }
        QCOMPARE(cell(106, 0), QStringLiteral("本次遗漏"));
        // The current cell lands on the first value column of the last summary row.
        QCOMPARE(grid->currentIndex().row(), 106);
        QCOMPARE(grid->currentIndex().column(), 3);
        // The statistics put the cursor back.
        QCOMPARE(table.cursor(), table.row_count() - 1 - 36);
    }

    void a_failing_formula_stops_the_start() {
        analysis_windows w(20);
        // The custom-indicator radio enables the formula-input button and renames the indicator.
        click_widget(w.in_selector("rb_selfzb"));
        QVERIFY(w.in_selector("b_fzsr")->isEnabled());
        QCOMPARE(w.selector_text("e_zbmm"), QStringLiteral("自定义指标"));
        QCOMPARE(w.selector_text("me_zbqzto"), QStringLiteral("27"));
        // bai-bai is zero on every draw, so this formula divides by zero.
        w.in_selector<QLineEdit>("e_selfzb")->setText(QStringLiteral("hz/(bai-bai)"));
        w.start();
        // The start raises an error beginning with 公式有误:, keeps the form hidden and leaves the
        // selector open.
        QVERIFY(!w.f.io.failed.empty());
        QVERIFY2(w.f.io.failed.back().startsWith(QStringLiteral("公式有误:")),
                 qPrintable(w.f.io.failed.back()));
        QVERIFY(!w.form->isVisible());
        QVERIFY(w.selector->isVisible());
    }

    void a_formula_from_the_auxiliary_input_is_analysed() {
        analysis_windows w(60);
        click_widget(w.in_selector("rb_selfzb"));
        // The dialog action must be registered before the click that opens it; it enters hz%3 and
        // accepts.
        testing::when_dialog_shows<ui::helper_input_dialog>([](ui::helper_input_dialog* d) {
            d->findChild<QLineEdit*>("e_fzsr")->setText(QStringLiteral("hz%3"));
            d->accept();
        });
        click_widget(w.in_selector("b_fzsr"));
        // The accepted text fills both the formula box and the indicator name.
        QCOMPARE(w.selector_text("e_selfzb"), QStringLiteral("hz%3"));
        QCOMPARE(w.selector_text("e_zbmm"), QStringLiteral("自定义指标(hz%3)"));
        // hz%3 only takes 0, 1 and 2, so the range ends at 2.
        w.in_selector<QLineEdit>("me_zbqzto")->setText(QStringLiteral("2"));
        w.start();
        QCOMPARE(w.form->windowTitle(), QStringLiteral("自定义指标(hz%3) — 福彩3D"));

        // The occurrence counts start at 2004001, before the first draw: every draw is counted.
        w.show_tab(QStringLiteral("出现次数统计图"));
        std::array<int, 3> expected{};
        // Draw 0 is 017, whose sum 8 counts for remainder 2.
        for (int i = 0; i < 60; ++i)
            ++expected[static_cast<std::size_t>(digit_sum(seeded(i)) % 3)];
        const auto& counts = w.form->logic().occurrence().counts();
        // All 60 rows enter the count.
        QCOMPARE(counts.rows, 60);
        for (std::size_t v = 0; v < 3; ++v)
            QCOMPARE(counts.value_slots[v].count, expected[v]);

        // 显示百分比例 also turns the omission chart's labels into percentages.
        click_widget(w.form->findChild<QRadioButton*>("rb_xsbfb"));
        // The percentage radio switches the form's logic to percent omissions.
        QVERIFY(w.form->logic().percent_omissions());
        // The bars are red on the chart.
        const QImage bars = w.chart("i_tjt")->image();
        int red = 0;
        // Every second pixel in both directions is sampled, and more than 100 pure red samples
        // show that bars are drawn.
        for (int y = 0; y < bars.height(); y += 2)
            for (int x = 0; x < bars.width(); x += 2)
                red += bars.pixelColor(x, y) == QColor(255, 0, 0);
        QVERIFY(red > 100);
    }

    void data_maintenance_and_the_analysis_close_each_other() {
        analysis_windows w(40);
        // The indicator chosen from lb_cg only serves to open the form.
        w.click_line(0, "lb_cg", 1);
        w.start();
        QVERIFY(w.form->isVisible());
        w.f.click(w.f.bar_button("b_sjkgx"));
        QWidget* maintenance = w.f.windows.window("Tf_sjkgx");
        QVERIFY(maintenance->isVisible());
        // Data maintenance hides the analysis form.
        QVERIFY(!w.form->isVisible());
        w.f.click(w.f.bar_button("b_zbpx"));
        // b_zbpx then reopens the selector rather than the form and hides maintenance.
        QVERIFY(w.selector->isVisible());
        QVERIFY(!maintenance->isVisible());
    }

    void a_click_beside_the_lines_asks_for_one() {
        analysis_windows w(5);
        // "其它指标" has no lines: any click on its list is beside them.
        w.selector->pages()->setCurrentIndex(9);
        QApplication::processEvents();
        // qobject_cast yields null unless page 9 is a plain list widget, which fails the check.
        auto* list = qobject_cast<QListWidget*>(w.selector->pages()->widget(9));
        QVERIFY(list);
        QCOMPARE(list->count(), 0);
        // A click at (10, 10) lands on empty viewport, beside any line.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        // The selector asks for a double-click on a line, and the chosen indicator stays bai.
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("请在列表框中双击你要输入的内容"));
        QCOMPARE(w.selector_text("e_yyzb"), QStringLiteral("bai"));
    }

    void a_chart_is_saved_and_copied_without_its_crosshair() {
        analysis_windows w(80);
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        // The form is resized to 1024 by 678 before the chart on its tab is drawn.
        w.form->resize(1024, 678);
        w.show_tab(QStringLiteral("遗漏次数统计图"));
        ui::chart_view* chart = w.chart("i_ylcstjt");
        QVERIFY(chart->isVisible());
        // A deep copy, so later drawing on the chart's image cannot change this reference.
        const QImage drawn = chart->image().copy();
        // A mouse move at (100, 80) draws the crosshair on the on-screen image only.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 80), chart->mapToGlobal(QPointF(100, 80)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QVERIFY(chart->image() != drawn); // the crosshair is on the image
        // picture() leaves the crosshair out and still equals the image from before the move.
        QCOMPARE(chart->picture(), drawn);

        // The save dialog answers with a path under the data root, given without extension.
        w.f.io.save_answers.push_back(w.f.data_root() / "omission");
        chart->save_action()->trigger();
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral("保存图片"));
        QImage saved(ui::from_path(w.f.data_root() / "omission.png"));
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), chart->size());
        // The saved file holds the picture without the crosshair.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), drawn);

        chart->copy_action()->trigger();
        // The clipboard image has no crosshair either.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), drawn);
        QVERIFY(chart->copy_data_action()->isVisible());
        chart->copy_data_action()->trigger();
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line plus one line for each value 0 to 27; SkipEmptyParts drops the empty
        // piece after the last newline.
        QCOMPARE(lines.size(), 1 + 28);
        QCOMPARE(
            lines[0],
            QStringLiteral("指标取值\t出现次数\t最大遗漏\t最小遗漏\t平均遗漏\t上次遗漏\t本次遗漏\t偏态指数"));
        // Values are listed from 0 upward.
        QVERIFY(lines[1].startsWith(QStringLiteral("0\t")));
        // The category chart offers no data to copy.
        QVERIFY(!w.chart("i_fxtj")->copy_data_action()->isVisible());
    }

    void sorting_and_paging_buttons() {
        analysis_windows w(120);
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        w.show_tab(QStringLiteral("遗漏次数统计图"));
        const auto& omission = w.form->logic().omission();
        const auto press = [&](const char* name) { click_widget(w.form->findChild<QPushButton*>(name)); };
        // Sorts the slots by current omission, largest first.
        press("b_ylcsdownsort");
        // A reference into the statistics, read again after each press below.
        const auto& slots_shown = omission.statistics().value_slots;
        for (std::size_t k = 1; k < slots_shown.size(); ++k)
            QVERIFY(slots_shown[k - 1].current_omission >= slots_shown[k].current_omission);
        press("b_ylcsnextpage"); // 28 values: no second page
        QCOMPARE(omission.first_shown(), 0u);
        press("b_ylcsnext");
        press("b_ylcsnext");
        // Two single steps move the first shown slot from 0 to 2.
        QCOMPARE(omission.first_shown(), 2u);
        press("b_ylcspriorpage");
        // A page back from slot 2 leaves it there, while a single step back reaches 1.
        QCOMPARE(omission.first_shown(), 2u);
        press("b_ylcsprior");
        QCOMPARE(omission.first_shown(), 1u);
        press("b_ylcscgxs");
        // b_ylcscgxs puts the slots back in value order, so value 0 comes first.
        QCOMPARE(slots_shown.front().value, 0);

        w.show_tab(QStringLiteral("出现次数统计图"));
        // Sorts the occurrence counts smallest first.
        press("b_upsort");
        const auto& counted = w.form->logic().occurrence().counts().value_slots;
        for (std::size_t k = 1; k < counted.size(); ++k)
            QVERIFY(counted[k - 1].count <= counted[k].count);
        press("b_tjtnext");
        // One step forward on the occurrence chart starts the display at slot 1.
        QCOMPARE(w.form->logic().occurrence().first_shown(), 1u);
    }

    void every_tab_is_in_sight_at_1024_pixels() {
        analysis_windows w(40);
        w.click_line(0, "lb_cg", 1); // bai
        w.start();
        // Every caption must fit at 1024 by 678.
        w.form->resize(1024, 678);
        QApplication::processEvents();
        ui::wrapping_tab_widget* pages = w.form->pages();
        QCOMPARE(pages->count(), 13);
        const QStringList captions = {
            "遗漏次数统计图", "遗漏分布图表", "出现次数统计图", "分项统计",   "均值走势图",
            "余数走势图",     "特征图",       "变化量及尾数图", "遗漏值走势", "单个取值遗漏走势",
            "按期数分段走势", "数据分布图",   "田野走势图"};
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(pages->tabText(i), captions[i]);
            const QRect r = pages->tab_button(i)->geometry();
            // Each tab button lies wholly inside the tab widget's width; a failure names the
            // caption.
            QVERIFY2(r.left() >= 0 && r.right() < pages->width(), qPrintable(captions[i]));
            QVERIFY(pages->tab_button(i)->isVisible());
        }
        // The captions wrap onto at most two rows.
        QVERIFY(pages->tab_rows() <= 2);
        // The form's minimum width still fits in 1024 pixels.
        QVERIFY(w.form->minimumSizeHint().width() <= 1024);
    }

    void the_grid_refuses_ranges_of_more_than_200_values() {
        analysis_windows w(30);
        w.click_line(0, "lb_cg", 0); // hm, 0..999
        // The hm range reaches 999, so it holds 1000 values.
        QCOMPARE(w.selector_text("me_zbqzto"), QStringLiteral("999"));
        w.start();
        w.show_tab(QStringLiteral("遗漏分布图表"));
        // The grid's 200-value limit raises its message exactly once, through inform rather than
        // fail.
        QCOMPARE(w.f.io.informed_containing(QString::fromUtf8(views::grid_range_too_wide_message.data())), 1);
        // The refused grid stays empty.
        QCOMPARE(w.form->findChild<QTableView*>("sg_ylfbd")->model()->rowCount(), 0);
        // The charts still work.
        w.show_tab(QStringLiteral("遗漏次数统计图"));
        // The omission chart still builds all 1000 slots.
        QCOMPARE(w.form->logic().omission().statistics().value_slots.size(), 1000u);
    }
};

// Registers the class as a suite under its own name.
TERNIVO_UI_SUITE(views_windows_test);

#include "views_windows_test.moc"
