/*
 * Makes, checks and restores database backups, and answers small questions about the server.
 * WriteBackupPair dumps first and then writes a manifest holding the dump's SHA-256, which
 * RestoreBackup checks before it touches the server. A restore fills a new database under a
 * temporary name while the old one stays in service, then closes the old one to new sessions and
 * swaps the two by renaming. It works over two connections: main, on the database being replaced,
 * and an administrator connection on "postgres", which stays usable while main is closed.
 */
#include "MaintenanceTasks.h"

#include "AppError.h"
#include "DatabaseBackup.h"
#include "DbHelpers.h"
#include "SettingsStore.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace MaintenanceTasks {
namespace {

const QString kAdminConnection = QStringLiteral("tormel-administrator");
// WriteBackupPair puts this in front of the hash and hashInManifest searches for it, so changing
// it makes existing backups fail the check in RestoreBackup.
const QString kHashKey = QStringLiteral("SHA256=");

// Doubles inner quotes so that the name cannot end early: a"b becomes "a""b". The quotes also keep
// capital letters, which PostgreSQL would fold to lower case in a bare name.
QString quotedIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString quotedLiteral(const QString &value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// CREATE, ALTER and DROP DATABASE cannot be prepared: our own text, with
// every name quoted.
void execDdl(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        throw AppError(q.lastError().text());
}

// For clean-up steps: a failure here is ignored so that it does not hide the error that led to the
// clean-up.
void execQuietly(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    q.exec(statement);
}

// The file is hashed as a stream, so a large archive is not held in memory. The hex digits are
// lower case, and RestoreBackup compares them as exact text.
QString sha256Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw AppError(QStringLiteral("%1 okunamadı: %2").arg(path, file.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void writeManifest(const QString &path, const QString &text)
{
    QFile file(path);
    // NewOnly makes the open fail if the file exists, so an earlier manifest is not overwritten.
    // flush brings out a write error, such as a full disk, while it can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) ||
        !file.setPermissions(kOwnerOnly) || file.write(text.toUtf8()) < 0 || !file.flush())
        throw AppError(QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString()));
}

void makeOwnerOnlyFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    // The owner also needs the execute bit, without which a folder cannot be entered on Unix. A
    // folder that already existed has returned above and keeps its permissions.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner))
        throw AppError(QStringLiteral("Yedek klasörü oluşturulamadı: ") + folder);
}

// Returns an empty string both for an unreadable file and for one without a hash line;
// RestoreBackup refuses either. The read stops at 64 KiB because the user may have picked a large
// file that is no manifest.
QString hashInManifest(const QString &logFile)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.startsWith(kHashKey))
            return line.mid(kHashKey.size()).trimmed();
    return {};
}

QString sessionsRefusal(int count)
{
    return QStringLiteral("Şuanda Programı Kullanan \"%1\" Kullanıcı Bulunmakdadır. Aktif "
                          "Kullanıcıların Programı Kapatması Gereklidir.\rGeri Yükleme İşlemi "
                          "Sonlandırıldı.")
        .arg(count);
}

// RestoreBackup recognises a message by the first words of this text, so the wording and that test
// must change together.
QString restoreFailure(const QString &message)
{
    return QStringLiteral("Yedekten Geri Yükleme İşlemi Sırasında Hata Oluştu\rHata:") + message;
}

int countSessionsOn(const QSqlDatabase &admin, const QString &name);

// The properties a replacement database must share with the old one, so that it has the same owner
// and stores, sorts and classifies text in the same way.
struct DatabaseShape
{
    QString owner, encoding, collate, ctype, provider, iculocale;
};

