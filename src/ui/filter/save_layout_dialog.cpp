/*
 * Builds a modal choice between the normal layout and a per-row layout with a count of up to three
 * characters. `style()` reads the per-row button and the raw count text. `ask()` runs the dialog
 * and calls `style()` only when it is accepted.
 */
#include "save_layout_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/window_placing.h"

#include "ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace ternivo::ui {

save_layout_dialog::save_layout_dialog(ui_services&, QWidget* parent)
    : QDialog(parent), m_normal(new QRadioButton(QStringLiteral("常规方式"), this)),
      m_per_row(new QRadioButton(QStringLiteral("每行"), this)), m_count(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("保存方式"));
    m_normal->setObjectName("rb_cgfs");
    m_normal->setChecked(true);
    m_per_row->setObjectName("rb_mh");
    m_count->setObjectName("me_shownum");
    // Up to three digits; the blanks of the initial "  4" stay allowed.
    m_count->setMaxLength(3);
    // The pattern also accepts an empty text or only blanks, and `style()` passes the text on
    // without parsing it.
    m_count->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ 0-9]*")), m_count));
    m_count->setText(qstr(save_style{}.per_row_text));
    // The field is as wide as four zeros plus 16 px, so the three allowed characters fit.
    m_count->setFixedWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_normal, 0, 0, 1, 3);
    grid->addWidget(m_per_row, 1, 0);
    grid->addWidget(m_count, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("个"), this), 1, 2);
    // Only the empty fourth column stretches, which keeps the radio buttons, the field and the
    // label packed to the left.
    grid->setColumnStretch(3, 1);
    grid->addLayout(make_ok_cancel_buttons(this, "Button1", "Button2").row, 2, 0, 1, 4);
    fit_small_dialog(this);
}

save_style save_layout_dialog::style() const {
    // Only `m_per_row` is read; the buttons share a parent and so are exclusive, which means false
    // stands for the normal layout.
    return {m_per_row->isChecked(), utf8(m_count->text())};
}

std::optional<save_style> save_layout_dialog::ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return style();
}

} // namespace ternivo::ui
