/*
 * Builds a row of buttons that act on the bet_filter passed in by reference. The bar reads the
 * filter's results and type, writes pasted numbers into it, and uses signals to tell the owner
 * about changes.
 */
#include "result_actions_bar.h"

#include "bet_slip_window.h"
#include "pasted_numbers_dialog.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "filter/result_files.h"

#include <QHBoxLayout>

namespace ternivo::ui {

result_actions_bar::result_actions_bar(ui_services& services, bet_filter& logic, QWidget* parent)
    : QWidget(parent), m_services(services), m_logic(logic) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        command_button("b_tzd", QStringLiteral("生成投注单"), this, &result_actions_bar::open_slip, this));
    auto* operations = named(new QPushButton(QStringLiteral("大底运算"), this), "b_ddys");
    connect(operations, &QPushButton::clicked, this,
            [this] { emit list_operations_requested(m_logic.results().numbers(), m_logic.type()); });
    layout->addWidget(operations);
    layout->addWidget(
        command_button("b_zthm", QStringLiteral("粘贴号码"), this, &result_actions_bar::paste_numbers, this));
}

void result_actions_bar::open_slip() {
    // The slip window is created on first use, parented to the top-level window, and reused
    // afterwards. It is shown even when show_list fails.
    if (!m_slip) m_slip = new bet_slip_window(m_services, window());
    run_command(this, m_services.io, [this] { m_slip->show_list(m_logic.results(), m_logic.type()); });
    m_slip->show();
    m_slip->raise();
}

void result_actions_bar::paste_numbers() {
    // Yes means replace. This question comes before the clipboard is read.
    const bool replace = m_services.io.ask_yes_no(this, qstr(import_question));
    const auto numbers = pasted_numbers_dialog::ask_clipboard(this);
    if (!numbers) return;
    std::size_t taken = 0;
    run_command(this, m_services.io,
                [&] { taken = static_cast<std::size_t>(m_logic.take_numbers(*numbers, replace)); });
    // numbers_taken is emitted whether or not take_numbers succeeded.
    emit numbers_taken();
    // take_numbers returns how many numbers it kept. For example, pasting 1200 numbers and keeping
    // 1000 shows the notice with 1000.
    if (taken < numbers->size())
        m_services.io.inform(this, QStringLiteral("投注列表最多容纳1000注，只取了前%1个号码").arg(taken));
}

} // namespace ternivo::ui
