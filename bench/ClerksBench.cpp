#include "AppError.h"
#include "DbHelpers.h"
#include "NewDatabase.h"
#include "RowVersion.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"
#include "TdmDBUpgrade.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Many clerks on one server. Each ratio is the project's time over its limit,
// measured in the same run: an item save over a plain INSERT of the rows it
// writes, a payment's close at 1,000 items over an INSERT ... SELECT of its
// quantity rows (and the close with 24 earlier payments over the close with
// 2), a new database (a copy of the kept template) over CREATE DATABASE. Then 20 connections run
// the clerk cycle for a bounded time next to one connection doing the same:
// no save may be lost, no deadlock may happen and each operation's p95 stays
// within 3 x the single connection's. Exit 1 when any goal is missed.
//
// VELDAN_BENCH_PG names a database with the current schema as
// "host port user database" (a password comes from PGPASSWORD); the user
// may create databases. The rows the run makes stay in that database.
namespace {

struct Server
{
    QString host, user, database, password;
    int port = 0;
};
Server server;

QSqlDatabase connect(const QString &name, const QString &database = server.database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setDatabaseName(database);
    if (!db.open()) {
        std::fprintf(stderr, "ClerksBench: %s\n", qPrintable(db.lastError().text()));
        std::exit(2);
    }
    return db;
}

QVariant scalar(const QString &sql, const QSqlDatabase &db, const SqlParams &params = {})
{
    return QueryScalar(sql, params, db);
}

void exec(const QString &sql, const QSqlDatabase &db, const SqlParams &params = {})
{
    runSql(sql, params, db);
}

// Plain text for statements that cannot be prepared (savepoints, DDL).
void plain(const QString &sql, const QSqlDatabase &db)
{
    runSql(sql, {}, db);
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

bool allMet = true;

void report(const char *name, double project, double limit, double goal)
{
    const double ratio = limit > 0 ? project / limit : 0;
    const bool met = ratio <= goal;
    allMet = allMet && met;
    std::printf("%-52s %9.3f ms / %9.3f ms  ratio %6.2f  goal <= %.1f%s\n", name, project, limit,
                ratio, goal, met ? "" : "  MISSED");
    std::fflush(stdout);
}

// Median of the rounds, each in a savepoint rolled back after it.
double timed(const QSqlDatabase &db, int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        plain(QStringLiteral("SAVEPOINT olcum"), db);
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(msSince(t));
        plain(QStringLiteral("ROLLBACK TO SAVEPOINT olcum"), db);
    }
    return median(times);
}

int newFile(const QSqlDatabase &db, const QString &no)
{
    return scalar(QStringLiteral(
                      "INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, SOZLESME_TIPI, "
                      "SOZLESME_BEDELI, IHALE_TARIHI, IS_BITIS_TARIHI) VALUES (:no, 1, 3, 2, "
                      "1000000, '2024-01-10', '2026-12-31') RETURNING DOSYA_ID"),
                  db, {{QStringLiteral(":no"), no}})
        .toInt();
}

int newPayment(const QSqlDatabase &db, int file, int month)
{
    const QDate start = QDate(2024, 1, 1).addMonths(month);
    return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, "
                                 "BIT_TARIHI, KILITLI, KDV_ORANI) VALUES (:f, :no, :b, :e, 0, 20) "
                                 "RETURNING HAKEDIS_ID"),
                  db,
                  {{QStringLiteral(":f"), file},
                   {QStringLiteral(":no"), QString::number(month + 1)},
                   {QStringLiteral(":b"), start},
                   {QStringLiteral(":e"), start.addMonths(1).addDays(-1)}})
        .toInt();
}

// Items of kind 3 priced by the unit.
void addItems(const QSqlDatabase &db, int file, int count)
{
    exec(QStringLiteral(
             "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, MIKTAR, BIRIM_FIYATI, "
             "PUANTAJ_CETVEL_ID) SELECT :f, 'K-' || lpad(k::text, 5, '0'), 'Kalem ' || k, "
             "'Adet', 1000, 10 + k % 97 + 0.25, 3 FROM generate_series(1, :n) k"),
         db, {{QStringLiteral(":f"), file}, {QStringLiteral(":n"), count}});
}

