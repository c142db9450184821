/*
 * Drives the bet slip, the upload-file export, printing to PDF, the pasted-numbers dialog and the
 * list-operations window through their widgets, and checks what each one shows or writes. Modal
 * dialogs are answered by handlers that `when_dialog_shows` registers before the click that opens
 * them. File and yes/no questions take answers queued in `f.io` ahead of that click. Printed
 * output is read back by running the poppler tools `pdftotext` and `pdfimages` on the PDF.
 */
#include "analysis_windows_fixture.h"
#include "ui_suites.h"

#include "core/number_functions.h"
#include "core/text_codec.h"
#include "ui/filter/bet_slip_window.h"
#include "ui/filter/list_operations_window.h"
#include "ui/filter/pasted_numbers_dialog.h"
#include "ui/filter/upload_export_dialog.h"
#include "ui/filter/value_chooser_dialog.h"
#include "ui/text.h"
#include "ui/views/chart_view.h"
#include "ui/views/trend_tab_page.h"
#include "ui/views/trend_window.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <fstream>

using namespace ternivo;
using testing::open_filter;

namespace {

/// The text of a PDF file as pdftotext reads it (poppler-utils).
QString pdf_text(const std::filesystem::path& pdf) {
    // Runs `pdftotext` with `-` as the output, so the text arrives on standard output. A timeout
    // of 30 s or a nonzero exit gives an empty string, and then every `contains` check on it
    // fails.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), ui::from_path(pdf), QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// How many raster images a PDF file holds (pdfimages -list: two lines of heading, then one a image).
int pdf_images(const std::filesystem::path& pdf) {
    // A failed or slow run returns -1, not 0, so a check for zero images passes only when the tool
    // actually ran.
    QProcess lister;
    lister.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ui::from_path(pdf)});
    if (!lister.waitForFinished(30000) || lister.exitCode() != 0) return -1;
    // Counts the non-empty output lines less the two heading lines. For example, a heading plus
    // one line per image for 3 images gives 5 lines, and 5 - 2 = 3.
    return static_cast<int>(QString::fromUtf8(lister.readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                .size()) -
           2;
}

/// A printer that writes a PDF file.
void print_to_pdf(QPrinter& printer, const std::filesystem::path& pdf) {
    // Only sets the format and the file. The caller still has to print through this printer, and
    // it closes the printer's scope before the file is read.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ui::from_path(pdf));
}

/// Sums 10 and 11 ticked on their page, every single bet and filtered: the 63 + 69 numbers with
/// those sums.
void filter_sums_10_and_11(open_filter& w) {
    // Each dialog handler is registered before the click that opens its dialog; otherwise the
    // modal dialog would wait for input. `b_gl` runs the filter in the background, and
    // `finish_tasks` waits for it so the result rows can be counted.
    w.show_page(QStringLiteral("和值系列"));
    w.click("cb_hz");
    testing::when_dialog_shows<ui::value_chooser_dialog>([](ui::value_chooser_dialog* c) {
        testing::click_values_and_ok(c, {10, 11});
    });
    w.click("b_hz");
    w.click("rb_zxtz");
    w.click("b_tz");
    w.click("b_gl");
    QVERIFY(testing::finish_tasks());
}

// Every cell in the given column must hold an item, or `item()` gives null and `text()` is called
// on it.
QStringList grid_column(const QTableWidget* grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, column)->text();
    return cells;
}

} // namespace

class bet_slip_test : public QObject {
    Q_OBJECT

