/*
 * Finds the installed PostgreSQL programs, reads a cluster's settings from its data folder and
 * starts that cluster through pg_ctl when it is down. No result is cached: a port changed on disk
 * is seen at the next call. StartIfStopped ties the parts together. It first rules out hosts that
 * are not a cluster folder, then asks pg_ctl for the status, and starts the server only when that
 * reports none running.
 */
#include "PrivateCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QVersionNumber>

#include <unistd.h>

namespace PrivateCluster {

namespace {

int lastPortIn(const QString &file, int fallback)
{
    QFile settings(file);
    if (!settings.open(QIODevice::ReadOnly))
        return fallback;
    // The anchor counts at every line start, so a commented "#port = 5432" does not match; quotes
    // round the number are optional.
    static const QRegularExpression portLine(QStringLiteral("^\\s*port\\s*=\\s*'?(\\d+)'?"),
                                             QRegularExpression::MultilineOption);
    // Each match replaces the one before, so "port = 5432" followed further down by "port = 5433"
    // gives 5433.
    int port = fallback;
    auto matches = portLine.globalMatch(QString::fromUtf8(settings.readAll()));
    while (matches.hasNext())
        port = matches.next().captured(1).toInt();
    return port;
}

// pg_ctl as the cluster's owner: the server never runs as root.
int runPgCtl(const QString &dataDirectory, const QStringList &arguments)
{
    const QString pgCtl = PgBinDir() + QStringLiteral("/pg_ctl");
    QProcess process;
    process.setWorkingDirectory(QDir::rootPath());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList all = QStringList{QStringLiteral("-D"), dataDirectory} + arguments;
    // The "--" ends runuser's own options, so that -D and what follows reach pg_ctl.
    if (::geteuid() == 0)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), pgCtl} +
                          all);
    else
        process.start(pgCtl, all);
    // 90 seconds is longer than the 60 that StartArguments grants pg_ctl, so pg_ctl reports its
    // own timeout first. -1 stands for not started, not finished or crashed.
    if (!process.waitForStarted() || !process.waitForFinished(90000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

QString PgBinDir()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QString newest;
    QVersionNumber best;
    for (const QString &entry : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber version = QVersionNumber::fromString(entry);
        // Versions compare as numbers, so 16 beats 9.6, which would win as text. A folder without
        // an executable initdb is passed over.
        if (!version.isNull() && version > best &&
            QFileInfo(versions.filePath(entry + QStringLiteral("/bin/initdb"))).isExecutable()) {
            best = version;
            newest = versions.filePath(entry + QStringLiteral("/bin"));
        }
    }
    return newest;
}

bool IsClusterFolder(const QString &dataDirectory)
{
    const QDir data(dataDirectory);
    return QFileInfo(data.filePath(QStringLiteral("PG_VERSION"))).isFile() &&
           QFileInfo(data.filePath(QStringLiteral("postgresql.conf"))).isFile();
}

int Port(const QString &dataDirectory)
{
    const QDir data(dataDirectory);
    // The inner result is the fallback of the outer call: 5433 in postgresql.conf holds unless
    // postgresql.auto.conf has a port line too.
    return lastPortIn(data.filePath(QStringLiteral("postgresql.auto.conf")),
                      lastPortIn(data.filePath(QStringLiteral("postgresql.conf")), 5432));
}

QString Version(const QString &dataDirectory)
{
    QFile file(QDir(dataDirectory).filePath(QStringLiteral("PG_VERSION")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QString();
}

QString LogFile(const QString &dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("server.log"));
}

QStringList StartArguments(const QString &dataDirectory)
{
    // "-D" and the folder must stay the first two entries: StartIfStopped cuts them off with
    // mid(2), because runPgCtl puts its own in front.
    return {QStringLiteral("-D"),   dataDirectory,          QStringLiteral("-l"),
            LogFile(dataDirectory), QStringLiteral("-w"),   QStringLiteral("-t"),
            QStringLiteral("60"),   QStringLiteral("start")};
}

bool StartIfStopped(const QString &connectionHost)
{
    if (!QDir::isAbsolutePath(connectionHost) || !IsClusterFolder(connectionHost) ||
        PgBinDir().isEmpty())
        return true;
    // pg_ctl status exits with 0 only when a server is running in the folder.
    if (runPgCtl(connectionHost, {QStringLiteral("status")}) == 0)
        return true;
    return runPgCtl(connectionHost, StartArguments(connectionHost).mid(2)) == 0;
}

} // namespace PrivateCluster