// One quantity row of each kind-3 item in the payment (a new payment may
// have them already).
void addQuantities(const QSqlDatabase &db, int file, int payment, int month)
{
    exec(
        QStringLiteral("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, MIKTAR, "
                       "ONCEKI_MIKTAR, TOPLAM_MIKTAR, DOSYA_IS_GRUP_ID) SELECT :h, p.DOSYA_POZ_ID, "
                       "row_number() OVER (ORDER BY p.DOSYA_POZ_ID), 3, 3 * :m, 3 * (:m + 1), -1 "
                       "FROM DOSYA_POZ p WHERE p.DOSYA_ID = :f AND p.PUANTAJ_CETVEL_ID = 3 "
                       "ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO UPDATE SET MIKTAR = "
                       "EXCLUDED.MIKTAR, ONCEKI_MIKTAR = EXCLUDED.ONCEKI_MIKTAR, TOPLAM_MIKTAR = "
                       "EXCLUDED.TOPLAM_MIKTAR"),
        db,
        {{QStringLiteral(":h"), payment},
         {QStringLiteral(":f"), file},
         {QStringLiteral(":m"), month}});
}

// What closing the green book runs in the database (RecomputeWorkDone, then
// the cover sheet): the works-done amounts in one statement and their stores,
// the cover record and the payment's stored amount.
void closePayment(const QSqlDatabase &db, int file, int payment)
{
    const SqlParams p{{QStringLiteral(":f"), file}, {QStringLiteral(":h"), payment}};
    QSqlQuery works =
        runSql(QStringLiteral("SELECT round(TOPLAM, 2) - round(ONCEKI, 2), ANA_KALEMLER "
                              "FROM FN_YAPILAN_ISLER_TUTARLARI(:h, 2, 2, 2, 2)"),
               {{QStringLiteral(":h"), payment}}, db);
    works.next();
    exec(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BU_HAK_ORAN_EKSIK = :m, HAKEDIS_TUTARI = :t "
                        "WHERE HAKEDIS_ID = :h"),
         db,
         {{QStringLiteral(":h"), payment},
          {QStringLiteral(":m"), works.value(1)},
          {QStringLiteral(":t"), works.value(0)}});
    const QVariant amount = scalar(
        QStringLiteral("SELECT BU_HAKEDIS_TUTARI FROM SP_HAKEDIS_KAPAK(:f, :h, 2, 2)"), db, p);
    exec(QStringLiteral("SELECT FN_HAKEDIS_TOPLAM_TUTAR_YAZ(:h, CAST(:t AS numeric))"), db,
         {{QStringLiteral(":h"), payment}, {QStringLiteral(":t"), amount}});
}

// A labour item of kind 1: its trigger writes a premium rate row for every
// payment of the file and the item's timesheet headings.
const QString kLabourItem = QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, BIRIM, "
                                           "MIKTAR, BIRIM_FIYATI, PUANTAJ_CETVEL_ID, "
                                           "PERSONELTIP, ASGARI_UCRET_F_ORAN) VALUES (:f, :k, "
                                           "'Temizlik Personeli', 'Ay', 12, 25000, 1, 0, "
                                           "1.2) RETURNING DOSYA_POZ_ID");

