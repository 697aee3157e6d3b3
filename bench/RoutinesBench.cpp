#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

// The payroll records of a run (bonus-day records, catch-up rows,
// garnishment, code counts, union-leave counters, leave-group days) over one
// payment of 1,000 persons: once through their set forms, one call per
// payment for all persons, and once through the single-person routines,
// looped over the persons in one server-side block as a single-person caller
// would. The counter "person" reports the cost of one person.
//
// VELDAN_BENCH_PG names a database with the current schema as
// "host port user database" (a password comes from PGPASSWORD). Everything
// the benchmark writes stays inside one transaction that is rolled back.
namespace {

constexpr int kPersons = 1000;
// The payroll records of one person together, written by the set forms,
// must stay under this; the run exits with 1 when the best pass misses it.
constexpr double kRecordsGoalMs = 0.3;
double recordsBestMs = 0;
const QString kConnection = QStringLiteral("routines_bench");

struct Payroll
{
    int file = 0;
    int item = 0;
    int payment = 0;
};

Payroll payroll;

bool run(const QString &statement, QString *error = nullptr)
{
    QSqlQuery q(QSqlDatabase::database(kConnection));
    if (q.exec(statement))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

int insertId(const QString &statement)
{
    QSqlQuery q(QSqlDatabase::database(kConnection));
    return q.exec(statement) && q.next() ? q.value(0).toInt() : 0;
}

// A service file with one staff item and a March payment whose timesheet
// holds 1,000 persons (ids 1 .. 1000), each with a garnishment order and a
// month of attendance codes, and the agreed extra-payment and bonus days.
bool prepare(QString &error)
{
    payroll.file = insertId(
        QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI) "
                       "VALUES ('BENCH-ROUTINES', 1, 3, '2023-01-10') RETURNING DOSYA_ID"));
    payroll.item =
        insertId(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, BIRIM) "
                                "VALUES (%1, 'P1', 1, 'Ay') RETURNING DOSYA_POZ_ID")
                     .arg(payroll.file));
    payroll.payment = insertId(
        QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
                       "VALUES (%1, '3', '2024-03-01', '2024-03-31') RETURNING HAKEDIS_ID")
            .arg(payroll.file));
    if (payroll.file == 0 || payroll.item == 0 || payroll.payment == 0) {
        error = QStringLiteral("the file, item or payment could not be created");
        return false;
    }
    // Sundays are holidays; some persons have a travel day, a birth-leave day
    // or a sick day on days 10 to 12.
    QStringList columns;
    QStringList values;
    for (int d = 1; d <= 31; ++d) {
        columns << QStringLiteral("G_%1").arg(d);
        if (d % 7 == 0)
            values << QStringLiteral("'T'");
        else if (d == 10)
            values << QStringLiteral("CASE WHEN k % 5 = 0 THEN 'Txa' ELSE 'x' END");
        else if (d == 11)
            values << QStringLiteral("CASE WHEN k % 7 = 0 THEN 'TDI' ELSE 'x' END");
        else if (d == 12)
            values << QStringLiteral("CASE WHEN k % 3 = 0 THEN 'R' ELSE 'x' END");
        else
            values << QStringLiteral("'x'");
    }
    const QStringList statements = {
        QStringLiteral(
            "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, EKSIK_GUN, TOPLAM, "
            "TOPLAM_, %1) "
            "SELECT %2, %3, k, k % 3, 30 - k % 3, 26 - k % 3, %4 FROM generate_series(1, %5) k")
            .arg(columns.join(QStringLiteral(", ")))
            .arg(payroll.payment)
            .arg(payroll.item)
            .arg(values.join(QStringLiteral(", ")))
            .arg(kPersons),
        QStringLiteral("INSERT INTO BORDRO_ICRA_KESINTISI (BORDRO_KISI_ID, BASLANGIC_TARIHI, "
                       "TOPLAM_KESINTI_TUTARI, "
                       "MEVCUT_KESILEN_TUTAR, KESINTI_YONTEMI, KESINTI_TUTARI) "
                       "SELECT k, '2023-06-01', 5000, 1000, 1 + k % 2, CASE WHEN k % 2 = 0 THEN "
                       "300 ELSE 0.25 END "
                       "FROM generate_series(1, %1) k")
            .arg(kPersons),
        QStringLiteral(
            "INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YIL, M1, M2, M3, M4) "
            "VALUES (%1, 26, 2024, 10, 10, 10, 10), (%1, 21, 2024, 5, 5, 5, 5)")
            .arg(payroll.file),
        QStringLiteral("CREATE TEMP TABLE TEMP_ICRATUTAR (ICRATUTAR numeric(24,8))"),
        // A live database has statistics on these tables; fresh rows have none.
        QStringLiteral("ANALYZE PUANTAJ_1, BORDRO_ICRA_KESINTISI, DOSYA_SOSYAL_YARDIMLAR, DOSYA_HAKEDIS, "
                       "MESAI_TUR, PERSONEL_TEDIYE, PERSONEL_IKRAMIYE, BORDRO_KISI_TIS_IZINLERI, "
                       "BORDRO_ICRA_KESINTISI_DETAY"),
    };
    for (const QString &statement : statements)
        if (!run(statement, &error))
            return false;
    return true;
}

