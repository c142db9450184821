/*
 * Presents the choices for writing upload files: one radio button per `upload_forms` entry, an
 * encoding combo and a spin box for the most lines a file holds. `options()` starts from default
 * `upload_options` and overwrites each field from its widget. `ask()` returns those options only
 * when the dialog is accepted.
 */
#include "upload_export_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/text.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace ternivo::ui {

namespace {

/// More lines than any list holds; the 256 KB limit splits before.
constexpr int most_lines = 1000000;

} // namespace

upload_export_dialog::upload_export_dialog(QWidget* parent)
    : QDialog(parent), m_encoding(named(new QComboBox(this), "cb_bm")),
      m_lines(named(new QSpinBox(this), "se_hs")) {
    setObjectName(QStringLiteral("Tf_dctzwj"));
    setWindowTitle(qstr(export_upload_title));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("号码格式："), this), 0, 0);
    auto* forms = new QHBoxLayout;
    for (std::size_t k = 0; k < upload_forms.size(); ++k) {
        m_forms[k] = named(new QRadioButton(qstr(upload_forms[k].example), this),
                           std::string(upload_forms[k].object_name).c_str());
        forms->addWidget(m_forms[k]);
    }
    // The buttons share a parent and are auto-exclusive, so once the first is checked, one form
    // always stays checked.
    m_forms[0]->setChecked(true);
    grid->addLayout(forms, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("文字编码："), this), 1, 0);
    m_encoding->addItem(QStringLiteral("UTF-8"));
    // Index 1 must be GBK, because `options()` maps combo index 1 to `upload_encoding::gbk`.
    m_encoding->addItem(QStringLiteral("GBK"));
    grid->addWidget(m_encoding, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("每个文件最多："), this), 2, 0);
    m_lines->setRange(1, most_lines);
    // The starting value is the default `max_lines` of `upload_options`; the range above keeps any
    // entry between 1 and `most_lines`.
    m_lines->setValue(upload_options{}.max_lines);
    m_lines->setSuffix(QStringLiteral(" 行"));
    grid->addWidget(m_lines, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("每行一注，行尾CR LF；每个文件不超过256 KB。"), this), 3, 0, 1,
                    2);
    grid->addLayout(make_ok_cancel_buttons(this).row, 4, 0, 1, 2);
    fit_small_dialog(this);
}

upload_options upload_export_dialog::options() const {
    // Fields that no widget sets keep their defaults.
    upload_options chosen;
    for (std::size_t k = 0; k < upload_forms.size(); ++k)
        if (m_forms[k]->isChecked()) chosen.form = upload_forms[k].form;
    // Any index other than 1, including -1 for an empty combo, gives UTF-8.
    chosen.encoding = m_encoding->currentIndex() == 1 ? upload_encoding::gbk : upload_encoding::utf8;
    chosen.max_lines = m_lines->value();
    return chosen;
}

std::optional<upload_options> upload_export_dialog::ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return options();
}

} // namespace ternivo::ui
