/*
 * Implements the chart canvas on a QPainter. The constructor sets the starting pen, brush and
 * font, and each drawing call turns the canvas's left, top, right and bottom edges into Qt
 * rectangles. The text colour is kept apart from the pen, because Qt draws text with the pen, so
 * text_out puts it in and then restores the line pen.
 */
#include "painter_canvas.h"

#include "ui/qt_colour.h"
#include "ui/text.h"

#include <QFontMetrics>

namespace ternivo::ui {

namespace {

/// The rectangle covering left..right-1 and top..bottom-1 as drawn with a one-pixel pen.
QRect outline(int left, int top, int right, int bottom) {
    // Qt's drawRect with a one-pixel pen covers width+1 pixels, so subtracting 1 makes e.g. left
    // 10, right 20 paint columns 10 to 19.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

} // namespace

painter_canvas::painter_canvas(QPainter& painter, int width, int height, qreal pen_width)
    : m_painter(painter), m_width(width), m_height(height), m_pen_width(pen_width) {
    // Antialiasing is off so that lines land on whole pixels and invert mode restores exactly;
    // only text stays smoothed.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setFont(chart_font());
    m_painter.setPen(QPen(Qt::black, m_pen_width));
    m_painter.setBrush(Qt::white);
}

QFont painter_canvas::chart_font(bool bold) {
    QFont font;
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

void painter_canvas::set_pen(views::colour c, views::pen_style style) {
    QPen pen(qcolour(c), m_pen_width);
    pen.setStyle(style == views::pen_style::dash  ? Qt::DashLine
                 : style == views::pen_style::dot ? Qt::DotLine
                                                  : Qt::SolidLine);
    m_painter.setPen(pen);
}

void painter_canvas::set_pen_mode(views::pen_mode mode) {
    // NOT(pen XOR pixel): a black pen inverts what it covers, and a second pass restores it.
    m_painter.setCompositionMode(mode == views::pen_mode::invert ? QPainter::RasterOp_NotSourceXorDestination
                                                                 : QPainter::CompositionMode_SourceOver);
}

void painter_canvas::set_brush(views::colour c, views::brush_style style) {
    if (style == views::brush_style::clear)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(qcolour(c));
}

void painter_canvas::set_font(views::colour c, bool bold) {
    m_font_colour = qcolour(c);
    m_painter.setFont(chart_font(bold));
}

void painter_canvas::fill_rect(int left, int top, int right, int bottom, views::colour c) {
    // fillRect takes width and height, so right and bottom are exclusive; e.g. left 10, right 20
    // fills 10 pixels.
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), qcolour(c));
}

void painter_canvas::line(int x1, int y1, int x2, int y2) {
    m_painter.drawLine(x1, y1, x2, y2);
}

void painter_canvas::rectangle(int left, int top, int right, int bottom) {
    // An empty or inverted box draws nothing, where outline would otherwise give a negative size.
    if (right <= left || bottom <= top) return;
    m_painter.drawRect(outline(left, top, right, bottom));
}

void painter_canvas::ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    m_painter.drawEllipse(outline(left, top, right, bottom));
}

void painter_canvas::text_out(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const QPen pen = m_painter.pen();
    m_painter.setPen(m_font_colour);
    // The caller's y is the top of the text; adding the ascent moves it to the baseline that
    // drawText expects.
    m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), qstr(text));
    // Restoring the pen keeps the line colour and style set by set_pen.
    m_painter.setPen(pen);
}

int painter_canvas::text_width(std::string_view text) {
    return m_painter.fontMetrics().horizontalAdvance(qstr(text));
}

int painter_canvas::text_height(std::string_view) {
    // The line height of the font, whatever the text, as the labels are placed by it.
    return m_painter.fontMetrics().height();
}

} // namespace ternivo::ui
