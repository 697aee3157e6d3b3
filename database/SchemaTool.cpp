#include "AppError.h"
#include "TdmDBUpgrade.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

// Brings the database named by the libpq environment (PGHOST, PGPORT,
// PGUSER, PGPASSWORD, PGDATABASE) to the current version through the upgrade
// steps, as the program does at its start but without any window. The test
// cluster builds its template with it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    db.setUserName(qEnvironmentVariable("PGUSER"));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    db.setDatabaseName(qEnvironmentVariable("PGDATABASE"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    try {
        TdmDBUpgrade upgrade(db);
        upgrade.setInteractive(false);
        if (!upgrade.UpgradeDatabase()) {
            std::fprintf(stderr, "%s\n", qPrintable(upgrade.lastError()));
            return 1;
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    db.close();
    return 0;
}
