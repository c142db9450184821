/*
 * Builds the 确定 and 取消 buttons of a dialog, wired to accept and reject, and hands back a row
 * layout for the caller to place.
 */
#include "dialog_buttons.h"

#include "widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace ternivo::ui {

ok_cancel_buttons make_ok_cancel_buttons(QDialog* dialog, const char* ok_name, const char* cancel_name) {
    auto* ok = named(new QPushButton(QStringLiteral("确定"), dialog), ok_name);
    auto* cancel = named(new QPushButton(QStringLiteral("取消"), dialog), cancel_name);
    // Enter presses 确定; Escape is 取消 (QDialog rejects on Escape).
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The row has no parent; the caller must add it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}

} // namespace ternivo::ui
