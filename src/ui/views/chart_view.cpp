/*
 * A chart widget that keeps an off-screen image at the screen's pixel density. On each redraw (on
 * resize or on request) the image is filled white and drawn by a painter function; paint events
 * copy it to the screen. Mouse moves draw a crosshair straight into that image. picture and
 * sharp_picture make copies with the crosshair erased, at logical or device size, for PNG saving
 * and the clipboard. Printing skips the image and calls the painter again on the printer through
 * print_chart. An optional data source makes the copy-data action available.
 */
#include "chart_view.h"

#include "chart_printing.h"
#include "qimage_canvas.h"

#include "ui/command_runner.h"
#include "ui/print_preview.h"
#include "ui/prompts.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "core/paths.h"
#include "core/text_codec.h"
#include "shell/app_session.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace ternivo::ui {

chart_view::chart_view(ui_services& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_save(new QAction(QStringLiteral("保存图片"), this)),
      m_copy(new QAction(QStringLiteral("复制图片"), this)),
      m_copy_data(new QAction(QStringLiteral("复制数据"), this)),
      m_save_sharp(new QAction(QStringLiteral("保存高清图片"), this)),
      m_print(new QAction(QStringLiteral("打印"), this)) {
    m_save->setObjectName("a_save_picture");
    m_save_sharp->setObjectName("a_save_sharp_picture");
    m_copy->setObjectName("a_copy_picture");
    m_copy_data->setObjectName("a_copy_data");
    // Hidden until set_data_source gives a source; the context menu checks this visibility.
    m_copy_data->setVisible(false);
    connect(m_save, &QAction::triggered, this, [this] { save_picture(false); });
    connect(m_save_sharp, &QAction::triggered, this, [this] { save_picture(true); });
    connect(m_copy, &QAction::triggered, this, &chart_view::copy_picture);
    connect(m_copy_data, &QAction::triggered, this, &chart_view::copy_data);
    m_print->setObjectName("a_print_picture");
    connect(m_print, &QAction::triggered, this, &chart_view::print);
    // Move events arrive even with no button pressed, so the crosshair follows the pointer.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void chart_view::set_painter(painter draw) {
    m_draw = std::move(draw);
}

void chart_view::set_data_source(data_source source) {
    m_data = std::move(source);
    // An empty function hides the action again.
    m_copy_data->setVisible(static_cast<bool>(m_data));
}

void chart_view::redraw() {
    // A widget with no area has nothing to draw, and the old image stays.
    if (width() <= 0 || height() <= 0) return;
    // The image has the screen's pixels; the canvas draws in the widget's logical units on it.
    const qreal ratio = devicePixelRatioF();
    // For example, 400×300 logical units at ratio 1.5 give a 600×450 image.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The image is reallocated only when its pixel size or ratio changes.
    if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
    }
    m_image.fill(Qt::white);
    if (m_draw) {
        qimage_canvas cv(m_image);
        m_draw(cv);
    }
    // The fill and redraw have wiped the crosshair from the image, so its recorded position is
    // cleared.
    m_crosshair.clear();
    update();
}

QImage chart_view::sharp_picture() const {
    // A deep copy, so erasing the crosshair leaves the shown image untouched.
    QImage copy = m_image.copy();
    if (m_crosshair.shown()) {
        // Erased through a local copy, so m_crosshair itself is left as it is.
        views::crosshair_position shown = m_crosshair;
        qimage_canvas cv(copy);
        views::erase_crosshair(cv, shown);
    }
    return copy;
}

QImage chart_view::picture() const {
    QImage sharp = sharp_picture();
    if (sharp.devicePixelRatio() == 1.0) return sharp;
    // For example, a 600×450 image at ratio 1.5 goes back to 400×300.
    const QSize logical = (QSizeF(sharp.size()) / sharp.devicePixelRatio()).toSize();
    QImage small = sharp.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small.setDevicePixelRatio(1.0);
    return small;
}

void chart_view::save_picture_as(const std::filesystem::path& chosen, bool sharp) const {
    const std::filesystem::path path = with_extension_appended(chosen, ".png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded into memory first, so a failure to encode throws before any file is touched.
    if (!(sharp ? sharp_picture() : picture()).save(&buffer, "PNG")) throw error("无法生成图片");
    write_file_atomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void chart_view::save_picture(bool sharp) {
    const auto chosen =
        m_services.io.choose_save_file(this, sharp ? m_save_sharp->text() : m_save->text(),
                                       QStringLiteral("PNG图片 (*.png)"), m_services.session.data_root());
    // A cancelled dialog saves nothing and shows no status.
    if (!chosen) return;
    // The status names the file as written, with ".png" appended where needed, and is shown only
    // when run_command reports success.
    if (run_command(this, m_services.io, [&] { save_picture_as(*chosen, sharp); }))
        show_status(this, QStringLiteral("已保存图片 %1")
                              .arg(from_path(with_extension_appended(*chosen, ".png").filename())));
}

void chart_view::copy_picture() const {
    QGuiApplication::clipboard()->setImage(picture());
    show_status(this, QStringLiteral("已复制图片"));
}

void chart_view::copy_data() const {
    if (!m_data) return;
    QGuiApplication::clipboard()->setText(qstr(m_data()));
    show_status(this, QStringLiteral("已复制数据"));
}

void chart_view::print() {
    show_print_preview(this, [this](QPrinter& printer) { print_to(printer); });
}

void chart_view::print_to(QPrinter& printer) const {
    // Draws at the widget's current size so the printed layout matches the screen; without a
    // painter nothing is printed.
    if (m_draw) print_chart(printer, size(), m_draw);
}

void chart_view::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The image carries its device pixel ratio, so drawing it at 0,0 fills the widget at logical
    // size.
    p.drawImage(0, 0, m_image);
}

void chart_view::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}

void chart_view::mouseMoveEvent(QMouseEvent* event) {
    // Before the first redraw there is no image to draw the crosshair on.
    if (m_image.isNull()) return;
    const QPoint at = event->position().toPoint();
    qimage_canvas cv(m_image);
    // Drawn into m_image itself; update then repaints it.
    views::move_crosshair(cv, m_crosshair, at.x(), at.y());
    update();
}

void chart_view::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(m_save);
    // On a scaled screen the picture has more pixels than the chart's size: offered on request.
    if (devicePixelRatioF() > 1.0) menu.addAction(m_save_sharp);
    menu.addAction(m_copy);
    menu.addAction(m_print);
    if (m_copy_data->isVisible()) menu.addAction(m_copy_data);
    menu.exec(event->globalPos());
}

} // namespace ternivo::ui
