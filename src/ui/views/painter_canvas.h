#pragma once

#include "views/canvas.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace ternivo::ui {

/// The chart canvas on a QPainter of any device: the screen's image (qimage_canvas) or a printed
/// page. Coordinates are the chart's own pixels; the painter's transform maps them to the device.
class painter_canvas : public views::canvas {
  public:
    /// Draws with `painter` on a chart of `width` × `height` of its pixels. With `pen_width` 0 lines
    /// are one device pixel wide, which on a screen keeps them on whole pixels; on paper, where a
    /// device pixel is a hair, a positive width in the chart's pixels keeps them visible.
    painter_canvas(QPainter& painter, int width, int height, qreal pen_width = 0);

    /// The font of every chart: a fixed pixel size, so that the layout does not follow the desktop's
    /// font settings.
    static QFont chart_font(bool bold = false);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void set_pen(views::colour c, views::pen_style style) override;
    void set_pen_mode(views::pen_mode mode) override;
    void set_brush(views::colour c, views::brush_style style) override;
    void set_font(views::colour c, bool bold) override;
    void fill_rect(int left, int top, int right, int bottom, views::colour c) override;
    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void text_out(int x, int y, std::string_view text) override;
    int text_width(std::string_view text) override;
    int text_height(std::string_view text) override;

  private:
    QPainter& m_painter;
    int m_width;
    int m_height;
    qreal m_pen_width;
    QColor m_font_colour = Qt::black;
};

} // namespace ternivo::ui
