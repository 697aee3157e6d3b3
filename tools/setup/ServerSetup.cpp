/*
 * Installs, lists, starts and stops PostgreSQL clusters of two kinds: system clusters, handled
 * with pg_createcluster and systemctl, and private ones in the install folder's "Data", handled
 * with initdb and pg_ctl. InstallCluster checks the request and chooses the kind; afterwards the
 * system flag of ClusterInfo tells the other functions which tools to use. Commands go through
 * ServerHost, which runs the private cluster's tools as the cluster's owner. A failed install
 * shows a message and returns an empty ClusterInfo, so callers test its name.
 */
#include "ServerSetup.h"

#include "Dialogs.h"
#include "PrivateCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>

namespace ServerSetup {

namespace {

const QString kInstallFailed = QStringLiteral("Veritabanı sunucusu kurulamadı. ");

// The superuser's password for initdb, in a file only the cluster's owner can
// read, in a folder only it can enter; both go when this goes.
class PasswordFile
{
public:
    // A failure at any step leaves the path empty, and callers test that before they run initdb.
    // Ownership changes last, when the content is complete.
    PasswordFile(const ServerHost &host, const QString &password)
        : folder_(QDir::tempPath() + QStringLiteral("/veldan-pw-XXXXXX"))
    {
        if (!folder_.isValid())
            return;
        path_ = folder_.filePath(QStringLiteral("pw"));
        QFile file(path_);
        // The permissions are narrowed before the password is written, so the content is at no
        // time readable by others.
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(password.toUtf8() + '\n') < 0 || !file.flush()) {
            path_.clear();
            return;
        }
        file.close();
        if (!host.handToOwner({folder_.path(), path_}))
            path_.clear();
    }
    ~PasswordFile() { remove(); }

