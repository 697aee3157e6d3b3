/*
 * Builds a synthetic timesheet in PostgreSQL, then times three pieces of work on it and turns the
 * first two into a pass or fail exit code. The main function opens the connection, starts a
 * transaction and has the sheet's rows inserted; only then can the loader read them back and hand
 * its key and context to the calculator. All measurements share that one session and the same
 * rows, so each starts from what the one before it left. The whole-sheet pass comes first, the
 * plain UPDATE second and the single row last.
 */
#include "P01RowCalculator.h"
#include "P01SheetLoader.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// The staff timesheet's whole-sheet pass (the one the sheet runs when it
// opens) over 1,000 rows beside its limit: a plain UPDATE of the same
// figure columns of the same rows, triggers and all. Ratio = pass time /
// limit; the run exits 1 when it is above its goal. One row's calculation,
// as after a post, is printed beside them.
//
// VELDAN_BENCH_PG names a database with the current schema as
// "host port user database" (a password comes from PGPASSWORD). Everything
// runs inside one transaction that is rolled back.
namespace {

constexpr int kRows = 1000;
// An odd count gives the sorted times one true middle value.
constexpr int kRounds = 7;
constexpr double kGoal = 5.0;

// Runs the work kRounds times and returns the middle duration in seconds. Nothing is undone
// between rounds, so the work must be repeatable on its own results.
double median(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With seven rounds this is index 3, the fourth fastest, so one slow first run on cold caches
    // does not shift the result by its size.
    return times[times.size() / 2];
}

// Returns the first column of the first row, so an INSERT with RETURNING can store a row and hand
// back its key in one statement. The statement has to yield a row; a NULL comes out as 0.
int scalarInt(const QString &sql, const SqlParams &params = {})
{
    QSqlQuery q = runSql(sql, params);
    q.next();
    return q.value(0).toInt();
}

// A June payment of a monthly staff item with `kRows` persons: most days
// worked, some away, on leave, with overtime or on partial-time work.
P01FileValues makeSheet(int &item)
{
    P01FileValues file;
    // The clock value in the text gives each run a file number of its own.
    file.dosyaId = scalarInt(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO) VALUES ('BENCH-P01-' || "
                                            "clock_timestamp()) RETURNING DOSYA_ID"));
    file.hakedisId = scalarInt(
        QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
                       "VALUES (:d, '1', '2024-06-01', '2024-06-30') RETURNING HAKEDIS_ID"),
        {{QStringLiteral(":d"), file.dosyaId}});
    // Must agree with the BAS_TARIHI inserted above, since this struct is filled by hand and not
    // read back.
    file.hakedisBasTarihi = QDate(2024, 6, 1);
    file.yemekBedeliVar = file.yolBedeliVar = true;
    file.normalMesai = 7;
    file.haftalikCalismaSaati = 45;
    item = scalarInt(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, BIRIM, BIRIM_FIYATI, "
                                    "YEMEK_GUN_SAYISI, YOL_GUN_SAYISI) VALUES (:d, 'B-1', 'Ay', "
                                    "30000, 26, 26) RETURNING DOSYA_POZ_ID"),
                     {{QStringLiteral(":d"), file.dosyaId}});
    runSql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID, S_FLG_YEMEK, S_FLG_SILAH) "
                          "VALUES (:d, 1, 1)"),
           {{QStringLiteral(":d"), file.dosyaId}});
    // The persons take the 1,000 numbers after the highest existing ID, or 1 to 1000 when the
    // table is empty. The timesheet rows below use the same :f + n, which ties each row to its own
    // person.
    const int firstPerson = scalarInt(QStringLiteral("SELECT coalesce(max(ID), 0) + 1 FROM "
                                                     "BORDRO_KISI_BILGILERI"));
    runSql(QStringLiteral("INSERT INTO BORDRO_KISI_BILGILERI (ID, ADISOYADI, S_SILAH) "
                          "SELECT :f + n, 'Kişi ' || n, n % 2 FROM generate_series(0, :n - 1) n"),
           {{QStringLiteral(":f"), firstPerson}, {QStringLiteral(":n"), kRows}});
    QStringList days, cells;
    for (int day = 1; day <= 30; ++day) {
        days << QStringLiteral("G_%1").arg(day);
        // The first matching branch wins. On day 1, n = 28 gives 29 and so 'G', n = 30 gives 'YI',
        // n = 36 gives 'x+2', and n = 0 gives 'DId'; n = 898 gives 899, a multiple of both 29 and
        // 31, and stays 'G'. Adding the day moves the marks along the month from row to row. The
        // space after each modulo sign keeps Qt from reading it as a placeholder.
        cells << QStringLiteral("CASE WHEN (n + %1) % 29 = 0 THEN 'G' WHEN (n + %1) % 31 = 0 "
                                "THEN 'YI' WHEN (n + %1) % 37 = 0 THEN 'x+2' WHEN n % 50 = 0 AND "
                                "%1 < 4 THEN 'DId' ELSE 'x' END")
                     .arg(day);
    }
    // Column names and cell expressions were appended in the same loop, so G_1 to G_30 line up
    // with their values. G_31 is left out because June has 30 days.
    runSql(QStringLiteral("INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, SIRA_NO, BIRIM, "
                          "BORDRO_KISI_ID, %1) SELECT :h, :p, n + 1, 'Ay', :f + n, %2 "
                          "FROM generate_series(0, :n - 1) n")
               .arg(days.join(u','), cells.join(u',')),
           {{QStringLiteral(":h"), file.hakedisId},
            {QStringLiteral(":p"), item},
            {QStringLiteral(":f"), firstPerson},
            {QStringLiteral(":n"), kRows}});
    // Autovacuum cannot gather statistics on uncommitted rows, so the planner learns of them here.
    runSql(QStringLiteral("ANALYZE PUANTAJ_1"));
    runSql(QStringLiteral("ANALYZE PUANTAJ_1_MESAI"));
    return file;
}

} // namespace

