#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

namespace ternivo::testing {

/// A small HTTP server on 127.0.0.1 for the tests, answering in the thread's event loop. Each path
/// has a whole response to send (status line, headers and body); a path it does not know gets 404;
/// in silent mode it accepts connections and never answers.
class local_http_server {
  public:
    local_http_server() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }

    /// `body` with status 200, its length announced unless `announce_length` is false (the end of
    /// the body is then the end of the connection).
    void serve(const std::string& path, const QByteArray& body, bool announce_length = true) {
        QByteArray r = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nConnection: close\r\n";
        if (announce_length) r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        m_responses[path] = r + "\r\n" + body;
    }
    void redirect(const std::string& path, const QByteArray& location) {
        m_responses[path] = "HTTP/1.1 302 Found\r\nLocation: " + location +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    bool silent = false;
    int connections = 0;
    int requests = 0;

  private:
    void answer(QTcpSocket* socket) {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || silent) return;
        ++requests;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const std::string path = words.size() > 1 ? words[1].toStdString() : std::string();
        m_requests.erase(socket);
        const auto it = m_responses.find(path);
        socket->write(
            it != m_responses.end()
                ? it->second
                : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<std::string, QByteArray> m_responses;
    std::map<QTcpSocket*, QByteArray> m_requests;
};

} // namespace ternivo::testing
