/*
 * A modal dialog with two line edits, for the draw number and the drawn number, laid out in a grid
 * above OK and Cancel; each ask clears them, focuses the first and returns both texts unchecked,
 * only when accepted.
 */
#include "ui/shell/add_draw_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/window_placing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ternivo::ui {

add_draw_dialog::add_draw_dialog(ui_services&, QWidget* parent)
    : QDialog(parent), m_qs(new QLineEdit(this)), m_hm(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("添加记录"));
    m_qs->setObjectName("e_add_qs");
    m_hm->setObjectName("e_add_hm");
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("期数"), this), 0, 0);
    grid->addWidget(m_qs, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("号码"), this), 1, 0);
    grid->addWidget(m_hm, 1, 1);
    grid->addLayout(buttons.row, 2, 0, 1, 2);
    fit_small_dialog(this);
}

std::optional<new_draw_texts> add_draw_dialog::ask() {
    m_qs->clear();
    m_hm->clear();
    m_qs->setFocus();
    // Cancel or closing the window gives no texts.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return new_draw_texts{m_qs->text(), m_hm->text()};
}

} // namespace ternivo::ui
