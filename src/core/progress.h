#pragma once

#include "error.h"

namespace ternivo {

/// Progress of a long command as the user sees it: the work announces its range, moves one step at
/// a time and polls between steps whether the user asked to stop. The desktop program shows a
/// progress bar; tests and ternivo-cli pass none.
class progress {
  public:
    virtual ~progress() = default;
    /// The work runs from `minimum` to `maximum`; the position starts at `minimum`.
    virtual void set_range(int minimum, int maximum) = 0;
    /// One more step is done.
    virtual void step() = 0;
    /// Whether the user asked to stop the work.
    virtual bool cancel_requested() = 0;
};

/// Thrown by work that stopped because the user cancelled it; it has changed nothing.
class operation_cancelled : public error {
  public:
    operation_cancelled() : error("操作已取消") {}
};

/// The work's side of a progress that may be absent (nullptr): announces the range at once, and on
/// every step throws `operation_cancelled` when the user asked to stop.
class progress_steps {
  public:
    progress_steps(progress* target, int minimum, int maximum) : m_target(target) {
        if (m_target) m_target->set_range(minimum, maximum);
    }
    void step() {
        if (!m_target) return;
        m_target->step();
        if (m_target->cancel_requested()) throw operation_cancelled();
    }

  private:
    progress* m_target;
};

} // namespace ternivo
