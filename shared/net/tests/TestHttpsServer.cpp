/*
 * The code gives tests a private network on loopback: certificates made by the openssl command, an
 * HTTPS server that presents them and a CONNECT proxy. TestCertificates comes first; once ok() is
 * true it is passed to the server, and trust() makes clients in this process accept the server's
 * certificate. Server and proxy do their work in signal handlers, so they answer only while the
 * event loop of their thread runs. Each accepted socket is the context of its own handlers and
 * deletes itself after disconnecting.
 */
#include "TestHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// A file that cannot be opened reads as empty. The certificate or key built from it is then null,
// which the constructor below checks for.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Three openssl runs build the chain: a self-signed authority, a server key with its signing
// request, and the server certificate signed by that authority. They are joined by && because each
// needs the files of those before it, and so error_ keeps the message of the first that fails.
TestCertificates::TestCertificates()
{
    const QString d = dir_.path() + QLatin1Char('/');
    QFile ext(d + QStringLiteral("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("cannot write ext.cnf");
        return;
    }
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    // Closing writes out the buffered text before the openssl process reads the file.
    ext.close();
    // With -nodes the keys are stored without a passphrase, so openssl does not stop to ask for
    // one and QSslKey can load the key without it.
    const QStringList ec = {
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    ok_ = run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
              QStringList{QStringLiteral("-keyout"), d + QStringLiteral("ca.key"),
                          QStringLiteral("-out"), d + QStringLiteral("ca.pem"),
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=Veldan Test CA")}) &&
          run(QStringList{QStringLiteral("req")} + ec +
              QStringList{QStringLiteral("-keyout"), d + QStringLiteral("server.key"),
                          QStringLiteral("-out"), d + QStringLiteral("server.csr"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
          run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
               d + QStringLiteral("server.csr"), QStringLiteral("-CA"),
               d + QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), d + QStringLiteral("ca.key"),
               QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
               d + QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
               QStringLiteral("-extfile"), d + QStringLiteral("ext.cnf")});
    if (!ok_)
        return;
    ca_ = QSslCertificate(readFile(d + QStringLiteral("ca.pem")));
    server_ = QSslCertificate(readFile(d + QStringLiteral("server.pem")));
    // The algorithm given here has to match the "ec" keys requested above, or the key loads as
    // null.
    serverKey_ = QSslKey(readFile(d + QStringLiteral("server.key")), QSsl::Ec);
    ok_ = !ca_.isNull() && !server_.isNull() && !serverKey_.isNull();
    if (!ok_)
        error_ = QStringLiteral("openssl output does not load");
}

bool TestCertificates::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // A program that does not start, runs longer than 30 seconds or exits with a code other than 0
    // counts as failed; the command line and its error output go to error_.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl ") + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n') +
                 QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

void TestCertificates::trust() const
{
    // The default configuration belongs to the process, not to this object, which is why a const
    // method can change it. Call this before the client sets up its connections, as those already
    // configured keep their earlier settings.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(ca_);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

TestHttpsServer::TestHttpsServer(const TestCertificates &certificates)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.server());
    configuration.setPrivateKey(certificates.serverKey());
    // The server asks clients for no certificate; clients still verify the server's.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(configuration);
    // QSslServer queues a connection here once its TLS handshake is done, and the sockets it hands
    // out are QSslSocket objects, which the cast relies on.
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection())
            serve(static_cast<QSslSocket *>(socket));
    });
    // Port 0 lets the system pick a free port, which port() then reports, so that tests running
    // side by side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
}

QUrl TestHttpsServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path));
}

void TestHttpsServer::serve(QSslSocket *socket)
{
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QIODevice::readyRead, socket, [this, socket] {
        // Peeking leaves the bytes in the socket, so a request that arrives in pieces is looked at
        // again from its start on each readyRead until the blank line ends its headers.
        const QByteArray request = socket->peek(65536);
        if (!request.contains("\r\n\r\n"))
            return;
        socket->readAll();
        const QList<QByteArray> lines = request.split('\n');
        // "GET /a.bin HTTP/1.1" gives "/a.bin". A first line without a second word gives an empty
        // path instead of an out-of-range access.
        const QString path = QString::fromLatin1(lines.first().split(' ').value(1));
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                userAgent_ = QString::fromLatin1(line.mid(11).trimmed());
        }
        // Counted before the lookup, so requests answered with 404 are included.
        requests_[path] += 1;
        if (!files_.contains(path)) {
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray body = files_.value(path);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Connection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n");
        // The headers have already announced the full length, so the client goes on waiting after
        // the first half. Flushing before the signal pushes that half out before the test reacts.
        // A body of 5 bytes sends 2 here and 3 in release().
        if (held_.contains(path)) {
            socket->write(body.left(body.size() / 2));
            socket->flush();
            waiting_.insert(path, socket);
            emit holding(path);
            return;
        }
        socket->write(body);
        socket->disconnectFromHost();
        // Emitted when the response has been handed to the socket, which may be before the client
        // has received it.
        emit served(path);
    });
}

void TestHttpsServer::release(const QString &path)
{
    // The hold is lifted even if nobody is waiting, so later requests for the path are served
    // whole. The waiting pointer is null when no request came or its socket is already deleted.
    held_.removeAll(path);
    QSslSocket *socket = waiting_.take(path);
    if (!socket)
        return;
    // The body is looked up again, so it must not be replaced between the hold and the release, or
    // the two halves would not fit together.
    const QByteArray body = files_.value(path);
    socket->write(body.mid(body.size() / 2));
    socket->disconnectFromHost();
}

TestConnectProxy::TestConnectProxy(bool refuse) : refuse_(refuse)
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection())
            tunnel(socket);
    });
    server_.listen(QHostAddress::LocalHost, 0);
}

void TestConnectProxy::tunnel(QTcpSocket *client)
{
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QIODevice::readyRead, client, [this, client] {
        // Once the tunnel is set up this handler must leave the data alone; the forwarding handler
        // connected below reads it.
        if (client->property("tunnel").isValid())
            return;
        const QByteArray request = client->peek(65536);
        if (!request.contains("\r\n\r\n"))
            return;
        // Takes only the headers; bytes after the blank line belong to the tunnel. The count that
        // follows includes refused requests.
        client->read(request.indexOf("\r\n\r\n") + 4);
        ++connects_;
        const QList<QByteArray> words = request.split('\n').first().split(' ');
        if (refuse_ || words.value(0) != "CONNECT") {
            client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        const QList<QByteArray> target = words.value(1).split(':');
        // As a child of the client socket, the upstream socket is deleted together with it.
        auto *upstream = new QTcpSocket(client);
        client->setProperty("tunnel", true);
        // The client is told of success only when the upstream connection stands, since it starts
        // its TLS handshake on that answer.
        connect(upstream, &QTcpSocket::connected, client,
                [client] { client->write("HTTP/1.1 200 Connection established\r\n\r\n"); });
        connect(upstream, &QIODevice::readyRead, client,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QIODevice::readyRead, upstream,
                [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QString::fromLatin1(target.value(0)), target.value(1).toUShort());
    });
}
