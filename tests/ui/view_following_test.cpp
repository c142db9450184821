#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "ui/views/comprehensive_list_window.h"
#include "ui/views/list_grid_view.h"
#include "ui/views/trend_tab_page.h"
#include "ui/views/trend_window.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QScrollBar>
#include <QTableView>

#include <fstream>

using namespace ternivo;
using testing::click_widget;
using testing::ui_fixture;

namespace {

/// The program on `draws` seeded draws with the window of the command bar's `button` open.
struct opened {
    opened(int draws, const char* button) {
        f.seed(draws);
        f.start();
        f.click(f.bar_button(button));
        QApplication::processEvents();
    }
    ui_fixture f;
};

/// Whether the frozen columns of a list grid show the rows the value columns show.
bool level(const ui::list_grid_view* grid) {
    return grid->fixed_view()->verticalScrollBar()->value() ==
               grid->values_view()->verticalScrollBar()->value() &&
           grid->fixed_view()->rowAt(0) == grid->values_view()->rowAt(0);
}

/// The first draw number of the data a chart copies (复制数据).
QString first_copied_draw(ui::chart_view* chart) {
    chart->copy_data_action()->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    return lines.size() > 1 ? lines[1].section('\t', 0, 0) : QString();
}

} // namespace

class view_following_test : public QObject {
    Q_OBJECT

  private slots:
    // The frozen 期号 and 开奖号 scroll with the body after every fill, also a fill that makes the list
    // longer while the body stands at its end.
    void the_frozen_columns_stay_level_with_the_body_after_a_fill() {
        opened o(900, "b_lbfx");
        auto* list = o.f.window<ui::comprehensive_list_window>("Tf_zhlb");
        for (const views::list_table table :
             {views::list_table::digit_map, views::list_table::types_one, views::list_table::types_two}) {
            list->pages()->setCurrentIndex(static_cast<int>(table));
            list->start_box()->setCurrentIndex(list->start_box()->count() - 100);
            QApplication::processEvents();
            list->start_box()->setCurrentIndex(0);
            QApplication::processEvents();
            ui::list_grid_view* grid = list->grid(table);
            QCOMPARE(grid->grid().row_count() > 900, true);
            QVERIFY2(grid->values_view()->verticalScrollBar()->value() > 0, "the body shows its end");
            QVERIFY2(level(grid), "the first rows differ");
            const QModelIndex top = grid->values_view()->indexAt(QPoint(1, 1));
            QCOMPARE(grid->fixed_view()->model()->index(top.row(), 0).data(),
                     grid->values_view()->model()->index(top.row(), 0).data());
            // And back to a short list.
            list->start_box()->setCurrentIndex(list->start_box()->count() - 20);
            QApplication::processEvents();
            QVERIFY(level(grid));
        }
    }

    // An open list follows a change of the table: an import moves its range box and its rows on to
    // the new draws, and 刷新 keeps them.
    void an_open_list_shows_an_imported_draw() {
        opened o(150, "b_lbfx");
        auto* list = o.f.window<ui::comprehensive_list_window>("Tf_zhlb");
        const QString start = list->start_box()->currentText();
        QCOMPARE(list->end_box()->currentText(), QString::number(ui_fixture::first_qs + 149));

        const auto file = o.f.folder.path() / "three.txt";
        std::ofstream(file) << "2020151 386\r\n2020152 005\r\n2020153 990\r\n";
        o.f.click(o.f.bar_button("b_sjkgx"));
        o.f.io.open_answers.push_back(file);
        o.f.io.yes_no_answers.push_back(true);
        click_widget(o.f.windows.window("Tf_sjkgx")->findChild<QPushButton*>("b_jsbzjdr"));
        QCOMPARE(o.f.session.table().row_count(), std::size_t(153));
        QVERIFY(list->isVisible());

        QCOMPARE(list->end_box()->currentText(), QStringLiteral("2020153"));
        QCOMPARE(list->start_box()->currentText(), start);
        const views::list_grid& digits = list->grid(views::list_table::digit_map)->grid();
        const auto shows = [&](const std::string& qs) {
            for (int r = 1; r < digits.row_count(); ++r)
                if (digits.cell(r, 0).text == qs) return true;
            return false;
        };
        QVERIFY(shows("2020153"));
        click_widget(list->findChild<QPushButton*>("Button1"));
        QVERIFY(shows("2020153"));
        QCOMPARE(list->end_box()->currentText(), QStringLiteral("2020153"));
    }

    // 走势分析 and 指标剖析 share the views' position: the analysis opens where the trend view stands,
    // and a page back in one is the page the other shows.
    void two_chart_windows_share_the_position() {
        opened o(200, "b_zhzs");
        auto* trend = o.f.window<ui::trend_window>("Tf_zhzs");
        auto* form = o.f.window<ui::indicator_analysis_window>("Tf_zbpxz");
        trend->findChild<QLineEdit*>("e_jump")->setText(QString::number(ui_fixture::first_qs + 100));
        click_widget(trend->findChild<QPushButton*>("b_jump"));
        const history& table = o.f.session.draws();
        QCOMPARE(o.f.session.position().index_in(table), std::size_t(100));

        click_widget(trend->findChild<QPushButton*>("b_zbpx"));
        QVERIFY(form->isVisible());
        QCOMPARE(o.f.session.position().index_in(table), std::size_t(100));
        auto* average = form->findChild<ui::chart_view*>("i_zhzs");
        QCOMPARE(first_copied_draw(average), QString::number(ui_fixture::first_qs + 100));

        QVERIFY(trend->isVisible());
        const QImage before = trend->current_page()->chart()->picture();
        click_widget(form->findChild<QPushButton*>("Button4")); // 上一页
        QCOMPARE(o.f.session.position().index_in(table), std::size_t(64));
        QCOMPARE(first_copied_draw(average), QString::number(ui_fixture::first_qs + 64));
        // The trend view has drawn the new page already: drawing it again changes nothing.
        const QImage followed = trend->current_page()->chart()->picture();
        QVERIFY(followed != before);
        trend->current_page()->refresh();
        QCOMPARE(trend->current_page()->chart()->picture(), followed);

        // And back: the trend view's 下一页 moves the analysis' chart with it.
        click_widget(trend->findChild<QPushButton*>("b_nextpage"));
        QCOMPARE(o.f.session.position().index_in(table), std::size_t(100));
        const QImage analysed = average->picture();
        average->redraw();
        QCOMPARE(average->picture(), analysed);
        QCOMPARE(first_copied_draw(average), QString::number(ui_fixture::first_qs + 100));
    }
};

TERNIVO_UI_SUITE(view_following_test);

#include "view_following_test.moc"
