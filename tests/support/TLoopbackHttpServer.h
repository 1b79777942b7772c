// A small HTTP/1.1 server on the loopback address for the update tests: it serves byte arrays by
// path, can ask for a login, and can stop sending halfway through a file while keeping the
// connection open, as a lost connection does. Runs on the test's thread; the client under test
// waits in event loops, which serve it.
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class TLoopbackHttpServer : public QObject
{
  public:
    struct TResource {
        QByteArray Body;
        // Bytes sent before the server falls silent; -1 sends everything.
        qint64 StallAfter = -1;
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
        m_resources[path] = {body, stallAfter};
    }
    void Remove(const QString &path) { m_resources.remove(path); }
    // Every request then needs this user name and password (HTTP basic authentication).
    void RequireLogin(const QString &user, const QString &password)
    {
        m_login = (user + QLatin1Char(':') + password).toUtf8().toBase64();
    }
    // The paths asked for, in order.
    QStringList Requests() const { return m_requests; }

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
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(resource.Body.size()) + "\r\n\r\n");
        socket->write(resource.StallAfter < 0 ? resource.Body : resource.Body.left(resource.StallAfter));
    }

    QTcpServer m_server;
    QMap<QString, TResource> m_resources;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QByteArray m_login;
    QStringList m_requests;
};
