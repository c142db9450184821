#pragma once

#include <string_view>

namespace ternivo::shell {

/// Whether `link` is an absolute http or https URL: "http://" or "https://" (in any case), a host,
/// and no blank or control character anywhere. The only links the program opens.
bool is_web_link(std::string_view link);

/// Whether `address` may name a page to fetch: a web link, or a file URL ("file://" and a path,
/// which may hold blanks) without control characters.
bool is_page_address(std::string_view address);

} // namespace ternivo::shell
