#include "chart_printing.h"

#include "painter_canvas.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace ternivo::ui {

void print_chart(QPrinter& printer, QSize chart_size, const std::function<void(views::canvas&)>& draw) {
    if (chart_size.isEmpty()) return;
    QPainter painter(&printer);
    // The page's printable area in printer pixels; the chart keeps its proportions and is centred.
    const QRect page = painter.viewport();
    const qreal scale = std::min(static_cast<qreal>(page.width()) / chart_size.width(),
                                 static_cast<qreal>(page.height()) / chart_size.height());
    painter.translate((page.width() - chart_size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter_canvas cv(painter, chart_size.width(), chart_size.height(), 1.0);
    cv.fill_rect(0, 0, chart_size.width(), chart_size.height(), views::colours::white);
    draw(cv);
}

} // namespace ternivo::ui
