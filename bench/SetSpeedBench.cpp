#include "BenchConnection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Each path of the database next to the plainest statement that writes the
// same rows, run in the same session on the same data: the staff timesheet
// triggers against a COPY or a direct UPDATE / DELETE of the attendance rows,
// and the set-based payroll routines against a plain INSERT ... SELECT of as
// many rows. A ratio is baseline time / path time (1 = as fast as the
// baseline). The run fails when a ratio misses its goal.
//
// VELDAN_BENCH_PG names a database with the current schema as
// "host port user database" (a password comes from PGPASSWORD). The timesheet
// and the payroll comparisons each run inside a transaction that is rolled
// back; every measured statement runs inside a savepoint that is rolled back
// after it.
namespace {

constexpr int kSheetRows = 10000;
constexpr int kPersons = 1000;
constexpr int kRounds = 8;
constexpr int kShortRounds = 100;

using bench::conn;
using bench::exec;
using bench::fail;
using bench::value;

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string copyOut(const std::string &query)
{
    PGresult *r = PQexec(conn, ("COPY (" + query + ") TO STDOUT").c_str());
    if (PQresultStatus(r) != PGRES_COPY_OUT)
        fail(query);
    PQclear(r);
    std::string data;
    char *line = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(conn, &line, 0)) > 0) {
        data.append(line, n);
        PQfreemem(line);
    }
    r = PQgetResult(conn);
    PQclear(r);
    return data;
}