    const QString &path() const { return path_; }
    // Called as soon as initdb is done, so the password is not on disk while the server starts.
    // The destructor covers the early returns; a second call finds nothing left.
    void remove()
    {
        if (folder_.isValid())
            folder_.remove();
    }

private:
    QTemporaryDir folder_;
    QString path_;
};

// Returns the empty cluster that means failure, so that an install step can report and leave in
// one statement.
ClusterInfo failed(const QString &output)
{
    DlgInfo(kInstallFailed + output);
    return {};
}

// The version is the name of the folder above the programs: /usr/lib/postgresql/N/bin gives N. A
// slash at the end of pgBin would give "bin" instead.
QString versionOf(const ServerHost &host)
{
    return QFileInfo(host.pgBin).dir().dirName();
}

// Shared by both kinds of cluster: socket logins go by system account, TCP logins by password.
// initdb takes the superuser's password from the first line of the file.
QStringList initdbOptions(const QString &passwordFile)
{
    return {QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=scram-sha-256"),
            QStringLiteral("--pwfile=") + passwordFile};
}

ClusterInfo installSystemCluster(const ServerHost &host, const InstallRequest &request)
{
    ClusterInfo cluster{request.name, request.port, {}, true, versionOf(host)};
    // Follows the folder layout of postgresql-common, version before name; the path is worked out
    // here and not asked from the tool.
    cluster.dataDirectory =
        QStringLiteral("/var/lib/postgresql/%1/%2").arg(cluster.version, cluster.name);
    PasswordFile password(host, request.superuserPassword);
    if (password.path().isEmpty())
        return failed(QStringLiteral("Parola dosyası yazılamadı."));
    // Everything after "--" is passed on to initdb. The command runs as root, not through
    // runAsOwner, since pg_createcluster itself gives the cluster to its owner.
    const CommandResult created = host.run(
        QStringLiteral("pg_createcluster"),
        QStringList{QStringLiteral("-p"), QString::number(request.port), QStringLiteral("-e"),
                    QStringLiteral("UTF8"), QStringLiteral("--locale"), QStringLiteral("C.UTF-8"),
                    cluster.version, cluster.name, QStringLiteral("--")} +
            initdbOptions(password.path()));
    password.remove();
    if (!created.ok())
        return failed(created.output);
    // "enable" brings the cluster back at every boot, "start" runs it now; a caller can connect as
    // soon as this function returns.
    for (const QString &verb : {QStringLiteral("enable"), QStringLiteral("start")}) {
        const CommandResult done =
            host.run(QStringLiteral("systemctl"), {verb, cluster.serviceName()});
        if (!done.ok())
            return failed(done.output);
    }
    return cluster;
}

// Local logins are the operating-system accounts under their own names, and
// the cluster's owner as the superuser; over TCP only with a password.
bool configurePrivateCluster(const ServerHost &host, const ClusterInfo &cluster)
{
    const QDir data(cluster.dataDirectory);
    // Appended to the file initdb wrote: when a setting appears twice the server uses the last
    // one, so these lines win. The socket is put in the data directory, where the cluster's owner
    // can write without extra rights.
    const QByteArray settings = "\n# Tarvelo\nport = " + QByteArray::number(cluster.port) +
                                "\nlisten_addresses = 'localhost'\nunix_socket_directories = " +
                                QuotedSetting(cluster.dataDirectory) + "\n";
    // Replaces initdb's rules. The first matching line decides, and "map=veldan" sends socket
    // logins through the names written below.
    const QByteArray rules = "local all all peer map=veldan\n"
                             "host all all 127.0.0.1/32 scram-sha-256\n"
                             "host all all ::1/128 scram-sha-256\n";
    // The first line lets the cluster's owner in as postgres. The second matches any account and
    // allows the role of the same name, \1 being the captured text: account "ayla" may be role
    // "ayla".
    const QByteArray names =
        "veldan " + host.ownerName().toUtf8() + " postgres\n" + "veldan /^(.*)$ \\1\n";
    return WriteServerFile(data.filePath(QStringLiteral("postgresql.conf")), settings, true) &&
           WriteServerFile(data.filePath(QStringLiteral("pg_hba.conf")), rules, false) &&
           WriteServerFile(data.filePath(QStringLiteral("pg_ident.conf")), names, false);
}

// Backslashes are doubled first; done later, that step would also double the ones added before
// quotes. A percent sign starts a specifier in a unit file, so 50% is written as 50%%.
QString systemdQuoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Where user systemd runs, a unit of the user's starts the cluster at every
// sign-in; elsewhere the main program starts it when it finds it stopped.
void keepRunningAcrossRestarts(const ServerHost &host, const ClusterInfo &cluster)
{
    // Judged by the text, not the exit code, because systemctl also returns an error code for
    // "degraded". In that state some unit has failed but the manager still works.
    const QString state = host.run(QStringLiteral("systemctl"),
                                   {QStringLiteral("--user"), QStringLiteral("is-system-running")})
                              .output.trimmed();
    if (state != QLatin1String("running") && state != QLatin1String("degraded"))
        return;
    const QString pgCtl = systemdQuoted(host.pgBin + QStringLiteral("/pg_ctl"));
    const QString data = systemdQuoted(cluster.dataDirectory);
    // The type is "forking" because pg_ctl exits once the server is up and leaves it running. The
    // single arg() call fills all places in one pass, so a %1 inside a path is not taken for a
    // placeholder.
    const QString unit = QStringLiteral("[Unit]\nDescription=Tarvelo veritabanı sunucusu (%1)\n\n"
                                        "[Service]\nType=forking\n"
                                        "ExecStart=%2 -D %3 -l %4 -w -t 60 start\n"
                                        "ExecStop=%2 -D %3 -m fast -w stop\n"
                                        "ExecReload=%2 -D %3 reload\n"
                                        "TimeoutSec=120\n\n"
                                        "[Install]\nWantedBy=default.target\n")
                             .arg(cluster.name, pgCtl, data,
                                  systemdQuoted(PrivateCluster::LogFile(cluster.dataDirectory)));
    QDir().mkpath(host.userUnitFolder);
    if (!WriteServerFile(QDir(host.userUnitFolder).filePath(cluster.serviceName()), unit.toUtf8(),
                         false))
        return;
    // The user's manager has to read the new unit before it is enabled. The unit is not started
    // here, since pg_ctl has already started the server.
    host.run(QStringLiteral("systemctl"),
             {QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    host.run(QStringLiteral("systemctl"),
             {QStringLiteral("--user"), QStringLiteral("enable"), cluster.serviceName()});
}

// Works in the order folder, password file, initdb, settings, start. Once the folder exists, each
// failure goes through undo, so a later attempt with the same name is not stopped by leftovers.
// The data directory is open to its owner alone, because PostgreSQL refuses to start on one that
// others can enter freely.
ClusterInfo installPrivateCluster(const ServerHost &host, const InstallRequest &request)
{
    const QDir dataFolder(QDir(host.installFolder).filePath(QStringLiteral("Data")));
    ClusterInfo cluster{request.name, request.port, dataFolder.filePath(request.name), false,
                        versionOf(host)};
    // An existing folder is refused before anything is made. undo deletes the whole directory, so
    // it must only ever hold what this call created.
    if (QFileInfo::exists(cluster.dataDirectory))
        return failed(cluster.dataDirectory + QStringLiteral(" zaten var."));
    // The clusters' owner passes through "Data" to its own folder.
    if (!QDir().mkpath(dataFolder.path()) ||
        !QFile::setPermissions(dataFolder.path(),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                   QFileDevice::ExeOther) ||
        !QDir().mkpath(cluster.dataDirectory) ||
        !QFile::setPermissions(cluster.dataDirectory, QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner) ||
        !host.handToOwner({cluster.dataDirectory}))
        return failed(cluster.dataDirectory + QStringLiteral(" klasörü hazırlanamadı."));

    // Deletes the data directory, then reports like failed().
    auto undo = [&](const QString &output) {
        QDir(cluster.dataDirectory).removeRecursively();
        return failed(output);
    };
    PasswordFile password(host, request.superuserPassword);
    if (password.path().isEmpty())
        return undo(QStringLiteral("Parola dosyası yazılamadı."));
    // "-U postgres" gives the superuser role that name whatever account runs initdb; the first
    // line of the name map depends on it.
    const CommandResult made = host.runAsOwner(
        host.pgBin + QStringLiteral("/initdb"),
        QStringList{QStringLiteral("-D"), cluster.dataDirectory, QStringLiteral("-U"),
                    QStringLiteral("postgres"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                    QStringLiteral("--locale=C.UTF-8")} +
            initdbOptions(password.path()));
    password.remove();
    if (!made.ok())
        return undo(made.output);
    // Has to come before the start, because the port and the socket folder are read only when the
    // server starts.
    if (!configurePrivateCluster(host, cluster))
        return undo(QStringLiteral("Sunucu ayarları yazılamadı."));
    const CommandResult started =
        host.runAsOwner(host.pgBin + QStringLiteral("/pg_ctl"),
                        PrivateCluster::StartArguments(cluster.dataDirectory));
    if (!started.ok()) {
        // The server's log says more about a failed start than pg_ctl does; pg_ctl's output is
        // used only when the log cannot be opened. It is read before undo deletes the data
        // directory.
        const QString log = PrivateCluster::LogFile(cluster.dataDirectory);
        QFile file(log);
        const QString detail = file.open(QIODevice::ReadOnly)
                                   ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                   : started.output;
        return undo(detail);
    }
    // Comes last and does not affect the result: the cluster is already running, with or without a
    // unit.
    keepRunningAcrossRestarts(host, cluster);
    return cluster;
}

QList<ClusterInfo> systemClusters(const ServerHost &host)
{
    QList<ClusterInfo> clusters;
    const CommandResult listed = host.run(QStringLiteral("pg_lsclusters"), {QStringLiteral("-h")});
    // A failed command gives an empty list, the same as a machine without clusters.
    if (!listed.ok())
        return clusters;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(blanks);
        // The columns are version, name, port, status, owner and data directory, so a line needs
        // six fields to be used.
        if (fields.size() >= 6)
            clusters << ClusterInfo{fields[1], fields[2].toInt(), fields[5], true, fields[0]};
    }
    return clusters;
}

QList<ClusterInfo> privateClusters(const ServerHost &host)
{
    QList<ClusterInfo> clusters;
    const QDir dataFolder(QDir(host.installFolder).filePath(QStringLiteral("Data")));
    // The folder's name is the cluster's name; port and version are read from the data directory.
    // Folders that are not clusters are passed over.
    for (const QString &name :
         dataFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString data = dataFolder.filePath(name);
        if (PrivateCluster::IsClusterFolder(data))
            clusters << ClusterInfo{name, PrivateCluster::Port(data), data, false,
                                    PrivateCluster::Version(data)};
    }
    return clusters;
}

} // namespace

QString ClusterInfo::display() const
{
    return QStringLiteral("localhost:%1 (%2)").arg(port).arg(name);
}

// The private name is also the file name of the unit that keepRunningAcrossRestarts writes, so a
// change here would no longer match units already installed.
QString ClusterInfo::serviceName() const
{
    return system ? QStringLiteral("postgresql@%1-%2").arg(version, name)
                  : QStringLiteral("veldan-pg-%1.service").arg(name);
}

// System clusters come first, then the private ones. An empty install folder means there are no
// private clusters to look for.
QList<ClusterInfo> ListClusters(const ServerHost &host)
{
    QList<ClusterInfo> clusters;
    if (host.systemClusters)
        clusters << systemClusters(host);
    if (!host.installFolder.isEmpty())
        clusters << privateClusters(host);
    return clusters;
}

// Takes the lowest free number: with jev1 and jev3 present the result is jev2. Existing names are
// compared in lower case, so JEV1 also blocks jev1.
QString NewClusterName(const QList<ClusterInfo> &clusters)
{
    QSet<QString> taken;
    for (const ClusterInfo &cluster : clusters)
        taken.insert(cluster.name.toLower());
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("jev%1").arg(number);
        if (!taken.contains(name))
            return name;
    }
}

// Two tests are needed. A stopped cluster does not hold its port, so known ports are skipped by
// the list; the trial listen finds ports held by other programs. From 5432, with 5432 in the list
// and 5433 in use, the result is 5434. Returns 0 when no port is left, which InstallCluster
// rejects.
int FreePort(const QList<ClusterInfo> &clusters, int from)
{
    QSet<int> taken;
    for (const ClusterInfo &cluster : clusters)
        taken.insert(cluster.port);
    for (int port = from; port <= 65535; ++port) {
        if (taken.contains(port))
            continue;
        // Closed again at the end of each turn, so the port found is free for the server.
        QTcpServer probe;
        if (probe.listen(QHostAddress::Any, static_cast<quint16>(port)))
            return port;
    }
    return 0;
}

// All checks come before the first change on disk, so a refused request leaves nothing behind.
ClusterInfo InstallCluster(const ServerHost &host, const InstallRequest &request)
{
    if (host.pgBin.isEmpty() || !QFileInfo(host.pgBin + QStringLiteral("/initdb")).isExecutable()) {
        DlgError(QStringLiteral("Veritabanı sunucusu programları bulunamadı; postgresql paketini "
                                "kurunuz."));
        return {};
    }
    // A small letter, then up to 30 small letters, digits or underscores. The name becomes part of
    // folder paths, service names and command arguments, so slashes, spaces and a leading dash
    // must stay out.
    static const QRegularExpression validName(QStringLiteral("^[a-z][a-z0-9_]{0,30}$"));
    if (!validName.match(request.name).hasMatch())
        return failed(QStringLiteral("Geçersiz sunucu adı: ") + request.name);
    if (request.port < 1 || request.port > 65535)
        return failed(QStringLiteral("Geçersiz port: %1").arg(request.port));
    if (request.superuserPassword.isEmpty())
        return failed(QStringLiteral("Yönetici parolası boş olamaz."));
    if (host.usesSystemClusters())
        return installSystemCluster(host, request);
    // A private cluster is set to listen on localhost only, so a network install needs a system
    // cluster. Root without postgresql-common also ends here.
    if (request.network) {
        DlgWarning(QStringLiteral("Ağ kurulumu için yeni sunucu ancak yönetici (root) olarak "
                                  "kurulabilir."));
        return {};
    }
    return installPrivateCluster(host, request);
}

// Both tools answer through their exit code: 0 means running.
bool ClusterRunning(const ServerHost &host, const ClusterInfo &cluster)
{
    if (cluster.system)
        return host
            .run(QStringLiteral("systemctl"),
                 {QStringLiteral("is-active"), QStringLiteral("--quiet"), cluster.serviceName()})
            .ok();
    return host
        .runAsOwner(host.pgBin + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), cluster.dataDirectory, QStringLiteral("status")})
        .ok();
}

