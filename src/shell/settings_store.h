#pragma once

#include "core/history_series.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ternivo::shell {

/// Where the program keeps its few settings: integers and texts (the network addresses). The
/// desktop program stores them with QSettings (organisation "kelvo"); tests keep them in memory.
class settings_store {
  public:
    virtual ~settings_store() = default;
    virtual std::optional<int> get_int(std::string_view name) const = 0;
    virtual void set_int(std::string_view name, int value) = 0;
    virtual std::optional<std::string> get_text(std::string_view name) const = 0;
    virtual void set_text(std::string_view name, std::string_view value) = 0;
};

/// A settings store that lives in memory only.
class memory_settings_store final : public settings_store {
  public:
    std::optional<int> get_int(std::string_view name) const override;
    void set_int(std::string_view name, int value) override;
    std::optional<std::string> get_text(std::string_view name) const override;
    void set_text(std::string_view name, std::string_view value) override;

  private:
    std::map<std::string, int, std::less<>> m_values;
    std::map<std::string, std::string, std::less<>> m_texts;
};

/// Names of the cold/warm/hot settings in the store.
inline constexpr std::string_view window_setting = "qs";
inline constexpr std::string_view cold_setting = "coldcs";
inline constexpr std::string_view hot_setting = "hotcs";

/// Addresses of the network: the results page of each game and the notice page. Empty (not set)
/// by default.
inline constexpr std::string_view results_page_3d_setting = "update/url3d";
inline constexpr std::string_view results_page_pl3_setting = "update/urlpl3";
inline constexpr std::string_view notice_page_setting = "update/notice";

/// A text setting, empty when it is not set.
std::string read_text_setting(const settings_store& store, std::string_view name);

/// Reads W, C and H; a value missing from the store is written there with its default first.
lwr_settings read_lwr_settings(settings_store& store);
void write_lwr_settings(settings_store& store, const lwr_settings& settings);

} // namespace ternivo::shell
