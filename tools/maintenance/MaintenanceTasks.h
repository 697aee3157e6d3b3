#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// The database work of the maintenance program, free of windows so that it
// runs and tests on its own. Failures throw AppError with the user's text.
namespace MaintenanceTasks {

// The two files of one backup: the pg_dump archive and a short manifest that
// names the database, the stamp, the version and the archive's SHA-256. The
// same stamp in both names, so either name gives the other.
struct BackupPair
{
    QString dataFile;
    QString logFile;
};

inline const QString DataMarker = QStringLiteral("_DB_DAYBACK_");
inline const QString LogMarker = QStringLiteral("_DB_LOG_DAYBACK_");

// Sessions on the main connection's database other than this program's own.
int CountOtherSessions(const QSqlDatabase &db);
// Whether the connection's login may create databases (or is a superuser).
bool HasDbCreatorRole(const QSqlDatabase &db);
// The version setting written with "." decimals.
QString DatabaseVersion(const QSqlDatabase &db);
// The database's size on disk, in bytes.
qint64 DatabaseSize(const QSqlDatabase &db);
QString FormatSize(qint64 bytes);

// The pair a chosen file belongs to: a log file gives its data file, any
// other name its log file.
BackupPair PairOf(const QString &chosenFile);

// Writes a new pair into the folder (made, owner only, when missing). Both
// files are owner-only; a failure leaves neither behind.
BackupPair WriteBackupPair(const QSqlDatabase &db, const QString &folder,
                           const QDateTime &now = QDateTime::currentDateTime());

// The administrator login used for a restore; its password is never stored
// and reaches the child programs only through their environment.
struct AdminLogin
{
    QString userName;
    QString password;
};

// Opens the administrator's connection to the server of the main connection.
// Empty when it fails (the text in error).
QSqlDatabase ConnectAdministrator(const QSqlDatabase &main, const AdminLogin &login,
                                  QString *error = nullptr);

// Restores the pair into a fresh database with the old one's owner and
// locale, then backs the current database up into autoBackupFolder, shuts
// the old database off, swaps the new one in under its name and drops the
// old one. Any failure before the swap leaves the old database as it was and
// removes the new one. The main connection is reopened at the end.
void RestoreBackup(QSqlDatabase &main, const AdminLogin &login, const BackupPair &pair,
                   const QString &autoBackupFolder);

// VACUUM (FULL, ANALYZE) on the main connection.
void ShrinkDatabase(const QSqlDatabase &db);

} // namespace MaintenanceTasks