  private slots:
    void from_a_filter_result_to_the_tickets_the_upload_files_and_a_pdf() {
        open_filter w;
        filter_sums_10_and_11(w);
        // 63 numbers sum to 10 and 69 sum to 11, so there are 132 rows.
        QCOMPARE(w.rows(), 132);

        w.click("b_tzd");
        auto* slip = w.window->findChild<ui::bet_slip_window*>("Tf_tzd");
        QVERIFY(slip && slip->isVisible());
        auto* grid = slip->findChild<QTableWidget*>("sg_tzd");
        // One row per kind and value, sum 11 listed before sum 10. The cost is the bet count times
        // 2 元: 69 × 2 = 138 and 63 × 2 = 126, totalling 264 for 132 bets.
        QCOMPARE(grid_column(grid, 0), QStringList({QStringLiteral("直选和值"), QStringLiteral("直选和值")}));
        QCOMPARE(grid_column(grid, 1), QStringList({QStringLiteral("11"), QStringLiteral("10")}));
        QCOMPARE(grid_column(grid, 2), QStringList({QStringLiteral("69"), QStringLiteral("63")}));
        QCOMPARE(grid_column(grid, 3), QStringList({QStringLiteral("138元"), QStringLiteral("126元")}));
        QCOMPARE(slip->findChild<QLabel*>("l_total")->text(), QStringLiteral("合计：2张票，132注，264元"));
        // The draw after the newest, which the user may change.
        QCOMPARE(slip->findChild<QLineEdit*>("e_qs")->text(),
                 QString::number(testing::ui_fixture::first_qs + 40));
        // Only the kinds of single bets can be switched off for a list of singles.
        QVERIFY(slip->findChild<QCheckBox*>("cb_zhixhz")->isVisible());
        // `cb_z6fs` is hidden because the list holds only singles, so no 组六 kind applies here.
        QVERIFY(!slip->findChild<QCheckBox*>("cb_z6fs")->isVisible());

        // A shop without 直选和值: the numbers are bought by 直选复式 and singles, still all of them.
        testing::click_child(slip, "cb_zhixhz");
        // The sum bets are rewritten as 直选复式 and 直选单式 tickets. Only the bet count and price are
        // fixed, so the ticket count is left unchecked through `endsWith`.
        const QStringList kinds = grid_column(grid, 0);
        QVERIFY(kinds.contains(QStringLiteral("直选复式")));
        QCOMPARE(kinds.count(QStringLiteral("直选复式")) + kinds.count(QStringLiteral("直选单式")),
                 kinds.size());
        QVERIFY(slip->findChild<QLabel*>("l_total")->text().endsWith(QStringLiteral("张票，132注，264元")));
        // Ticking it again must bring back exactly the two 直选和值 rows.
        testing::click_child(slip, "cb_zhixhz");
        QCOMPARE(grid->rowCount(), 2);

        // 导出投注文件: "1 5 2", GBK, 50 lines a file.
        testing::when_dialog_shows<ui::upload_export_dialog>([](ui::upload_export_dialog* d) {
            testing::click_child(d, "rb_kg");
            d->findChild<QComboBox*>("cb_bm")->setCurrentIndex(1);
            d->findChild<QSpinBox*>("se_hs")->setValue(50);
            testing::click_child(d, "b_ok");
        });
        // The save answer is queued before the click. The exporter numbers the files
        // `upload_N.txt` from this base name.
        w.f.io.save_answers.push_back(w.f.folder.path() / "upload");
        testing::click_child(slip, "b_dctzwj");
        QCOMPARE(w.f.io.asked.back().title, QStringLiteral("导出投注文件"));
        // 132 lines at 50 a file gives 3 files: 50, 50 and 32 lines.
        QCOMPARE(slip->findChild<QLabel*>("l_status")->text(),
                 QStringLiteral("已写出3个投注文件：upload_1.txt、upload_2.txt、upload_3.txt"));
        std::string uploaded;
        for (const char* name : {"upload_1.txt", "upload_2.txt", "upload_3.txt"})
            uploaded += read_file_bytes(w.f.folder.path() / name);
        std::string expected;
        // Each number is split into its hundreds, tens and units digits. For example, 109 becomes
        // "1 0 9\r\n", in the order `numbers()` gives.
        for (const int n : w.numbers())
            expected += std::to_string(n / 100) + " " + std::to_string(n / 10 % 10) + " " +
                        std::to_string(n % 10) + "\r\n";
        QCOMPARE(uploaded, expected);
        // The last file holds the 32 remaining lines of 7 bytes each: 5 for "d d d" and 2 for
        // CRLF.
        QCOMPARE(read_file_bytes(w.f.folder.path() / "upload_3.txt").size(), 32u * 7);

        // 打印 shows the preview; printed to PDF the slip reads back as text.
        bool previewed = false;
        // Rejecting the preview proves `b_dy` opens it without printing anything. The PDF is then
        // printed directly through `print_to`.
        testing::when_dialog_shows<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            previewed = true;
            d->reject();
        });
        testing::click_child(slip, "b_dy");
        QVERIFY(previewed);
        const auto pdf = w.f.folder.path() / "slip.pdf";
        {
            // The printer is destroyed at the end of this block, before `pdf_text` reads the file.
            QPrinter printer(QPrinter::HighResolution);
            print_to_pdf(printer, pdf);
            slip->print_to(printer);
        }
        const QString text = pdf_text(pdf);
        // On failure the whole extracted text is printed, so a layout change can be seen.
        QVERIFY2(
            text.contains(QStringLiteral("福彩3D 第%1期 投注单").arg(testing::ui_fixture::first_qs + 40)),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("直选和值")));
        QVERIFY(text.contains(QStringLiteral("合计：2张票，132注，264元")));
        QVERIFY(text.contains(QStringLiteral("号码（132注）")));
        // Every number of the list is on the slip.
        for (const int n : w.numbers())
            QVERIFY2(text.contains(ui::qstr(pad3(n))), qPrintable(ui::qstr(pad3(n))));
    }

    // Seeds 60 draws, so the newest draw is `first_qs` + 59 and its number is `seeded(59)`.
    void a_chart_prints_at_the_printer_s_resolution() {
        testing::ui_fixture f;
        f.seed(60);
        f.start();
        f.click(f.bar_button("b_zhzs"));
        auto* trend = f.window<ui::trend_window>("Tf_zhzs");
        ui::chart_view* chart = trend->current_page()->chart();
        QCOMPARE(chart->print_action()->text(), QStringLiteral("打印"));
        bool previewed = false;
        testing::when_dialog_shows<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            previewed = true;
            d->reject();
        });
        // The action must open the preview; the test rejects it, so the preview never prints.
        chart->print_action()->trigger();
        QVERIFY(previewed);

        const auto pdf = f.folder.path() / "chart.pdf";
        {
            QPrinter printer(QPrinter::HighResolution);
            print_to_pdf(printer, pdf);
            chart->print_to(printer);
        }
        // Drawn on the page, not pasted as a picture: no image in the file, and its text is text.
        QCOMPARE(pdf_images(pdf), 0);
        const QString text = pdf_text(pdf);
        // The charts' titles, the newest draw on the time axis and the number drawn there.
        QVERIFY2(text.contains(QStringLiteral("号码振幅")), qPrintable(text));
        QVERIFY(text.contains(QString::number(testing::ui_fixture::first_qs + 59)));
        QVERIFY(text.contains(QString::number(testing::seeded(59))));
    }

    void pasted_numbers_are_shown_before_they_become_the_bet_set() {
        open_filter w;
        QGuiApplication::clipboard()->setText(QStringLiteral("152 007\n1,2,3\n第1期\n9 9 0"));
        // A yes answer makes the pasted numbers replace the list, which is why only the 4 numbers
        // remain afterwards.
        w.f.io.yes_no_answers.push_back(true);
        QString summary;
        testing::when_dialog_shows<ui::pasted_numbers_dialog>([&](ui::pasted_numbers_dialog* d) {
            summary = d->findChild<QPlainTextEdit*>("m_paste")->toPlainText();
            testing::click_child(d, "b_ok");
        });
        w.click("b_zthm");
        QCOMPARE(summary, QStringLiteral("读到4个号码。\n以下1行不是号码，没有读入：\n第3行：第1期"));
        QCOMPARE(w.numbers(), std::vector<int>({152, 7, 123, 990}));
        QCOMPARE(w.label("l_tz"), QStringLiteral("投注：4注"));

        // Cancelled, nothing changes; nothing read, 确定 cannot be pressed.
        QGuiApplication::clipboard()->setText(QStringLiteral("111"));
        w.f.io.yes_no_answers.push_back(true);
        testing::when_dialog_shows<ui::pasted_numbers_dialog>(
            [](ui::pasted_numbers_dialog* d) { d->reject(); });
        // The dialog is rejected, so the 4 rows from before stay.
        w.click("b_zthm");
        QCOMPARE(w.rows(), 4);
        QGuiApplication::clipboard()->setText(QStringLiteral("no numbers"));
        bool ok_enabled = true;
        testing::when_dialog_shows<ui::pasted_numbers_dialog>([&](ui::pasted_numbers_dialog* d) {
            ok_enabled = d->findChild<QPushButton*>("b_ok")->isEnabled();
        });
        // With nothing read, `b_ok` is disabled and the row count stays at 4.
        w.click("b_zthm");
        QVERIFY(!ok_enabled);
        QCOMPARE(w.rows(), 4);

        // Added to the list, no more than 1000 numbers in all; the user is told.
        QString many;
        for (int n = 0; n < 1000; ++n)
            many += ui::qstr(pad3(n)) + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(many);
        // A no answer keeps the 4 numbers and appends the pasted ones after them.
        w.f.io.yes_no_answers.push_back(false);
        testing::when_dialog_shows<ui::pasted_numbers_dialog>(
            [](ui::pasted_numbers_dialog* d) { testing::click_child(d, "b_ok"); });
        w.click("b_zthm");
        // 4 kept + 996 taken = the cap of 1000. The 4 pasted numbers beyond the cap are dropped,
        // and `numbers()[4]` is the first pasted number, 000.
        QCOMPARE(w.rows(), 1000);
        QCOMPARE(w.numbers()[4], 0);
        QCOMPARE(w.f.io.informed.back(), QStringLiteral("投注列表最多容纳1000注，只取了前996个号码"));
    }

    void list_operations_combine_plans_and_send_the_result_to_the_filter() {
        open_filter w;
        // Plan 1: every 组选合投 number with sum 10 or 11.
        filter_sums_10_and_11(w);
        // 组选合投 turns the filtered result into the group form. The resulting list becomes list 1.
        w.click("rb_zxht");
        w.click("b_tz");
        w.click("b_gl");
        QVERIFY(testing::finish_tasks());
        const std::vector<int> plan = w.numbers();
        w.click("b_ddys");
        auto* lists = w.f.window<ui::list_operations_window>("Tf_ddys");
        QVERIFY(lists->isVisible());
        const auto list_lines = [&] {
            QStringList lines;
            auto* box = lists->findChild<QListWidget*>("lb_lists");
            for (int i = 0; i < box->count(); ++i)
                lines << box->item(i)->text();
            return lines;
        };
        // Each list line shows its name and bet count.
        QCOMPARE(list_lines(), QStringList{QStringLiteral("过滤结果1（%1注）").arg(plan.size())});
        QVERIFY(lists->findChild<QCheckBox*>("cb_zx")->isChecked());
        // Fewer than two lists gives a prompt instead of a result.
        QCOMPARE(lists->findChild<QLabel*>("l_result")->text(), QStringLiteral("请至少加入两个号码列表"));

        // Plan 2, a number file, in another order of digits; plan 3 pasted.
        std::ofstream(w.f.folder.path() / "plan2.txt", std::ios::binary) << "910 541 118 999\r\n";
        w.f.io.open_answers.push_back(w.f.folder.path() / "plan2.txt");
        testing::click_child(lists, "b_open");
        QGuiApplication::clipboard()->setText(QStringLiteral("019\n0,0,1"));
        testing::when_dialog_shows<ui::pasted_numbers_dialog>(
            [](ui::pasted_numbers_dialog* d) { testing::click_child(d, "b_ok"); });
        testing::click_child(lists, "b_paste");
        QCOMPARE(list_lines(),
                 QStringList({QStringLiteral("过滤结果1（%1注）").arg(plan.size()),
                              QStringLiteral("plan2.txt（4注）"), QStringLiteral("粘贴1（2注）")}));
        // 019 is in all three as a group; 145 (541) and 118 in two.
        QCOMPARE(lists->findChild<QLabel*>("l_result")->text(), QStringLiteral("结果：1注"));
        // `rb_zsk` with k = 2 keeps numbers found in at least 2 lists: 019, 118 and 145.
        testing::click_child(lists, "rb_zsk");
        lists->findChild<QSpinBox*>("se_k")->setValue(2);
        QCOMPARE(lists->findChild<QLabel*>("l_result")->text(), QStringLiteral("结果：3注"));
        // Each number is written with three digits and followed by two spaces.
        QCOMPARE(lists->findChild<QPlainTextEdit*>("m_result")->toPlainText(),
                 QStringLiteral("019  118  145  "));

        // `.txt` is added to the chosen name, and each number is written as three digits with
        // CRLF.
        w.f.io.save_answers.push_back(w.f.folder.path() / "kept");
        testing::click_child(lists, "b_save");
        QCOMPARE(read_file_bytes(w.f.folder.path() / "kept.txt"), std::string("019\r\n118\r\n145\r\n"));
        // Sending replaces both the filter's rows and the logic's bet set with the result.
        testing::click_child(lists, "b_send");
        QCOMPARE(w.numbers(), std::vector<int>({19, 118, 145}));
        QCOMPARE(w.window->logic().bets().numbers(), std::vector<int>({19, 118, 145}));
    }
};

TERNIVO_UI_SUITE(bet_slip_test);
#include "bet_slip_test.moc"
