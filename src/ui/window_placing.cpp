#include "window_placing.h"

#include "game_titles.h"
#include "text.h"

#include "core/paths.h"

#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace ternivo::ui {

namespace {

std::optional<QRect> free_area() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->availableGeometry();
}

/// Remembers a window's top-left corner when it is hidden and puts it back there when it is shown.
class place_holder final : public QObject {
  public:
    explicit place_holder(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_place = window->geometry().topLeft();
        } else if (event->type() == QEvent::Show && !event->spontaneous() && m_place) {
            window->setGeometry(QRect(*m_place, window->size()));
        }
        return false;
    }

  private:
    std::optional<QPoint> m_place;
};

} // namespace

void place_below_command_bar(QWidget* window, QSize wanted) {
    window->move(0, below_command_bar);
    if (const auto area = free_area())
        wanted = wanted.boundedTo(
            QSize(area->width(), area->bottom() + 1 - below_command_bar - window_frame_allowance));
    window->resize(wanted);
}

void fill_below_command_bar(QWidget* window) {
    place_below_command_bar(window, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void keep_clear_of_bar(QWidget* window, const QRect& bar) {
    if (window->pos().y() <= bar.bottom()) window->move(window->pos().x(), bar.bottom() + 1);
    // A remembered size may be taller than the room left below.
    if (const auto area = free_area()) {
        const int room = area->bottom() + 1 - window->pos().y() - window_frame_allowance;
        if (window->height() > room) window->resize(window->width(), std::max(room, window->minimumHeight()));
    }
}

int title_bar_width(const QWidget* window) {
    // The title bar shows the title, the game and the program's name ("添加记录 — 福彩3D — Ternivo")
    // in the window manager's font, which is not known here: the dialog's font in bold, generously
    // spaced, plus the icon and the buttons of the bar. The longer game name is allowed for.
    constexpr int title_extras = 130;
    QFont bold = window->font();
    bold.setBold(true);
    const QString shown = game_titles::title_of(window->windowTitle(), qstr(game_name(game::pl3))) +
                          QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    return QFontMetrics(bold).horizontalAdvance(shown) * 6 / 5 + title_extras;
}

void fit_small_dialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    const int title_width = title_bar_width(dialog);
    if (dialog->minimumWidth() < title_width) {
        if (dialog->maximumWidth() < title_width) dialog->setMaximumWidth(title_width);
        dialog->setMinimumWidth(title_width);
    }
}

void keep_place_between_shows(QWidget* window) {
    new place_holder(window);
}

} // namespace ternivo::ui
