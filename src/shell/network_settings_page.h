#pragma once

#include "settings_store.h"

#include <string>

namespace ternivo::shell {

/// The three edits of the settings page "网络设置": the results page of each game and the notice
/// page.
struct network_texts {
    std::string results_3d;
    std::string results_pl3;
    std::string notice;
};

/// The logic of the settings page "网络设置".
class network_settings_page {
  public:
    explicit network_settings_page(settings_store& settings) : m_settings(settings) {}

    /// The stored addresses as the edits show them.
    network_texts current_texts() const;
    /// "确定": stores the three addresses without blanks at their ends. An address that is neither
    /// empty nor an http, https or file URL is refused with a message naming its field, and
    /// nothing is stored.
    void apply(const network_texts& texts);

  private:
    settings_store& m_settings;
};

} // namespace ternivo::shell
