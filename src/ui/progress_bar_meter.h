#pragma once

#include "core/progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QProgressBar;

namespace ternivo::ui {

/// The progress of a long command on a QProgressBar. Between steps it lets the screen repaint; with
/// a cancel button it also lets that button be clicked, while every other click and key press is
/// held back, so nothing else starts meanwhile. Lives for one command.
class progress_bar_meter final : public QObject, public progress {
  public:
    explicit progress_bar_meter(QProgressBar* bar, QAbstractButton* cancel = nullptr);
    ~progress_bar_meter() override;

    void set_range(int minimum, int maximum) override;
    void step() override;
    bool cancel_requested() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void let_events_through();

    QProgressBar* m_bar;
    QPointer<QAbstractButton> m_cancel;
    bool m_cancelled = false;
    QElapsedTimer m_since_events;
};

} // namespace ternivo::ui
