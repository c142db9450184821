#include "wait_banner_window.h"

#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "shell/app_session.h"

#include <QLabel>

namespace ternivo::ui {

namespace {

constexpr int margin = 30;

} // namespace

wait_banner_window::wait_banner_window(ui_services& services, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_services(services), m_label(new QLabel(this)) {
    // A banner tells, it takes nothing: the window the user works in keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(p);
    m_label->setObjectName("l_showpic");
    m_label->setAlignment(Qt::AlignCenter);
    QFont f = m_label->font();
    f.setPointSize(f.pointSize() + 3);
    m_label->setFont(f);
    m_services.session.set_banner(this);
}

wait_banner_window::~wait_banner_window() {
    m_services.session.set_banner(nullptr);
}

void wait_banner_window::show_text(std::string_view text) {
    const QString caption = qstr(text);
    m_label->setText(caption);
    const QFontMetrics metrics(m_label->font());
    const int label_width = metrics.horizontalAdvance(caption) + margin;
    const int label_height = metrics.height() + margin / 2;
    m_label->setGeometry(margin / 2, margin / 2, label_width, label_height);
    resize(label_width + margin, label_height + margin);
    centre_on_screen(this, screen_part::whole);
    // The work that follows may hold up the event loop: put the banner on the screen first.
    show_before_blocking_work(this);
}

void wait_banner_window::hide_banner() {
    hide();
}

} // namespace ternivo::ui
