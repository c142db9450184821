#pragma once

#include "web_address.h"

#include <string>
#include <string_view>

namespace ternivo::shell {

/// Fetches a whole page by its address with one GET. A failure (no connection, a server error, a
/// timeout, a page too large) throws `error` with a message for the user that names the address.
class page_source {
  public:
    virtual ~page_source() = default;
    virtual std::string fetch(const std::string& url) = 0;
};

/// The source of a program without a network client: every fetch fails.
class no_page_source final : public page_source {
  public:
    std::string fetch(const std::string& url) override;
};

/// The UTF-8 text of a fetched page written in GBK; throws `error` when the bytes are no GBK text.
std::string page_text(std::string_view gbk_page);

} // namespace ternivo::shell