void itemSave(const QSqlDatabase &db)
{
    plain(QStringLiteral("BEGIN"), db);
    const int file = newFile(db, QStringLiteral("BENCH-KALEM"));
    for (int month = 0; month < 12; ++month)
        newPayment(db, file, month);
    // Tables of the same shape and indexes, without triggers.
    plain(QStringLiteral("CREATE TEMP TABLE T_POZ (LIKE DOSYA_POZ INCLUDING ALL)"), db);
    plain(QStringLiteral("CREATE TEMP TABLE T_ORAN (LIKE POZ_GUNCEL_ISVEREN_ORANI INCLUDING ALL)"),
          db);
    plain(
        QStringLiteral("CREATE TEMP TABLE T_BASLIK (LIKE DOSYA_POZ_PUANTAJ_BASLIK INCLUDING ALL)"),
        db);
    // Warm both sides up once.
    exec(kLabourItem, db,
         {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), QStringLiteral("I-0")}});
    int n = 0;
    const double project = timed(db, 200, [&] {
        exec(kLabourItem, db,
             {{QStringLiteral(":f"), file},
              {QStringLiteral(":k"), QStringLiteral("I-%1").arg(++n)}});
    });
    const int rates = scalar(QStringLiteral("SELECT count(*) FROM POZ_GUNCEL_ISVEREN_ORANI o JOIN "
                                            "DOSYA_POZ p ON p.DOSYA_POZ_ID = o.DOSYA_POZ_ID WHERE "
                                            "p.DOSYA_ID = :f"),
                             db, {{QStringLiteral(":f"), file}})
                          .toInt();
    const int headings =
        scalar(QStringLiteral("SELECT count(*) FROM DOSYA_POZ_PUANTAJ_BASLIK b JOIN "
                              "DOSYA_POZ p ON p.DOSYA_POZ_ID = b.DOSYA_POZ_ID WHERE "
                              "p.DOSYA_ID = :f"),
               db, {{QStringLiteral(":f"), file}})
            .toInt();
    const double limit = timed(db, 200, [&] {
        exec(QStringLiteral(
                 "INSERT INTO T_POZ (DOSYA_POZ_ID, DOSYA_ID, KODU, TANIMI, BIRIM, MIKTAR, "
                 "BIRIM_FIYATI, PUANTAJ_CETVEL_ID, PERSONELTIP) VALUES (1, 1, 'I', "
                 "'Temizlik Personeli', 'Ay', 12, 25000, 1, 0)"),
             db);
        exec(QStringLiteral(
                 "INSERT INTO T_ORAN (DOSYA_POZ_ID, DOSYA_ID, HAKEDIS_ID, T_SSK_ISVEREN_ORANI) "
                 "SELECT 1, 1, k, 20.5 FROM generate_series(1, :r) k"),
             db, {{QStringLiteral(":r"), rates}});
        exec(QStringLiteral(
                 "INSERT INTO T_BASLIK (DOSYA_POZ_ID, PUANTAJ_TABLO, F_ADI, F_BASLIK) "
                 "SELECT 1, 'PUANTAJ_1', 'G_' || k, k::text FROM generate_series(1, :b) k"),
             db, {{QStringLiteral(":b"), headings}});
    });
    plain(QStringLiteral("ROLLBACK"), db);
    report("item save / plain INSERT of its rows", project, limit, 2.0);
}

void paymentClose(const QSqlDatabase &db)
{
    constexpr int kItems = 1000;
    double closeTime[2] = {0, 0};
    double insertSelect = 0;
    const int earlierCounts[2] = {2, 24};
    // The larger file first: the session's routines are compiled and their
    // plans cached before the file the ratios are measured against.
    for (int c : {1, 0}) {
        plain(QStringLiteral("BEGIN"), db);
        const int file = newFile(db, QStringLiteral("BENCH-KAPAK-%1").arg(earlierCounts[c]));
        addItems(db, file, kItems);
        int last = 0;
        for (int month = 0; month <= earlierCounts[c]; ++month) {
            last = newPayment(db, file, month);
            addQuantities(db, file, last, month);
            if (month < earlierCounts[c])
                closePayment(db, file, last);
        }
        plain(QStringLiteral("ANALYZE HAKEDIS_METRAJ"), db);
        plain(QStringLiteral("ANALYZE DOSYA_POZ"), db);
        plain(QStringLiteral("ANALYZE DOSYA_HAKEDIS"), db);
        closePayment(db, file, last);
        closeTime[c] = timed(db, 25, [&] { closePayment(db, file, last); });
        if (c == 0) {
            plain(QStringLiteral("CREATE TEMP TABLE T_METRAJ (LIKE HAKEDIS_METRAJ INCLUDING ALL)"),
                  db);
            insertSelect = timed(db, 25, [&] {
                exec(QStringLiteral("INSERT INTO T_METRAJ SELECT * FROM HAKEDIS_METRAJ "
                                    "WHERE HAKEDIS_ID = :h"),
                     db, {{QStringLiteral(":h"), last}});
            });
        }
        plain(QStringLiteral("ROLLBACK"), db);
        // The rolled-back rows would slow the next file's scans.
        plain(QStringLiteral("VACUUM HAKEDIS_METRAJ, DOSYA_POZ, DOSYA_HAKEDIS, "
                             "POZ_GUNCEL_ISVEREN_ORANI"),
              db);
    }
    report("payment close, 1,000 items / INSERT ... SELECT of its rows", closeTime[0], insertSelect,
           3.0);
    report("payment close, 24 earlier payments / 2 earlier", closeTime[1], closeTime[0], 1.2);
}

