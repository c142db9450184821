/*
 * Edits one custom indicator's formula and name in two line edits. `ask()` sets the caption and
 * initial texts, runs the dialog modally and returns both texts as UTF-8 on accept. The 辅助输入
 * button opens the registered `helper_input_dialog` after clearing it, and on accept replaces the
 * formula with that dialog's trimmed text.
 */
#include "custom_indicator_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/window_placing.h"

#include "helper_input_dialog.h"

#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

custom_indicator_dialog::custom_indicator_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_formula(new QLineEdit(this)), m_name(new QLineEdit(this)) {
    setObjectName("f_addselfzb");
    setWindowTitle(QStringLiteral("添加自定义指标"));
    m_formula->setObjectName("Edit1");
    m_name->setObjectName("Edit2");
    auto* fzsr = new QPushButton(QStringLiteral("辅助输入"), this);
    fzsr->setObjectName("b_fzsr");
    connect(fzsr, &QPushButton::clicked, this, &custom_indicator_dialog::use_auxiliary_input);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("自定义指标公式："), this), 0, 0);
    grid->addWidget(m_formula, 0, 1);
    grid->addWidget(fzsr, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("自定义指标命名："), this), 1, 0);
    grid->addWidget(m_name, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(make_ok_cancel_buttons(this).row);
    // The starting size is set first, so `fit_small_dialog` works from it.
    resize(460, 120);
    fit_small_dialog(this);
}

std::optional<custom_indicator_dialog::entry> custom_indicator_dialog::ask(const QString& caption,
                                                                           const entry& initial) {
    setWindowTitle(caption);
    m_formula->setText(qstr(initial.formula));
    m_name->setText(qstr(initial.name));
    if (exec() != QDialog::Accepted) return std::nullopt;
    // Texts come back as typed, untrimmed and possibly empty, so the caller must check them.
    return entry{utf8(m_formula->text()), utf8(m_name->text())};
}

void custom_indicator_dialog::use_auxiliary_input() {
    auto* fzsr = m_services.windows.find<helper_input_dialog>();
    // Without a registered helper dialog, the button does nothing.
    if (!fzsr) return;
    fzsr->clear_formula();
    // The helper's formula replaces the current text rather than appending to it. On cancel, the
    // field is left unchanged.
    if (fzsr->exec() == QDialog::Accepted) m_formula->setText(fzsr->formula().trimmed());
}

} // namespace ternivo::ui
