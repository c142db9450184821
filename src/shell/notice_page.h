#pragma once

#include "web_address.h"

#include <string>
#include <string_view>
#include <vector>

namespace ternivo::shell {

/// The program's version number as the notice page addresses it.
inline constexpr int program_version = 17;

/// The notice of one run, read from the notice page at start-up.
struct notice {
    /// Shown in the notice window: the version notice, three blanks when it is not empty, then the
    /// public notice.
    std::string text;
    /// "是" opens the download list at exit.
    std::string open_on_exit;
    /// Links, each followed by "$".
    std::string download_list;
};

/// The text between the first occurrence of `start` and the first occurrence of `end` in `page`;
/// empty when either marker is missing or the end marker comes first.
std::string notice_section(std::string_view page, std::string_view start, std::string_view end);

/// Reads a notice page (GBK text). Its sections are "17inform:" … ":17inform" (version notice),
/// "打开网页:" … ":打开网页" (open-on-exit flag), "tsspublicinform:" … ":tsspublicinform" (public
/// notice) and "17下载地址:" … ":17下载地址" (download list). Throws `error` when the page is no
/// GBK text.
notice parse_notice_page(std::string_view page);

/// Whether the open-on-exit flag says yes.
bool opens_links_on_exit(const notice& n);

/// The links of a download list: every non-empty piece followed by "$", in order; what follows
/// the last "$" is no link.
std::vector<std::string> download_links(std::string_view list);

/// The links of a download list the program opens: each link without blanks at its ends, web links
/// only; anything else is skipped.
std::vector<std::string> links_to_open(std::string_view list);

} // namespace ternivo::shell
