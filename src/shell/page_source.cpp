/*
 * Provides a fetcher that always refuses for builds without networking, the cancellation message,
 * and GBK-to-UTF-8 decoding of fetched pages.
 */
#include "page_source.h"

#include "core/error.h"
#include "core/text_codec.h"

namespace ternivo::shell {

std::string no_page_source::fetch(const page_request& request, std::stop_token) {
    throw error("本程序没有联网功能，无法下载 " + request.url);
}

std::string fetch_stopped_message(const std::string& url) {
    return "已取消下载 " + url;
}

std::string page_text(std::string_view gbk_page) {
    try {
        return gbk_to_utf8(gbk_page);
    } catch (const error& e) {
        throw error("下载的网页不是 GBK 编码的文本：" + std::string(e.what()));
    }
}

} // namespace ternivo::shell
