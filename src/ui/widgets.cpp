#include "widgets.h"

#include "text.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ternivo::ui {

QLabel* make_status_line(QWidget* parent) {
    auto* line = named(new QLabel(parent), "l_status");
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setMinimumWidth(0);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

namespace {

/// Ends an event loop once a window is on the screen.
class exposure_watch final : public QObject {
  public:
    exposure_watch(QWindow* window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        m_window->installEventFilter(this);
    }
    ~exposure_watch() override { m_window->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_window->isExposed()) m_loop.quit();
        return false;
    }

  private:
    QWindow* m_window;
    QEventLoop& m_loop;
};

constexpr int exposure_wait_ms = 200;

} // namespace

void show_before_blocking_work(QWidget* window) {
    window->show();
    window->raise();
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed()) {
        QEventLoop loop;
        const exposure_watch watch(handle, loop);
        QTimer::singleShot(exposure_wait_ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
}

void centre_on_screen(QWidget* window, screen_part part) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = part == screen_part::whole ? screen->geometry() : screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void show_lines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(qstr(line));
}

std::optional<std::size_t> selected_line(const QListWidget* list) {
    if (list->selectedItems().isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

void set_text_if_changed(QLineEdit* edit, const std::string& text) {
    const QString q = qstr(text);
    if (edit->text() == q) return;
    edit->setText(q);
    // A long list of values shows its beginning.
    edit->setCursorPosition(0);
}

} // namespace ternivo::ui
