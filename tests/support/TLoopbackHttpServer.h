// A small HTTP/1.1 server on the loopback address for the update tests: it serves byte arrays by
// path, can ask for a login, can stop sending halfway through a file while keeping the connection
// open, as a lost connection does, can send a file one byte at a time, and can redirect a path
// elsewhere. Runs on the test's thread; the client under test
// waits in event loops, which serve it.
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

class TLoopbackHttpServer : public QObject
{
  public:
    struct TResource {
        QByteArray Body;
        // Bytes sent before the server falls silent; -1 sends everything.
        qint64 StallAfter = -1;
        // Milliseconds between single bytes; 0 sends the body at once.
        int TrickleInterval = 0;
        // Where a redirect (302) sends the client instead; empty serves the body.
        QUrl RedirectTo;
    };

    TLoopbackHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl Address(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void Put(const QString &path, const QByteArray &body, qint64 stallAfter = -1)
    {
        m_resources[path] = {body, stallAfter, 0, QUrl()};
    }
    // Sends the body one byte every `interval` milliseconds, each just inside a receive time-out.
    void Trickle(const QString &path, const QByteArray &body, int interval)
    {
        m_resources[path] = {body, -1, interval, QUrl()};
    }
    // Answers requests for `path` with a redirect to `target`.
    void Redirect(const QString &path, const QUrl &target) { m_resources[path] = {{}, -1, 0, target}; }
    void Remove(const QString &path) { m_resources.remove(path); }
    // Every request then needs this user name and password (HTTP basic authentication).
    void RequireLogin(const QString &user, const QString &password)
    {
        m_login = (user + QLatin1Char(':') + password).toUtf8().toBase64();
    }
    // The paths asked for, in order.
    QStringList Requests() const { return m_requests; }
    // The head of each request (request line and header lines), in order.
    QList<QByteArray> Heads() const { return m_heads; }

  private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = pending.left(end);
        pending.remove(0, end + 4);
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QString path = QUrl::fromPercentEncoding(request.value(1));
        m_requests << path;
        m_heads << head;
        if (!m_login.isEmpty() && !head.contains("Authorization: Basic " + m_login)) {
            socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"update\"\r\n"
                          "Content-Length: 0\r\n\r\n");
            return;
        }
        if (!m_resources.contains(path)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        const TResource &resource = m_resources[path];
        if (!resource.RedirectTo.isEmpty()) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + resource.RedirectTo.toEncoded() +
                          "\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(resource.Body.size()) + "\r\n\r\n");
        if (resource.TrickleInterval > 0) {
            trickle(socket, resource.Body, resource.TrickleInterval);
            return;
        }
        socket->write(resource.StallAfter < 0 ? resource.Body : resource.Body.left(resource.StallAfter));
    }

    // Sends `rest` one byte per interval while the connection lasts.
    void trickle(QTcpSocket *socket, const QByteArray &rest, int interval)
    {
        if (rest.isEmpty()) return;
        auto *timer = new QTimer(socket);
        timer->setInterval(interval);
        auto position = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, rest, position, timer] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            socket->write(rest.mid((*position)++, 1));
            if (*position >= rest.size()) timer->stop();
        });
        timer->start();
    }

    QTcpServer m_server;
    QMap<QString, TResource> m_resources;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QByteArray m_login;
    QStringList m_requests;
    QList<QByteArray> m_heads;
};
