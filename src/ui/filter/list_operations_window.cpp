/*
 * Builds the set-operations window and keeps it in step with a `list_operations` object that holds
 * the lists, the chosen operation, k and the group setting. Each control writes its change into
 * that object and then calls show_state, which redraws every widget from the object's state. Lists
 * come from a number file, the clipboard or the bet filter's result. The result is computed only
 * when asked for: to fill the memo, to save it as a number file, or to emit it as bet_set_chosen.
 * Commands that can fail run through run_command, and its false return stops the rest of the
 * command.
 */
#include "list_operations_window.h"

#include "pasted_numbers_dialog.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "filter/result_files.h"
#include "shell/app_session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

constexpr std::string_view save_result_title = "保存运算结果";

/// The numbers ten a line, each followed by two blanks.
QString numbers_text(const std::vector<int>& numbers) {
    // Each number goes through pad3 and is followed by a newline when it is the tenth on its line
    // (k % 10 == 9), otherwise by two blanks. For example, 23 numbers give lines of 10, 10 and 3,
    // and the last line ends with two blanks. An empty list gives empty text.
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k)
        text += pad3(numbers[k]) + (k % 10 == 9 ? "\n" : "  ");
    return qstr(text);
}

} // namespace

list_operations_window::list_operations_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_lists(named(new QListWidget(this), "lb_lists")),
      m_at_least(named(new QSpinBox(this), "se_k")),
      m_as_groups(named(new QCheckBox(QStringLiteral("按组选比较（号码不分顺序）"), this), "cb_zx")),
      m_result_count(named(new QLabel(this), "l_result")),
      m_result(named(new QPlainTextEdit(this), "m_result")), m_status(make_status_line(this)) {
    setWindowTitle(qstr(list_operations_caption));

    auto* lists = named(new QGroupBox(QStringLiteral("号码列表"), this), "gb_lists");
    auto* list_layout = new QVBoxLayout(lists);
    list_layout->addWidget(m_lists, 1);
    auto* list_buttons = new QGridLayout;
    list_buttons->addWidget(command_button("b_open", QStringLiteral("打开号码文件"), this,
                                           &list_operations_window::open_file, lists),
                            0, 0);
    list_buttons->addWidget(command_button("b_paste", QStringLiteral("粘贴号码"), this,
                                           &list_operations_window::paste_numbers, lists),
                            0, 1);
    list_buttons->addWidget(
        command_button("b_remove", QStringLiteral("移除"), this, &list_operations_window::remove_list, lists),
        1, 0);
    list_buttons->addWidget(
        command_button("b_clear", QStringLiteral("清空"), this, &list_operations_window::clear_lists, lists),
        1, 1);
    list_layout->addLayout(list_buttons);

    auto* operation = named(new QGroupBox(QStringLiteral("运算"), this), "gb_ys");
    auto* operation_layout = new QGridLayout(operation);
    // One radio button per entry of list_operation_infos, one per grid row, in table order, so
    // index k matches in m_operations, the table and show_state.
    for (std::size_t k = 0; k < list_operation_infos.size(); ++k) {
        const list_operation_info& info = list_operation_infos[k];
        m_operations[k] =
            named(new QRadioButton(qstr(info.caption), operation), std::string(info.object_name).c_str());
        const list_operation op = info.operation;
        // The button that loses its check also reports toggled(false); ignoring it means only the
        // newly chosen operation reaches the logic.
        connect(m_operations[k], &QRadioButton::toggled, this, [this, op](bool on) {
            if (!on) return;
            m_logic.set_operation(op);
            show_state();
        });
        operation_layout->addWidget(m_operations[k], static_cast<int>(k), 0);
    }
    // k runs from 1 to 99, and the prefix shows it as "k = 3".
    m_at_least->setRange(1, 99);
    m_at_least->setPrefix(QStringLiteral("k = "));
    connect(m_at_least, &QSpinBox::valueChanged, this, [this](int k) {
        m_logic.set_at_least(k);
        show_state();
    });
    // k sits in column 1, beside the last operation's button; show_state enables it only while the
    // operation is at_least.
    operation_layout->addWidget(m_at_least, static_cast<int>(list_operation_infos.size()) - 1, 1);
    connect(m_as_groups, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.set_as_groups(on);
        show_state();
    });
    // The group check box and the note on 差集 take the two rows under the buttons and span both
    // columns.
    operation_layout->addWidget(m_as_groups, static_cast<int>(list_operation_infos.size()), 0, 1, 2);
    operation_layout->addWidget(new QLabel(QStringLiteral("差集：第一个列表减去其余列表"), operation),
                                static_cast<int>(list_operation_infos.size()) + 1, 0, 1, 2);
    // The stretch goes to the row after the note, so extra height collects at the bottom instead
    // of spreading the buttons apart.
    operation_layout->setRowStretch(static_cast<int>(list_operation_infos.size()) + 2, 1);

    auto* result = named(new QGroupBox(QStringLiteral("运算结果"), this), "gb_jg");
    auto* result_layout = new QVBoxLayout(result);
    m_result->setReadOnly(true);
    result_layout->addWidget(m_result_count);
    result_layout->addWidget(m_result, 1);
    auto* result_buttons = new QHBoxLayout;
    result_buttons->addWidget(command_button("b_save", QStringLiteral("保存结果"), this,
                                             &list_operations_window::save_result, result));
    result_buttons->addWidget(command_button("b_send", QStringLiteral("送入投注过滤"), this,
                                             &list_operations_window::send_result, result));
    result_layout->addLayout(result_buttons);

    auto* columns = new QHBoxLayout;
    columns->addWidget(lists, 1);
    columns->addWidget(operation);
    columns->addWidget(result, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_status);
    // Fills the widgets from the logic's starting state before the window is first shown.
    show_state();
    place_below_command_bar(this, QSize(900, 480));
}

