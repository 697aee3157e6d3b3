#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the setup program asks of the machine goes through one runner, so
// that the steps read and test without starting real services.
namespace ServerSetup {

struct CommandResult
{
    // -1 when the program could not be started.
    int exitCode = -1;
    // Standard output and error together.
    QString output;
    bool ok() const { return exitCode == 0; }
};

// Runs a program with its arguments (never through a shell) and waits for it.
using CommandRunner =
    std::function<CommandResult(const QString &program, const QStringList &arguments)>;
CommandResult RunCommand(const QString &program, const QStringList &arguments);

// The machine the setup program works on.
struct ServerHost
{
    CommandRunner run = RunCommand;
    // Running as root: clusters run as the postgres account.
    bool root = false;
    // postgresql-common is installed (pg_createcluster and its services).
    bool systemClusters = false;
    // The install folder; private clusters live in its "Data" folder.
    QString installFolder;
    QString pgBin;
    // Where user systemd looks for units.
    QString userUnitFolder;

    static ServerHost local(const QString &installFolder);
    bool usesSystemClusters() const { return root && systemClusters; }
    // The program with its arguments as the cluster's owner runs it.
    CommandResult runAsOwner(const QString &program, const QStringList &arguments) const;
    // The cluster owner's login name.
    QString ownerName() const;
    // Hands files and folders to the postgres account when running as root,
    // so that the server (which never runs as root) may use them. Only a
    // root process can; any other owns what it made already.
    bool handToOwner(const QStringList &paths) const;
};

// Writes a file the server reads. Opened in place, so that a file initdb made
// keeps its owner.
bool WriteServerFile(const QString &path, const QByteArray &content, bool append);
// A value of the server's settings file, in its quotes.
QByteArray QuotedSetting(const QString &value);

} // namespace ServerSetup
