/*
 * Shows a modal chooser with two radio buttons for the game, 福彩3D checked at the start. ask() runs
 * the modal loop and reads which button is checked only after OK, returning that game. Cancel or
 * closing the dialog gives no game.
 */
#include "ui/shell/game_type_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/window_placing.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ternivo::ui {

game_type_dialog::game_type_dialog(ui_services&, QWidget* parent)
    : QDialog(parent), m_3d(new QRadioButton(QStringLiteral("福彩3D"), this)),
      m_pl3(new QRadioButton(QStringLiteral("排列三"), this)) {
    setWindowTitle(QStringLiteral("彩票类型转换"));
    m_3d->setObjectName("rb_3d");
    m_pl3->setObjectName("rb_pl3");
    m_3d->setChecked(true);
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_3d);
    choices->addWidget(m_pl3);
    choices->addStretch(); // the choices keep their own width in a dialog widened for its title
    layout->addLayout(choices);
    layout->addLayout(buttons.row);
    fit_small_dialog(this);
}

std::optional<ternivo::game> game_type_dialog::ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    if (m_3d->isChecked()) return ternivo::game::fc3d;
    if (m_pl3->isChecked()) return ternivo::game::pl3;
    // This is the fallback when neither button reads as checked: the caller gets no game, the same
    // as on Cancel.
    return std::nullopt;
}

} // namespace ternivo::ui
