#include "task_runner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <thread>

namespace ternivo::ui {

namespace {

/// How often the program's thread shows the work's position and looks whether it has ended.
constexpr int tick_interval_ms = 15;

int running_tasks = 0;

} // namespace

// --- task_progress

void task_progress::set_range(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = minimum;
    m_ranged.store(true, std::memory_order_release);
}

void task_progress::step() {
    ++m_position;
}

bool task_progress::cancel_requested() {
    return m_stop.load();
}

void task_progress::request_stop() {
    m_stop = true;
    m_source.request_stop();
}

bool task_progress::stop_requested() const {
    return m_stop.load();
}

void task_progress::show_on(QProgressBar* bar) const {
    if (!bar || !m_ranged.load(std::memory_order_acquire)) return;
    const int minimum = m_minimum, maximum = m_maximum;
    if (bar->minimum() != minimum || bar->maximum() != maximum) bar->setRange(minimum, maximum);
    bar->setValue(std::clamp(m_position.load(), minimum, maximum));
}

// --- task_runner

/// One task: what the worker owns and what it hands back. The worker writes `failure` and the
/// result before it sets `ended`; the program's thread reads them only after it saw `ended`.
struct task_runner::job {
    task_progress progress;
    std::function<void(task_progress&)> compute;
    std::function<void()> apply;
    std::function<void(std::exception_ptr)> failed;
    std::exception_ptr failure;
    std::atomic<bool> ended{false};
    std::thread worker;

    ~job() {
        if (worker.joinable()) worker.join();
    }
};

task_runner::task_runner(QWidget* owner, QProgressBar* bar, QAbstractButton* cancel, bool shown_while_running,
                         bool holds_owner)
    : QObject(owner), m_owner(owner), m_bar(bar), m_cancel(cancel),
      m_shown_while_running(shown_while_running), m_holds_owner(holds_owner), m_ticks(new QTimer(this)) {
    m_ticks->setInterval(tick_interval_ms);
    connect(m_ticks, &QTimer::timeout, this, &task_runner::tick);
    if (m_cancel) {
        m_cancel->setEnabled(false);
        connect(m_cancel, &QAbstractButton::clicked, this, [this] {
            if (m_job) m_job->progress.request_stop();
        });
    }
    if (m_shown_while_running) {
        if (m_bar) m_bar->setVisible(false);
        if (m_cancel) m_cancel->setVisible(false);
    }
}

task_runner::~task_runner() {
    abandon();
    // The workers see the stop at their next step; what they hold is theirs alone.
    m_abandoned.clear();
}

bool task_runner::any_running() {
    return running_tasks > 0;
}

bool task_runner::launch(std::function<void(task_progress&)> compute, std::function<void()> apply,
                         std::function<void(std::exception_ptr)> failed) {
    if (m_job) return false;
    auto started = std::make_shared<job>();
    started->compute = std::move(compute);
    started->apply = std::move(apply);
    started->failed = std::move(failed);
    // The worker keeps its own reference: an abandoned job lives until its worker ends.
    started->worker = std::thread([raw = started.get()] {
        try {
            raw->compute(raw->progress);
        } catch (...) {
            raw->failure = std::current_exception();
        }
        raw->compute = nullptr; // what the work held goes with it, on its own thread
        raw->ended.store(true, std::memory_order_release);
    });
    m_job = std::move(started);
    ++running_tasks;
    hold_window();
    if (m_bar) m_bar->setValue(m_bar->minimum());
    m_ticks->start();
    return true;
}

void task_runner::tick() {
    // Abandoned jobs whose worker has ended are let go.
    std::erase_if(m_abandoned,
                  [](const std::shared_ptr<job>& j) { return j->ended.load(std::memory_order_acquire); });
    if (!m_job) {
        if (m_abandoned.empty()) m_ticks->stop();
        return;
    }
    m_job->progress.show_on(m_bar);
    if (m_job->ended.load(std::memory_order_acquire)) end();
}

void task_runner::end() {
    const std::shared_ptr<job> ended = std::move(m_job);
    m_job.reset();
    --running_tasks;
    if (ended->worker.joinable()) ended->worker.join();
    release_window();
    if (m_abandoned.empty()) m_ticks->stop();
    if (ended->failure) {
        if (ended->failed) ended->failed(ended->failure);
    } else {
        ended->apply();
    }
    emit finished();
}

void task_runner::abandon() {
    if (!m_job) return;
    m_job->progress.request_stop();
    m_abandoned.push_back(std::move(m_job));
    m_job.reset();
    --running_tasks;
    release_window();
}

void task_runner::hold_window() {
    if (!m_owner || !m_holds_owner) return;
    if (m_shown_while_running) {
        if (m_bar) m_bar->setVisible(true);
        if (m_cancel) m_cancel->setVisible(true);
    }
    if (m_cancel) m_cancel->setEnabled(true);
    // Closing the window gives up its task.
    m_watched = m_owner->window();
    m_watched->installEventFilter(this);
    // Every part of the window is disabled but the bar and the cancel button, and the parts that
    // hold them: a disabled widget disables all it holds.
    const auto holds = [this](const QWidget* w) {
        for (const QWidget* kept :
             {static_cast<const QWidget*>(m_bar.data()), static_cast<const QWidget*>(m_cancel.data())})
            if (kept && (w == kept || w->isAncestorOf(kept))) return true;
        return false;
    };
    std::vector<QWidget*> parts{m_owner};
    while (!parts.empty()) {
        QWidget* part = parts.back();
        parts.pop_back();
        if (!holds(part)) {
            // A part disabled on purpose stays so; only what this runner disabled is enabled again.
            if (part->isEnabled() && !part->testAttribute(Qt::WA_ForceDisabled)) {
                part->setEnabled(false);
                m_disabled.emplace_back(part);
            }
            continue;
        }
        if (part == m_bar.data() || part == m_cancel.data()) continue;
        for (QObject* child : part->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) parts.push_back(w);
    }
}

void task_runner::release_window() {
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = nullptr;
    for (const QPointer<QWidget>& w : m_disabled)
        if (w) w->setEnabled(true);
    m_disabled.clear();
    if (m_cancel) m_cancel->setEnabled(false);
    if (m_shown_while_running) {
        if (m_bar) m_bar->setVisible(false);
        if (m_cancel) m_cancel->setVisible(false);
    }
    emit released();
}

bool task_runner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == m_watched.data()) abandon();
    return false;
}

} // namespace ternivo::ui
