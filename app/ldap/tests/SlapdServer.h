#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A throw-away directory server on a free loopback port, built from a
// generated configuration in a temporary folder and filled with one person.
// With TLS it offers StartTLS on its port and TLS from the first byte on a
// second port, under a certificate for 127.0.0.1 signed by a certificate
// authority made for this run with openssl. A machine without slapd or
// openssl fails the tests: a directory login left untested must not read as
// passed.
class SlapdServer
{
public:
    static const QString BaseDn;
    // Non-ASCII on purpose: names and passwords must reach the server as UTF-8.
    static const QString UserId;
    static const QString UserDn;
    static const QString UserPassword;

    enum class Tls
    {
        Offered,
        None,
    };
    explicit SlapdServer(Tls tls = Tls::Offered);
    ~SlapdServer();
    SlapdServer(const SlapdServer &) = delete;
    SlapdServer &operator=(const SlapdServer &) = delete;

    // Empty when the server answers, else what went wrong.
    const QString &error() const { return error_; }
    int port() const { return port_; }
    int ldapsPort() const { return ldapsPort_; }
    // The authority that signed the server's certificate, and one that did
    // not.
    QString caFile() const;
    QString strangerCaFile() const;
    // What the server logged of its connections and operations so far.
    QByteArray log() const;

    // A loopback port nobody listens on at the moment of asking.
    static int FreePort();

private:
    QString start();
    QString makeCertificates();

    QTemporaryDir dir_;
    Tls tls_;
    QProcess slapd_;
    int port_ = 0;
    int ldapsPort_ = 0;
    QString error_;
};
