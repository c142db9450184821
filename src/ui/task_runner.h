#pragma once

#include "core/progress.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

class QAbstractButton;
class QProgressBar;
class QTimer;
class QWidget;

namespace ternivo::ui {

/// The progress of a task as the worker reports it and the program's thread reads it, with the
/// stop the user asked for. Every field is atomic: the two threads share nothing else.
class task_progress final : public progress {
  public:
    void set_range(int minimum, int maximum) override;
    void step() override;
    bool cancel_requested() override;

    void request_stop();
    bool stop_requested() const;
    /// The stop as a token, for work that waits (a page fetch).
    std::stop_token stop_token() const { return m_source.get_token(); }
    /// Shows the position on the bar, once the work has announced its range.
    void show_on(QProgressBar* bar) const;

  private:
    std::atomic<int> m_minimum{0}, m_maximum{0}, m_position{0};
    std::atomic<bool> m_ranged{false}, m_stop{false};
    std::stop_source m_source;
};

/// Runs a window's long work as a task, one at a time: the window gathers the request on its own
/// thread, `start` hands the work to a worker thread and returns at once, the worker computes a
/// result value from what it was given (never a widget, never the window's state), and the
/// window's thread applies the result once the worker has finished. Meanwhile the window is
/// disabled but for its progress bar and 取消, and the rest of the program goes on as usual.
/// A task abandoned (取消 pressed, the window closed or destroyed, the game switched) drops its
/// result; a worker still running then ends on its own with the data it holds.
class task_runner final : public QObject {
    Q_OBJECT
  public:
    /// `owner` is disabled while a task runs (unless `holds_owner` is false: work in the background
    /// of a window, such as the notice fetch), but for `bar` and `cancel` (either may be null),
    /// which are shown only while it runs when `shown_while_running`.
    task_runner(QWidget* owner, QProgressBar* bar, QAbstractButton* cancel, bool shown_while_running = false,
                bool holds_owner = true);
    ~task_runner() override;

    /// Starts `work` on a worker unless a task runs already (then returns false). `done` gets its
    /// result, `failed` what it threw (`operation_cancelled` when it stopped at the user's request),
    /// both on the program's thread; neither is called for an abandoned task.
    template <class Result>
    bool start(std::function<Result(task_progress&)> work, std::function<void(Result)> done,
               std::function<void(std::exception_ptr)> failed) {
        auto result = std::make_shared<std::optional<Result>>();
        return launch([work = std::move(work), result](task_progress& p) { result->emplace(work(p)); },
                      [result, done = std::move(done)] { done(std::move(**result)); }, std::move(failed));
    }

    bool running() const { return m_job != nullptr; }
    /// Whether any task of the program is running (its result not yet applied).
    static bool any_running();
    /// Asks the running task to stop and forgets it: its result, if it comes, is dropped.
    void abandon();

  signals:
    /// A task has ended and its result (or failure) was applied; not sent for an abandoned task.
    void finished();
    /// The window is given back: the task ended or was abandoned.
    void released();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct job;
    bool launch(std::function<void(task_progress&)> compute, std::function<void()> apply,
                std::function<void(std::exception_ptr)> failed);
    void tick();
    void end();
    void hold_window();
    void release_window();

    QPointer<QWidget> m_owner;
    QPointer<QProgressBar> m_bar;
    QPointer<QAbstractButton> m_cancel;
    QPointer<QWidget> m_watched; ///< the window whose closing gives up the running task
    bool m_shown_while_running;
    bool m_holds_owner;
    QTimer* m_ticks;
    std::shared_ptr<job> m_job;
    std::vector<std::shared_ptr<job>> m_abandoned; ///< joined when they end, at the latest on destruction
    std::vector<QPointer<QWidget>> m_disabled;
};

} // namespace ternivo::ui
