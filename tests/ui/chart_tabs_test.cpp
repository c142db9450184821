/*
 * Tests the chart tabs of the analysis window: paging and jumping, the omission chart's values,
 * the single-value and segment charts, the refusal of wide-ranged series and the band drawn for a
 * prediction row. The `analysis_windows` fixture opens the window with a chosen number of draws,
 * picks a series line and starts the analysis. `window_tabs` lists the widget names of the seven
 * tabs that share one navigation layout, and two tests loop over all of them. `copied_rows` reads
 * a chart's data back through its copy action and the clipboard.
 */
#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "core/history_series.h"
#include "ui/views/window_chart_tab.h"

#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <vector>

using namespace ternivo;
using testing::analysis_windows;
using testing::click_widget;

namespace {

/// The window charts: caption, image, jump edit and button, 上一页, 下一页, 上一条, 下一条.
struct window_tab {
    const char* caption;
    const char* image;
    const char* jump_edit;
    const char* jump;
    // Indexed in the order of the doc comment: 0 上一页, 1 下一页, 2 上一条, 3 下一条.
    const char* moves[4];
};

// Both looping tests read this table, so a tab added here is checked for paging, jumping and the
// prediction band.
const window_tab window_tabs[] = {
    {"均值走势图", "i_zhzs", "e_zhzsd", "Button3", {"Button4", "Button5", "Button13", "Button14"}},
    {"余数走势图", "i_yszsd", "e_yszsd", "Button1", {"Button2", "Button6", "Button7", "Button8"}},
    {"特征图", "i_tzd", "e_tzd", "Button9", {"Button10", "Button11", "Button12", "Button15"}},
    {"变化量及尾数图", "i_change", "e_change", "Button16", {"Button17", "Button18", "Button19", "Button20"}},
    {"遗漏值走势", "i_ylzzs", "e_testylzzs", "b_ylzzstz", {"Button34", "Button45", "Button46", "Button47"}},
    {"数据分布图", "i_mlsjfbd", "e_mlsjfbd", "Button35", {"Button36", "Button37", "Button38", "Button39"}},
    {"田野走势图",
     "i_mlsjtyzsd",
     "e_mlsjtyzsd",
     "Button40",
     {"Button41", "Button42", "Button43", "Button44"}},
};

/// The data lines a chart copies (复制数据), header left out.
QStringList copied_rows(ui::chart_view* chart) {
    // Overwrites the clipboard. The first line is the header, and `SkipEmptyParts` drops the empty
    // piece after a trailing newline.
    chart->copy_data_action()->trigger();
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

// Index 0 is the fixture's first draw, `first_qs`.
QString draw_number(std::size_t index) {
    return QString::number(testing::ui_fixture::first_qs + static_cast<int>(index));
}

// Counts only pixels of exactly (255, 0, 0) from `from_x` to the right edge; blended edge pixels
// of another shade are not counted.
int red_pixels(const QImage& image, int from_x) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from_x; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    return red;
}

} // namespace

class chart_tabs_test : public QObject {
    Q_OBJECT