DatabaseShape shapeOf(const QSqlDatabase &admin, const QString &name)
{
    QSqlQuery q(admin);
    q.prepare(QStringLiteral(
        "SELECT pg_get_userbyid(d.datdba), pg_encoding_to_char(d.encoding), d.datcollate, "
        "d.datctype, d.datlocprovider::text, coalesce(d.daticulocale, '') "
        "FROM pg_database d WHERE d.datname = :PrmName"));
    // A missing ICU locale arrives as an empty string through coalesce, and RestoreBackup then
    // leaves the ICU_LOCALE clause out.
    q.bindValue(QStringLiteral(":PrmName"), name);
    if (!q.exec() || !q.next())
        throw AppError(restoreFailure(QStringLiteral("%1 veritabanı bulunamadı.").arg(name)));
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

// A session that has just closed leaves the list a moment later: the count
// is taken again until it is zero or a few seconds have passed.
int sessionsOn(const QSqlDatabase &admin, const QString &name)
{
    QDeadlineTimer deadline(3000);
    int count = 0;
    // The first round counts at once, as count is still 0; later rounds wait 50 ms first. A result
    // above zero therefore means sessions were still there when the 3 seconds ran out.
    do {
        if (count > 0)
            QThread::msleep(50);
        count = countSessionsOn(admin, name);
    } while (count > 0 && !deadline.hasExpired());
    return count;
}

int countSessionsOn(const QSqlDatabase &admin, const QString &name)
{
    // Only client sessions count, not server workers such as autovacuum. The name is a parameter
    // because the administrator is connected to another database, unlike in CountOtherSessions.
    return QueryScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                      ":PrmName AND backend_type = 'client backend' AND pid <> "
                                      "pg_backend_pid()"),
                       {{QStringLiteral(":PrmName"), name}}, admin)
        .toInt();
}

QString restoreProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    // When nothing is found the bare name is still returned, and the failed start is reported by
    // runRestore.
    return found.isEmpty() ? QStringLiteral("pg_restore") : found;
}

// pg_restore as the administrator into the new database; the password goes
// through the environment, never the command line.
void runRestore(const QSqlDatabase &main, const AdminLogin &login, const QString &database,
                const QString &owner, const QString &archive)
{
    // With --no-owner and --role the restored objects belong to the old database's owner, not to
    // the administrator. The single transaction leaves no half-filled tables after an error, and
    // --no-password prevents a prompt that nobody could answer.
    QStringList arguments = {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                             QStringLiteral("--no-owner"), QStringLiteral("--no-password"),
                             QStringLiteral("--role=") + owner};
    if (!main.hostName().isEmpty())
        arguments << QStringLiteral("--host=") + main.hostName();
    // Qt gives -1 for a port that was not set; pg_restore then uses its own default.
    if (main.port() > 0)
        arguments << QStringLiteral("--port=") + QString::number(main.port());
    // pg_restore insists on --dbname; given as a quoted connection string, a
    // name holding "=" or a quote stays a name.
    QString conninfoName = database;
    // Backslashes go first, or those added for the quotes would be doubled too: a'b becomes a\'b.
    conninfoName.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    arguments << QStringLiteral("--username=") + login.userName
              << QStringLiteral("--dbname=dbname='") + conninfoName + QLatin1Char('\'')
              << QFileInfo(archive).absoluteFilePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited password is removed first, so a login without a password does not silently use
    // one meant for another user.
    environment.remove(QStringLiteral("PGPASSWORD"));
    if (!login.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), login.password);

    QProcess restore;
    restore.setProcessEnvironment(environment);
    // Error output is merged into the normal output, so readAll below returns pg_restore's own
    // message for the user.
    restore.setProcessChannelMode(QProcess::MergedChannels);
    restore.start(restoreProgram(), arguments);
    if (!restore.waitForStarted())
        throw AppError(restoreFailure(QStringLiteral("pg_restore çalıştırılamadı.")));
    // No time limit, since a large archive may take longer than Qt's default wait of 30 seconds.
    restore.waitForFinished(-1);
    if (restore.exitStatus() != QProcess::NormalExit || restore.exitCode() != 0)
        throw AppError(restoreFailure(QString::fromLocal8Bit(restore.readAll()).trimmed()));
}

void reopen(QSqlDatabase &main)
{
    if (!main.open())
        throw AppError(QStringLiteral("Veri Tabanına Bağlanması Sırasında Hata Oluştu.\rHata:") +
                       main.lastError().text());
}

} // namespace

int CountOtherSessions(const QSqlDatabase &db)
{
    return QueryScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                      "current_database() AND backend_type = 'client backend' "
                                      "AND pid <> pg_backend_pid()"),
                       {}, db)
        .toInt();
}

bool HasDbCreatorRole(const QSqlDatabase &db)
{
    return QueryScalar(QStringLiteral("SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE "
                                      "rolname = current_user"),
                       {}, db)
        .toBool();
}

QString DatabaseVersion(const QSqlDatabase &db)
{
    return ReadSettingCurr(QStringLiteral("JEVDBVERSION"), ScopeAny, 0, 0, SettingsTable, db)
        .toString();
}

qint64 DatabaseSize(const QSqlDatabase &db)
{
    return QueryScalar(QStringLiteral("SELECT pg_database_size(current_database())"), {}, db)
        .toLongLong();
}

