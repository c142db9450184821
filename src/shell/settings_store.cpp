/*
 * Implements the change-and-notify layer of `settings_store`, the in-memory store, the table of
 * every setting with its default, default-aware reads, the names of source settings, moving old
 * layouts forward, and the W/C/H settings. Each `set_int`, `set_text` and `remove` goes through
 * the derived class's `store_int`, `store_text` or `erase`, then tells every listener the
 * setting's name. Reads fall back to `setting_definitions()`, which is built once on first use.
 * `move_settings_forward` and `read_lwr_settings` write through the public setters, so their
 * changes reach the listeners too.
 */
#include "settings_store.h"

#include "draw_sources.h"
#include "prize_settings_page.h"

#include <algorithm>

namespace ternivo::shell {

// The value is stored before the listeners run, so a listener that reads the setting back sees the
// new value.
void settings_store::set_int(std::string_view name, int value) {
    store_int(name, value);
    notify(name);
}

void settings_store::set_text(std::string_view name, std::string_view value) {
    store_text(name, value);
    notify(name);
}

void settings_store::remove(std::string_view name) {
    erase(name);
    notify(name);
}

// Ids start at 1 and only grow, so an id that was unsubscribed is not handed out again;
// unsubscribing an unknown id removes nothing.
std::size_t settings_store::subscribe(std::function<void(std::string_view)> listener) {
    const std::size_t id = m_next_id++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void settings_store::unsubscribe(std::size_t id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void settings_store::notify(std::string_view name) {
    // A listener may unsubscribe while being called.
    const auto listeners = m_listeners;
    // The loop walks the copy, so a listener added during this change is not called for it, and a
    // listener removed during it may still be called once.
    for (const auto& [id, listener] : listeners)
        listener(name);
}

std::optional<int> memory_settings_store::get_int(std::string_view name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

// A name holds an integer or a text, never both: storing one kind erases the other, so reads never
// find two values for one name.
void memory_settings_store::store_int(std::string_view name, int value) {
    m_texts.erase(std::string(name));
    m_values[std::string(name)] = value;
}

std::optional<std::string> memory_settings_store::get_text(std::string_view name) const {
    if (const auto it = m_texts.find(name); it != m_texts.end()) return it->second;
    // An integer reads as its decimal text, so `contains` also finds names that hold integers.
    // `get_int` of a name that holds a text finds nothing.
    if (const auto it = m_values.find(name); it != m_values.end()) return std::to_string(it->second);
    return std::nullopt;
}

void memory_settings_store::store_text(std::string_view name, std::string_view value) {
    m_values.erase(std::string(name));
    m_texts[std::string(name)] = std::string(value);
}

void memory_settings_store::erase(std::string_view name) {
    m_values.erase(std::string(name));
    m_texts.erase(std::string(name));
}

namespace {

// Any game other than `fc3d` maps to "pl3".
std::string_view game_key(game g) {
    return g == game::fc3d ? "3d" : "pl3";
}

// The integer defaults come from default-built `lwr_settings` and `prize_table`. Each source of
// each game adds two settings: its address, whose default is the source's own address, and its
// tick, on (1) by default. For the source `page`, `source_address_setting` gives the older
// "update/url3d" or "update/urlpl3" key.
std::vector<setting_definition> make_definitions() {
    const lwr_settings lwr;
    const prize_table prizes;
    std::vector<setting_definition> table = {
        {std::string(window_setting), setting_type::integer, lwr.window, {}, "冷温热号：统计的最近期数"},
        {std::string(cold_setting), setting_type::integer, lwr.cold, {}, "冷号：出现次数在此以下"},
        {std::string(hot_setting), setting_type::integer, lwr.hot, {}, "热号：出现次数在此以上"},
        {std::string(notice_page_setting), setting_type::text, 0, {}, "公告网址"},
        {std::string(auto_update_setting), setting_type::flag, 1, {}, "启动时自动更新当前彩种"},
        {std::string(prize_price_setting), setting_type::integer, prizes.price, {}, "每注金额（元）"},
        {std::string(prize_single_setting), setting_type::integer, prizes.single, {}, "单选奖金（元）"},
        {std::string(prize_group3_setting), setting_type::integer, prizes.group3, {}, "组三奖金（元）"},
        {std::string(prize_group6_setting), setting_type::integer, prizes.group6, {}, "组六奖金（元）"},
        {std::string(settings_version_setting), setting_type::integer, 1, {}, "设置的版本"},
    };
    for (const game g : {game::fc3d, game::pl3})
        for (const draw_source& source : game_sources(g)) {
            const std::string where = std::string(game_name(g)) + " " + source.title;
            table.push_back({source_address_setting(g, source.name), setting_type::text, 0, source.address,
                             where + "的网址"});
            table.push_back({source_enabled_setting(g, source.name),
                             setting_type::flag,
                             1,
                             {},
                             "在线更新时使用" + where});
        }
    return table;
}

} // namespace

std::span<const setting_definition> setting_definitions() {
    static const std::vector<setting_definition> table = make_definitions();
    return table;
}

const setting_definition* find_setting(std::string_view name) {
    const auto table = setting_definitions();
    // A linear search; if a name appeared twice, the first entry would win.
    const auto it = std::ranges::find(table, name, &setting_definition::name);
    return it == table.end() ? nullptr : &*it;
}

// A stored value wins. Otherwise the table's default is used, and 0 for a name the table lacks.
// For example, an empty store reads "qs" as `lwr_settings{}.window`.
int read_int_setting(const settings_store& store, std::string_view name) {
    if (const auto value = store.get_int(name)) return *value;
    const setting_definition* definition = find_setting(name);
    return definition ? definition->default_int : 0;
}

bool read_flag_setting(const settings_store& store, std::string_view name) {
    return read_int_setting(store, name) != 0;
}

std::string read_text_setting(const settings_store& store, std::string_view name) {
    if (auto value = store.get_text(name)) return std::move(*value);
    const setting_definition* definition = find_setting(name);
    return definition ? definition->default_text : std::string();
}

// (fc3d, "cwl") gives "sources/3d/cwl/address"; (pl3, "page") gives "update/urlpl3".
std::string source_address_setting(game g, std::string_view source) {
    if (source == "page")
        return std::string(g == game::fc3d ? results_page_3d_setting : results_page_pl3_setting);
    return "sources/" + std::string(game_key(g)) + "/" + std::string(source) + "/address";
}

std::string source_enabled_setting(game g, std::string_view source) {
    return "sources/" + std::string(game_key(g)) + "/" + std::string(source) + "/enabled";
}

std::span<const setting_move> setting_moves() {
    // Version 2 added the sources' addresses and ticks and the update at start; no key was renamed.
    return {};
}

// Example: a store with no recorded version, `settings_version` 2 and no moves gives from = 1 and
// newest = 2, so only the version 2 is written. Moves at or below the recorded version are
// skipped. A store that records a version above newest is left as it is.
void move_settings_forward(settings_store& store, std::span<const setting_move> moves) {
    const int from = store.get_int(settings_version_setting).value_or(1);
    int newest = settings_version;
    for (const setting_move& move : moves) {
        newest = std::max(newest, move.version);
        if (move.version <= from) continue;
        const auto value = store.get_text(move.from);
        // A missing old value is skipped, and nothing is removed. A value whose new name already
        // holds one is dropped, but the old name is still removed.
        if (!value) continue;
        if (!move.to.empty() && !store.contains(move.to)) {
            // The value moves as an integer only when its text is exactly that integer's decimal
            // form; "07" reads as 7 but stays a text.
            if (const auto number = store.get_int(move.from); number && std::to_string(*number) == *value)
                store.set_int(move.to, *number);
            else
                store.set_text(move.to, *value);
        }
        store.remove(move.from);
    }
    if (from < newest) store.set_int(settings_version_setting, newest);
}

namespace {

// A missing value is written, and the listeners are told, so the store holds the default
// afterwards.
int read_or_write_default(settings_store& store, std::string_view name, int fallback) {
    if (const auto value = store.get_int(name)) return *value;
    store.set_int(name, fallback);
    return fallback;
}

} // namespace

lwr_settings read_lwr_settings(settings_store& store) {
    const lwr_settings defaults;
    lwr_settings s;
    // The order is window, cold, hot, so listeners hear about missing values in that order.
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
