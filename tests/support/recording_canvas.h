/*
 * Lets tests draw through the views::canvas interface and then inspect what was drawn. The set_
 * methods only store pen, brush and font state. Each drawing call appends an operation holding a
 * copy of that state, so later changes never alter earlier records. The queries filter ops by kind
 * or by text, and width and height stay fixed from construction.
 */
#pragma once

#include "views/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace ternivo::testing {

/// A canvas that records what is drawn, with the pen, brush and font in force, and measures text
/// with fixed metrics: 7 pixels per ASCII character, 12 per other character, 12 pixels high.
class recording_canvas final : public views::canvas {
  public:
    enum class kind { fill, line, rectangle, ellipse, text };

    // For text, both corners are the text's position, and text is empty for every other kind.
    struct operation {
        kind what;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string text;
        views::colour pen;
        views::pen_style style = views::pen_style::solid;
        views::pen_mode mode = views::pen_mode::copy;
        views::colour brush;
        views::brush_style brush_style = views::brush_style::solid;
        views::colour font;
        bool bold = false;
    };

    recording_canvas(int width, int height) : m_width(width), m_height(height) {}

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void set_pen(views::colour c, views::pen_style style) override {
        m_pen = c;
        m_style = style;
    }
    void set_pen_mode(views::pen_mode mode) override { m_mode = mode; }
    void set_brush(views::colour c, views::brush_style style) override {
        m_brush = c;
        m_brush_style = style;
    }
    void set_font(views::colour c, bool bold) override {
        m_font = c;
        m_bold = bold;
    }
    // The given colour is recorded as the brush, while the brush set by set_brush stays as it was.
    void fill_rect(int left, int top, int right, int bottom, views::colour c) override {
        operation op = current(kind::fill, left, top, right, bottom);
        op.brush = c;
        ops.push_back(op);
    }
    void line(int x1, int y1, int x2, int y2) override { ops.push_back(current(kind::line, x1, y1, x2, y2)); }
    void rectangle(int l, int t, int r, int b) override {
        ops.push_back(current(kind::rectangle, l, t, r, b));
    }
    void ellipse(int l, int t, int r, int b) override { ops.push_back(current(kind::ellipse, l, t, r, b)); }
    void text_out(int x, int y, std::string_view text) override {
        // The position is stored in both corners so that lookups by x1 and y1 work the same for
        // every kind.
        operation op = current(kind::text, x, y, x, y);
        op.text = std::string(text);
        ops.push_back(op);
    }
    // UTF-8 is walked by lead byte: under 0x80 is one byte, under 0xE0 two, under 0xF0 three,
    // otherwise four. For example, "a中" measures 7 + 12 = 19.
    int text_width(std::string_view text) override {
        int w = 0;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            w += c < 0x80 ? 7 : 12;
            i += len;
        }
        return w;
    }
    int text_height(std::string_view) override { return 12; }

    // --- queries
    std::vector<operation> of(kind k) const {
        std::vector<operation> found;
        for (const auto& op : ops)
            if (op.what == k) found.push_back(op);
        return found;
    }
    /// The texts written, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const auto& op : ops)
            if (op.what == kind::text) found.push_back(op.text);
        return found;
    }
    /// The first text operation writing `text`, or nullptr.
    const operation* text_op(std::string_view text) const {
        for (const auto& op : ops)
            if (op.what == kind::text && op.text == text) return &op;
        return nullptr;
    }

    // All operations, in drawing order; tests may read or clear them directly.
    std::vector<operation> ops;

  private:
    operation current(kind k, int x1, int y1, int x2, int y2) const {
        // The text starts empty, and text_out fills it in after the snapshot.
        operation op{k, x1, y1, x2, y2, {}, m_pen, m_style, m_mode, m_brush, m_brush_style, m_font, m_bold};
        return op;
    }

    int m_width;
    int m_height;
    views::colour m_pen;
    views::pen_style m_style = views::pen_style::solid;
    views::pen_mode m_mode = views::pen_mode::copy;
    // The brush starts white, while the pen and font start as a default colour.
    views::colour m_brush = views::colours::white;
    views::brush_style m_brush_style = views::brush_style::solid;
    views::colour m_font;
    bool m_bold = false;
};

} // namespace ternivo::testing
