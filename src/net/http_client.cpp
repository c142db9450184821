/*
 * Fetches whole pages with plain HTTP/1.1 GETs. The socket work runs on a private thread while the
 * calling thread blocks. exchange posts the creation of an http_exchange to that thread's home
 * object, then waits on a shared exchange_outcome in 50 ms slices, passing on a stop request once
 * and reporting progress figures. The http_exchange opens a QTcpSocket or QSslSocket and writes
 * the request head once connected. It feeds each read into an http_response_reader, and on a whole
 * answer stores cookies and either follows a 3xx Location or finishes. Every way of ending goes
 * through finish, which fills the outcome under its mutex, wakes the waiter and deletes the
 * exchange.
 */
#include "http_client.h"

#include "http_response.h"

#include "core/error.h"
#include "core/rounding.h"

#include <QCoreApplication>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <mutex>

namespace ternivo::net {

namespace {

using namespace std::chrono_literals;

// redirect fails when the count already equals this, before incrementing, so ten hops are followed
// and the eleventh Location ends the fetch.
constexpr int most_redirects = 10;
constexpr std::int64_t mebibyte = 1024 * 1024;
/// How often a waiting caller looks at its stop token and tells the progress.
constexpr auto wait_slice = 50ms;

// Uses MB only for exact multiples: 16777216 gives "16 MB", while 1500000 stays a byte count.
std::string size_text(std::int64_t bytes) {
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MB";
    return std::to_string(bytes) + " 字节";
}

// The scheme is compared case-insensitively, so "HTTPS" passes. Both the starting address and
// every redirect target go through this check, so no other scheme ever reaches a socket.
bool is_web_scheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The three TLS error codes share one text, and every code not listed falls to the generic reason.
std::string reason_of(QAbstractSocket::SocketError code) {
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return "服务器拒绝连接";
    case QAbstractSocket::RemoteHostClosedError:
        return "服务器中断了连接";
    case QAbstractSocket::HostNotFoundError:
        return "找不到服务器";
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return "安全连接失败";
    default:
        return "网络错误";
    }
}

// 404 and 410 get the missing-page wording. Any other status that answered refuses, including a
// 3xx without Location, is reported by its number.
std::string status_reason(int status) {
    if (status == 404 || status == 410) return "网页不存在（HTTP " + std::to_string(status) + "）";
    return "服务器回答 HTTP " + std::to_string(status);
}

/// What an exchange hands back to the thread that waits for it.
struct exchange_outcome {
    // Guards done, body and failure: finish writes them once on the network thread, and the waiter
    // reads them after done turns true.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string body;
    std::string failure;
    // Written by read_answer after every accepted batch and read without the lock by the waiter
    // for progress. announced starts at -1 so progress sees no length until the reader has one.
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> announced{-1};
};

/// One GET with its redirects, on the network thread: a socket per request, read as its bytes come
/// by a bounded response reader. It ends (and deletes itself) on the answer, on a failure or when
/// stopped; ending closes the connection.
class http_exchange final : public QObject {
  public:
    // The deadline is single-shot and started only in start, never in request, so one timeout
    // bounds the whole exchange, redirects included. The cookie jar is not owned; it belongs to
    // the network's home object.
    http_exchange(std::string url, std::vector<shell::http_header> headers, fetch_limits limits,
                  QNetworkCookieJar* cookies, std::shared_ptr<exchange_outcome> outcome, QObject* parent)
        : QObject(parent), m_url(std::move(url)), m_headers(std::move(headers)), m_limits(limits),
          m_cookies(cookies), m_outcome(std::move(outcome)) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            fail("连接 " + m_url + " 超时：" + shortest_decimal(m_limits.timeout.count(), 1000, 1) +
                 " 秒内没有下载完成");
        });
    }

    // Arms the deadline before validating, so even a rejected address ends through fail and finish
    // like every other outcome.
    void start() {
        m_deadline.start(m_limits.timeout);
        const QUrl target(QString::fromStdString(m_url), QUrl::StrictMode);
        if (!target.isValid() || !is_web_scheme(target) || target.host().isEmpty())
            return fail("网址“" + m_url + "”无效：只能下载以 http://、https:// 或 file:// 开头的网址");
        request(target);
    }

    // Goes through fail, so a stop that arrives after the answer is ignored by finish's guard.
    void stop() { fail(shell::fetch_stopped_message(m_url)); }

  private:
    void request(const QUrl& target) {
        m_target = target;
        m_reader = std::make_unique<http_response_reader>(http_response_reader::limits{
            .header_bytes = 64 * 1024, .header_lines = 200, .body_bytes = m_limits.max_bytes});
        const bool tls = target.scheme().toLower() == QLatin1String("https");
        const quint16 port = static_cast<quint16>(target.port(tls ? 443 : 80));
        if (tls) {
            if (!QSslSocket::supportsSsl())
                return fail("无法下载 " + m_url + "：系统缺少建立安全连接（https）所需的组件");
            // For TLS the head waits for encrypted rather than connected, so it is written after
            // the handshake.
            auto* socket = new QSslSocket(this);
            m_socket = socket;
            connect(socket, &QSslSocket::encrypted, this, &http_exchange::send_request);
            watch(socket);
            socket->connectToHostEncrypted(target.host(), port);
        } else {
            m_socket = new QTcpSocket(this);
            connect(m_socket, &QTcpSocket::connected, this, &http_exchange::send_request);
            watch(m_socket);
            m_socket->connectToHost(target.host(), port);
        }
    }

    // The slots are tied to this exchange as receiver, so drop_socket can cut them all with one
    // disconnect call.
    void watch(QTcpSocket* socket) {
        connect(socket, &QTcpSocket::readyRead, this, &http_exchange::read_answer);
        connect(socket, &QTcpSocket::disconnected, this, &http_exchange::connection_ended);
        connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError code) {
            // A server that closes the connection after its answer ends it as `disconnected` does.
            if (code == QAbstractSocket::RemoteHostClosedError) return connection_ended();
            fail("无法下载 " + m_url + "：" + reason_of(code) + "（" + m_socket->errorString().toStdString() +
                 "）");
        });
    }

    void send_request() {
        const bool tls = m_target.scheme().toLower() == QLatin1String("https");
        const int default_port = tls ? 443 : 80;
        QByteArray path = m_target.path(QUrl::FullyEncoded).toUtf8();
        if (path.isEmpty()) path = "/";
        if (m_target.hasQuery()) path += "?" + m_target.query(QUrl::FullyEncoded).toUtf8();
        QByteArray host = m_target.host(QUrl::FullyEncoded).toUtf8();
        if (m_target.port(default_port) != default_port) host += ":" + QByteArray::number(m_target.port());
        QByteArray head = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n";
        bool agent = false;
        for (const shell::http_header& h : m_headers) {
            head += QByteArray::fromStdString(h.name) + ": " + QByteArray::fromStdString(h.value) + "\r\n";
            agent = agent || QByteArray::fromStdString(h.name).toLower() == "user-agent";
        }
        if (!agent) head += "User-Agent: Ternivo\r\n";
        head += "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nConnection: close\r\n";
        // Only cookies the jar matches to the current target are sent, as name=value pairs joined
        // by "; " in a single header.
        const QList<QNetworkCookie> cookies = m_cookies->cookiesForUrl(m_target);
        if (!cookies.isEmpty()) {
            QByteArray line = "Cookie: ";
            for (qsizetype i = 0; i < cookies.size(); ++i)
                line += (i ? "; " : "") + cookies[i].toRawForm(QNetworkCookie::NameAndValueOnly);
            head += line + "\r\n";
        }
        m_socket->write(head + "\r\n");
    }

    // Reads after finish are ignored. A refused batch ends the exchange with the refusal's
    // message. A complete answer is handled at once, without waiting for the server to close.
    void read_answer() {
        if (m_done) return;
        const QByteArray bytes = m_socket->readAll();
        if (!m_reader->feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
            return refused();
        m_outcome->received = m_reader->body_size();
        m_outcome->announced = m_reader->announced_length();
        if (m_reader->complete()) answered();
    }

    // Drains whatever is still buffered first, since the close can be handled before the last
    // readyRead. A body that runs until close is then complete. A refusal raised while draining,
    // or by end_of_stream's compressed-stream check, gets its own message; anything else is a
    // cut-off answer.
    void connection_ended() {
        if (m_done) return;
        read_answer();
        if (m_done) return;
        if (m_reader->has_headers() && m_reader->end_of_stream()) return answered();
        if (m_reader->refused() != http_response_reader::refusal::none) return refused();
        fail("无法下载 " + m_url + "：" + reason_of(QAbstractSocket::RemoteHostClosedError) +
             "（回答不完整）");
    }

    // Any refusal not listed, malformed included, gets the invalid-answer text. The 64 KB in the
    // header message matches header_bytes in request.
    void refused() {
        switch (m_reader->refused()) {
        case http_response_reader::refusal::too_large:
            return fail("网页 " + m_url + " 超过 " + size_text(m_limits.max_bytes) + "，已放弃下载");
        case http_response_reader::refusal::headers_too_long:
            return fail("网页 " + m_url + " 的头部过长（超过 64 KB），已放弃下载");
        case http_response_reader::refusal::unknown_encoding:
            return fail("无法下载 " + m_url + "：网页使用了程序不认识的压缩编码");
        default:
            return fail("无法下载 " + m_url + "：服务器的回答不是有效的 HTTP 回答");
        }
    }

    // Set-Cookie values are stored before the status is looked at, so cookies from a redirecting
    // or failing answer still go with later requests. A 3xx with Location is followed, any status
    // outside 200–299 fails, and a 2xx hands over the body.
    void answered() {
        for (const std::string& value : m_reader->headers("set-cookie"))
            m_cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(QByteArray::fromStdString(value)),
                                         m_target);
        const int status = m_reader->status();
        if (status >= 300 && status < 400) {
            if (const auto location = m_reader->header("location")) return redirect(*location);
        }
        if (status < 200 || status >= 300) return fail("无法下载 " + m_url + "：" + status_reason(status));
        finish(m_reader->take_body(), {});
    }

    void redirect(const std::string& location) {
        const QUrl next = m_target.resolved(QUrl(QString::fromStdString(location)));
        if (m_redirects == most_redirects)
            return fail("无法下载 " + m_url + "：转向次数过多（超过 " + std::to_string(most_redirects) +
                        " 次）");
        if (!is_web_scheme(next))
            return fail(m_url + " 转向了不是 http 或 https 的网址 " + next.toString().toStdString() +
                        "，已停止下载");
        ++m_redirects;
        drop_socket();
        request(next);
    }

    /// Closes the connection at once: no byte more is read from it.
    void drop_socket() {
        if (!m_socket) return;
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }

    void fail(std::string message) { finish({}, std::move(message)); }

    // Runs once: later calls from the timer, a socket signal or stop return at once. The outcome
    // is notified after the lock is released. deleteLater lets the current handler return first;
    // the caller's QPointer then reads null.
    void finish(std::string body, std::string failure) {
        if (m_done) return;
        m_done = true;
        m_deadline.stop();
        drop_socket();
        {
            const std::lock_guard lock(m_outcome->mutex);
            m_outcome->body = std::move(body);
            m_outcome->failure = std::move(failure);
            m_outcome->done = true;
        }
        m_outcome->finished.notify_all();
        deleteLater();
    }

    // The address as given, kept for every message even after redirects; m_target holds the
    // address currently requested.
    std::string m_url;
    std::vector<shell::http_header> m_headers;
    fetch_limits m_limits;
    QNetworkCookieJar* m_cookies;
    std::shared_ptr<exchange_outcome> m_outcome;
    QTimer m_deadline;
    // A QPointer, so it reads null if the socket is destroyed elsewhere.
    QPointer<QTcpSocket> m_socket;
    std::unique_ptr<http_response_reader> m_reader;
    QUrl m_target;
    int m_redirects = 0;
    bool m_done = false;
};

} // namespace

