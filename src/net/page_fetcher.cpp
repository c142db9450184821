#include "page_fetcher.h"

#include "core/error.h"
#include "core/rounding.h"
#include "core/text_codec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace ternivo::net {

namespace {

constexpr int most_redirects = 10;
/// The most Qt may hold of a page before the fetch reads it. With a bound, Qt reads from the
/// connection only as fast as the fetch takes the data, so the size limit counts the bytes as they
/// arrive, whatever the transfer encoding, and stops a page that never ends in time.
constexpr qint64 read_buffer_bytes = 256 * 1024;
constexpr std::int64_t mebibyte = 1024 * 1024;

std::string size_text(std::int64_t bytes) {
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MB";
    return std::to_string(bytes) + " 字节";
}

std::string too_large(const std::string& url, std::int64_t limit) {
    return "网页 " + url + " 超过 " + size_text(limit) + "，已放弃下载";
}

bool is_web_scheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::string reason_of(QNetworkReply::NetworkError code) {
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return "服务器拒绝连接";
    case QNetworkReply::RemoteHostClosedError:
        return "服务器中断了连接";
    case QNetworkReply::HostNotFoundError:
        return "找不到服务器";
    case QNetworkReply::SslHandshakeFailedError:
        return "安全连接失败";
    case QNetworkReply::TooManyRedirectsError:
        return "转向次数过多";
    case QNetworkReply::ContentNotFoundError:
        return "网页不存在";
    default:
        return "网络错误";
    }
}

/// The managers of fetches that ran out of time, never deleted: deleting one could wait for an HTTP
/// thread that reads a server's endless header lines. Such a thread stops reading when the server
/// stops sending; the list keeps the managers reachable until the program ends.
std::vector<QNetworkAccessManager*>& abandoned_managers() {
    static auto* const managers = new std::vector<QNetworkAccessManager*>;
    return *managers;
}

/// A cookie jar whose whole content can be taken out and put back, so that cookies outlive the
/// manager of one fetch.
class cookie_store final : public QNetworkCookieJar {
  public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::QNetworkCookieJar;
    using QNetworkCookieJar::setAllCookies;
};

std::string read_local_page(const std::string& url, const QUrl& parsed, std::int64_t limit) {
    const std::filesystem::path path(parsed.toLocalFile().toStdU16String());
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) throw error("无法读取 " + url + "：文件不存在");
    if (!std::filesystem::is_regular_file(status)) throw error(not_a_regular_file_message(path));
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw error("无法读取 " + url + "：无法访问文件（" + system_error_text(ec) + "）");
    if (static_cast<std::int64_t>(size) > limit) throw error(too_large(url, limit));
    return read_file_bytes(path);
}

} // namespace

std::string page_fetcher::fetch(const std::string& url) {
    // A file URL is taken as written (its path may hold blanks); a web address must be strict.
    const bool file_url = QString::fromStdString(url).startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
    const QUrl parsed(QString::fromStdString(url), file_url ? QUrl::TolerantMode : QUrl::StrictMode);
    if (!shell::is_page_address(url) || !parsed.isValid())
        throw error("网址“" + url + "”无效：只能下载以 http://、https:// 或 file:// 开头的网址");
    if (parsed.isLocalFile()) return read_local_page(url, parsed, m_limits.max_bytes);
    if (!QCoreApplication::instance()) throw error("无法下载 " + url + "：网络功能未启动");

    // Qt's HTTP thread cannot be interrupted while header lines keep coming, and a manager waits up
    // to five seconds for that thread when it goes. A fetch that ran out of time leaves its manager
    // behind instead (see `abandoned_managers`), so that it ends within its time.
    auto manager = std::make_unique<QNetworkAccessManager>();
    auto* cookies = new cookie_store(manager.get());
    cookies->setAllCookies(m_cookies);
    manager->setCookieJar(cookies);
    std::unique_ptr<QNetworkReply> reply;
    std::string body;
    std::string failure;
    bool timed_out = false;
    const auto stop = [&](std::string why) {
        if (failure.empty()) failure = std::move(why);
        if (reply) reply->abort();
    };
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timed_out = true;
        stop("连接 " + url + " 超时：" + shortest_decimal(m_limits.timeout.count(), 1000, 1) +
             " 秒内没有下载完成");
    });
    deadline.start(m_limits.timeout);

    // Redirects are followed here rather than by Qt, one request after the other within the same
    // time: so each target is checked before it is asked for, and they are counted exactly.
    QUrl target = parsed;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(target);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : m_headers)
            request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        reply.reset(manager->get(request));
        reply->setReadBufferSize(read_buffer_bytes);
        body.clear();
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > m_limits.max_bytes)
                stop(too_large(url, m_limits.max_bytes));
        });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            const QByteArray part = reply->readAll();
            body.append(part.constData(), static_cast<std::size_t>(part.size()));
            if (static_cast<std::int64_t>(body.size()) > m_limits.max_bytes)
                stop(too_large(url, m_limits.max_bytes));
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (failure.empty()) {
            const QByteArray rest = reply->readAll();
            body.append(rest.constData(), static_cast<std::size_t>(rest.size()));
            if (static_cast<std::int64_t>(body.size()) > m_limits.max_bytes)
                failure = too_large(url, m_limits.max_bytes);
        }
        if (!failure.empty()) break;
        if (reply->error() != QNetworkReply::NoError) {
            failure = "无法下载 " + url + "：" + reason_of(reply->error()) + "（" +
                      reply->errorString().toStdString() + "）";
            break;
        }
        const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (!location.isValid()) break;
        const QUrl next = target.resolved(location.toUrl());
        if (redirects == most_redirects)
            failure = "无法下载 " + url + "：" + reason_of(QNetworkReply::TooManyRedirectsError) + "（超过 " +
                      std::to_string(most_redirects) + " 次）";
        else if (!is_web_scheme(next))
            failure =
                url + " 转向了不是 http 或 https 的网址 " + next.toString().toStdString() + "，已停止下载";
        if (!failure.empty()) break;
        target = next;
    }
    deadline.stop();
    reply.reset();
    m_cookies = cookies->allCookies();
    if (timed_out) abandoned_managers().push_back(manager.release());

    if (!failure.empty()) throw error(failure);
    return body;
}

} // namespace ternivo::net