  private slots:
    void paging_and_jumping_move_every_window_chart() {
        // 200 draws leave room for a 36-draw page back from index 150.
        analysis_windows w(200);
        w.click_line(0, "lb_cg", 1); // bai, 0..9
        w.start();
        const history& table = w.f.session.draws();
        const auto position = [&] { return w.f.session.position().index_in(table); };
        const auto press = [&](const char* name) { click_widget(w.form->findChild<QPushButton*>(name)); };
        for (const window_tab& t : window_tabs) {
            w.show_tab(QString::fromUtf8(t.caption));
            ui::chart_view* chart = w.chart(t.image);
            QVERIFY2(chart && chart->isVisible(), t.caption);
            // The windows of all the tabs start at the views' one position.
            w.f.session.position().seek(table, testing::ui_fixture::first_qs + 150);
            press(t.moves[0]); // 上一页: 36 back
            QCOMPARE(position(), 114u);
            press(t.moves[3]); // 下一条
            QCOMPARE(position(), 115u);
            const QImage before = chart->image().copy();
            press(t.moves[2]); // 上一条
            QCOMPARE(position(), 114u);
            QVERIFY2(chart->image() != before, t.caption);
            QStringList rows = copied_rows(chart);
            // 37 rows cover draws 114 to 150, the first shown draw plus 36.
            QCOMPARE(rows.size(), 37);
            QVERIFY(rows.front().startsWith(draw_number(114) + QLatin1Char('\t')));

            // A jump to a draw no row has leaves the window; text that is no number says so.
            auto* edit = w.form->findChild<QLineEdit*>(t.jump_edit);
            edit->setText(draw_number(20));
            press(t.jump);
            QCOMPARE(position(), 20u);
            // No row has that draw number, so the jump leaves the window at 20.
            edit->setText(QStringLiteral("2029999"));
            press(t.jump);
            QCOMPARE(position(), 20u);
            const auto failures = w.f.io.failed.size();
            // Text that is not an integer produces exactly one failure message and does not move
            // the window.
            edit->setText(QStringLiteral("20x"));
            press(t.jump);
            QCOMPARE(w.f.io.failed.size(), failures + 1);
            QVERIFY(w.f.io.failed.back().contains(QStringLiteral("期号必须是整数")));
            QCOMPARE(position(), 20u);

            // A longer period: 下一页 moves by it, the chart shows it.
            auto* tab = qobject_cast<ui::window_chart_tab*>(chart->parentWidget());
            QVERIFY(tab);
            // With a period of 66, 下一页 moves from 20 to 86, and the copy holds 66 + 1 = 67 rows.
            tab->navigation()->period_box()->setCurrentIndex(4); // 显示66期
            press(t.moves[1]);
            QCOMPARE(position(), 86u);
            QCOMPARE(copied_rows(chart).size(), 67);
            // Puts the period box back on its first choice.
            tab->navigation()->period_box()->setCurrentIndex(0);
        }
    }

