/*
 * Checks drawing at high device pixel ratios. A canvas over a QImage must work in logical units
 * whatever the image's pixel ratio. The trend chart must render at the screen's pixels while its
 * saves and copies keep the widget's size. The chart test reads QT_SCALE_FACTOR, so it passes both
 * scaled and unscaled.
 */
#include "ui_fixture.h"
#include "ui_suites.h"

#include "ui/text.h"
#include "ui/views/chart_view.h"
#include "ui/views/qimage_canvas.h"
#include "ui/views/trend_tab_page.h"
#include "ui/views/trend_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

using namespace ternivo;
using testing::ui_fixture;

class high_dpi_test : public QObject {
    Q_OBJECT

  private slots:
    void the_canvas_draws_in_logical_units_on_every_pixel() {
        for (const qreal ratio : {1.0, 2.0}) {
            // At ratio 2 the image holds 400×200 pixels, yet the canvas must report 200×100.
            QImage image(QSize(200, 100) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            {
                ui::qimage_canvas cv(image);
                QCOMPARE(cv.width(), 200);
                QCOMPARE(cv.height(), 100);
                cv.set_pen(views::colours::black, views::pen_style::solid);
                cv.line(10, 5, 10, 50);
            }
            const auto at = [&](qreal x, qreal y) {
                return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
            };
            // At ratio 2, logical (10, 30) samples pixel (20, 60), which lies on the line, and x =
            // 12 samples pixel 24, which stays white.
            QCOMPARE(at(10, 30), qRgb(0, 0, 0));
            QCOMPARE(at(12, 30), qRgb(255, 255, 255));
        }
    }

    void charts_are_drawn_at_the_screen_s_pixels_and_saved_at_their_size() {
        ui_fixture f;
        f.seed(60);
        f.start();
        f.click(f.bar_button("b_zhzs"));
        auto* trend = f.window<ui::trend_window>("Tf_zhzs");
        ui::chart_view* chart = trend->current_page()->chart();
        const qreal ratio = chart->devicePixelRatioF();
        // The test runs with QT_SCALE_FACTOR=2; unscaled it checks that nothing changes.
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        QCOMPARE(chart->image().size(), chart->size() * ratio);
        QCOMPARE(chart->image().devicePixelRatio(), ratio);

        // The crosshair is drawn on the sharp image and left out of what is saved and copied.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), chart->mapToGlobal(QPointF(50, 60)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Moving the mouse over the chart draws the crosshair.
        QApplication::sendEvent(chart, &move);
        QCOMPARE(chart->picture().size(), chart->size());
        QCOMPARE(chart->picture().devicePixelRatio(), 1.0);
        QCOMPARE(chart->sharp_picture().size(), chart->image().size());
        // The sharp picture differs from the plain chart image because it carries the crosshair.
        QVERIFY(chart->sharp_picture() != chart->image());

        // The answer has no extension, and the saved file appears with ".png" added.
        f.io.save_answers.push_back(f.folder.path() / "plain");
        chart->save_action()->trigger();
        QCOMPARE(QImage(ui::from_path(f.folder.path() / "plain.png")).size(), chart->size());
        f.io.save_answers.push_back(f.folder.path() / "sharp");
        chart->save_sharp_action()->trigger();
        QCOMPARE(QImage(ui::from_path(f.folder.path() / "sharp.png")).size(), chart->size() * ratio);
        chart->copy_action()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), chart->size());
    }
};

TERNIVO_UI_SUITE(high_dpi_test);

#include "high_dpi_test.moc"
