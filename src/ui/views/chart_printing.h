#pragma once

#include "views/canvas.h"

#include <QSize>

#include <functional>

class QPrinter;

namespace ternivo::ui {

/// Prints a chart on one page: `draw` draws it on a canvas of `chart_size` (its size on the screen,
/// so that it is laid out as shown), scaled to fill the page, at the printer's resolution: lines
/// and text stay sharp, and a PDF keeps the text as text.
void print_chart(QPrinter& printer, QSize chart_size, const std::function<void(views::canvas&)>& draw);

} // namespace ternivo::ui
