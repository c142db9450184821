#pragma once

#include <QWidget>

#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace ternivo::ui {

class prompts;
struct ui_services;

/// Opens every web link of a download list ("link$link$"), each through the prompts as one URL;
/// pieces that are no absolute http or https URL are skipped.
void open_download_list(prompts& io, std::string_view list);

/// "提示": the start-up notice in a small borderless window at the bottom right of the screen, one
/// word-wrapping button `b_inform` filling it. It closes itself ten seconds after it is shown; a
/// click opens the notice's download list and closes it.
class notice_window final : public QWidget {
    Q_OBJECT
  public:
    /// Milliseconds from some fixed point; the window measures its ten seconds with it.
    using clock = std::function<qint64()>;

    explicit notice_window(ui_services& services, QWidget* parent = nullptr);

    /// Replaces the monotonic clock (tests).
    void set_clock(clock c) { m_clock = std::move(c); }
    /// One tick of `Timer1`: closes the window when more than ten seconds have passed since it was
    /// shown.
    void tick();

    QPushButton* button() const { return m_button; }
    /// The text the button shows.
    QString text() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void clicked();

    ui_services& m_services;
    QPushButton* m_button;
    QLabel* m_label;
    QTimer* m_timer;
    clock m_clock;
    qint64 m_shown_at = 0;
};

} // namespace ternivo::ui
