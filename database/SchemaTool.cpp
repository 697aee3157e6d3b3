#include "AppError.h"
#include "SchemaBuilder.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

// Brings the database named by the libpq environment (PGHOST, PGPORT,
// PGUSER, PGDATABASE) to the current schema; the test cluster builds its
// template with it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    db.setUserName(qEnvironmentVariable("PGUSER"));
    db.setDatabaseName(qEnvironmentVariable("PGDATABASE"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    try {
        SchemaBuilder::createBaseSchema(db);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    db.close();
    return 0;
}
