#pragma once

#include "shell/page_source.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

namespace ternivo::net {

/// What one fetch may take: its whole time (redirects included) and the size of the page.
struct fetch_limits {
    std::chrono::milliseconds timeout{10'000};
    std::int64_t max_bytes = 16 * 1024 * 1024;
};

/// Told while a page comes in: the bytes received and the length announced (-1: none).
using fetch_progress = std::function<void(std::int64_t received, std::int64_t announced)>;

/// An HTTP/1.1 client for whole pages over Qt's sockets (TLS for https). The exchanges run on a
/// thread of the client's own, driven by the socket's signals; the thread that asks waits for the
/// answer without running an event loop. Every exchange is bounded: by its time, by the size of
/// the page after inflation and of its header section, and by ten redirects, which are followed
/// to http and https addresses only. When a fetch gives up (a limit, a failure, a stop asked for)
/// its connection is closed at once, so that no server goes on being read. The cookies servers set
/// are kept for the later requests of the same client. Needs a QCoreApplication.
class http_client {
  public:
    explicit http_client(fetch_limits limits = {});
    ~http_client();
    http_client(const http_client&) = delete;
    http_client& operator=(const http_client&) = delete;

    /// GETs `request.url` (after its first visit, when it names one) and returns the page's bytes;
    /// blocks the calling thread. Throws `error` with a message for the user naming the address.
    std::string get(const shell::page_request& request, std::stop_token stop = {},
                    const fetch_progress& progress = {});

  private:
    std::string exchange(const std::string& url, const std::vector<shell::http_header>& headers,
                         std::stop_token stop, const fetch_progress& progress);

    struct network;
    fetch_limits m_limits;
    std::unique_ptr<network> m_network;
};

} // namespace ternivo::net
