/*
 * Provides a modal dialog that asks for a free-text list of numbers under a caller-chosen caption.
 * ask sets the title, runs the dialog and returns the memo's raw text, or nothing when the user
 * cancels. Each time the dialog is shown, showEvent empties the memo and centres the dialog on the
 * primary screen.
 */
#include "delete_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ternivo::ui {

Tf_delete::Tf_delete(ui_services&, QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    m_memo->setObjectName("m_delete");
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName("b_ok");
    // Neither button is auto-default, so focus moving onto a button does not make it the default.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName("b_cancel");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("不同号码间以空格或逗号分隔"), this));
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

std::optional<QString> Tf_delete::ask(const QString& caption) {
    setWindowTitle(caption);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The text is returned unparsed. Splitting on spaces or commas, as the label tells the user,
    // is up to the caller.
    return m_memo->toPlainText();
}

void Tf_delete::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The memo is cleared on every show, so each ask starts empty rather than with the previous
    // answer.
    m_memo->clear();
    m_memo->setFocus();
    // Centring is skipped when there is no primary screen. The dialog then stays where the window
    // system placed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

} // namespace ternivo::ui
