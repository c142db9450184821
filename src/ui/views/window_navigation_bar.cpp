/*
 * Builds the navigation bar of a window chart. It has the period box, a jump edit with its 跳转
 * button, and four move buttons. The move buttons shift the session table's current row through
 * views::move_window, using the current period count, and then signal moved. A jump runs through
 * run_command and signals only when a draw was found. Changing the period only signals moved.
 */
#include "window_navigation_bar.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "shell/app_session.h"
#include "views/chart_frame.h"
#include "views/window_navigation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ternivo::ui {

window_navigation_bar::window_navigation_bar(ui_services& services, const window_navigation_names& names,
                                             QWidget* parent)
    : QWidget(parent), m_services(services), m_period(new QComboBox(this)), m_jump(new QLineEdit(this)) {
    m_period->setObjectName(QString::fromLatin1(names.period_box));
    for (const std::string_view item : views::period_count_items())
        m_period->addItem(qstr(item));
    m_jump->setObjectName(QString::fromLatin1(names.jump_edit));
    // The edit is sized for about nine digits plus margins, while up to 12 characters can be
    // typed.
    m_jump->setMaxLength(12);
    m_jump->setMaximumWidth(m_jump->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    auto* go = new QPushButton(QStringLiteral("跳转"), this);
    go->setObjectName(QString::fromLatin1(names.jump_button));
    connect(go, &QPushButton::clicked, this, &window_navigation_bar::jump);
    connect(m_jump, &QLineEdit::returnPressed, this, &window_navigation_bar::jump);
    // A period change moves no row; it signals only so that the chart is drawn over the new count.
    connect(m_period, &QComboBox::currentIndexChanged, this, &window_navigation_bar::moved);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_period);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("转到"), this));
    row->addWidget(m_jump);
    row->addWidget(new QLabel(QStringLiteral("期"), this));
    row->addWidget(go);
    row->addSpacing(8);
    // The order of these entries gives the index into names.moves: 上一页, 下一页, 上一条, 下一条.
    const struct {
        const char* caption;
        views::window_move move;
    } buttons[] = {{"上一页", views::window_move::prior_page},
                   {"下一页", views::window_move::next_page},
                   {"上一条", views::window_move::prior_row},
                   {"下一条", views::window_move::next_row}};
    for (std::size_t k = 0; k < std::size(buttons); ++k) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[k].caption), this);
        b->setObjectName(QString::fromLatin1(names.moves[k]));
        connect(b, &QPushButton::clicked, this, [this, move = buttons[k].move] {
            // The move takes the period count at the time of the click, so the size of a page
            // follows the period box.
            views::move_window(m_services.session.table(), move, period_count());
            emit moved();
        });
        row->addWidget(b);
    }
}

int window_navigation_bar::period_count() const {
    // The count comes from the text of the selected item, not from its index.
    return views::period_count_of(utf8(m_period->currentText()));
}

void window_navigation_bar::jump() {
    bool found = false;
    // When run_command reports a failure the bar returns at once. When it succeeds but no draw
    // matched, found stays false and nothing is signalled.
    if (!run_command(this, m_services.io,
                     [&] { found = views::jump_to_draw(m_services.session.table(), utf8(m_jump->text())); }))
        return;
    if (found) emit moved();
}

} // namespace ternivo::ui