// The answer comes from the cluster's state afterwards, not from the start command, so one that
// was already running counts as started.
bool StartClusterAndWait(const ServerHost &host, const ClusterInfo &cluster)
{
    if (cluster.system)
        host.run(QStringLiteral("systemctl"), {QStringLiteral("start"), cluster.serviceName()});
    else
        host.runAsOwner(host.pgBin + QStringLiteral("/pg_ctl"),
                        PrivateCluster::StartArguments(cluster.dataDirectory));
    return ClusterRunning(host, cluster);
}

// "fast" ends open sessions and rolls back their transactions instead of waiting for clients to
// leave; pg_ctl waits up to 60 seconds. A cluster that was already stopped counts as stopped.
bool StopClusterAndWait(const ServerHost &host, const ClusterInfo &cluster)
{
    if (cluster.system)
        host.run(QStringLiteral("systemctl"), {QStringLiteral("stop"), cluster.serviceName()});
    else
        host.runAsOwner(host.pgBin + QStringLiteral("/pg_ctl"),
                        {QStringLiteral("-D"), cluster.dataDirectory, QStringLiteral("-m"),
                         QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"),
                         QStringLiteral("60"), QStringLiteral("stop")});
    return !ClusterRunning(host, cluster);
}

// An unknown name fails before anything is stopped. Without startAgain the work ends after the
// stop request and the result is true.
bool RestartCluster(const ServerHost &host, const ClusterInfo &cluster, bool startAgain)
{
    if (!ClusterExists(host, cluster.name))
        return false;
    StopClusterAndWait(host, cluster);
    return !startAgain || StartClusterAndWait(host, cluster);
}

// Lists the clusters afresh on each call, so it sees those added or removed since the caller's own
// list. Names must match exactly, including case.
bool ClusterExists(const ServerHost &host, const QString &name)
{
    const QList<ClusterInfo> clusters = ListClusters(host);
    return std::any_of(clusters.cbegin(), clusters.cend(),
                       [&](const ClusterInfo &cluster) { return cluster.name == name; });
}

} // namespace ServerSetup