// Runs the block once per iteration; returns the best pass's time per
// person in milliseconds.
double perPerson(benchmark::State &state, const QString &block)
{
    QString error;
    double best = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!run(block, &error)) {
            state.SkipWithError(qPrintable(error));
            return 0;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() /
            kPersons;
        best = best == 0 ? ms : std::min(best, ms);
    }
    state.counters[QStringLiteral("person").toStdString()] =
        benchmark::Counter(double(state.iterations()) * kPersons,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    return best;
}

// One pass over every person of the payment with the given calls; `k` is the
// person id inside the calls.
double personLoop(benchmark::State &state, const QString &calls)
{
    return perPerson(state,
                     QStringLiteral("DO $bench$ DECLARE k integer; sayi double precision; BEGIN "
                                    "FOR k IN 1 .. %1 LOOP %2 END LOOP; END $bench$")
                         .arg(kPersons)
                         .arg(calls));
}

// One call of each set form for every person of the payment: `kisi` holds
// the person ids, `poz` their items, `tarih` their service-year starts and
// `net` their net wages.
double setCalls(benchmark::State &state, const QString &calls)
{
    return perPerson(
        state, QStringLiteral("DO $bench$ DECLARE kisi integer[]; poz integer[]; tarih "
                              "timestamp(3)[]; net numeric[]; sifir numeric[]; BEGIN "
                              "SELECT array_agg(k ORDER BY k), array_agg({item} ORDER BY k), "
                              "array_agg(timestamp '2023-06-01' ORDER BY k), "
                              "array_agg(20000 + k ORDER BY k), array_agg(0 ORDER BY k) "
                              "INTO kisi, poz, tarih, net, sifir FROM generate_series(1, %1) k; "
                              "%2 END $bench$")
                   .arg(kPersons)
                   .arg(calls)
                   .replace(QStringLiteral("{item}"), QString::number(payroll.item)));
}

QString withIds(QString calls)
{
    return calls.replace(QStringLiteral("{file}"), QString::number(payroll.file))
        .replace(QStringLiteral("{item}"), QString::number(payroll.item))
        .replace(QStringLiteral("{payment}"), QString::number(payroll.payment));
}

const QString kDayCounts =
    QStringLiteral("CALL ZQS_PERSONEL_TEDIYE_GECMISGUNEKLE({file}, {payment}, k, 2024, 3, 1.5); "
                   "CALL ZQS_PERSONEL_IKRAMIYE_GECMISGUNEKLE({file}, {payment}, k, 2024, 3, 0); "
                   "CALL ZQS_PERSONEL_TEDIYE_FFBORDRO({file}, {item}, {payment}, 2024, 3, k); "
                   "CALL ZQS_PERSONEL_IKRAMIYE_FFBORDRO({file}, {item}, {payment}, 2024, 3, k);");
const QString kGarnishment = QStringLiteral(
    "CALL ZQS_BORDRO_ICRA_KESINTISI_2019(20000 + k, k, {payment}, '2024-03-01', '2024-03-31');");
const QString kCodeCounts = QStringLiteral(
    "CALL ZQS_PUANTAJ_TOPLAM({payment}, {item}, k, 'Txa', sayi); "
    "CALL ZQS_PUANTAJ_TOPLAM({payment}, {item}, k, 'Txb', sayi); "
    "CALL ZQS_TISIZINLERI_OZLUKYAZ_DETAY({item}, {payment}, k, 2024, 3, 'TDI', 'DOGUM');");
