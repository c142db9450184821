#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::shell {
class settings_store;
}

namespace ternivo::ui {

struct ui_services;

/// The windows of the program by object name. Each is registered with a factory, created once at
/// start-up in the program's creation order and only hidden when closed. A command-bar button
/// whose window is not registered stays disabled. Windows that remember their place are put back
/// where the user left them in the last run (when that place is still on a screen) and their place
/// is saved whenever they are hidden and at exit.
class window_registry {
  public:
    using factory = std::function<QWidget*(ui_services&)>;

    window_registry() = default;
    window_registry(const window_registry&) = delete;
    window_registry& operator=(const window_registry&) = delete;
    /// Saves the places of the windows still showing, then deletes the windows, the last created first.
    ~window_registry();

    /// Registers the window `name` (for example "Tf_tzgl").
    void add(std::string name, factory make);
    /// Registers a window class constructed from the services.
    template <class Window> void add(std::string name) {
        add(std::move(name), [](ui_services& s) -> QWidget* { return new Window(s); });
    }
    bool is_registered(std::string_view name) const;
    /// How the windows are joined (their signals connected) once create_all has made them.
    void set_joining(std::function<void(const window_registry&, ui_services&)> join) {
        m_join = std::move(join);
    }

    /// Creates every registered window once: first in the program's creation order, then any
    /// registered window that order does not name.
    void create_all(ui_services& services);

    /// The created window `name`, or nullptr.
    QWidget* window(std::string_view name) const;
    template <class Window> Window* get(std::string_view name) const {
        return qobject_cast<Window*>(window(name));
    }

    /// The created window of class `Window` (the program makes one of each), or nullptr.
    template <class Window> Window* find() const {
        for (QWidget* w : m_created)
            if (auto* window = qobject_cast<Window*>(w)) return window;
        return nullptr;
    }

    /// Every created window, in the order of creation.
    const std::vector<QWidget*>& created() const { return m_created; }

    /// Saves the places of the windows still showing (at exit they are not hidden first).
    void save_places() const;

    /// Closes the window `name` when it exists and is showing.
    void close_if_showing(std::string_view name) const;

  private:
    struct entry {
        std::string name;
        factory make;
        QWidget* widget = nullptr;
    };
    std::vector<entry> m_entries;
    std::vector<QWidget*> m_created;
    std::function<void(const window_registry&, ui_services&)> m_join;
    shell::settings_store* m_settings = nullptr;
};

} // namespace ternivo::ui
