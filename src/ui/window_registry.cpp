#include "window_registry.h"

#include "shell/command_bar.h"

#include <algorithm>

namespace ternivo::ui {

window_registry::~window_registry() {
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
        delete *it;
}

void window_registry::add(std::string name, factory make) {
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
    const auto create = [&](entry& e) {
        if (e.widget) return;
        e.widget = e.make(services);
        e.widget->setObjectName(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
        m_created.push_back(e.widget);
    };
    for (const std::string_view name : shell::window_creation_order())
        for (entry& e : m_entries)
            if (e.name == name) create(e);
    for (entry& e : m_entries)
        create(e);
}

QWidget* window_registry::window(std::string_view name) const {
    for (const entry& e : m_entries)
        if (e.name == name) return e.widget;
    return nullptr;
}

void window_registry::close_if_showing(std::string_view name) const {
    if (QWidget* w = window(name); w && w->isVisible()) w->close();
}

} // namespace ternivo::ui
