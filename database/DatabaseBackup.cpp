#include "DatabaseBackup.h"

#include "AppError.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

QString DatabaseBackup::defaultDumpProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    return found.isEmpty() ? QStringLiteral("pg_dump") : found;
}

void DatabaseBackup::dumpTo(const QSqlDatabase &db, const QString &filePath,
                            const QString &dumpProgram)
{
    QStringList arguments = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                             QStringLiteral("--file=") + filePath};
    if (!db.hostName().isEmpty())
        arguments << QStringLiteral("--host=") + db.hostName();
    if (db.port() > 0)
        arguments << QStringLiteral("--port=") + QString::number(db.port());
    if (!db.userName().isEmpty())
        arguments << QStringLiteral("--username=") + db.userName();

    // The database name goes through the environment: pg_dump reads a name
    // argument holding "=" as a whole connection string. The password too, so
    // that it never shows in the process list; only the child sees either.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGDATABASE"), db.databaseName());
    if (!db.password().isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), db.password());

    // The backup holds the users' password hashes. pg_dump keeps the mode of
    // a file it writes over, so the file is made readable by its owner only
    // before anything goes into it.
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw AppError(QStringLiteral("Veritabanı yedeği alınamadı: %1 yazılamadı: %2")
                           .arg(filePath, file.errorString()));
    file.close();

    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.setProcessChannelMode(QProcess::MergedChannels);
    dump.start(dumpProgram, arguments);
    if (!dump.waitForStarted()) {
        QFile::remove(filePath);
        throw AppError(QStringLiteral("Veritabanı yedeği alınamadı: %1 çalıştırılamadı.")
                           .arg(dumpProgram));
    }
    dump.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(dump.readAll()).trimmed();
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(filePath);
        throw AppError(QStringLiteral("Veritabanı yedeği alınamadı: ") + output);
    }
}
