#pragma once

#include "shell/page_source.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace ternivo::net {

/// What one fetch may take: its whole time and the size of the page.
struct fetch_limits {
    std::chrono::milliseconds timeout{10'000};
    std::int64_t max_bytes = 16 * 1024 * 1024;
};

/// One GET of a whole page over Qt Network within the limits. Redirects are followed only to http
/// and https addresses; a file URL is read from the disk under the same size limit. The fetch runs
/// a local event loop that leaves user input aside until the page is in, so nothing else starts
/// meanwhile. Needs a QCoreApplication.
class page_fetcher final : public shell::page_source {
  public:
    explicit page_fetcher(fetch_limits limits = {}) : m_limits(limits) {}

    std::string fetch(const std::string& url) override;

  private:
    fetch_limits m_limits;
};

} // namespace ternivo::net
