/*
 * Dialog that collects the settings for a new custom kill: either a system indicator from a list
 * or a formula the user types, plus a range of values. ask resets the controls and shows the
 * dialog modally. accept lets it close only when settings() can parse both range boxes and
 * check_custom_kill_settings raises no objection. ask then reads the same controls again through
 * settings(). Choosing a system indicator refills the range from the catalogue.
 */
#include "custom_kill_settings_dialog.h"

#include "kill_controls.h"

#include "ui/dialog_buttons.h"
#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"

#include "core/catalogue.h"
#include "core/text_values.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ternivo::ui {

custom_kill_settings_dialog::custom_kill_settings_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setWindowTitle(QStringLiteral("自定义杀号设置"));
    // Both radio buttons share this dialog as parent, so Qt makes them mutually exclusive.
    m_system = new QRadioButton(QStringLiteral("系统已有指标"), this);
    m_system->setObjectName("rb_xtzb");
    m_indicators = make_box(this, QStringLiteral("cb_gszb"), false);
    for (const std::string& item : system_indicator_items())
        m_indicators->addItem(qstr(item));
    m_indicators->setMaxVisibleItems(20);
    m_formula_choice = new QRadioButton(QStringLiteral("用户自定义指标"), this);
    m_formula_choice->setObjectName("rb_selfzb");
    m_formula = new QLineEdit(this);
    m_formula->setObjectName("e_selfzb");
    auto* help = make_button(this, QStringLiteral("b_fzsr"), QStringLiteral("辅助输入"));
    m_formula_help = help;
    // Editable boxes, so a bound outside the list can be typed; settings parses whatever text they
    // hold.
    m_from = make_box(this, QStringLiteral("cb_qzfrom"), true);
    m_to = make_box(this, QStringLiteral("cb_qzto"), true);
    QStringList values;
    // Both range boxes list every whole number from 0 to 999.
    for (int v = 0; v <= 999; ++v)
        values << QString::number(v);
    m_from->addItems(values);
    m_to->addItems(values);
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);

    auto* grid = new QGridLayout;
    grid->addWidget(m_system, 0, 0);
    grid->addWidget(m_indicators, 0, 1, 1, 2);
    grid->addWidget(m_formula_choice, 1, 0);
    grid->addWidget(m_formula, 1, 1);
    grid->addWidget(help, 1, 2);
    auto* range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), this));
    range->addWidget(m_to);
    range->addStretch();
    grid->addLayout(range, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.row);
    fit_small_dialog(this);
    setMinimumWidth(480);

    // Only m_system is connected, because with exclusive buttons its toggled signal fires
    // whichever button the user picks.
    connect(m_system, &QRadioButton::toggled, this, &custom_kill_settings_dialog::update_enabled);
    connect(m_indicators, &QComboBox::currentIndexChanged, this,
            &custom_kill_settings_dialog::show_indicator_range);
    // The helper writes into m_formula; its return value is not needed here.
    connect(help, &QPushButton::clicked, this, [this] { ask_helper_input(m_services, m_formula); });
    // The controls start in the same state that each ask restores.
    reset();
}

void custom_kill_settings_dialog::update_enabled() {
    const bool system = m_system->isChecked();
    m_indicators->setEnabled(system);
    m_formula->setEnabled(!system);
    m_formula_help->setEnabled(!system);
}

std::optional<custom_kill_settings> custom_kill_settings_dialog::ask() {
    // Resetting first means each ask starts with the first system indicator, whatever the last use
    // left.
    reset();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // accept has already checked that these settings parse and pass the check.
    return settings();
}

void custom_kill_settings_dialog::reset() {
    m_system->setChecked(true);
    m_indicators->setCurrentIndex(0);
    m_formula->clear();
    show_indicator_range();
    update_enabled();
}

void custom_kill_settings_dialog::show_indicator_range() {
    // The range the catalogue gives the chosen indicator, 0..999 for one it does not know.
    const auto entry = catalogue_entry(key_of_indicator_item(utf8(m_indicators->currentText())));
    const int from = entry ? entry->low : 0;
    const int to = entry ? entry->high : 999;
    // A bound outside 0..999 gives index -1, but the edit text still shows the value.
    m_from->setCurrentIndex(m_from->findText(QString::number(from)));
    m_from->setEditText(QString::number(from));
    m_to->setCurrentIndex(m_to->findText(QString::number(to)));
    m_to->setEditText(QString::number(to));
}

std::optional<custom_kill_settings> custom_kill_settings_dialog::settings() {
    // For an editable box, currentText is the typed text, so a value such as "abc" fails here.
    const auto from = parse_whole_number(utf8(m_from->currentText()));
    const auto to = parse_whole_number(utf8(m_to->currentText()));
    if (!from || !to) {
        m_services.io.inform(this, QStringLiteral("指标取值范围必须是整数"));
        return std::nullopt;
    }
    custom_kill_settings s;
    s.is_key = m_system->isChecked();
    // A system choice is stored as the item's key; otherwise the formula text is stored as typed.
    s.indicator =
        s.is_key ? key_of_indicator_item(utf8(m_indicators->currentText())) : utf8(m_formula->text());
    s.from = *from;
    s.to = *to;
    return s;
}

void custom_kill_settings_dialog::accept() {
    const auto s = settings();
    if (!s) return;
    // A refusal is shown and the dialog stays open for correction.
    if (const auto refusal = check_custom_kill_settings(*s)) {
        m_services.io.inform(this, qstr(*refusal));
        return;
    }
    QDialog::accept();
}

} // namespace ternivo::ui
