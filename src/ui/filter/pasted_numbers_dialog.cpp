/*
 * Parses text with read_pasted_numbers, shows pasted_summary in a read-only memo and returns the
 * numbers on OK.
 */
#include "pasted_numbers_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/text.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "filter/pasted_numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

pasted_numbers_dialog::pasted_numbers_dialog(QWidget* parent)
    : QDialog(parent), m_summary(named(new QPlainTextEdit(this), "m_paste")) {
    setObjectName(QStringLiteral("Tf_paste"));
    setWindowTitle(QStringLiteral("粘贴号码"));
    m_summary->setReadOnly(true);
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);
    m_ok = buttons.ok;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary, 1);
    layout->addLayout(buttons.row);
    resize(420, 260);
    fit_small_dialog(this);
}

std::optional<std::vector<int>> pasted_numbers_dialog::ask(const QString& text) {
    const pasted_numbers read = read_pasted_numbers(utf8(text));
    m_summary->setPlainText(qstr(pasted_summary(read)));
    // OK is disabled when no number was read.
    m_ok->setEnabled(!read.numbers.empty());
    // The second check means an accepted dialog with no numbers still gives nothing.
    if (exec() != QDialog::Accepted || read.numbers.empty()) return std::nullopt;
    return read.numbers;
}

std::optional<std::vector<int>> pasted_numbers_dialog::ask_clipboard(QWidget* parent) {
    // A new dialog is built on the stack for each paste and destroyed on return, so no state is
    // carried from one paste to the next.
    pasted_numbers_dialog dialog(parent);
    return dialog.ask(QGuiApplication::clipboard()->text());
}

} // namespace ternivo::ui
