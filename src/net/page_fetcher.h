#pragma once

#include "shell/page_source.h"

#include <QList>
#include <QNetworkCookie>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ternivo::net {

/// What one fetch may take: its whole time and the size of the page.
struct fetch_limits {
    std::chrono::milliseconds timeout{10'000};
    std::int64_t max_bytes = 16 * 1024 * 1024;
};

/// One GET of a whole page over Qt Network within the limits. Redirects are followed only to http
/// and https addresses; a file URL is read from the disk under the same size limit. The fetch runs
/// a local event loop that leaves user input aside until the page is in, so nothing else starts
/// meanwhile. The cookies the servers set are kept for the later fetches of the same fetcher.
/// Needs a QCoreApplication.
class page_fetcher final : public shell::page_source {
  public:
    explicit page_fetcher(fetch_limits limits = {}) : m_limits(limits) {}

    /// Header lines (name, value) sent with every later request of this fetcher.
    void set_headers(std::vector<std::pair<std::string, std::string>> headers) {
        m_headers = std::move(headers);
    }

    std::string fetch(const std::string& url) override;

  private:
    fetch_limits m_limits;
    std::vector<std::pair<std::string, std::string>> m_headers;
    QList<QNetworkCookie> m_cookies;
};

} // namespace ternivo::net