void list_operations_window::take_filter_result(const std::vector<int>& numbers, bet_type type) {
    // Any bet type other than single marks the list as a group list.
    m_logic.add_filter_result(numbers, type != bet_type::single);
    show_state();
    show();
    raise();
    activateWindow();
}

void list_operations_window::open_file() {
    const auto path = m_services.io.choose_open_file(this, qstr(import_numbers_title),
                                                     file_dialog_filter(number_file_filter),
                                                     m_services.session.data_root());
    if (!path) return;
    // A file that cannot be read is reported by run_command. show_state still runs, so the list
    // view matches whatever the logic now holds.
    run_command(this, m_services.io, [&] { m_logic.add_file(*path); });
    show_state();
}

void list_operations_window::paste_numbers() {
    // Nothing comes back on 取消 or when the clipboard held no numbers.
    const auto numbers = pasted_numbers_dialog::ask_clipboard(this);
    if (!numbers) return;
    m_logic.add_pasted(*numbers);
    show_state();
}

void list_operations_window::remove_list() {
    // With no line selected, nothing is removed; the window is only redrawn.
    if (const auto line = selected_line(m_lists)) m_logic.remove_list(*line);
    show_state();
}

void list_operations_window::clear_lists() {
    m_logic.clear();
    show_state();
}

void list_operations_window::save_result() {
    // A refused operation is said before the file is asked for.
    if (!run_command(this, m_services.io, [&] { m_logic.result(); })) return;
    const auto path =
        m_services.io.choose_save_file(this, qstr(save_result_title), file_dialog_filter(number_file_filter),
                                       m_services.session.data_root());
    if (!path) return;
    // The note names the path that save_result returns, not necessarily the one that was chosen.
    run_noted(this, m_services.io, m_status,
              [&] { return "运算结果已保存到 " + utf8_of(m_logic.save_result(*path)); });
}

void list_operations_window::send_result() {
    std::vector<int> numbers;
    // If the result is refused, nothing is emitted and the status line keeps its old text.
    if (!run_command(this, m_services.io, [&] { numbers = m_logic.result(); })) return;
    emit bet_set_chosen(numbers);
    m_status->setText(QStringLiteral("已把%1注送入投注过滤").arg(numbers.size()));
}

void list_operations_window::show_state() {
    show_lines(m_lists, m_logic.list_rows());
    for (std::size_t k = 0; k < list_operation_infos.size(); ++k) {
        // Signals are blocked while the widgets are set from the logic. Otherwise toggled and
        // valueChanged would call back into m_logic and show_state again.
        const QSignalBlocker quiet(m_operations[k]);
        m_operations[k]->setChecked(list_operation_infos[k].operation == m_logic.operation());
    }
    {
        const QSignalBlocker quiet_k(m_at_least);
        const QSignalBlocker quiet_groups(m_as_groups);
        m_at_least->setValue(m_logic.at_least());
        m_at_least->setEnabled(m_logic.operation() == list_operation::at_least);
        m_as_groups->setChecked(m_logic.as_groups());
    }
    m_result_count->setText(qstr(m_logic.result_text()));
    // When the logic cannot produce a result, result() throws `error`. The memo is then emptied,
    // while the count label still shows result_text.
    try {
        m_result->setPlainText(numbers_text(m_logic.result()));
    } catch (const error&) {
        m_result->clear();
    }
}

} // namespace ternivo::ui
