#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace ternivo::ui {

/// What a page of print shows, drawn on the printer the preview or the print job hands over.
using print_renderer = std::function<void(QPrinter&)>;

/// 打印: the print preview (QPrintPreviewDialog) of what `render` draws, from which the user prints
/// on a printer or into a PDF file. The printer draws at its own resolution.
void show_print_preview(QWidget* parent, const print_renderer& render);

} // namespace ternivo::ui
