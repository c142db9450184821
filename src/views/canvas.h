#pragma once

#include "core/colour.h"

#include <cstdint>
#include <string_view>

namespace ternivo::views {

using colour = ternivo::colour;

namespace colours {
inline constexpr colour black{0, 0, 0};
inline constexpr colour white{255, 255, 255};
inline constexpr colour blue{0, 0, 255};
inline constexpr colour red{255, 0, 0};
inline constexpr colour green{0, 128, 0};
inline constexpr colour purple{128, 0, 128};
inline constexpr colour grey{128, 128, 128};
} // namespace colours

enum class pen_style { solid, dash, dot };
/// `invert` combines the pen with what is below so that drawing the same line twice restores the
/// picture (a black pen inverts the pixels it covers); the crosshair draws and erases itself so.
enum class pen_mode { copy, invert };
enum class brush_style { solid, clear };

/// The drawing surface of every chart: a raster image of a fixed client size with a pen, a brush and
/// a font. Coordinates are pixels, y growing downwards; rectangles and ellipses cover the pixels from
/// left/top up to but not including right/bottom, lines leave out their end point.
class canvas {
  public:
    virtual ~canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void set_pen(colour c, pen_style style = pen_style::solid) = 0;
    virtual void set_pen_mode(pen_mode mode) = 0;
    virtual void set_brush(colour c, brush_style style = brush_style::solid) = 0;
    virtual void set_font(colour c, bool bold = false) = 0;

    /// Fills the rectangle with `c`, without outline.
    virtual void fill_rect(int left, int top, int right, int bottom, colour c) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    /// Outline with the pen, inside with the brush.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    /// Writes `text` (UTF-8) in the font with its top-left corner at (x, y), on a clear background.
    virtual void text_out(int x, int y, std::string_view text) = 0;
    virtual int text_width(std::string_view text) = 0;
    virtual int text_height(std::string_view text) = 0;
};

} // namespace ternivo::views