/// The client's thread, with an object living there that the exchanges are made under, and the
/// cookie store of the client's requests.
struct http_client::network {
    // home is created on the calling thread and moved to the network thread, so lambdas invoked on
    // it, and exchanges parented to it, run there. The cookie jar is its child and moves with it.
    QThread thread;
    QObject* home = new QObject;
    QNetworkCookieJar* cookies = new QNetworkCookieJar(home);

    network() {
        thread.setObjectName(QStringLiteral("ternivo-http"));
        home->moveToThread(&thread);
        thread.start();
    }
    // Ending the event loop and joining before deleting home means no exchange callback runs while
    // home, the jar and any unfinished exchanges are destroyed.
    ~network() {
        thread.quit();
        thread.wait();
        // The thread has ended: what lived there may go from here.
        delete home;
    }
};

// The network thread starts here and runs for the client's whole life.
http_client::http_client(fetch_limits limits) : m_limits(limits), m_network(std::make_unique<network>()) {}

http_client::~http_client() = default;

// Without a Qt application the network thread's loop cannot serve requests, so the call fails at
// once. Calling from the network thread would wait on work only that thread can run. The first
// visit's page is discarded: it shares the stop token, reports no progress, and its failure ends
// the call.
std::string http_client::get(const shell::page_request& request, std::stop_token stop,
                             const fetch_progress& progress) {
    if (!QCoreApplication::instance()) throw error("无法下载 " + request.url + "：网络功能未启动");
    assert(QThread::currentThread() != &m_network->thread);
    // The cookies the first page sets go with the request itself (the same store).
    if (!request.first_visit.empty()) exchange(request.first_visit, request.headers, stop, {});
    return exchange(request.url, request.headers, stop, progress);
}

