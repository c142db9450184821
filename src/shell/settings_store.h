#pragma once

#include "core/history_series.h"
#include "core/paths.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo::shell {

/// Where the program keeps its few settings: integers and texts (the network addresses). The
/// desktop program stores them with QSettings (organisation "kelvo"); tests keep them in memory.
/// Every change is told to the listeners, with the name of the setting that changed.
class settings_store {
  public:
    settings_store() = default;
    /// A copy holds the values, not the listeners of the original.
    settings_store(const settings_store&) {}
    settings_store& operator=(const settings_store&) { return *this; }
    virtual ~settings_store() = default;
    virtual std::optional<int> get_int(std::string_view name) const = 0;
    virtual std::optional<std::string> get_text(std::string_view name) const = 0;
    /// Whether the store holds a value of that name.
    bool contains(std::string_view name) const { return get_text(name).has_value(); }

    void set_int(std::string_view name, int value);
    void set_text(std::string_view name, std::string_view value);
    /// Forgets the value: it reads as its default again.
    void remove(std::string_view name);

    /// Calls `listener` with the setting's name after every change until `unsubscribe`.
    std::size_t subscribe(std::function<void(std::string_view name)> listener);
    void unsubscribe(std::size_t id);

  protected:
    virtual void store_int(std::string_view name, int value) = 0;
    virtual void store_text(std::string_view name, std::string_view value) = 0;
    virtual void erase(std::string_view name) = 0;

  private:
    void notify(std::string_view name);
    std::vector<std::pair<std::size_t, std::function<void(std::string_view)>>> m_listeners;
    std::size_t m_next_id = 1;
};

/// A settings store that lives in memory only.
class memory_settings_store final : public settings_store {
  public:
    std::optional<int> get_int(std::string_view name) const override;
    std::optional<std::string> get_text(std::string_view name) const override;

  protected:
    void store_int(std::string_view name, int value) override;
    void store_text(std::string_view name, std::string_view value) override;
    void erase(std::string_view name) override;

  private:
    std::map<std::string, int, std::less<>> m_values;
    std::map<std::string, std::string, std::less<>> m_texts;
};

/// Names of the cold/warm/hot settings in the store.
inline constexpr std::string_view window_setting = "qs";
inline constexpr std::string_view cold_setting = "coldcs";
inline constexpr std::string_view hot_setting = "hotcs";

/// Addresses of the network: the results page of each game (the source `page`) and the notice
/// page. Empty (not set) by default.
inline constexpr std::string_view results_page_3d_setting = "update/url3d";
inline constexpr std::string_view results_page_pl3_setting = "update/urlpl3";
inline constexpr std::string_view notice_page_setting = "update/notice";
/// Whether the current game's draws are updated in the background at start ("启动时自动更新").
inline constexpr std::string_view auto_update_setting = "update/atstart";
/// The version of the settings' layout; older layouts are moved forward at start.
inline constexpr std::string_view settings_version_setting = "settings/version";
inline constexpr int settings_version = 2;

/// The kinds of values a setting holds.
enum class setting_type {
    integer,
    text,
    flag, ///< an integer, 0 or 1
};

/// One setting: its name in the store, its type, its default and what it means.
struct setting_definition {
    std::string name;
    setting_type type = setting_type::integer;
    int default_int = 0;
    std::string default_text{};
    std::string meaning{};
};

/// Every setting the program keeps, but for the places of the windows (`window_places.h`: four
/// integers "WINDOW/x", "WINDOW/y", "WINDOW/width", "WINDOW/height" per window, without defaults).
std::span<const setting_definition> setting_definitions();
/// The definition of a setting; nothing for a name the table does not hold.
const setting_definition* find_setting(std::string_view name);

/// The setting's value, or its default from the table when the store has none.
int read_int_setting(const settings_store& store, std::string_view name);
bool read_flag_setting(const settings_store& store, std::string_view name);
/// A text setting; its default (empty for the addresses the user sets) when it is not set.
std::string read_text_setting(const settings_store& store, std::string_view name);

/// The names under which a draw source's address and tick are kept: "sources/3d/cwl/address",
/// "sources/3d/cwl/enabled". The source `page` keeps its address in "update/url3d" or
/// "update/urlpl3", as before sources were listed.
std::string source_address_setting(game g, std::string_view source);
std::string source_enabled_setting(game g, std::string_view source);

/// One step of moving the settings of an older layout forward: at `version`, the value of `from`
/// moves to `to` (or is dropped when `to` is empty).
struct setting_move {
    int version;
    std::string_view from;
    std::string_view to;
};
/// The moves of the program's own layouts, oldest first.
std::span<const setting_move> setting_moves();
/// Moves a store's settings forward from the version it records (1 when it records none) to the
/// newest version `moves` reach or `settings_version`, and records that version. A moved value
/// never overwrites a value already kept under the new name.
void move_settings_forward(settings_store& store, std::span<const setting_move> moves = setting_moves());

/// Reads W, C and H; a value missing from the store is written there with its default first.
lwr_settings read_lwr_settings(settings_store& store);
void write_lwr_settings(settings_store& store, const lwr_settings& settings);

} // namespace ternivo::shell