// Brings a database to the current version as the program's first start does.
double upgradeMs(const QString &database, bool fromCurrentSchema)
{
    double ms = 0;
    {
        QSqlDatabase db = connect(QStringLiteral("yeni"), database);
        TdmDBUpgrade upgrade(db);
        upgrade.setInteractive(false);
        upgrade.setNewDatabaseFromCurrentSchema(fromCurrentSchema);
        upgrade.setBackupFolder(QDir::temp().filePath(QStringLiteral("veldan_clerks_bench")));
        QElapsedTimer t;
        t.start();
        if (!upgrade.UpgradeDatabase()) {
            std::fprintf(stderr, "ClerksBench: %s\n", qPrintable(upgrade.lastError()));
            std::exit(2);
        }
        ms = msSince(t);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yeni"));
    return ms;
}

// A new database as the setup program makes it (a copy of the kept template,
// at the current version) over a bare CREATE DATABASE. The first start's
// upgrade of the copy runs at every start of the program, new database or
// not; it is shown beside, as are the template's first build and the roads
// without a template.
void newDatabase()
{
    QSqlDatabase admin = connect(QStringLiteral("yonetici"), QStringLiteral("postgres"));
    const QString name = QStringLiteral("veldan_clerks_bench_yeni");
    const QString create =
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 LOCALE_PROVIDER icu "
                       "ICU_LOCALE 'tr-TR' LOCALE 'C.UTF-8'")
            .arg(name);
    const QString drop = QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name);
    const QString source = NewDatabase::templateName(server.user);
    plain(drop, admin);
    if (QueryScalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :n"),
                    {{QStringLiteral(":n"), source}}, admin)
            .isValid()) {
        plain(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(source), admin);
        plain(QStringLiteral("DROP DATABASE %1").arg(source), admin);
    }
    QElapsedTimer t;
    t.start();
    NewDatabase::create(admin, name, server.user);
    const double firstBuild = msSince(t) + upgradeMs(name, true);

    std::vector<double> creates, copies, firstStarts, direct, stepped;
    for (int i = 0; i < 9; ++i) {
        plain(drop, admin);
        t.restart();
        plain(create, admin);
        creates.push_back(msSince(t));
        // Every third round builds the bare database without a template, every
        // third goes step by step; both for comparison.
        if (i % 3 == 1)
            direct.push_back(upgradeMs(name, true));
        else if (i % 3 == 2)
            stepped.push_back(upgradeMs(name, false));
        plain(drop, admin);
        t.restart();
        NewDatabase::create(admin, name, server.user);
        copies.push_back(msSince(t));
        firstStarts.push_back(upgradeMs(name, true));
    }
    plain(drop, admin);
    QDir(QDir::temp().filePath(QStringLiteral("veldan_clerks_bench"))).removeRecursively();
    std::printf("%-52s %9.3f ms (for comparison)\n", "first new database, building the template",
                firstBuild);
    std::printf("%-52s %9.3f ms (for comparison)\n",
                "first start's upgrade of the copy (nothing due)", median(firstStarts));
    std::printf("%-52s %9.3f ms (for comparison)\n", "new database built without a template",
                median(direct));
    std::printf("%-52s %9.3f ms (for comparison)\n", "new database step by step, with the backup",
                median(stepped));
    report("new database to the current version / CREATE DATABASE", median(copies), median(creates),
           3.0);
}

// The clerk cycle. Three saves read a shared row and write it back one
// higher through the data layer's versioned save (the contract file's
// amount, the payment's advance total, a green-book line's quantity); a
// refused save is no loss. Then the clerk's own work: an item, a payment
// with its quantity rows closed, and a timesheet page saved.
struct Shared
{
    int file = 0, payment = 0, metraj = 0;
};

struct Tally
{
    std::mutex lock;
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, int> saved, refused;
    int deadlocks = 0;
    QStringList errors;
};

