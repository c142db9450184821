#include "bar_chart.h"

#include <algorithm>

namespace ternivo::views {

void begin_bar_chart(chart_frame& frame, canvas& cv, int below_axis, int x_min, int x_max,
                     std::int32_t largest, std::vector<std::string> x_labels, int least_origin_x) {
    const int w = cv.width(), h = cv.height();
    cv.fill_rect(0, 0, w, h, colours::white);
    frame.origin_y = h - below_axis;
    frame.height = static_cast<float>(h - below_axis - 20);
    frame.x_min = x_min;
    frame.x_max = x_max;
    frame.x_minor_step = 1;
    frame.x_major_step = 1;
    frame.minor_tick = 5;
    frame.major_tick = 10;

    const std::int32_t s = largest / 10 + 1;
    frame.y_minor_step = s;
    frame.y_major_step = s;
    frame.y_min = 0;
    frame.y_max = 10 * s;
    frame.y_labels.clear();
    for (int i = 1; i <= 10; ++i)
        frame.y_labels.push_back(std::to_string(i * s));

    frame.x_labels = std::move(x_labels);
    frame.x_label_width = cv.text_width("33");
    frame.x_label_height = cv.text_height("33");
    frame.y_label_width = cv.text_width(std::to_string(10 * s));
    frame.y_label_height = cv.text_height("?");
    // Longer y labels move the axis right instead of being cut off at the image's edge.
    frame.origin_x = std::max(least_origin_x, frame.y_label_width + 10);
    // The last bar reaches half a step past the plot: room for it and its label on the right.
    frame.width = static_cast<float>(w - frame.origin_x - 30);
    cv.set_pen(colours::black);
    cv.set_font(colours::black);
    draw_coordinate_frame(frame, cv, "");
}

int draw_bar(const chart_frame& frame, canvas& cv, std::size_t tick, std::int32_t value, colour fill,
             const std::string& label) {
    const double at = static_cast<double>(tick);
    const int left = column_at(frame, at - 0.5);
    const int right = column_at(frame, at + 0.5);
    const int top = row_at(frame, value);
    cv.set_pen(colours::black);
    cv.set_brush(fill);
    // The bar stands on the axis line.
    cv.rectangle(left, top, right, frame.origin_y + 1);
    cv.set_brush(colours::white);
    cv.text_out(right - cv.text_width(label), top - cv.text_height(label) - 2, label);
    return column_at(frame, at);
}

} // namespace ternivo::views
