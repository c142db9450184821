/*
 * Fetches the text of one page request: the address must first pass `is_page_address`, then a
 * `file:` URL is parsed tolerantly and read from the local disk, while every other address goes to
 * the HTTP client together with the caller's stop token. Local files are bounded by the same
 * `max_bytes` limit as web pages: the file's size is compared with it before any byte is read, and
 * the limit is handed to the read as well.
 */
#include "page_fetcher.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"

#include <QString>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace ternivo::net {

namespace {

// Shows the limit in whole MB only when it is an exact multiple of 1024×1024, e.g. 16777216 gives
// "16 MB", while 1048577 or 500000 are shown as a plain byte count.
std::string too_large(const std::string& url, std::int64_t limit) {
    constexpr std::int64_t mebibyte = 1024 * 1024;
    const std::string size = limit >= mebibyte && limit % mebibyte == 0
                                 ? std::to_string(limit / mebibyte) + " MB"
                                 : std::to_string(limit) + " 字节";
    return "网页 " + url + " 超过 " + size + "，已放弃下载";
}

// The error code is only set here and never tested after the status call: a path whose status
// cannot be read has an unknown or not-found type, so `exists` is false and it is reported as a
// missing file.
std::string read_local_page(const std::string& url, const QUrl& parsed, std::int64_t limit) {
    const std::filesystem::path path(parsed.toLocalFile().toStdU16String());
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) throw error("无法读取 " + url + "：文件不存在");
    if (!std::filesystem::is_regular_file(status)) throw error(not_a_regular_file_message(path));
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw error("无法读取 " + url + "：无法访问文件（" + system_error_text(ec) + "）");
    // The size check comes before the read, so an oversized file is refused without loading it.
    if (static_cast<std::int64_t>(size) > limit) throw error(too_large(url, limit));
    return read_file_bytes(path, static_cast<std::uintmax_t>(limit));
}

} // namespace

std::string page_fetcher::fetch(const shell::page_request& request, std::stop_token stop) {
    const std::string& url = request.url;
    if (!shell::is_page_address(url))
        throw error("网址“" + url + "”无效：只能下载以 http://、https:// 或 file:// 开头的网址");
    // A file URL is taken as written (its path may hold blanks); a web address must be strict.
    const QString text = QString::fromStdString(url);
    // The scheme is matched case-insensitively, and the URL is parsed in tolerant mode so that
    // blanks in the path are accepted; a URL that parses but is not local is refused with the same
    // message as a bad scheme.
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl parsed(text, QUrl::TolerantMode);
        if (!parsed.isValid() || !parsed.isLocalFile())
            throw error("网址“" + url + "”无效：只能下载以 http://、https:// 或 file:// 开头的网址");
        return read_local_page(url, parsed, m_limits.max_bytes);
    }
    return m_client.get(request, std::move(stop));
}

} // namespace ternivo::net
