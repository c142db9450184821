#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ternivo::testing {

/// A small HTTP server on 127.0.0.1 for the tests, answering on a thread of its own (a fetch blocks
/// the thread that asks). Each path has a whole response to send (status line, headers and body),
/// or an endless one (a chunked body or header lines without end) written as fast as the client
/// reads, up to a cap; a path it does not know gets 404; in silent mode it accepts connections and
/// never answers. Paths may be guarded by header lines the requests must carry (a User-Agent, a
/// Referer, a cookie). Its settings and counters may be used from the test's thread at any time.
class local_http_server {
  public:
    local_http_server() {
        m_home->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_home,
            [this] {
                m_server = new QTcpServer(m_home);
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                        ++connections;
                        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                         [this, socket] { answer(socket); });
                        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    }
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~local_http_server() {
        m_thread.quit();
        m_thread.wait();
        delete m_home;
    }
    local_http_server(const local_http_server&) = delete;
    local_http_server& operator=(const local_http_server&) = delete;

    bool listening() const { return m_port != 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    /// `body` with status 200, its length announced unless `announce_length` is false (the end of
    /// the body is then the end of the connection); `headers` are more header lines, each ended by
    /// CR LF (a Set-Cookie).
    void serve(const std::string& path, const QByteArray& body, bool announce_length = true,
               const QByteArray& headers = {}) {
        QByteArray r =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nConnection: close\r\n" + headers;
        if (announce_length) r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        serve_raw(path, r + "\r\n" + body);
    }
    /// The whole response, as it is written.
    void serve_raw(const std::string& path, const QByteArray& response) {
        const std::lock_guard lock(m_mutex);
        m_responses[path] = response;
    }

    /// A header line a request must carry: its name (in any case) and a text its value contains.
    struct required_header {
        QByteArray name;
        QByteArray value_part;
    };
    /// Requests of paths starting with `prefix` are answered only when they carry every one of
    /// `required`; any other gets `block_page` with status 200, as a web firewall answers.
    void guard(const std::string& prefix, std::vector<required_header> required,
               const QByteArray& block_page) {
        const std::lock_guard lock(m_mutex);
        m_guards.push_back({prefix, std::move(required), block_page});
    }
    /// The header section of every request, in the order they came.
    std::vector<QByteArray> received() const {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
    void redirect(const std::string& path, const QByteArray& location) {
        serve_raw(path, "HTTP/1.1 302 Found\r\nLocation: " + location +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    /// Header lines that never end (`headers`) or a chunked body that never ends, each written as
    /// the client reads it, until `cap` bytes are out.
    enum class endless { headers, chunked_body };
    void serve_endless(const std::string& path, endless what, qint64 cap) {
        const std::lock_guard lock(m_mutex);
        m_endless[path] = {what, cap};
    }

    std::atomic<bool> silent = false;
    std::atomic<int> connections = 0;
    std::atomic<int> requests = 0;
    /// Bytes written of endless responses, and how many of their connections the client closed.
    std::atomic<qint64> streamed = 0;
    std::atomic<int> streams_closed = 0;

  private:
    struct guarded {
        std::string prefix;
        std::vector<required_header> required;
        QByteArray block_page;
    };

    struct endless_response {
        endless what;
        qint64 cap;
    };

    void answer(QTcpSocket* socket) {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || silent) return;
        ++requests;
        const QByteArray head = request.left(request.indexOf("\r\n\r\n"));
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const std::string path = words.size() > 1 ? words[1].toStdString() : std::string();
        m_requests.erase(socket);
        std::unique_lock lock(m_mutex);
        m_received.push_back(head);
        for (const guarded& g : m_guards)
            if (path.rfind(g.prefix, 0) == 0 && !carries_all(head, g.required)) {
                const QByteArray page = g.block_page;
                lock.unlock();
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(page.size()) + "\r\n\r\n" + page);
                socket->disconnectFromHost();
                return;
            }
        if (const auto e = m_endless.find(path); e != m_endless.end()) {
            const endless_response r = e->second;
            lock.unlock();
            return start_endless(socket, r);
        }
        const auto it = m_responses.find(path);
        const QByteArray response =
            it != m_responses.end()
                ? it->second
                : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        lock.unlock();
        socket->write(response);
        socket->disconnectFromHost();
    }

    static bool carries_all(const QByteArray& head, const std::vector<required_header>& required) {
        const QList<QByteArray> lines = head.split('\n');
        for (const required_header& r : required) {
            bool found = false;
            for (const QByteArray& line : lines) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == r.name.toLower() &&
                    line.mid(colon + 1).contains(r.value_part))
                    found = true;
            }
            if (!found) return false;
        }
        return true;
    }

    void start_endless(QTcpSocket* socket, endless_response r) {
        const bool body = r.what == endless::chunked_body;
        socket->write(body
                          ? "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n"
                          : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n");
        QByteArray piece;
        if (body) {
            const QByteArray data(64 * 1024, 'x');
            piece = QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
        } else {
            for (int i = 0; i < 1000; ++i)
                piece += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(50, 'y') + "\r\n";
        }
        auto written = std::make_shared<qint64>(0);
        // Writes the next piece once the socket has handed the last one to the system, so that
        // what is written follows what the client reads.
        const auto feed = [this, socket, piece, written, cap = r.cap] {
            if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) return;
            if (*written >= cap) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(piece);
            *written += piece.size();
            streamed += piece.size();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, written, cap = r.cap] {
            if (*written < cap) ++streams_closed;
        });
        feed();
    }

    QThread m_thread;
    QObject* m_home = new QObject;
    QTcpServer* m_server = nullptr; ///< lives on the server's thread
    std::atomic<quint16> m_port = 0;
    mutable std::mutex m_mutex; ///< guards what both threads use below
    std::vector<guarded> m_guards;
    std::map<std::string, endless_response> m_endless;
    std::map<std::string, QByteArray> m_responses;
    std::vector<QByteArray> m_received;
    std::map<QTcpSocket*, QByteArray> m_requests; ///< the server's thread only
};

} // namespace ternivo::testing
