#include "settings_store.h"

namespace ternivo::shell {

std::optional<int> memory_settings_store::get_int(std::string_view name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void memory_settings_store::set_int(std::string_view name, int value) {
    m_values[std::string(name)] = value;
}

std::optional<std::string> memory_settings_store::get_text(std::string_view name) const {
    const auto it = m_texts.find(name);
    if (it == m_texts.end()) return std::nullopt;
    return it->second;
}

void memory_settings_store::set_text(std::string_view name, std::string_view value) {
    m_texts[std::string(name)] = std::string(value);
}

std::string read_text_setting(const settings_store& store, std::string_view name) {
    return store.get_text(name).value_or(std::string());
}

namespace {

int read_or_write_default(settings_store& store, std::string_view name, int fallback) {
    if (const auto value = store.get_int(name)) return *value;
    store.set_int(name, fallback);
    return fallback;
}

} // namespace

lwr_settings read_lwr_settings(settings_store& store) {
    const lwr_settings defaults;
    lwr_settings s;
    s.window = read_or_write_default(store, window_setting, defaults.window);
    s.cold = read_or_write_default(store, cold_setting, defaults.cold);
    s.hot = read_or_write_default(store, hot_setting, defaults.hot);
    return s;
}

void write_lwr_settings(settings_store& store, const lwr_settings& settings) {
    store.set_int(window_setting, settings.window);
    store.set_int(cold_setting, settings.cold);
    store.set_int(hot_setting, settings.hot);
}

} // namespace ternivo::shell
