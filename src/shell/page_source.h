#pragma once

#include "web_address.h"

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::shell {

/// One header line of a request.
struct http_header {
    std::string name{};
    std::string value{};
    bool operator==(const http_header&) const = default;
};

/// What one fetch asks for: the address, header lines to send, and a page to GET first (with the
/// same header lines and the same cookie store) for the cookies it sets. The HTTP client carries
/// it out.
struct page_request {
    std::string url{};
    std::vector<http_header> headers{};
    std::string first_visit{}; ///< empty: none
};

/// Fetches a whole page by its address with one GET. A failure (no connection, a server error, a
/// timeout, a page too large, a stop asked for through `stop`) throws `error` with a message for the
/// user that names the address. A fetch blocks the thread that calls it: long work calls it on a
/// worker.
class page_source {
  public:
    virtual ~page_source() = default;
    virtual std::string fetch(const page_request& request, std::stop_token stop = {}) = 0;
    std::string fetch(const std::string& url) { return fetch(page_request{url}); }
};

/// The source of a program without a network client: every fetch fails.
class no_page_source final : public page_source {
  public:
    using page_source::fetch;
    std::string fetch(const page_request& request, std::stop_token stop = {}) override;
};

/// The message of a fetch stopped by its caller.
std::string fetch_stopped_message(const std::string& url);

/// The UTF-8 text of a fetched page written in GBK; throws `error` when the bytes are no GBK text.
std::string page_text(std::string_view gbk_page);

} // namespace ternivo::shell