QString FormatSize(qint64 bytes)
{
    // Units are steps of 1024 with one decimal and a Turkish comma: 1536 bytes show as 1,5 in
    // kilobytes.
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

BackupPair PairOf(const QString &chosenFile)
{
    // Works on the name alone and does not look at the disk. sales_DB_LOG_DAYBACK_1.BAK loses
    // "LOG_" and gives sales_DB_DAYBACK_1.BAK; the other way round the markers are exchanged.
    if (!chosenFile.contains(LogMarker))
        return {chosenFile, QString(chosenFile).replace(DataMarker, LogMarker)};
    return {QString(chosenFile).remove(QStringLiteral("LOG_")), chosenFile};
}

BackupPair WriteBackupPair(const QSqlDatabase &db, const QString &folder, const QDateTime &now)
{
    makeOwnerOnlyFolder(folder);
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString base = QDir(folder).filePath(db.databaseName());
    // For database sales at 14:07:09 on 5 March 2024 the data file is
    // sales_DB_DAYBACK_20240305_140709.BAK.
    const BackupPair pair{base + DataMarker + stamp + QStringLiteral(".BAK"),
                          base + LogMarker + stamp + QStringLiteral(".BAK")};
    // This check also protects the clean-up below: neither file existed before, so what it removes
    // comes from this run.
    if (QFileInfo::exists(pair.dataFile) || QFileInfo::exists(pair.logFile))
        throw AppError(QStringLiteral("%1 zaten var.").arg(pair.dataFile));
    try {
        DatabaseBackup::dumpTo(db, pair.dataFile);
        // The manifest comes second because it needs the hash of the finished archive. A single
        // arg call fills the places together, so a "%1" inside a database name is not replaced
        // again.
        writeManifest(pair.logFile,
                      QStringLiteral("VERITABANI=%1\nZAMAN=%2\nVERSIYON=%3\n%4%5\n")
                          .arg(db.databaseName(), stamp, DatabaseVersion(db), kHashKey,
                               sha256Of(pair.dataFile)));
    } catch (const AppError &) {
        QFile::remove(pair.dataFile);
        QFile::remove(pair.logFile);
        throw;
    }
    return pair;
}

QSqlDatabase ConnectAdministrator(const QSqlDatabase &main, const AdminLogin &login,
                                  QString *error)
{
    QSqlDatabase admin = QSqlDatabase::contains(kAdminConnection)
                             ? QSqlDatabase::database(kAdminConnection, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    admin.close();
    admin.setHostName(main.hostName());
    admin.setPort(main.port());
    // Connected to "postgres" rather than the program's database, because PostgreSQL refuses to
    // rename or drop the database a session is connected to.
    admin.setDatabaseName(QStringLiteral("postgres"));
    admin.setUserName(login.userName);
    admin.setPassword(login.password);
    const bool opened = admin.open();
    // The password is kept no longer than the one connection needs it.
    admin.setPassword(QString());
    if (!opened) {
        if (error)
            *error = admin.lastError().text();
        // An invalid connection object is the sign of failure, so callers test isValid().
        return {};
    }
    return admin;
}

void RestoreBackup(QSqlDatabase &main, const AdminLogin &login, const BackupPair &pair,
                   const QString &autoBackupFolder)
{
    // Checked before anything on the server changes: a missing hash, a damaged archive or files
    // from two different backups stop here.
    const QString expected = hashInManifest(pair.logFile);
    if (expected.isEmpty() || expected != sha256Of(pair.dataFile))
        throw AppError(QStringLiteral("Yedek dosyası eşiyle uyuşmuyor; geri yükleme yapılmadı."));

    QString error;
    QSqlDatabase admin = ConnectAdministrator(main, login, &error);
    if (!admin.isValid())
        throw AppError(restoreFailure(error));
    if (!HasDbCreatorRole(admin))
        throw AppError(QStringLiteral("\"%1\" Veri Tabanına Bağlanan Kullanıcının Yetkisi Bu "
                                      "işlem İçin Yeterli Değil")
                           .arg(login.userName));
    // An early look that spares the user a long restore when others are still working. Sessions
    // may start afterwards, so the count is repeated once the database is closed to them.
    if (const int others = CountOtherSessions(main); others > 0)
        throw AppError(sessionsRefusal(others));

    const QString name = main.databaseName();
    const DatabaseShape shape = shapeOf(admin, name);
    // Twelve random hex digits keep the temporary names from clashing with leftovers. For an ASCII
    // name the longest result is 40 + 6 + 12 = 58 characters, within PostgreSQL's limit of 63
    // bytes.
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString incoming = name.left(40) + QStringLiteral("_geri_") + token;
    const QString replaced = name.left(40) + QStringLiteral("_eski_") + token;

    // template0 is needed because PostgreSQL accepts an encoding or locale differing from the
    // template's only with that one.
    QString create = QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 OWNER %2 ENCODING %3 "
                                    "LC_COLLATE %4 LC_CTYPE %5 LOCALE_PROVIDER %6")
                         .arg(quotedIdentifier(incoming), quotedIdentifier(shape.owner),
                              quotedLiteral(shape.encoding), quotedLiteral(shape.collate),
                              quotedLiteral(shape.ctype), shape.provider == QLatin1String("i")
                                                              ? QStringLiteral("icu")
                                                              : QStringLiteral("libc"));
    if (!shape.iculocale.isEmpty())
        create += QStringLiteral(" ICU_LOCALE ") + quotedLiteral(shape.iculocale);
    try {
        execDdl(admin, create);
    } catch (const AppError &e) {
        throw AppError(restoreFailure(e.message()));
    }

    const QString dropIncoming =
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedIdentifier(incoming));
    const QString allowOld =
        QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(quotedIdentifier(name));
    // The old database still serves the program during this slow part. Its safety dump follows the
    // restore, so it also holds changes made while the restore ran, and a failure in either step
    // costs no more than the new database.
    try {
        runRestore(main, login, incoming, shape.owner, pair.dataFile);
        makeOwnerOnlyFolder(autoBackupFolder);
        DatabaseBackup::dumpTo(
            main, QDir(autoBackupFolder)
                      .filePath(name + QStringLiteral("_GeriYukleme_Oncesi_") +
                                QDateTime::currentDateTime().toString(
                                    QStringLiteral("yyyyMMdd_HHmmss")) +
                                QStringLiteral(".BAK")));
    } catch (const AppError &e) {
        execQuietly(admin, dropIncoming);
        // A message from runRestore already has the opening text; one from the dump or the folder
        // gets it here.
        throw AppError(e.message().startsWith(QStringLiteral("Yedekten Geri"))
                           ? e.message()
                           : restoreFailure(e.message()));
    }

    // From here on new sessions are refused, but those already open stay, so they are counted
    // again below.
    execDdl(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(quotedIdentifier(name)));
    // Our own session has to end too: it would be counted by sessionsOn and would block the
    // rename.
    main.close();
    // Ends in a throw on every path, so nothing after a call to it runs. Connections are allowed
    // again before reopen, which would otherwise be refused; if reopen itself fails, its error
    // replaces the text.
    const auto undo = [&](const QString &text) {
        execQuietly(admin, allowOld);
        execQuietly(admin, dropIncoming);
        reopen(main);
        throw AppError(text);
    };
    if (const int others = sessionsOn(admin, name); others > 0)
        undo(sessionsRefusal(others));
    try {
        execDdl(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                           .arg(quotedIdentifier(name), quotedIdentifier(replaced)));
    } catch (const AppError &e) {
        undo(restoreFailure(e.message()));
    }
    try {
        execDdl(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                           .arg(quotedIdentifier(incoming), quotedIdentifier(name)));
    } catch (const AppError &e) {
        // The old database gets its name back before undo runs, because undo addresses it by that
        // name.
        execQuietly(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                               .arg(quotedIdentifier(replaced), quotedIdentifier(name)));
        undo(restoreFailure(e.message()));
    }
    // The restored database is already in place, so a failed drop is not reported as a failed
    // restore; the old database then remains under its _eski_ name.
    execQuietly(admin, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quotedIdentifier(replaced)));
    admin.close();
    // The connection's settings are unchanged, but the same name now leads to the restored
    // database.
    reopen(main);
}

// VACUUM FULL rewrites tables into new files, which needs free disk space for the copies and locks
// each table against other use meanwhile. PostgreSQL refuses it inside a transaction, so the
// caller must not have one open.
void ShrinkDatabase(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("VACUUM (FULL, ANALYZE)")))
        throw AppError(QStringLiteral("Veri Tabanı Bakım İşlemi Sırasında Hata Oluştu\rHata:") +
                       q.lastError().text());
}

} // namespace MaintenanceTasks
