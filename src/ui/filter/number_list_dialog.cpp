/*
 * A modal dialog that asks for a typed list of numbers and returns the memo's raw text; the caller
 * does the parsing.
 */
#include "number_list_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

number_list_dialog::number_list_dialog(ui_services&, QWidget* parent)
    : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    m_memo->setObjectName("m_delete");
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);
    // Neither button becomes the dialog's default when it takes focus.
    buttons.ok->setAutoDefault(false);
    buttons.cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("不同号码间以空格或逗号分隔"), this));
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons.row);
    resize(420, 300);
    fit_small_dialog(this);
}

std::optional<QString> number_list_dialog::ask(const QString& caption) {
    setWindowTitle(caption);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return m_memo->toPlainText();
}

// Clearing on every show means text from an earlier ask never comes back. The dialog is then
// focused and centred on the available screen area.
void number_list_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_memo->clear();
    m_memo->setFocus();
    centre_on_screen(this, screen_part::available);
}

} // namespace ternivo::ui
