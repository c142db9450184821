#pragma once

#include "draw_sources.h"
#include "settings_store.h"

#include "core/paths.h"

#include <string>
#include <vector>

namespace ternivo::shell {

/// One row of a game's source list: the source, its address as the edit shows it and its tick.
struct source_setting {
    std::string name{};
    std::string title{};
    std::string address{};
    bool enabled = true;
    /// The address 恢复默认 puts back (empty for the results page of the user's choice).
    std::string default_address{};
    bool operator==(const source_setting&) const = default;
};

/// What the settings page "网络设置" shows: each game's sources in the order they are tried, the
/// notice page and whether the update runs at start.
struct network_texts {
    std::vector<source_setting> sources_3d;
    std::vector<source_setting> sources_pl3;
    std::string notice;
    bool auto_update = true;
};

/// The logic of the settings page "网络设置".
class network_settings_page {
  public:
    explicit network_settings_page(settings_store& settings) : m_settings(settings) {}

    /// The stored settings as the page shows them.
    network_texts current_texts() const;
    /// "确定": stores every address without blanks at its ends, the ticks and the start-up update.
    /// An address that is neither empty nor an http, https or file URL is refused with a message
    /// naming its field ("福彩3D开奖数据网址", "排列三 17500 网址", "公告网址"), and nothing is stored.
    void apply(const network_texts& texts);

  private:
    settings_store& m_settings;
};

/// The sources of game `g` as the settings have them: in their order, each with the address set
/// (or its own), without those not ticked. Empty addresses stay (the update leaves them out).
std::vector<draw_source> configured_sources(const settings_store& settings, game g);

/// The rows of game `g`'s source list.
std::vector<source_setting> source_settings(const settings_store& settings, game g);

} // namespace ternivo::shell
