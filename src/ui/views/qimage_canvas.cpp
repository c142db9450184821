/*
 * Wraps a QImage in a painter_canvas sized in logical units, pixel size divided by the device
 * pixel ratio, e.g. 2000 by 2.0 gives 1000.
 */
#include "qimage_canvas.h"

#include <cmath>

namespace ternivo::ui {

namespace {

int logical(int pixels, qreal ratio) {
    return static_cast<int>(std::lround(pixels / ratio));
}

} // namespace

qimage_canvas::qimage_canvas(QImage& image)
    : image_painter(image), painter_canvas(painter, logical(image.width(), image.devicePixelRatio()),
                                           logical(image.height(), image.devicePixelRatio())) {}

} // namespace ternivo::ui
