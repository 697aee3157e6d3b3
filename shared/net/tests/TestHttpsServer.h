#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

class QSslSocket;
class QTcpSocket;

// A certificate authority and a server certificate for 127.0.0.1, made by
// openssl for this run. trust() lets this test process (only) accept them.
class TestCertificates
{
public:
    TestCertificates();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    const QSslCertificate &ca() const { return ca_; }
    const QSslCertificate &server() const { return server_; }
    const QSslKey &serverKey() const { return serverKey_; }
    void trust() const;

private:
    bool run(const QStringList &arguments);

    QTemporaryDir dir_;
    QSslCertificate ca_;
    QSslCertificate server_;
    QSslKey serverKey_;
    bool ok_ = false;
    QString error_;
};

// An HTTPS server on loopback that serves the files the test puts in it and
// answers 404 for the rest. A held path sends its headers and the first bytes,
// then nothing more, so a test can act during a download.
class TestHttpsServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpsServer(const TestCertificates &certificates);
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QUrl url(const QString &path) const;

    void put(const QString &path, const QByteArray &body) { files_.insert(path, body); }
    void hold(const QString &path) { held_.append(path); }
    // Sends the rest of a held file.
    void release(const QString &path);
    int requests(const QString &path) const { return requests_.value(path); }
    QString lastUserAgent() const { return userAgent_; }

signals:
    void holding(const QString &path);
    void served(const QString &path);

private:
    void serve(QSslSocket *socket);

    QSslServer server_;
    QHash<QString, QByteArray> files_;
    QHash<QString, int> requests_;
    QList<QString> held_;
    QHash<QString, QPointer<QSslSocket>> waiting_;
    QString userAgent_;
};

// A proxy that tunnels CONNECT requests, or refuses them all with 403.
class TestConnectProxy : public QObject
{
    Q_OBJECT
public:
    explicit TestConnectProxy(bool refuse = false);
    quint16 port() const { return server_.serverPort(); }
    int connects() const { return connects_; }

private:
    void tunnel(QTcpSocket *client);

    QTcpServer server_;
    bool refuse_;
    int connects_ = 0;
};
