/*
 * Shows a modal print preview whose pages the caller's renderer draws each time the dialog asks
 * for a repaint.
 */
#include "print_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ternivo::ui {

void show_print_preview(QWidget* parent, const print_renderer& render) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("Tf_printpreview"));
    // Capturing render by reference holds because exec blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&render](QPrinter* target) { render(*target); });
    preview.exec();
}

} // namespace ternivo::ui
