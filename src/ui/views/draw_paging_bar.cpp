/*
 * Builds a row of paging controls for a chart: a period-count box, a jump edit with its 跳转 button,
 * and four step buttons. Every button ends in move or jump. Both run their paging inside
 * run_command against the session's draws and position, and emit moved only when run_command
 * returns true. A change of the box's text is passed on as period_changed. period_count reads the
 * box each time it is called, so paging always uses the period shown.
 */
#include "draw_paging_bar.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "shell/app_session.h"
#include "views/chart_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ternivo::ui {

// The object names come from names, so two bars on different charts can be told apart by name. The
// period box is filled with views::period_count_items in their given order.
draw_paging_bar::draw_paging_bar(ui_services& services, const draw_paging_names& names, QWidget* parent)
    : QWidget(parent), m_services(services), m_period(new QComboBox(this)), m_jump(new QLineEdit(this)) {
    m_period->setObjectName(QString::fromLatin1(names.period_box));
    for (const std::string_view item : views::period_count_items())
        m_period->addItem(qstr(item));
    m_jump->setObjectName(QString::fromLatin1(names.jump_edit));
    // The edit takes at most nine characters, and its width fits nine zeros plus 12 pixels of
    // margin.
    m_jump->setMaxLength(9);
    m_jump->setMaximumWidth(m_jump->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    // Pressing Return in the edit does the same as the 跳转 button.
    connect(m_jump, &QLineEdit::returnPressed, this, &draw_paging_bar::jump);
    connect(m_period, &QComboBox::currentTextChanged, this, &draw_paging_bar::period_changed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_period);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QString::fromUtf8(names.jump_label), this));
    layout->addWidget(m_jump);
    layout->addWidget(new QLabel(QStringLiteral("期"), this));
    // Each button takes its object name from names and runs act on a click. The layout is captured
    // by reference, so buttons appear left to right in the order of the calls below.
    const auto button = [&](const char* name, const char* caption, auto act) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, act);
        layout->addWidget(b);
    };
    button(names.jump_button, "跳转", [this] { jump(); });
    layout->addSpacing(8);
    button(names.prior_page, "上一页", [this] { move(views::paging_move::prior_page); });
    button(names.next_page, "下一页", [this] { move(views::paging_move::next_page); });
    button(names.prior_row, "上一条", [this] { move(views::paging_move::prior_row); });
    button(names.next_row, "下一条", [this] { move(views::paging_move::next_row); });
}

// Parsed from the box's current text by views::period_count_of on every call, so it matches what
// the user sees.
int draw_paging_bar::period_count() const {
    return views::period_count_of(utf8(m_period->currentText()));
}

QString draw_paging_bar::period_text() const {
    return m_period->currentText();
}

// page_draws moves the session's position by step over a window of period_count draws. moved is
// emitted only when run_command returns true.
void draw_paging_bar::move(views::paging_move step) {
    if (run_command(this, m_services.io, [&] {
            views::page_draws(m_services.session.draws(), m_services.session.position(), step,
                              period_count());
        }))
        emit moved();
}

// jump_to_draw returns a note: an empty one means the jump moved the position, and a non-empty one
// explains why it did not. The status line shows the note in both cases.
void draw_paging_bar::jump() {
    std::string note;
    if (!run_command(this, m_services.io, [&] {
            note = views::jump_to_draw(m_services.session.draws(), m_services.session.position(),
                                       utf8(m_jump->text()));
        }))
        return;
    // Each command replaces the status line: a move clears an earlier note.
    show_status(this, qstr(note));
    // Listeners redraw only after a jump that left no note.
    if (note.empty()) emit moved();
}

} // namespace ternivo::ui
