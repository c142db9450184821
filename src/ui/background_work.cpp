/*
 * Runs a job on a worker thread while a nested event loop keeps the GUI alive. Both threads share
 * a shared_progress: the worker writes its atomic fields and a 30 ms timer reads them to move the
 * bar. A click on the cancel button sets its cancel flag, which the work polls. An
 * application-wide event filter holds back user input for as long as the call lasts, and a global
 * counter tells other code that a run is under way. An exception from the work is caught on the
 * worker and rethrown on the caller's thread once the thread has been joined.
 */
#include "background_work.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace ternivo::ui {

namespace {

/// How often the bar shows the work's position.
constexpr int bar_interval_ms = 30;

// Counts calls of run_in_background under way, so background_work_running stays true until every
// one has ended.
std::atomic<int> running_works{0};

/// The progress the worker reports, read by the GUI thread.
class shared_progress final : public progress {
  public:
    void set_range(int minimum, int maximum) override {
        // m_ranged is stored last, and the atomics are sequentially consistent, so a reader that
        // sees it set also sees this range.
        m_maximum = maximum;
        m_minimum = minimum;
        m_position = minimum;
        m_ranged = true;
    }
    void step() override { ++m_position; }
    bool cancel_requested() override { return m_cancelled; }

    void cancel() { m_cancelled = true; }
    /// Shows the position on the bar, once a range has been announced.
    void show_on(QProgressBar* bar) const {
        if (!bar || !m_ranged) return;
        const int minimum = m_minimum, maximum = m_maximum;
        if (bar->minimum() != minimum || bar->maximum() != maximum) bar->setRange(minimum, maximum);
        // The worker may step past the maximum; the value shown is capped at it.
        bar->setValue(std::min(m_position.load(), maximum));
    }

  private:
    std::atomic<int> m_minimum{0}, m_maximum{0}, m_position{0};
    std::atomic<bool> m_ranged{false}, m_cancelled{false};
};

bool is_user_input(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    // Close counts as input, so no window can be closed while the work runs.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

/// Holds back every click and key press in the program but those meant for the cancel button.
class input_hold final : public QObject {
  public:
    explicit input_hold(QAbstractButton* cancel) : m_cancel(cancel) { qApp->installEventFilter(this); }
    ~input_hold() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!is_user_input(event->type())) return false;
        // With no cancel button, or once it is destroyed (the QPointer then reads null), all user
        // input is swallowed.
        if (!m_cancel) return true;
        // Input reaches a window before the widget in it: let it pass when it is meant for the
        // button.
        if (watched == m_cancel.data()) return false;
        // At window level, a mouse event passes only when the widget under the pointer is the
        // button, and a key event only when the button has focus. A Close event or input for any
        // other object is held.
        if (watched->isWindowType() && event->type() != QEvent::Close) {
            if (const auto* mouse = dynamic_cast<QMouseEvent*>(event))
                return QApplication::widgetAt(mouse->globalPosition().toPoint()) != m_cancel.data();
            return QApplication::focusWidget() != m_cancel.data();
        }
        return true;
    }

  private:
    QPointer<QAbstractButton> m_cancel;
};

} // namespace

bool background_work_running() {
    return running_works.load() > 0;
}

void run_in_background(QProgressBar* bar, QAbstractButton* cancel,
                       const std::function<void(progress*)>& work) {
    shared_progress shared;
    std::exception_ptr failure;
    QEventLoop loop;
    // The worker writes shared and failure by reference; both outlive it because the thread is
    // waited for below.
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(&shared);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued, so quit arrives through this thread's events; a worker that ends before exec starts
    // still has its quit handled once exec runs.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    const input_hold hold(cancel);
    QPointer<QProgressBar> shown(bar);
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { shared.show_on(shown); });
    ticks.start(bar_interval_ms);
    QMetaObject::Connection cancelling;
    if (cancel) {
        cancelling = QObject::connect(cancel, &QAbstractButton::clicked, [&] { shared.cancel(); });
        cancel->setEnabled(true);
    }

    ++running_works;
    worker->start();
    // Blocks here, with events still dispatched, until the worker's finished signal quits the
    // loop.
    loop.exec();
    worker->wait();
    --running_works;

    ticks.stop();
    // One last update shows the final position, which the timer may have missed.
    shared.show_on(shown);
    if (cancel) {
        QObject::disconnect(cancelling);
        cancel->setEnabled(false);
    }
    // Rethrown after the counter is lowered and the button is disabled; the input hold and the
    // timer go away with the stack as the exception leaves.
    if (failure) std::rethrow_exception(failure);
}

} // namespace ternivo::ui