// The outcome is shared so it outlives whichever side finishes last. The exchange's QPointer is
// written and read only inside lambdas run on the network thread; a stop posted after
// self-deletion finds it null.
std::string http_client::exchange(const std::string& url, const std::vector<shell::http_header>& headers,
                                  std::stop_token stop, const fetch_progress& progress) {
    auto outcome = std::make_shared<exchange_outcome>();
    // The exchange, made on the network thread; only that thread touches it.
    auto exchange = std::make_shared<QPointer<http_exchange>>();
    network& n = *m_network;
    QMetaObject::invokeMethod(n.home, [&n, url, headers, limits = m_limits, outcome, exchange] {
        auto* made = new http_exchange(url, headers, limits, n.cookies, outcome, n.home);
        *exchange = made;
        made->start();
    });
    // Each wait wakes at least every 50 ms even without a notify, so stop and progress are checked
    // at that pace. Stop is posted only once, and the loop keeps waiting until finish sets done.
    // The lock is released around the progress callback so a slow callback never holds up finish.
    bool stop_sent = false;
    std::unique_lock lock(outcome->mutex);
    while (!outcome->done) {
        outcome->finished.wait_for(lock, wait_slice);
        if (outcome->done) break;
        if (stop.stop_requested() && !stop_sent) {
            stop_sent = true;
            QMetaObject::invokeMethod(n.home, [exchange] {
                if (*exchange) (*exchange)->stop();
            });
        }
        if (progress) {
            lock.unlock();
            progress(outcome->received, outcome->announced);
            lock.lock();
        }
    }
    // A non-empty failure wins. The body is moved out because the outcome is not used afterwards.
    if (!outcome->failure.empty()) throw error(outcome->failure);
    return std::move(outcome->body);
}

} // namespace ternivo::net
