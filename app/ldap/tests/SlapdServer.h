#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A throw-away directory server on a free loopback port, built from a
// generated configuration in a temporary folder and filled with one person.
// A machine without slapd fails the tests: a directory login left untested
// must not read as passed.
class SlapdServer
{
public:
    static const QString BaseDn;
    // Non-ASCII on purpose: names and passwords must reach the server as UTF-8.
    static const QString UserId;
    static const QString UserDn;
    static const QString UserPassword;

    SlapdServer();
    ~SlapdServer();
    SlapdServer(const SlapdServer &) = delete;
    SlapdServer &operator=(const SlapdServer &) = delete;

    // Empty when the server answers, else what went wrong.
    const QString &error() const { return error_; }
    int port() const { return port_; }

    // A loopback port nobody listens on at the moment of asking.
    static int FreePort();

private:
    QString start();

    QTemporaryDir dir_;
    QProcess slapd_;
    int port_ = 0;
    QString error_;
};
