#pragma once

#include <QSqlDatabase>
#include <QString>

// A backup of the whole database in pg_dump's custom format (pg_restore reads
// it), taken by the pg_dump program with the connection's host, port, user
// and password. Throws AppError with pg_dump's own text when no complete
// backup was written. The file is readable by its owner only: it holds the
// users' password hashes.
namespace DatabaseBackup {

// pg_dump from the search path; "pg_dump" when none is found there, so the
// failure names the missing program.
QString defaultDumpProgram();

void dumpTo(const QSqlDatabase &db, const QString &filePath,
            const QString &dumpProgram = defaultDumpProgram());

} // namespace DatabaseBackup