void copyIn(const std::string &table, const std::string &data)
{
    PGresult *r = PQexec(conn, ("COPY " + table + " FROM STDIN").c_str());
    if (PQresultStatus(r) != PGRES_COPY_IN)
        fail(table);
    PQclear(r);
    if (PQputCopyData(conn, data.data(), int(data.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1)
        fail(table);
    r = PQgetResult(conn);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        fail(table);
    PQclear(r);
}

struct Payment
{
    std::string file, item, payment;
};

Payment payment(const std::string &no)
{
    Payment p;
    p.file =
        value("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI, YEMBEDELVARMI, "
              "YEMYOLPOZBAZVARMI) VALUES ('BENCH-" +
              no + "', 1, 3, '2024-01-10', 0, 1) RETURNING DOSYA_ID");
    p.item = value(
        "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, BIRIM, PERSONELTIP, YEMBEDEL, "
        "YOLBEDEL, YEMEK_GUN_SAYISI, YOL_GUN_SAYISI) VALUES (" +
        p.file + ", 'P1', 1, 'Ay', 0, 150, 60, 22, 0) RETURNING DOSYA_POZ_ID");
    p.payment =
        value("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) VALUES (" +
              p.file + ", '" + no + "', '2024-03-01', '2024-03-31') RETURNING HAKEDIS_ID");
    return p;
}

// 22 filled days of 31: weekends empty, an overtime cell and a leave code.
std::string sheetInsert(const Payment &p, int persons)
{
    std::string columns, values;
    for (int d = 1; d <= 31; ++d) {
        columns += ", G_" + std::to_string(d);
        if (d % 7 == 6 || d % 7 == 0 || d > 29)
            values += ", NULL";
        else if (d == 10)
            values += ", CASE WHEN k % 4 = 0 THEN 'x+1,5' ELSE 'x' END";
        else if (d == 11)
            values += ", CASE WHEN k % 9 = 0 THEN 'YI' ELSE 'x' END";
        else
            values += ", 'x'";
    }
    std::string ayemek;
    for (int d = 1; d <= 5; ++d)
        ayemek += ", AYEMEK_" + std::to_string(d);
    return "INSERT INTO PUANTAJ_1 (HAKEDIS_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, SIRA_NO" + columns +
           ayemek + ") SELECT " + p.payment + ", " + p.item + ", k, k % 30000" + values +
           ", 1, 1, 0, 1, k % 2 FROM generate_series(1, " + std::to_string(persons) + ") k";
}

struct Goal
{
    std::string name;
    double minRatio;
    double ratio;
};
std::vector<Goal> goals;
std::string only; // the first argument: run only the comparisons whose name holds it

// Best of the rounds for each side; each round runs the path and its
// baseline on the same data in savepoints of their own. Statements of a few
// milliseconds get more rounds, up to about a second of work, so that a busy
// machine's stalls do not decide their ratio.
void compare(const std::string &name, double minRatio, const std::function<void()> &prepare,
             const std::function<void()> &path, const std::function<void()> &between,
             const std::function<void()> &baseline)
{
    if (name.find(only) == std::string::npos)
        return;
    double bestPath = 1e9, bestBase = 1e9, spent = 0;
    for (int round = 0; round < kRounds || (round < kShortRounds && spent < 1.0); ++round) {
        exec("SAVEPOINT bench");
        prepare();
        const double pathTime = seconds(path);
        bestPath = std::min(bestPath, pathTime);
        exec("ROLLBACK TO SAVEPOINT bench");
        exec("SAVEPOINT bench");
        prepare();
        between();
        const double baseTime = seconds(baseline);
        bestBase = std::min(bestBase, baseTime);
        exec("ROLLBACK TO SAVEPOINT bench");
        spent += pathTime + baseTime;
    }
    const double ratio = bestBase / bestPath;
    std::printf("%-44s path %9.1f ms  baseline %9.1f ms  ratio %6.3f  goal >= %.2f%s\n",
                name.c_str(), bestPath * 1e3, bestBase * 1e3, ratio, minRatio,
                ratio >= minRatio ? "" : "  MISSED");
    std::fflush(stdout);
    goals.push_back({name, minRatio, ratio});
}

// A goal in time of its own: the best of kRounds runs must stay under it.
void within(const std::string &name, double limitSeconds, const std::function<void()> &work)
{
    if (name.find(only) == std::string::npos)
        return;
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        exec("SAVEPOINT bench");
        best = std::min(best, seconds(work));
        exec("ROLLBACK TO SAVEPOINT bench");
    }
    const bool met = best < limitSeconds;
    std::printf("%-44s path %9.1f ms  goal < %.0f ms%s\n", name.c_str(), best * 1e3,
                limitSeconds * 1e3, met ? "" : "  MISSED");
    std::fflush(stdout);
    goals.push_back({name, 1, met ? 1.0 : 0.0});
}

void timesheetBenches()
{
    // A live database holds earlier months: statistics come from one of them.
    const Payment earlier = payment("EARLIER");
    exec(sheetInsert(earlier, kSheetRows));
    exec("ANALYZE PUANTAJ_1, PUANTAJ_1_MESAI, MESAI_TUR");

    const Payment p = payment("SHEET");
    // What saving a whole sheet of 1,000 persons sends in one statement.
    within("timesheet of 1,000 persons saved", 1.0, [&] { exec(sheetInsert(p, 1000)); });

    const std::string insert = sheetInsert(p, kSheetRows);
    const std::string attendance =
        "SELECT HAKEDIS_ID, PUANTAJ_ID, DOSYA_POZ_ID, BORDRO_KISI_ID, G_NO, G_MESAI, G_FM "
        "FROM PUANTAJ_1_MESAI WHERE HAKEDIS_ID = " +
        p.payment;
    const std::string mesaiColumns = "PUANTAJ_1_MESAI (HAKEDIS_ID, PUANTAJ_ID, DOSYA_POZ_ID, "
                                     "BORDRO_KISI_ID, G_NO, G_MESAI, G_FM)";
    std::string rows;
    compare(
        "timesheet insert 10,000 x 22 days vs COPY", 0.5, [] {}, [&] { exec(insert); },
        [&] {
            // The sheet rows the COPY's key check needs, without their day rows.
            exec(insert);
            rows = copyOut(attendance);
            exec("DELETE FROM PUANTAJ_1_MESAI WHERE HAKEDIS_ID = " + p.payment);
        },
        [&] { copyIn(mesaiColumns, rows); });

    const std::string leave = value("SELECT MESAI_ID FROM MESAI_TUR WHERE KOD = 'R'");
    compare(
        "timesheet one-day update vs direct UPDATE", 0.5, [&] { exec(insert); },
        [&] { exec("UPDATE PUANTAJ_1 SET G_3 = 'R' WHERE HAKEDIS_ID = " + p.payment); }, [] {},
        [&] {
            exec("UPDATE PUANTAJ_1_MESAI SET G_MESAI = " + leave +
                 ", G_FM = 0 WHERE HAKEDIS_ID = " + p.payment + " AND G_NO = 3");
        });

    compare(
        "timesheet delete vs direct DELETE", 0.5, [&] { exec(insert); },
        [&] { exec("DELETE FROM PUANTAJ_1 WHERE HAKEDIS_ID = " + p.payment); }, [] {},
        [&] { exec("DELETE FROM PUANTAJ_1_MESAI WHERE HAKEDIS_ID = " + p.payment); });
}

// 1,000 persons of one payment on three items (a monthly one with meal days,
// a monthly one without, a daily one), each person at the unit price of the
// item, some with a disability record.
void payrollBenches()
{
    const Payment p = payment("PAYROLL");
    const std::string second = value("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, "
                                     "BIRIM, PERSONELTIP, YEMBEDEL) VALUES (" +
                                     p.file + ", 'P2', 1, 'Ay', 2, 0) RETURNING DOSYA_POZ_ID");
    const std::string third =
        value("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, BIRIM, PERSONELTIP, "
              "YEMBEDEL, YEMEK_GUN_SAYISI) VALUES (" +
              p.file + ", 'P3', 1, 'Gün', 0, 150, 20) RETURNING DOSYA_POZ_ID");
    exec(sheetInsert(p, kPersons));
    const std::string n = std::to_string(kPersons);
    const std::string itemOf = "(ARRAY[" + p.item + ", " + second + ", " + third + "])[k % 3 + 1]";
    exec("UPDATE PUANTAJ_1 SET DOSYA_POZ_ID = " + itemOf + " FROM generate_series(1, " + n +
         ") k WHERE HAKEDIS_ID = " + p.payment + " AND BORDRO_KISI_ID = k");
    exec("INSERT INTO BORDRO_KISI_ENGEL_DURUMU (BORDRO_KISI_ID, TIP, TARIH, ENGELLILIKDERECESI, "
         "PRIM_MUAFIYETI) "
         "SELECT k, k % 2, '2023-01-01', 2, k % 3 FROM generate_series(1, " +
         n + ", 7) k");
    exec("INSERT INTO DOSYA_SOSYAL_YARDIMLAR (DOSYA_ID, YARDIM_TIP, YEMEK_YARDIMI) VALUES (" +
         p.file + ", 2, 100)");
    exec("CREATE TEMP TABLE BENCH_SONUC (SIRA bigint, TUTAR numeric(36,12)) ON COMMIT DROP");
    exec("CREATE TEMP TABLE BENCH_KISI ON COMMIT DROP AS SELECT array_agg(" + itemOf +
         " ORDER BY k) AS POZ, array_agg(k ORDER BY k) AS KISI, "
         "array_agg((ARRAY[30000, 31500, 1500])[k % 3 + 1]::numeric ORDER BY k) AS FIYAT, "
         "array_agg(CASE WHEN k % 7 = 1 THEN 2 ELSE 0 END::smallint ORDER BY k) AS DERECE, "
         "array_agg(0::smallint ORDER BY k) AS YAKIN, "
         "array_agg((ARRAY['Ay', 'Ay', 'Gün'])[k % 3 + 1]::varchar ORDER BY k) AS BIRIM "
         "FROM generate_series(1, " +
         n + ") k");
    exec("ANALYZE PUANTAJ_1, BORDRO_KISI_ENGEL_DURUMU, DOSYA_POZ");

    const std::string plain =
        "INSERT INTO BENCH_SONUC SELECT k, 30000 + k * 1.5 FROM generate_series(1, " + n + ") k";
    const auto none = [] {};

    compare(
        "gross wage of 1,000 persons vs INSERT ... SELECT", 0.2, none,
        [&] {
            exec("INSERT INTO BENCH_SONUC SELECT b.SIRA, b.BRUT_MAAS FROM BENCH_KISI k, "
                 "FN_BORDRO_4D_BRUT_MAASLARI(" +
                 p.file + ", " + p.payment +
                 ", 5, 10, '2024-03-31', 20002.50, k.POZ, k.KISI, k.FIYAT, k.DERECE, k.YAKIN, "
                 "k.BIRIM) b");
        },
        none, [&] { exec(plain); });

    compare(
        "in-kind meal days of 1,000 persons vs INSERT ... SELECT", 0.2, none,
        [&] {
            exec("INSERT INTO BENCH_SONUC SELECT a.SIRA, a.GUN FROM BENCH_KISI k, "
                 "FN_BORDRO_AYNI_GUN_SAYILARI(" +
                 p.file + ", " + p.payment + ", false, k.POZ, k.KISI) a");
        },
        none, [&] { exec(plain); });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        only = argv[1];
    if (!bench::connect("SetSpeedBench"))
        return 2;
    exec("BEGIN");
    timesheetBenches();
    exec("ROLLBACK");
    // The timesheet rounds leave hundreds of thousands of dead sheet rows
    // behind; a live database's autovacuum would have removed them.
    exec("VACUUM ANALYZE PUANTAJ_1, PUANTAJ_1_MESAI");
    exec("BEGIN");
    payrollBenches();
    exec("ROLLBACK");
    PQfinish(conn);

    int missed = 0;
    for (const Goal &g : goals)
        missed += g.ratio < g.minRatio ? 1 : 0;
    if (missed) {
        std::printf("%d ratio(s) missed their goal\n", missed);
        return 1;
    }
    std::printf("every ratio meets its goal\n");
    return 0;
}
