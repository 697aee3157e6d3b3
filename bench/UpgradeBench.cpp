/*
 * Times how long TdmDBUpgrade needs to bring a fresh PostgreSQL database up to date. A connection
 * to the postgres database drops and creates the target, and a second one, opened on the target,
 * is handed to the upgrade. The clock is stopped for these steps and for closing, so the figure
 * covers constructing and running the upgrade. A failure is reported through the benchmark state.
 */
#include "AppError.h"
#include "TdmDBUpgrade.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

// An empty database brought to the current version, as the first start of
// the program on a new installation does. The server comes from the libpq
// environment (PGHOST, PGPORT, PGUSER, PGPASSWORD); every iteration creates
// and drops its own database.
namespace {

const QString kDatabase = QStringLiteral("veldan_upgrade_bench");

QSqlDatabase connection(const QString &name, const QString &database)
{
    // From the second iteration on the name "bench" is already registered and is reused; false
    // keeps Qt from opening it before the settings below are in place.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    db.setUserName(qEnvironmentVariable("PGUSER"));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    db.setDatabaseName(database);
    return db;
}

bool exec(QSqlDatabase &db, const QString &statement, benchmark::State &state)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return true;
    // This marks the run as failed but does not leave the function; a caller that cannot go on has
    // to return itself.
    state.SkipWithError(qPrintable(q.lastError().text()));
    return false;
}

void BM_EmptyDatabaseToCurrentVersion(benchmark::State &state)
{
    QSqlDatabase admin = connection(QStringLiteral("admin"), QStringLiteral("postgres"));
    if (!admin.open()) {
        state.SkipWithError(qPrintable(admin.lastError().text()));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase), state) ||
            !exec(admin,
                  QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 LOCALE_PROVIDER icu "
                                 "ICU_LOCALE 'tr-TR' LOCALE 'C.UTF-8'")
                      .arg(kDatabase),
                  state))
            return;
        QSqlDatabase db = connection(QStringLiteral("bench"), kDatabase);
        if (!db.open()) {
            state.SkipWithError(qPrintable(db.lastError().text()));
            return;
        }
        state.ResumeTiming();

        TdmDBUpgrade upgrade(db);
        upgrade.setInteractive(false);
        try {
            if (!upgrade.UpgradeDatabase())
                state.SkipWithError(qPrintable(upgrade.lastError()));
        } catch (const AppError &e) {
            state.SkipWithError(qPrintable(e.message()));
        }

        state.PauseTiming();
        // PostgreSQL refuses to drop a database that still has sessions, so the next DROP depends
        // on this.
        db.close();
        state.ResumeTiming();
    }
    exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase), state);
}
BENCHMARK(BM_EmptyDatabaseToCurrentVersion)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt needs an application object before it can load the QPSQL driver plugin.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