// Exit code 2 means the benchmark could not run, which keeps it apart from 1, a missed goal.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An unset variable yields an empty list and repeated spaces add no fields, so the size check
    // below covers both.
    const QStringList target =
        qEnvironmentVariable("VELDAN_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (target.size() != 4) {
        std::fprintf(stderr, "P01SheetBench does not run: set VELDAN_BENCH_PG to \"host port user "
                             "database\", naming a database that holds the current schema; a "
                             "password is taken from PGPASSWORD.\n");
        return 2;
    }
    // Without a connection name this becomes Qt's default connection; no later call is handed one.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(target[0]);
    db.setPort(target[1].toInt());
    db.setUserName(target[2]);
    db.setDatabaseName(target[3]);
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "P01SheetBench: %s\n", qPrintable(db.lastError().text()));
        return 2;
    }
    try {
        // Declared before the first insert and alive until the try block ends, also when an
        // exception leaves it.
        TransactionGuard undone;
        int item = 0;
        const P01FileValues file = makeSheet(item);
        const std::optional<P01Sheet> sheet = LoadP01Sheet(file, item);
        if (!sheet)
            throw AppError(QStringLiteral("the sheet's item was not found"));
        P01RowCalculator calculator(sheet->key, sheet->context);

        // Only the first round meets freshly inserted rows; later rounds recalculate rows already
        // processed.
        const double pass = median([&] { calculator.TumSatirlariHesapla(); });
        const SqlParams rows{{QStringLiteral(":h"), file.hakedisId}, {QStringLiteral(":p"), item}};
        QStringList columns;
        // Setting a column to itself keeps the data unchanged for the next round, yet PostgreSQL
        // still writes a new row version and fires the update triggers. A figure column missing
        // here would make the limit too cheap and the ratio too high.
        for (const char *name : {"YILLIK_IZIN",
                                 "GECE_CALISMASI",
                                 "RT_GECE_CALISMASI",
                                 "HT_GECE_CALISMASI",
                                 "SENDIKAL_IZINLER",
                                 "RAPOR_UCRETLI",
                                 "RAPOR_UCRETSIZ",
                                 "KISMI_CALISMA_Y",
                                 "KISMI_CALISMA_A",
                                 "MESAI_DEGER",
                                 "ISEBASLAMABITISVAR",
                                 "ISE_BASLAMA_TARIHI",
                                 "CIKTI",
                                 "ISTEN_AYRILMA_TARIHI",
                                 "ISEYENIDENBASLAMA",
                                 "GERCEK_GUN_HESABI",
                                 "SABIT_GUN_HESABI",
                                 "FAZLA",
                                 "FAZLA_M_TATIL",
                                 "HT_CALISMASI",
                                 "TATIL_CALISMASI",
                                 "RT_GUN_CALISMA",
                                 "RT_SAAT_CALISMA",
                                 "GERCEKGUNSAYISI",
                                 "YEMEK_GUN",
                                 "YOL_GUN",
                                 "EKSIK_GUN",
                                 "FFKESINTI_GUN",
                                 "TOPLAM",
                                 "TOPLAM_",
                                 "IKRAMIYE",
                                 "TEDIYE",
                                 "YEMEK",
                                 "YOL",
                                 "SILAH",
                                 "DIREKSIYON",
                                 "YIPRANMA",
                                 "SORUMLULUK",
                                 "MAAS_KATSAYI",
                                 "TOPLAM_MAAS",
                                 "G_29",
                                 "G_30",
                                 "G_31"})
            columns << QStringLiteral("%1 = %1").arg(QString::fromLatin1(name));
        const QString plain = QStringLiteral("UPDATE PUANTAJ_1 SET ") +
                              columns.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p");
        const double limit = median([&] { runSql(plain, rows); });
        const int one = scalarInt(QStringLiteral("SELECT min(ID) FROM PUANTAJ_1 WHERE "
                                                 "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                                  rows);
        // Printed for information only; it does not affect the exit code.
        const double row = median([&] { calculator.PuantajSatirHesaplari(one); });

        // For example, 200 ms against 50 ms is 4.00 and met; exactly 5 is still met.
        const double ratio = pass / limit;
        const bool met = ratio <= kGoal;
        std::printf("%-44s %8.2f ms / %6.2f ms (%d rows) = %6.2f  goal <= %.0f  %s\n",
                    "P01 whole-sheet pass / plain UPDATE", pass * 1000, limit * 1000, kRows, ratio,
                    kGoal, met ? "met" : "MISSED");
        std::printf("%-44s %8.2f ms\n", "P01 one row after a post", row * 1000);
        return met ? 0 : 1;
    } catch (const AppError &error) {
        std::fprintf(stderr, "P01SheetBench: %s\n", qPrintable(error.message()));
        return 2;
    }
}
