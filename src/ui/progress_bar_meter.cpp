/*
 * Shows a long command's progress on a progress bar and lets the event loop run between steps so
 * the screen repaints. With a cancel button, the constructor installs an application-wide filter
 * that holds back user input not meant for the button, and a click sets the flag cancel_requested
 * returns; the destructor removes the filter and disables the button.
 */
#include "progress_bar_meter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QProgressBar>

namespace ternivo::ui {

namespace {

/// Repainting more often than this only slows the work down.
constexpr int event_interval_ms = 30;

bool is_user_input(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

progress_bar_meter::progress_bar_meter(QProgressBar* bar, QAbstractButton* cancel)
    : m_bar(bar), m_cancel(cancel) {
    if (m_cancel) {
        connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_cancelled = true; });
        m_cancel->setEnabled(true);
        qApp->installEventFilter(this);
    }
    m_since_events.start();
}

progress_bar_meter::~progress_bar_meter() {
    if (m_cancel) {
        qApp->removeEventFilter(this);
        m_cancel->setEnabled(false);
    }
}

void progress_bar_meter::set_range(int minimum, int maximum) {
    m_bar->setRange(minimum, maximum);
    m_bar->setValue(minimum);
    let_events_through();
}

void progress_bar_meter::step() {
    m_bar->setValue(m_bar->value() + 1);
    // Events are let through at most about every 30 ms of stepping, so fast steps do not spend
    // their time repainting.
    if (m_since_events.elapsed() >= event_interval_ms) let_events_through();
}

bool progress_bar_meter::cancel_requested() {
    return m_cancelled;
}

void progress_bar_meter::let_events_through() {
    m_since_events.restart();
    // User input is delivered only when a cancel button exists, and the event filter then passes
    // just what is meant for it.
    if (m_cancel)
        QCoreApplication::processEvents();
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool progress_bar_meter::eventFilter(QObject* watched, QEvent* event) {
    if (!is_user_input(event->type())) return false;
    // Only the cancel button takes input while the command runs. Input reaches a window before the
    // widget in it: let it pass when it is meant for the button.
    if (watched == m_cancel.data()) return false;
    // At window level a mouse event passes only when the button is under the pointer, and a key
    // event only when the button has focus; Close is always held back.
    if (watched->isWindowType() && event->type() != QEvent::Close) {
        if (const auto* mouse = dynamic_cast<QMouseEvent*>(event))
            return QApplication::widgetAt(mouse->globalPosition().toPoint()) != m_cancel.data();
        return QApplication::focusWidget() != m_cancel.data();
    }
    return true;
}

} // namespace ternivo::ui