const QString kLeaveDays = QStringLiteral("sayi := FN_GET_MESAI_SAYI(1, '2023-06-01', k); sayi := "
                                          "FN_GET_MESAI_SAYI(6, '2023-06-01', k);");

void BM_BonusDayRecords(benchmark::State &state)
{
    personLoop(state, withIds(kDayCounts));
}
void BM_Garnishment(benchmark::State &state)
{
    personLoop(state, withIds(kGarnishment));
}
void BM_CodeCountsAndLeaveCounters(benchmark::State &state)
{
    personLoop(state, withIds(kCodeCounts));
}
void BM_LeaveGroupDays(benchmark::State &state)
{
    personLoop(state, withIds(kLeaveDays));
}
void BM_PayrollRecordsOneByOne(benchmark::State &state)
{
    personLoop(state, withIds(kDayCounts + kGarnishment + kCodeCounts + kLeaveDays));
}

// The same records as BM_PayrollRecordsOneByOne, through the set forms.
const QString kSetForms = QStringLiteral(
    "CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE('personel_tediye', 26, {file}, {payment}, 2024, 3, "
    "kisi, array_fill(1.5, ARRAY[cardinality(kisi)])); "
    "CALL ZQS_PERSONEL_GECMISGUNLERI_EKLE('personel_ikramiye', 21, {file}, {payment}, 2024, 3, "
    "kisi, sifir); "
    "CALL ZQS_PERSONEL_GUNLERI_YAZ('personel_tediye', {file}, {payment}, 2024, 3, poz, kisi); "
    "CALL ZQS_PERSONEL_GUNLERI_YAZ('personel_ikramiye', {file}, {payment}, 2024, 3, poz, kisi); "
    "PERFORM FROM FN_BORDRO_ICRA_KESINTILERI({payment}, '2024-03-01', '2024-03-31', kisi, net); "
    "PERFORM FROM FN_PUANTAJ_KOD_SAYILARI({payment}, 'Txa', poz, kisi); "
    "PERFORM FROM FN_PUANTAJ_KOD_SAYILARI({payment}, 'Txb', poz, kisi); "
    "CALL ZQS_TISIZINLERI_OZLUKYAZ({payment}, 2024, 3, 'TDI', 'DOGUM', poz, kisi); "
    "PERFORM FROM FN_GET_MESAI_SAYILARI(1, tarih, kisi); "
    "PERFORM FROM FN_GET_MESAI_SAYILARI(6, tarih, kisi);");

void BM_PayrollRecordsTogether(benchmark::State &state)
{
    recordsBestMs = setCalls(state, withIds(kSetForms));
}

// The goal's pass runs first, on the payment as its own earlier passes left
// it; the single-person passes after it leave thousands of dead record rows
// behind that a live database's autovacuum would have removed.
BENCHMARK(BM_PayrollRecordsTogether)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BonusDayRecords)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Garnishment)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CodeCountsAndLeaveCounters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_LeaveGroupDays)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PayrollRecordsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList target =
        qEnvironmentVariable("VELDAN_BENCH_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool portOk = false;
    if (target.size() != 4 || (target.at(1).toInt(&portOk), !portOk)) {
        std::fprintf(
            stderr,
            "RoutinesBench does not run: set VELDAN_BENCH_PG to \"host port user database\", "
            "naming a database that holds the current schema (for example \"127.0.0.1 5432 "
            "postgres "
            "veldan_bench\"); a password is taken from PGPASSWORD.\n");
        return 1;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
    db.setHostName(target.at(0));
    db.setPort(target.at(1).toInt());
    db.setUserName(target.at(2));
    db.setDatabaseName(target.at(3));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "RoutinesBench cannot connect: %s\n",
                     qPrintable(db.lastError().text()));
        return 1;
    }
    QString error;
    if (!db.transaction() || !prepare(error)) {
        std::fprintf(stderr, "RoutinesBench cannot prepare its payment: %s\n", qPrintable(error));
        db.rollback();
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.rollback();
    if (recordsBestMs > 0) {
        const bool met = recordsBestMs < kRecordsGoalMs;
        std::printf("payroll records together: %.3f ms per person, goal < %.1f ms%s\n",
                    recordsBestMs, kRecordsGoalMs, met ? "" : "  MISSED");
        return met ? 0 : 1;
    }
    return 0;
}
