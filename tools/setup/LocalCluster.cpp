/*
 * Brings up a PostgreSQL cluster in one folder and lets the current operating-system account log
 * in to it. PrepareLocalCluster() looks at what is there before it creates, configures or starts
 * anything, so it can be called again on an existing or running cluster. Server programs run as
 * the cluster's owner through ServerHost. Errors come back as text, and an empty string means
 * success.
 */
#include "LocalCluster.h"

#include "PrivateCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace ServerSetup {

namespace {

// Later runs search postgresql.conf for this text; with a changed mark, clusters that are already
// settled would be written to again.
const QByteArray kSettingsMark = "# Tarvelo yerel sunucu";

// Uses the effective user, and is empty when that user has no passwd entry.
QString accountName()
{
    const passwd *account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

// A quote inside the name is doubled, as SQL requires: a"b becomes "a""b".
QString sqlIdentifier(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString makeCluster(const ServerHost &host, const QString &base, const QString &data,
                    const QString &socket, const QString &role)
{
    // The folders go to the owner before initdb, which runs as that owner and has to write there.
    if (!QDir().mkpath(socket) || !QDir().mkpath(data) || !host.handToOwner({base, data, socket}))
        return base + QStringLiteral(" klasörü hazırlanamadı.");
    const CommandResult made = host.runAsOwner(
        host.pgBin + QStringLiteral("/initdb"),
        {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
         QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
         QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=reject")});
    if (!made.ok())
        return made.output;
    const QDir dataDir(data);
    // A connection that matches no line is refused, so these two roles are the only ones let in.
    // The map then ties each to one system account: the running account to the role of its name,
    // the cluster's owner to postgres.
    const QByteArray rules =
        "local all postgres," + sqlIdentifier(role).toUtf8() + " peer map=veldan\n";
    const QByteArray names = "veldan " + role.toUtf8() + " " + role.toUtf8() + "\nveldan " +
                             host.ownerName().toUtf8() + " postgres\n";
    if (!WriteServerFile(dataDir.filePath(QStringLiteral("pg_hba.conf")), rules, false) ||
        !WriteServerFile(dataDir.filePath(QStringLiteral("pg_ident.conf")), names, false))
        return data + QStringLiteral(" ayarları yazılamadı.");
    return {};
}

// The port and the socket folder live in the cluster's own settings, so that
// pg_ctl (and the main program) start it without further options. A cluster
// of an earlier run gets them on its next start.
bool settleSettings(const QString &data, const QString &socket, int port)
{
    const QString path = QDir(data).filePath(QStringLiteral("postgresql.conf"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A marked file is left alone, so the port of the first run stays in force.
    if (file.readAll().contains(kSettingsMark))
        return true;
    file.close();
    // An empty listen_addresses turns TCP/IP off and leaves the socket as the only way in.
    return WriteServerFile(
        path,
        "\n" + kSettingsMark + "\nport = " + QByteArray::number(port) +
            "\nlisten_addresses = ''\nunix_socket_directories = " + QuotedSetting(socket) + "\n",
        true);
}

} // namespace

QString PrepareLocalCluster(const ServerHost &host, const QString &baseFolder, int port)
{
    if (host.pgBin.isEmpty())
        return QStringLiteral("Veritabanı sunucusu programları bulunamadı; postgresql paketini "
                              "kurunuz.");
    const QDir base(baseFolder);
    const QString data = base.filePath(QStringLiteral("data"));
    const QString socket = base.filePath(QStringLiteral("socket"));
    const QString role = accountName();
    if (!PrivateCluster::IsClusterFolder(data))
        if (const QString error = makeCluster(host, base.path(), data, socket, role);
            !error.isEmpty())
            return error;
    // Must precede the start, because the server reads its port and socket folder only then.
    if (!settleSettings(data, socket, port))
        return data + QStringLiteral(" ayarları yazılamadı.");

    const QString pgCtl = host.pgBin + QStringLiteral("/pg_ctl");
    // pg_ctl status fails when no server runs in the folder, and only then is one started.
    if (!host.runAsOwner(pgCtl, {QStringLiteral("-D"), data, QStringLiteral("status")}).ok()) {
        const CommandResult started = host.runAsOwner(pgCtl, PrivateCluster::StartArguments(data));
        if (!started.ok())
            return started.output;
    }
    // CREATE ROLE has no IF NOT EXISTS, so the block swallows duplicate_object and a role from an
    // earlier run is no error. The login as postgres works because the command runs as the owner,
    // whom pg_ident.conf maps to it.
    const CommandResult roleMade = host.runAsOwner(
        host.pgBin + QStringLiteral("/psql"),
        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), socket,
         QStringLiteral("-p"), QString::number(port), QStringLiteral("-U"),
         QStringLiteral("postgres"), QStringLiteral("-d"), QStringLiteral("postgres"),
         QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"),
         QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object THEN "
                        "NULL; END $$")
             .arg(sqlIdentifier(role))});
    return roleMade.ok() ? QString() : roleMade.output;
}

} // namespace ServerSetup
