/*
 * Tells whether a text can be used as a page address: an http or https link with a host and no
 * blanks or control characters, or a file URL longer than its scheme, which may hold blanks but no
 * control characters; schemes match in any letter case.
 */
#include "web_address.h"

#include <algorithm>
#include <cctype>

namespace ternivo::shell {

namespace {

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool has_no_control(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Unlike `has_no_control`, this also refuses the space (0x20).
bool has_no_blank_or_control(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

} // namespace

bool is_web_link(std::string_view link) {
    std::string_view rest;
    if (starts_with_no_case(link, "http://"))
        rest = link.substr(7);
    else if (starts_with_no_case(link, "https://"))
        rest = link.substr(8);
    else
        return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    const std::string_view host = authority.substr(at == std::string_view::npos ? 0 : at + 1);
    return !host.empty() && host.front() != ':' && has_no_blank_or_control(link);
}

bool is_page_address(std::string_view address) {
    constexpr std::string_view file_scheme = "file://";
    if (is_web_link(address)) return true;
    // Folder names hold blanks ("C:/Users/张 三/3d.htm"): a file URL may, as it names no server.
    return address.size() > file_scheme.size() && starts_with_no_case(address, file_scheme) &&
           has_no_control(address);
}

} // namespace ternivo::shell
