#pragma once

#include "views/canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace ternivo::ui {

/// The chart canvas on a QImage: a QPainter without antialiasing, so that lines land on whole
/// pixels and the invert mode of the crosshair restores the picture exactly.
class qimage_canvas final : public views::canvas {
  public:
    /// Draws on `image` (RGB32) until the canvas is destroyed, in logical units: an image with a
    /// device pixel ratio above 1 gets the same picture with more pixels.
    explicit qimage_canvas(QImage& image);

    /// The font of every chart: a fixed pixel size, so that the layout does not follow the desktop's
    /// font settings.
    static QFont chart_font(bool bold = false);

    int width() const override;
    int height() const override;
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
    QImage& m_image;
    QPainter m_painter;
    QColor m_font_colour = Qt::black;
};

} // namespace ternivo::ui