    // The chart plots the omission of the analysed series and its change at each draw of the
    // window, and writes nothing into the rows.
    void the_omission_chart_plots_the_omissions_of_its_window() {
        analysis_windows w(120);
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        draw_table& table = w.f.session.table();
        // A copy of the rows is taken so the check below can prove that opening the tab wrote
        // nothing into them.
        const std::vector<draw_row> before(table.rows().begin(), table.rows().end());
        w.show_tab(QStringLiteral("遗漏值走势"));
        QVERIFY(std::equal(table.rows().begin(), table.rows().end(), before.begin(), before.end()));
        const std::size_t first = w.f.session.position().index_in(w.f.session.draws());
        const QStringList rows = copied_rows(w.chart("i_ylzzs"));
        QCOMPARE(rows.size(), 37);
        const history& draws = w.f.session.draws();
        // Checks the first two rows and the last of the 37; each row holds the draw number, the
        // omission and the omission amplitude of `hz`, separated by tabs.
        for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{36}}) {
            // The series is the sum: its omission and omission amplitude are those of hz.
            const QString expected = draw_number(first + k) + QLatin1Char('\t') +
                                     QString::number(omission_of(draws, first + k, "hz")) +
                                     QLatin1Char('\t') +
                                     QString::number(omission_amplitude_of(draws, first + k, "hz"));
            QCOMPARE(rows[static_cast<qsizetype>(k)], expected);
        }
        // Seeks the table to the draw at the window's first index.
        table.seek(table.row(first).qs());
    }

    void the_single_value_and_segment_charts_page() {
        analysis_windows w(700);
        w.click_line(1, "lb_hzxl", 0); // hz, 0..27
        w.start();
        w.show_tab(QStringLiteral("单个取值遗漏走势"));
        auto* value = w.form->findChild<QComboBox*>("cb_dgqzylzs");
        // The sum takes 28 values, 0 to 27.
        QCOMPARE(value->count(), 28);
        QCOMPARE(value->currentText(), QStringLiteral("0"));
        const auto& single = w.form->logic().single_value();
        QCOMPARE(single.list().value, 0);
        // 13 is a common sum: more entries than one page shows.
        value->setCurrentIndex(13);
        emit value->activated(13);
        QCOMPARE(single.list().value, 13);
        const std::size_t entries = single.list().entries.size();
        QVERIFY(entries > 36);
        // The last 36 entries are shown first.
        QCOMPARE(single.first_shown(), entries - 36);
        click_widget(w.form->findChild<QPushButton*>("Button33"));
        // 上一页 moves 36 further back, stopping at entry 0.
        QCOMPARE(single.first_shown(), entries >= 72 ? entries - 72 : 0);
        click_widget(w.form->findChild<QPushButton*>("Button50"));
        // 下一条 moves one entry newer.
        QCOMPARE(single.first_shown(), (entries >= 72 ? entries - 72 : 0) + 1);
        // The copy holds every entry of the value, not only the page shown.
        QCOMPARE(copied_rows(w.chart("i_dgqzylzs")).size(), static_cast<qsizetype>(entries));

        w.show_tab(QStringLiteral("按期数分段走势"));
        const auto& segments = w.form->logic().segments();
        // 700 draws in segments of 10: 9 + 69 × 10 + 1 = 700, which makes 71 segments.
        QCOMPARE(segments.segments().size(), 71u); // 700 draws: 9, 10 x 69, 1
        QCOMPARE(segments.shown(), 20u);
        w.form->findChild<QComboBox*>("cb_qdcd")->setCurrentText(QStringLiteral("5"));
        // Segments of 5: 4 + 139 × 5 + 1 = 700, which makes 141.
        QCOMPARE(segments.segments().size(), 141u); // 4, 5 x 139, 1
        QCOMPARE(segments.segments().front().draws, 4);
        click_widget(w.form->findChild<QPushButton*>("Button21")); // 上一页: older
        // 上一页 moves by 20 segments, so 20 becomes 40.
        QCOMPARE(segments.shown(), 40u);
        click_widget(w.form->findChild<QPushButton*>("Button24")); // 下一条: newer
        QCOMPARE(segments.shown(), 39u);
        w.form->findChild<QComboBox*>("cb_xslr")->setCurrentText(QStringLiteral("区段最大值"));
        // No segment maximum of a sum can exceed 27.
        QVERIFY(segments.segments().front().statistic <= 27);
    }

    void the_arrangement_charts_refuse_wide_ranges() {
        analysis_windows w(60);
        w.click_line(0, "lb_cg", 0); // hm, 0..999
        w.start();
        w.show_tab(QStringLiteral("数据分布图"));
        // `hm` takes 1000 values; each tab tells the user once and hides its image.
        QCOMPARE(w.f.io.informed_containing(QStringLiteral("你所分析的指标不适合作分布图")), 1);
        QVERIFY(!w.chart("i_mlsjfbd")->isVisible());
        w.show_tab(QStringLiteral("田野走势图"));
        QCOMPARE(w.f.io.informed_containing(QStringLiteral("你所分析的指标不适合作田野走势图")), 1);
        QVERIFY(!w.chart("i_mlsjtyzsd")->isVisible());

        // The sum fits both: the images come back.
        w.f.click(w.f.bar_button("b_zbpx"));
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        const auto informed = w.f.io.informed.size();
        w.show_tab(QStringLiteral("数据分布图"));
        QVERIFY(w.chart("i_mlsjfbd")->isVisible());
        click_widget(w.form->findChild<QRadioButton*>("rb_d2"));
        w.show_tab(QStringLiteral("田野走势图"));
        QVERIFY(w.chart("i_mlsjtyzsd")->isVisible());
        // With the sum neither tab informs the user; the count stays where it was.
        QCOMPARE(w.f.io.informed.size(), informed);
    }

    void a_prediction_row_from_the_bet_filter_shows_its_band() {
        analysis_windows w(100);
        QWidget* filter = w.f.windows.window("Tf_tzgl");
        click_widget(filter->findChild<QPushButton*>("b_tz"));
        auto* grid = filter->findChild<QTableView*>("sg");
        // Picks row 512 of the bet grid as the prediction number to insert.
        grid->setCurrentIndex(grid->model()->index(512, 1));
        click_widget(filter->findChild<QPushButton*>("b_crycq"));
        // `b_crycq` adds a row under `prediction_qs` to the session's table.
        QVERIFY(w.f.session.table().find(prediction_qs));
        w.f.click(w.f.bar_button("b_zbpx"));
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        // A fixed window size keeps the chart's pixel count comparable from run to run.
        w.form->resize(1024, 678);
        for (const window_tab& t : window_tabs) {
            w.show_tab(QString::fromUtf8(t.caption));
            ui::chart_view* chart = w.chart(t.image);
            const QStringList rows = copied_rows(chart);
            QCOMPARE(rows.size(), 37);
            // The prediction row is the last row of every chart's data.
            QVERIFY(rows.back().startsWith(QStringLiteral("9999999\t")));
            // The band is red and dotted, at the right end of the plot.
            QVERIFY2(red_pixels(chart->image(), chart->width() * 3 / 4) > 40, t.caption);
        }
    }
};

TERNIVO_UI_SUITE(chart_tabs_test);

#include "chart_tabs_test.moc"
