/*
 * Builds the "自定义指标" page and keeps it in step with the custom conditions held by the window's
 * bet_filter. User edits are written straight into the filter's conditions: the formula text, the
 * enabled box and the 容错 box. The 取值, 添加 and 删除 commands run through run_command so that a refusal
 * reaches the user. After each change, show_state reads everything back from the conditions. The
 * conditions are the only source of truth, and the widgets are only redrawn from them.
 */
#include "custom_condition_page.h"

#include "open_chooser.h"

#include "ui/command_runner.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_registry.h"

#include "filter/bet_filter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace ternivo::ui {

// The constructor only builds and wires the controls. It does not call show_state, so the widgets
// show the logic's state only once show_state is called.
custom_condition_page::custom_condition_page(ui_services& services, bet_filter& logic, QWidget* parent)
    : QWidget(parent), m_services(services), m_logic(logic) {
    setObjectName("ts_selfzb");
    m_enabled = named(new QCheckBox(QStringLiteral("自定义指标"), this), "cb_selfzb");
    m_formula = named(new QLineEdit(this), "e_selfzb");
    m_values = named(new QLineEdit(this), "e_selfzbqz");
    m_values->setReadOnly(true);
    m_tolerated = named(new QCheckBox(QStringLiteral("容错"), this), "cb_selfzbrc");
    m_list = named(new QListWidget(this), "lb_selfzb");
    // The order of this list matters. The layout below uses indexes 0 and 1 for 辅助输入 and 取值, and 2
    // and 3 for 添加 and 删除.
    m_buttons = {
        command_button("b_fzsr", QStringLiteral(" 辅助输入 "), this, &custom_condition_page::formula_help,
                       this),
        command_button("b_selfzb", QStringLiteral("取值"), this, &custom_condition_page::choose_values, this),
        command_button("b_addselfzb", QStringLiteral("添加"), this, &custom_condition_page::add_condition,
                       this),
        command_button("b_deleteselfzb", QStringLiteral("删除"), this,
                       &custom_condition_page::delete_condition, this),
    };
    // Ticking the box writes to the logic first. show_state then enables or disables the formula,
    // the values, 容错 and all four buttons together.
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_custom_enabled(on);
        show_state();
    });
    // textEdited fires only on user typing, not on setText. The set_text_if_changed call in
    // show_state therefore never echoes back into the logic.
    connect(m_formula, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.conditions().set_custom_formula_text(utf8(text)); });
    connect(m_tolerated, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_custom_tolerated(on);
        show_state();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_enabled, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("公式或指标名："), this), 1, 0);
    grid->addWidget(m_formula, 1, 1);
    grid->addWidget(m_buttons[0], 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("取值："), this), 2, 0);
    grid->addWidget(m_values, 2, 1);
    grid->addWidget(m_buttons[1], 2, 2);
    grid->addWidget(m_tolerated, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_buttons[2]);
    buttons->addWidget(m_buttons[3]);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->addWidget(m_list, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

// The lambda returns the command_message so that run_command can report a refusal. The same value
// is kept in refused to decide what happens next.
bool custom_condition_page::append(std::string formula, std::span<const std::int32_t> values,
                                   bool tolerated) {
    command_message refused;
    run_command(this, m_services.io, [&] {
        refused = m_logic.conditions().append_custom_condition(std::move(formula), values, tolerated);
        return refused;
    });
    // Custom conditions are ticked only when the append was taken. A refused condition leaves the
    // enabled state as it was.
    if (!refused) m_logic.conditions().set_custom_enabled(true);
    show_state();
    return !refused;
}

// Nothing happens if the window registry holds no helper_input_dialog, or if the user cancels it.
void custom_condition_page::formula_help() {
    auto* dialog = m_services.windows.find<helper_input_dialog>();
    if (!dialog) return;
    dialog->clear_formula();
    if (dialog->exec() != QDialog::Accepted) return;
    // setText does not emit textEdited, so the logic is given the formula explicitly as well.
    m_formula->setText(dialog->formula());
    m_logic.conditions().set_custom_formula_text(utf8(dialog->formula()));
}

void custom_condition_page::choose_values() {
    chooser_request request;
    // If building the chooser request fails, the chooser is not opened at all.
    if (!run_command(this, m_services.io, [&] { request = m_logic.custom_chooser(); })) return;
    const auto chosen = open_chooser(m_services.windows, request);
    // An empty result means the chooser was cancelled, and the values stay unchanged.
    if (!chosen) return;
    run_command(this, m_services.io, [&] { m_logic.conditions().choose_custom_values(as_values(*chosen)); });
    show_state();
}

void custom_condition_page::add_condition() {
    run_command(this, m_services.io, [this] { return m_logic.conditions().add_custom_condition(); });
    show_state();
}

void custom_condition_page::delete_condition() {
    const auto selected = selected_line(m_list);
    run_command(this, m_services.io,
                [this, selected] { return m_logic.conditions().delete_custom_condition(selected); });
    show_state();
}

void custom_condition_page::show_state() {
    const filter_conditions& conditions = m_logic.conditions();
    const bool on = conditions.custom_enabled();
    // Without these blockers, setChecked below would fire the toggled handlers. They would write
    // the same state back into the logic and call show_state again.
    const QSignalBlocker quiet_box(m_enabled);
    const QSignalBlocker quiet_tolerance(m_tolerated);
    m_enabled->setChecked(on);
    m_formula->setEnabled(on);
    set_text_if_changed(m_formula, conditions.custom_formula_text());
    set_text_if_changed(m_values, conditions.custom_values_text());
    m_tolerated->setEnabled(on);
    m_tolerated->setChecked(conditions.custom_tolerated());
    for (QPushButton* b : m_buttons)
        b->setEnabled(on);
    show_lines(m_list, conditions.custom_lines());
}

} // namespace ternivo::ui
