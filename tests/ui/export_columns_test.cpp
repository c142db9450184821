#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "core/paths.h"
#include "core/text_codec.h"
#include "support/xlsx_reader.h"
#include "ui/cell_delegate.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/kill/kill_grid_view.h"
#include "ui/kill/kill_window.h"
#include "ui/text.h"
#include "ui/views/qimage_canvas.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <map>
#include <set>

using namespace ternivo;
using testing::click_widget;
using testing::xlsx_reader;

namespace {

/// The rows of a CSV export, each a list of its fields (no field of these grids holds a comma).
std::vector<QStringList> csv_rows(const std::filesystem::path& file) {
    QString text = QString::fromUtf8(read_file_bytes(file));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(line.split(','));
    return rows;
}

/// A CSV field that keeps a code as text: ="757", quoted.
QString code_field(const QString& text) {
    return QStringLiteral("\"=\"\"%1\"\"\"").arg(text);
}

/// Exports a grid through its context-menu command to a file in `folder` and returns the file.
std::filesystem::path export_grid(testing::ui_fixture& f, QTableView* grid, const char* action,
                                  const std::string& name) {
    const auto file = f.folder.path() / name;
    f.io.save_answers.push_back(file);
    auto* command = grid->findChild<QAction*>(QString::fromLatin1(action));
    if (!command) return {};
    command->trigger();
    return file;
}

/// The column letters of an xlsx cell reference for column `c` (0 = A).
std::string column_letters(int c) {
    std::string letters;
    for (++c; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

/// Per column of an exported workbook, the kinds of its cells in rows `first`..`last` (1-based):
/// "text", "number"; empty cells left out.
std::map<int, std::set<std::string>> kinds_by_column(const xlsx_reader& book, int columns, int first,
                                                     int last) {
    std::map<int, std::set<std::string>> kinds;
    for (int c = 0; c < columns; ++c)
        for (int r = first; r <= last; ++r) {
            const auto it = book.cells.find(column_letters(c) + std::to_string(r));
            if (it == book.cells.end() || it->second.text.empty()) continue;
            kinds[c].insert(it->second.is_text ? "text" : "number");
        }
    return kinds;
}

} // namespace

class export_columns_test : public QObject {
    Q_OBJECT

  private slots:
    // The 历史验证 grid shows the failed conditions last: its exports too, with the header as shown,
    // and the drawn numbers in one type, text, in every row.
    void the_check_export_has_the_screens_columns_in_its_order() {
        testing::open_filter w(160);
        w.show_page(QStringLiteral("和值系列"));
        w.click("cb_hz");
        testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
            testing::click_values_and_ok(c, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        });
        w.click("b_hz");
        w.click("b_tz");
        w.click("b_lsyz");
        QVERIFY(testing::finish_tasks());
        auto* check = w.f.windows.window("Tf_tzgl")->findChild<QWidget*>("Tf_lsyz");
        QVERIFY(check && check->isVisible());
        auto* grid = check->findChild<QTableView*>("sg_lsyz");
        QStringList shown;
        for (int visual = 0; visual < grid->horizontalHeader()->count(); ++visual)
            shown << grid->model()
                         ->headerData(grid->horizontalHeader()->logicalIndex(visual), Qt::Horizontal)
                         .toString();
        QCOMPARE(shown.back(), QStringLiteral("未通过条件"));

        const auto rows = csv_rows(export_grid(w.f, grid, "a_export_csv", "check.csv"));
        QCOMPARE(rows.size(), std::size_t(1 + 100));
        QCOMPARE(rows[0], shown);
        // Row by row the cells the screen shows, in its order; drawn numbers written as text.
        for (int r = 0; r < 100; ++r)
            for (int visual = 0; visual < shown.size(); ++visual) {
                const QString cell =
                    grid->model()->index(r, grid->horizontalHeader()->logicalIndex(visual)).data().toString();
                const QString field = rows[1 + r][visual];
                QVERIFY2(field == cell || field == code_field(cell), qPrintable(field));
                if (visual == 1) QCOMPARE(field, code_field(cell));
            }

        if (!xlsx_reader::can_read) return;
        const xlsx_reader book(export_grid(w.f, grid, "a_export_excel", "check.xlsx"));
        for (int c = 0; c < shown.size(); ++c)
            QCOMPARE(QString::fromStdString(book.cells.at(column_letters(c) + "1").text), shown[c]);
        const auto kinds = kinds_by_column(book, static_cast<int>(shown.size()), 2, 101);
        for (const auto& [column, found] : kinds)
            QVERIFY2(found.size() == 1, qPrintable(shown[column]));
        QCOMPARE(*kinds.at(1).begin(), std::string("text"));
        QCOMPARE(*kinds.at(0).begin(), std::string("number"));
    }

    // 遗漏分布图表 exports its columns as shown: no empty column for the narrow separator.
    void the_distribution_export_leaves_out_the_separator() {
        testing::analysis_windows w;
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        w.show_tab(QStringLiteral("遗漏分布图表"));
        auto* grid = w.form->findChild<QTableView*>("sg_ylfbd");
        const auto rows = csv_rows(export_grid(w.f, grid, "a_export_csv", "distribution.csv"));
        QCOMPARE(rows.size(), std::size_t(1 + 100 + 6));
        QStringList header{QStringLiteral("期号"), QStringLiteral("指标值")};
        for (int v = 0; v <= 27; ++v)
            header << QString::number(v);
        QCOMPARE(rows[0], header);
        QCOMPARE(rows[1][0], QString::number(testing::ui_fixture::first_qs + 50));
        QCOMPARE(rows[1][1], QString::number(testing::digit_sum(testing::seeded(50))));
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), header.size());
    }

    // A kill is a number and its verdict a column of its own: sorting and filters see one type a column.
    void kill_grid_exports_put_the_verdict_beside_the_kill() {
        testing::ui_fixture f;
        f.seed(60);
        f.start();
        f.click(f.bar_button("b_znjs"));
        auto* kill = f.window<ui::kill_window>("Tf_znjs");
        click_widget(kill->findChild<QPushButton*>("b_bwsh_start"));
        auto* grid = kill->findChild<ui::kill_grid_view*>("sg_bwsh");
        QCOMPARE(grid->model()->rowCount(), 54);

        const auto rows = csv_rows(export_grid(f, grid, "a_export_csv", "kills.csv"));
        QCOMPARE(rows.size(), std::size_t(54));
        QCOMPARE(rows[0][3], QStringLiteral("公式1"));
        QCOMPARE(rows[0][4], QStringLiteral("公式1结果"));
        QCOMPARE(rows[0].size(), 15 + 10);
        int right = 0;
        for (int r = 1; r <= 50; ++r)
            for (int j = 0; j < 10; ++j) {
                const QString shown = grid->model()->index(r, 3 + j).data().toString();
                const QString kill_field = rows[r][3 + 2 * j], verdict = rows[r][4 + 2 * j];
                bool number = false;
                kill_field.toInt(&number);
                QVERIFY2(number || kill_field.isEmpty(), qPrintable(kill_field));
                if (shown.endsWith(QStringLiteral("    正确"))) {
                    QCOMPARE(verdict, QStringLiteral("正确"));
                    QCOMPARE(kill_field + QStringLiteral("    正确"), shown);
                    ++right;
                } else {
                    QCOMPARE(verdict, QString());
                    QCOMPARE(kill_field, shown);
                }
            }
        QVERIFY(right > 0);

        if (!xlsx_reader::can_read) return;
        const xlsx_reader book(export_grid(f, grid, "a_export_excel", "kills.xlsx"));
        const auto kinds = kinds_by_column(book, 25, 2, 51);
        for (int c = 0; c < 25; ++c)
            QVERIFY2(kinds.count(c) == 0 || kinds.at(c).size() == 1, qPrintable(rows[0][c]));
        for (int j = 0; j < 10; ++j)
            QCOMPARE(*kinds.at(3 + 2 * j).begin(), std::string("number"));
    }

    // At the default width of 20 a value of the distribution grid is written whole, in a smaller font
    // where it must be: "100" and "9999" are never cut.
    void numbers_fit_their_cells() {
        const QFont font = ui::qimage_canvas::chart_font();
        for (const QString& text : {QStringLiteral("7"), QStringLiteral("100"), QStringLiteral("9999")}) {
            const ui::cell_delegate::fitted_text fitted = ui::cell_delegate::fit_text(font, text, 20);
            QVERIFY2(fitted.whole, qPrintable(text));
            QCOMPARE(fitted.text, text);
            QVERIFY(QFontMetrics(fitted.font).horizontalAdvance(text) <= 18);
        }
        // Too long for any font that is still read with ease: an ellipsis, completed by the tooltip.
        const auto cut = ui::cell_delegate::fit_text(font, QStringLiteral("123456789012"), 20);
        QVERIFY(!cut.whole);
        QVERIFY(cut.text.endsWith(QChar(0x2026)));

        // In the grid itself, every value of a long history fits its 20 pixels.
        testing::analysis_windows w(1200);
        w.click_line(1, "lb_hzxl", 0);
        w.start();
        w.show_tab(QStringLiteral("遗漏分布图表"));
        auto* grid = w.form->findChild<QTableView*>("sg_ylfbd");
        auto* width = w.form->findChild<QComboBox*>("cb_ylfbd_cell_width");
        QCOMPARE(width->currentText(), QStringLiteral("20"));
        int wide = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            for (int c = 3; c < grid->model()->columnCount(); ++c) {
                const QString text = grid->model()->index(r, c).data().toString();
                wide += text.size() >= 3;
                QVERIFY2(ui::cell_delegate::fit_text(grid->font(), text, grid->columnWidth(c)).whole,
                         qPrintable(text));
            }
        QVERIFY(wide > 0);
    }
};

TERNIVO_UI_SUITE(export_columns_test);

#include "export_columns_test.moc"
