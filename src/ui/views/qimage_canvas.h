#pragma once

#include "painter_canvas.h"

#include <QImage>
#include <QPainter>

namespace ternivo::ui {

namespace detail {
/// The painter of a qimage_canvas, made before the canvas that draws with it.
struct image_painter {
    explicit image_painter(QImage& image) : painter(&image) {}
    QPainter painter;
};
} // namespace detail

/// The chart canvas on a QImage: a QPainter without antialiasing, so that lines land on whole
/// pixels and the invert mode of the crosshair restores the picture exactly.
class qimage_canvas final : private detail::image_painter, public painter_canvas {
  public:
    /// Draws on `image` (RGB32) until the canvas is destroyed, in logical units: an image with a
    /// device pixel ratio above 1 gets the same picture with more pixels.
    explicit qimage_canvas(QImage& image);
};

} // namespace ternivo::ui
