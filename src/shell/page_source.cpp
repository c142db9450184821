#include "page_source.h"

#include "notice_page.h"

#include "core/error.h"
#include "core/text_codec.h"

#include <algorithm>
#include <cctype>

namespace ternivo::shell {

std::string no_page_source::fetch(const std::string& url) {
    throw error("本程序没有联网功能，无法下载 " + url);
}

bool is_page_address(std::string_view address) {
    if (is_web_link(address)) return true;
    constexpr std::string_view file_scheme = "file://";
    if (address.size() <= file_scheme.size()) return false;
    for (std::size_t i = 0; i < file_scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != file_scheme[i]) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::string page_text(std::string_view gbk_page) {
    try {
        return gbk_to_utf8(gbk_page);
    } catch (const error& e) {
        throw error("下载的网页不是 GBK 编码的文本：" + std::string(e.what()));
    }
}

} // namespace ternivo::shell
