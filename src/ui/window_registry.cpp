/*
 * Keeps named window factories, creates each window once and remembers where the user left it.
 * `add` registers or replaces a factory by name. `create_all` must run before windows can be
 * looked up: it stores the settings, creates windows first in the shell's creation order and then
 * in registration order, and names each widget after its entry. For windows that remember their
 * place, it then restores that place and attaches a `place_keeper`, and it calls the joining
 * callback last. Places are written by `place_keeper` on each hide, and by `save_places` and the
 * destructor for the windows still visible.
 */
#include "window_registry.h"

#include "ui_services.h"
#include "window_placing.h"

#include "shell/app_session.h"
#include "shell/command_bar.h"
#include "shell/window_places.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace ternivo::ui {

namespace {

std::string object_name_of(const QWidget* w) {
    return w->objectName().toStdString();
}

void save_place_of(shell::settings_store& settings, const QWidget* w) {
    const QPoint at = w->pos();
    // The key is the object name, which `create_all` set to the registered name; the position
    // comes from `pos()`, the size from the client width and height.
    shell::save_place(settings, object_name_of(w), {at.x(), at.y(), w->width(), w->height()});
}

/// Whether the title strip of a window at `place` would lie on one of the screens.
bool on_a_screen(const shell::window_place& place) {
    // The strip runs from the saved top-left corner, at most 120 wide and 30 high. A screen counts
    // only when its free area overlaps the strip by at least 40 by 10 pixels. For example, a place
    // at x = -100 of width 300 overlaps a screen starting at x = 0 by only 20, so it is rejected.
    const QRect title_strip(place.x, place.y, std::min(place.width, 120), 30);
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect common = screen->availableGeometry().intersected(title_strip);
        return common.width() >= 40 && common.height() >= 10;
    });
}

/// Saves a window's place each time it is hidden.
class place_keeper final : public QObject {
  public:
    // Parented to the window, so it is deleted along with it.
    place_keeper(QWidget* window, shell::settings_store& settings) : QObject(window), m_settings(settings) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) save_place_of(m_settings, static_cast<QWidget*>(watched));
        // Returning false lets the hide reach the window as usual.
        return false;
    }

  private:
    shell::settings_store& m_settings;
};

/// The free area of the screen the place's title strip is on (the primary screen's for none).
std::optional<QRect> free_area_of(const shell::window_place& place) {
    // Probes the centre of the same title strip that `on_a_screen` tests.
    const QScreen* screen =
        QGuiApplication::screenAt(QPoint(place.x + std::min(place.width, 120) / 2, place.y + 15));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->availableGeometry();
}

void restore_place(QWidget* w, const shell::settings_store& settings) {
    auto place = shell::saved_place(settings, object_name_of(w));
    // Without a saved place, or with one off every screen, the window keeps the position and size
    // its constructor gave it.
    if (!place || !on_a_screen(*place)) return;
    // A place saved on a larger screen is fitted to this one, below the command bar and with the
    // window frame allowed for.
    if (const auto area = free_area_of(*place))
        place = shell::fitted_place(*place, {area->x(), area->y() + below_command_bar, area->width(),
                                             area->height() - below_command_bar - window_frame_allowance});
    w->move(place->x, place->y);
    w->resize(place->width, place->height);
}

} // namespace

window_registry::~window_registry() {
    save_places();
    // Windows are deleted in reverse order of creation.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
        delete *it;
}

void window_registry::add(std::string name, factory make) {
    // A repeated name replaces only the factory: the entry keeps its place in the order and any
    // widget already made.
    for (entry& e : m_entries)
        if (e.name == name) {
            e.make = std::move(make);
            return;
        }
    m_entries.push_back({std::move(name), std::move(make), nullptr});
}

bool window_registry::is_registered(std::string_view name) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const entry& e) { return e.name == name; });
}

void window_registry::create_all(ui_services& services) {
    // Until this pointer is set, `save_places` and the destructor write nothing.
    m_settings = &services.session.settings();
    const auto create = [&](entry& e) {
        // Skipping made windows lets the second loop below, and any later call, leave them alone.
        if (e.widget) return;
        e.widget = e.make(services);
        e.widget->setObjectName(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
        m_created.push_back(e.widget);
        if (shell::remembers_place(e.name)) {
            restore_place(e.widget, *m_settings);
            new place_keeper(e.widget, *m_settings);
        }
    };
    // A name in the creation order that was never registered matches no entry and is skipped.
    for (const std::string_view name : shell::window_creation_order())
        for (entry& e : m_entries)
            if (e.name == name) create(e);
    for (entry& e : m_entries)
        create(e);
    // Runs after every window exists, so the callback's lookups can find them all.
    if (m_join) m_join(*this, services);
}

void window_registry::save_places() const {
    if (!m_settings) return;
    for (QWidget* w : m_created)
        if (w->isVisible() && shell::remembers_place(object_name_of(w))) save_place_of(*m_settings, w);
}

QWidget* window_registry::window(std::string_view name) const {
    for (const entry& e : m_entries)
        if (e.name == name) return e.widget;
    return nullptr;
}

void window_registry::close_if_showing(std::string_view name) const {
    // `close()` is called only on a window that exists and is visible.
    if (QWidget* w = window(name); w && w->isVisible()) w->close();
}

} // namespace ternivo::ui
