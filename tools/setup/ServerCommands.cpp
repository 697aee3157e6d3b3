/*
 * Runs outside programs and prepares files for the account that owns the database clusters. The
 * root flag of ServerHost decides who that is: postgres when set, otherwise the current user.
 * Running commands, naming the owner and handing over files all follow this flag, so they agree on
 * one account.
 */
#include "ServerCommands.h"

#include "PrivateCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace ServerSetup {

namespace {
const QString kPostgresAccount = QStringLiteral("postgres");
}

CommandResult RunCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Whatever the child starts must not find its way back into our folder.
    process.setWorkingDirectory(QDir::rootPath());
    process.start();
    CommandResult result;
    // The exit code keeps its initial -1 here, so ok() is false and the output holds the reason.
    if (!process.waitForStarted()) {
        result.output = process.errorString();
        return result;
    }
    // Waits in steps of 200 ms with no overall limit, handling events in between so that windows
    // keep painting. User actions can therefore arrive while a command runs. The state test is
    // needed because waitForFinished also returns false for a process that has already ended.
    while (!process.waitForFinished(200)) {
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
    }
    result.output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // A crashed program has no meaningful exit code, so it gets -1 as well.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

ServerHost ServerHost::local(const QString &installFolder)
{
    ServerHost host;
    host.root = ::geteuid() == 0;
    host.systemClusters = QFileInfo(QStringLiteral("/usr/bin/pg_createcluster")).isExecutable();
    host.installFolder = installFolder;
    host.pgBin = PrivateCluster::PgBinDir();
    host.userUnitFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/systemd/user");
    return host;
}

// Under root, runuser switches to the postgres account. The "--" keeps the program's own options
// from being read as runuser's.
CommandResult ServerHost::runAsOwner(const QString &program, const QStringList &arguments) const
{
    // The server refuses to run as root.
    if (root)
        return run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), kPostgresAccount,
                                                          QStringLiteral("--"), program} +
                                                  arguments);
    return run(program, arguments);
}

QString ServerHost::ownerName() const
{
    if (root)
        return kPostgresAccount;
    const passwd *account = ::getpwuid(::geteuid());
    // Empty when the user id has no account entry.
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

bool ServerHost::handToOwner(const QStringList &paths) const
{
    // The flag is a plain field that a caller can set, so the process's real rights are tested
    // too.
    if (!root || ::geteuid() != 0)
        return true;
    const passwd *account = ::getpwnam(kPostgresAccount.toLatin1().constData());
    if (!account)
        return false;
    // Changes only the paths named, not what a folder contains, and stops at the first failure.
    for (const QString &path : paths)
        if (::chown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) != 0)
            return false;
    return true;
}

bool WriteServerFile(const QString &path, const QByteArray &content, bool append)
{
    QFile file(path);
    if (!file.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return false;
    // A short write or a failed flush counts as failure, not only a failed open.
    return file.write(content) == content.size() && file.flush();
}

QByteArray QuotedSetting(const QString &value)
{
    // A quote inside the value is doubled: it's becomes 'it''s'.
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return "'" + quoted.toUtf8() + "'";
}

} // namespace ServerSetup
