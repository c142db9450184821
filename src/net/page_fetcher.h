#pragma once

#include "http_client.h"

#include "shell/page_source.h"

#include <stop_token>
#include <string>

namespace ternivo::net {

/// The program's page source: web pages through an `http_client` within the limits, and file URLs
/// read from the disk under the same size limit (only regular files). A fetch blocks the calling
/// thread: the windows call it from a worker. Needs a QCoreApplication.
class page_fetcher final : public shell::page_source {
  public:
    explicit page_fetcher(fetch_limits limits = {}) : m_limits(limits), m_client(limits) {}

    using page_source::fetch;
    std::string fetch(const shell::page_request& request, std::stop_token stop = {}) override;

  private:
    fetch_limits m_limits;
    http_client m_client;
};

} // namespace ternivo::net
