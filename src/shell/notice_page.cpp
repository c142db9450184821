/*
 * Splits the decoded notice page into the notice text, the open-on-exit flag and the download list
 * by finding start and end markers. The version markers carry program_version as digits, so the
 * version notice and the download list only match pages addressed to this version.
 */
#include "notice_page.h"

#include "page_source.h"

#include "core/text_values.h"

namespace ternivo::shell {

namespace {

const std::string version = std::to_string(program_version);

} // namespace

std::string notice_section(std::string_view page, std::string_view start, std::string_view end) {
    const std::size_t from = page.find(start);
    // Both markers are searched from the page's start, so an end marker that occurs before the
    // start marker empties the section even when a later one follows.
    const std::size_t to = page.find(end);
    if (from == std::string_view::npos || to == std::string_view::npos) return {};
    const std::size_t content = from + start.size();
    if (to < content) return {};
    return std::string(page.substr(content, to - content));
}

notice parse_notice_page(std::string_view page) {
    const std::string text = page_text(page);
    const std::string version_notice = notice_section(text, version + "inform:", ":" + version + "inform");
    const std::string public_notice = notice_section(text, "tsspublicinform:", ":tsspublicinform");
    notice n;
    n.text = version_notice.empty() ? public_notice : version_notice + "   " + public_notice;
    n.open_on_exit = notice_section(text, "打开网页:", ":打开网页");
    n.download_list = notice_section(text, version + "下载地址:", ":" + version + "下载地址");
    return n;
}

bool opens_links_on_exit(const notice& n) {
    return n.open_on_exit == "是";
}

std::vector<std::string> download_links(std::string_view list) {
    std::vector<std::string> links;
    std::size_t start = 0;
    // Each '$' closes a link and empty pieces between consecutive '$' are dropped. Text after the
    // last '$' is never added, so "a$$b$c" gives a and b.
    for (std::size_t end = list.find('$'); end != std::string_view::npos; end = list.find('$', start)) {
        if (end > start) links.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return links;
}

std::vector<std::string> links_to_open(std::string_view list) {
    std::vector<std::string> links;
    for (const std::string& piece : download_links(list)) {
        std::string link = trim_blanks(piece);
        if (is_web_link(link)) links.push_back(std::move(link));
    }
    return links;
}

} // namespace ternivo::shell