struct Readback
{
    const char *op;
    const char *sql;
    const char *table;
    const char *key;
    const char *column;
};
const Readback kShared[] = {
    {"dosya kaydet", "SELECT DOSYA_ID, SOZLESME_BEDELI FROM DOSYA WHERE DOSYA_ID = :PrmID", "DOSYA",
     "DOSYA_ID", "SOZLESME_BEDELI"},
    {"hakediş kaydet",
     "SELECT HAKEDIS_ID, AVANS_TOPLAMI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmID",
     "DOSYA_HAKEDIS", "HAKEDIS_ID", "AVANS_TOPLAMI"},
    {"yeşil defter satırı", "SELECT METRAJ_ID, MIKTAR FROM HAKEDIS_METRAJ WHERE METRAJ_ID = :PrmID",
     "HAKEDIS_METRAJ", "METRAJ_ID", "MIKTAR"},
};

void clerk(int index, const Shared &shared, int seconds, Tally &tally)
{
    const QString name = QStringLiteral("katip%1").arg(index);
    {
        QSqlDatabase db = connect(name);
        const int ids[] = {shared.file, shared.payment, shared.metraj};
        int round = 0;
        int ownFile = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            // A year of payments per file, so that every run works on files
            // of the same size.
            if (round % 12 == 0) {
                ownFile = newFile(
                    db,
                    QStringLiteral("BENCH-KATIP-%1-%2-%3").arg(shared.file).arg(index).arg(round));
                addItems(db, ownFile, 20);
            }
            const auto step = [&](const std::string &op, const std::function<void()> &work) {
                QElapsedTimer t;
                t.start();
                try {
                    work();
                } catch (const RowChangedError &) {
                    const std::lock_guard<std::mutex> guard(tally.lock);
                    ++tally.refused[op];
                } catch (const SqlError &e) {
                    const std::lock_guard<std::mutex> guard(tally.lock);
                    if (e.sqlState() == QLatin1String("40P01"))
                        ++tally.deadlocks;
                    else
                        tally.errors.append(e.message());
                } catch (const AppError &e) {
                    const std::lock_guard<std::mutex> guard(tally.lock);
                    tally.errors.append(e.message());
                }
                const std::lock_guard<std::mutex> guard(tally.lock);
                tally.times[op].push_back(msSince(t));
            };
            for (int s = 0; s < 3; ++s)
                step(kShared[s].op, [&] {
                    SqlDataSet row(QString::fromUtf8(kShared[s].sql), nullptr, name);
                    row.setUpdateTable(QString::fromLatin1(kShared[s].table),
                                       QString::fromLatin1(kShared[s].key));
                    row.setParam(QStringLiteral("PrmID"), ids[s]);
                    row.open();
                    const QString column = QString::fromLatin1(kShared[s].column);
                    row.edit();
                    row.setValue(column, row.asDecimal(column) + Decimal(1));
                    row.post();
                    const std::lock_guard<std::mutex> guard(tally.lock);
                    ++tally.saved[kShared[s].op];
                });
            step("kalem ekle", [&] {
                exec(kLabourItem, db,
                     {{QStringLiteral(":f"), ownFile},
                      {QStringLiteral(":k"), QStringLiteral("KT-%1").arg(round)}});
            });
            int payment = 0;
            step("hakediş aç ve hesapla", [&] {
                TransactionGuard tx(db);
                payment = newPayment(db, ownFile, round % 12);
                addQuantities(db, ownFile, payment, round % 12);
                closePayment(db, ownFile, payment);
                tx.commit();
            });
            step("puantaj sayfası kaydet", [&] {
                TransactionGuard tx(db);
                exec(QStringLiteral(
                         "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, "
                         "SIRA_NO, G_1, G_2, G_3, G_4, G_5) SELECT :h, p.DOSYA_POZ_ID, k, "
                         "k, 'x', 'x', 'x', 'x', 'x' FROM generate_series(1, 10) k, "
                         "(SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE DOSYA_ID = :f AND "
                         "PUANTAJ_CETVEL_ID = 1 ORDER BY DOSYA_POZ_ID LIMIT 1) p"),
                     db, {{QStringLiteral(":h"), payment}, {QStringLiteral(":f"), ownFile}});
                tx.commit();
            });
            ++round;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Shared sharedRows(const QSqlDatabase &db)
{
    Shared s;
    s.file = newFile(db, QStringLiteral("BENCH-ORTAK-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    addItems(db, s.file, 5);
    s.payment = newPayment(db, s.file, 0);
    addQuantities(db, s.file, s.payment, 0);
    s.metraj =
        scalar(QStringLiteral("SELECT min(METRAJ_ID) FROM HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h"),
               db, {{QStringLiteral(":h"), s.payment}})
            .toInt();
    exec(QStringLiteral("UPDATE DOSYA_HAKEDIS SET AVANS_TOPLAMI = 0 WHERE HAKEDIS_ID = :h"), db,
         {{QStringLiteral(":h"), s.payment}});
    return s;
}

std::map<std::string, double> sharedValues(const QSqlDatabase &db, const Shared &s)
{
    const int ids[] = {s.file, s.payment, s.metraj};
    std::map<std::string, double> values;
    for (int i = 0; i < 3; ++i)
        values[kShared[i].op] = scalar(QStringLiteral("SELECT %1::float8 FROM %2 WHERE %3 = :id")
                                           .arg(QString::fromLatin1(kShared[i].column),
                                                QString::fromLatin1(kShared[i].table),
                                                QString::fromLatin1(kShared[i].key)),
                                       db, {{QStringLiteral(":id"), ids[i]}})
                                    .toDouble();
    return values;
}

// Runs `clerks` connections for `seconds`; returns each operation's p95 and
// checks that every save that went through is in the shared rows.
std::map<std::string, double> clerkRun(const QSqlDatabase &db, int clerks, int seconds)
{
    const Shared shared = sharedRows(db);
    const std::map<std::string, double> before = sharedValues(db, shared);
    Tally tally;
    std::vector<std::thread> threads;
    for (int i = 0; i < clerks; ++i)
        threads.emplace_back(clerk, i, std::cref(shared), seconds, std::ref(tally));
    for (std::thread &t : threads)
        t.join();
    const std::map<std::string, double> after = sharedValues(db, shared);
    int lost = 0;
    for (const auto &[op, value] : after)
        lost += tally.saved[op] - int(value - before.at(op) + 0.5);
    std::printf("%d connection(s), %d s: %d lost updates, %d deadlocks, %d other errors\n", clerks,
                seconds, lost, tally.deadlocks, int(tally.errors.size()));
    for (const QString &error : std::as_const(tally.errors).mid(0, 5))
        std::printf("  %s\n", qPrintable(error));
    std::map<std::string, double> result;
    for (const auto &[op, times] : tally.times) {
        result[op] = p95(times);
        std::printf("  %-24s %6zu runs  median %7.2f ms  p95 %8.2f ms  saved %5d  refused %5d\n",
                    op.c_str(), times.size(), median(times), result[op], tally.saved[op],
                    tally.refused[op]);
    }
    const bool clean = lost == 0 && tally.deadlocks == 0 && tally.errors.isEmpty();
    allMet = allMet && clean;
    if (!clean)
        std::printf("  MISSED: lost updates, deadlocks or errors\n");
    std::fflush(stdout);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList target =
        qEnvironmentVariable("VELDAN_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (target.size() != 4) {
        std::fprintf(stderr, "ClerksBench does not run: set VELDAN_BENCH_PG to \"host port user "
                             "database\", naming a database that holds the current schema; a "
                             "password is taken from PGPASSWORD.\n");
        return 2;
    }
    server = {target[0], target[2], target[3], qEnvironmentVariable("PGPASSWORD"),
              target[1].toInt()};
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int seconds = qEnvironmentVariableIsSet("VELDAN_BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("VELDAN_BENCH_SECONDS")
                            : 20;
    try {
        QSqlDatabase db = connect(QStringLiteral("olcum"));
        if (only.isEmpty() || only == QLatin1String("kalem"))
            itemSave(db);
        if (only.isEmpty() || only == QLatin1String("kapak"))
            paymentClose(db);
        if (only.isEmpty() || only == QLatin1String("veritabani"))
            newDatabase();
        if (only.isEmpty() || only == QLatin1String("katip")) {
            const std::map<std::string, double> one = clerkRun(db, 1, seconds);
            const std::map<std::string, double> many = clerkRun(db, 20, seconds);
            for (const auto &[op, p] : many)
                report(("p95 " + op + ", 20 connections / 1").c_str(), p, one.at(op), 3.0);
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "ClerksBench: %s\n", qPrintable(e.message()));
        return 2;
    }
    return allMet ? 0 : 1;
}
