/*
 * Shows the start-up notice in a borderless window that stays on top, in the bottom-right corner
 * of the screen, sized again from the text on each show. showEvent records the show time from the
 * replaceable clock, sizes and places the window and starts a one-second timer. tick() closes the
 * window once more than ten seconds have passed, and hideEvent stops the timer. A click opens the
 * notice's download list and closes the window.
 */
#include "notice_window.h"

#include "help_window.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "shell/app_session.h"
#include "shell/notice_page.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

constexpr int window_width = 300;
// tick() compares with ">", so the window closes at the first tick after 10 000 ms have passed,
// around the tenth or eleventh tick.
constexpr qint64 shown_for_ms = 10'000;
constexpr int tick_ms = 1000;
/// Room left below the window for the task bar.
constexpr int above_bottom = 30;

qint64 monotonic_ms() {
    // The function-local static starts once, on the first call, so every window measures from the
    // same origin; only differences between readings are used.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

void open_download_list(prompts& io, std::string_view list) {
    QStringList links;
    for (const std::string& link : shell::links_to_open(list))
        links << qstr(link);
    open_web_links(nullptr, io, links);
}

notice_window::notice_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_services(services),
      m_button(new QPushButton(this)), m_label(new QLabel(m_button)), m_timer(new QTimer(this)),
      m_clock(&monotonic_ms) {
    setWindowTitle(QStringLiteral("提示"));
    // The notice must not take the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_button->setObjectName("b_inform");
    // A push button does not wrap its text: a label inside it does, and lets the clicks through.
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inside = new QVBoxLayout(m_button);
    inside->setContentsMargins(4, 2, 4, 2);
    inside->addWidget(m_label);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(tick_ms);
    connect(m_timer, &QTimer::timeout, this, &notice_window::tick);
    connect(m_button, &QPushButton::clicked, this, &notice_window::clicked);
}

QString notice_window::text() const {
    return m_label->text();
}

void notice_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_shown_at = m_clock();
    QString notice = qstr(m_services.session.notice_state().text);
    if (notice.isEmpty()) notice = QStringLiteral("欢迎使用");
    const QFontMetrics metrics(font());
    // The line count is estimated as the whole text width divided by the window width, plus four
    // spare lines. Example: a text 750 pixels wide gives 750 / 300 + 4 = 6 lines, so the height is
    // 6 line heights.
    const int lines = metrics.horizontalAdvance(notice) / window_width + 4;
    const int height = lines * metrics.height();
    setFixedSize(window_width, height);
    m_button->setGeometry(0, 0, window_width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // This uses the full screen geometry, not the available area, so the fixed above_bottom
        // gap keeps the window clear of the task bar.
        move(area.x() + area.width() - width(), area.y() + area.height() - height - above_bottom);
    }
    m_label->setText(notice);
    m_timer->start();
}

void notice_window::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QWidget::hideEvent(event);
}

void notice_window::tick() {
    if (isVisible() && m_clock() - m_shown_at > shown_for_ms) close();
}

void notice_window::clicked() {
    open_download_list(m_services.io, m_services.session.notice_state().download_list);
    close();
}

} // namespace ternivo::ui
