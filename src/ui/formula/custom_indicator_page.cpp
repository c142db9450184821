/*
 * Shows the lines of a `custom_indicator_list` bound to the custom indicator file in the session's
 * database folder, with buttons to add, delete and modify entries. Each action runs its list
 * operation through `run_command`, which reports failures through `io`. Afterwards, `show_lines()`
 * rebuilds the widget from `m_list`, so the display matches what the list holds even after a
 * failed step. The selected row number is used directly as the line index in `m_list`.
 */
#include "custom_indicator_page.h"

#include "custom_indicator_dialog.h"

#include "shell/app_session.h"
#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

custom_indicator_page::custom_indicator_page(ui_services& services, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_list(custom_indicator_file(services.session.database_folder())), m_lines(new QListWidget(this)) {
    setObjectName("ts_selfzbset");
    m_lines->setObjectName("lb_selfzb");
    auto* group = new QGroupBox(this);
    auto* add =
        command_button("b_add", QStringLiteral("添加"), this, &custom_indicator_page::add_indicator, group);
    auto* del = command_button("b_delete", QStringLiteral("删除"), this,
                               &custom_indicator_page::delete_indicator, group);
    auto* mod = command_button("b_mod", QStringLiteral("修改"), this,
                               &custom_indicator_page::modify_indicator, group);
    auto* buttons = new QVBoxLayout(group);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addWidget(mod);
    buttons->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(m_lines, 1);
    row->addWidget(group);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("已存入的自定义指标："), this));
    layout->addLayout(row);
}

void custom_indicator_page::reload() {
    m_lines->clear();
    run_command(this, m_services.io, [&] { m_list.load(); });
    // Runs whether or not the load succeeded, so the widget shows whatever `m_list` holds.
    show_lines();
}

void custom_indicator_page::show_lines() {
    m_lines->clear();
    for (const std::string& line : m_list.lines())
        m_lines->addItem(qstr(line));
}

std::optional<std::size_t> custom_indicator_page::selected() const {
    const int row = m_lines->currentRow();
    // A current row whose item has been deselected counts as no selection.
    if (row < 0 || !m_lines->currentItem()->isSelected()) return std::nullopt;
    return static_cast<std::size_t>(row);
}

void custom_indicator_page::add_indicator() {
    auto* dialog = m_services.windows.find<custom_indicator_dialog>();
    if (!dialog) return;
    // Writability is checked before the dialog opens, so the user is not asked for text that
    // cannot be saved.
    const bool writable = run_command(this, m_services.io, [&] { m_list.check_writable(); });
    show_lines();
    if (!writable) return;
    // Adding starts from an empty formula and name.
    const auto entry = dialog->ask(QStringLiteral("添加自定义指标"), {});
    if (!entry) return;
    run_command(this, m_services.io, [&] { return m_list.add(entry->formula, entry->name); });
    show_lines();
}

void custom_indicator_page::delete_indicator() {
    // The selection, possibly empty, goes straight to `remove`, and the list is redrawn whatever
    // the outcome.
    run_command(this, m_services.io, [&] { return m_list.remove(selected()); });
    show_lines();
}

void custom_indicator_page::modify_indicator() {
    const auto index = selected();
    std::string refusal;
    // A failed check stops here; a non-empty refusal is shown to the user instead of the dialog.
    if (!run_command(this, m_services.io, [&] { refusal = m_list.check_modify(index); })) return;
    if (!refusal.empty()) {
        m_services.io.inform(this, qstr(refusal));
        return;
    }
    auto* dialog = m_services.windows.find<custom_indicator_dialog>();
    if (!dialog) return;
    // `*index` is read only after `check_modify` has returned no refusal for it.
    const std::string& line = m_list.lines()[*index];
    const auto entry =
        dialog->ask(QStringLiteral("修改自定义指标"), {formula_of_line(line), name_of_line(line)});
    if (!entry) return;
    // The dialog's current texts are split back into the formula and the name to seed the edit.
    run_command(this, m_services.io, [&] { return m_list.modify(*index, entry->formula, entry->name); });
    show_lines();
    // `show_lines()` clears the widget, so the edited row is selected again afterwards.
    m_lines->setCurrentRow(static_cast<int>(*index));
}

} // namespace ternivo::ui
