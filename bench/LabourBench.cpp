#include "BenchConnection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The labour-cost price difference (Madde 6) of a payment of 1,000 items per
// page beside its limit: an INSERT ... SELECT of the same result rows from a
// table that holds them. Ratio = project time / limit, same session and data;
// the run exits 1 when a ratio is above its goal (5). The day and hour pages
// run their set forms (directly, and routed as the screen's pass runs them;
// item by item through the router for comparison); the monthly and
// surplus-day pages run their set forms through their page routers, as the
// screen's pass runs them, and for comparison each item through its router.
//
// VELDAN_BENCH_PG names a database with the current schema as
// "host port user database" (a password comes from PGPASSWORD). Everything
// runs inside one transaction that is rolled back; every measured statement
// runs inside a savepoint that is rolled back after it.
namespace {

constexpr int kItems = 1000;
constexpr int kRounds = 7;
constexpr double kGoal = 5.0;

using bench::conn;
using bench::exec;
using bench::fail;
using bench::value;

// The median time of a statement, each run undone.
double median(const std::string &sql)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        exec("SAVEPOINT bench");
        const auto start = std::chrono::steady_clock::now();
        exec(sql);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        exec("ROLLBACK TO SAVEPOINT bench");
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int missed = 0;
const char *only = nullptr;

// The rows of `result` (a SELECT of a Madde 6 result type) stored by it
// beside the same rows copied from a table that holds them; `setup` changes
// the data for this comparison alone.
void compare(const char *name, const std::string &type, const std::string &result,
             const std::string &setup = {})
{
    if (only && !std::string(name).starts_with(only))
        return;
    exec("SAVEPOINT bench_setup");
    if (!setup.empty())
        exec(setup);
    exec("CREATE TEMP TABLE bench_kaynak OF " + type);
    // The rows are written as a payment's results are: into a logged table.
    exec("CREATE TABLE bench_hedef OF " + type);
    exec("INSERT INTO bench_kaynak " + result);
    const std::string rows = value("SELECT count(*) FROM bench_kaynak");
    const double project = median("INSERT INTO bench_hedef " + result);
    const double limit = median("INSERT INTO bench_hedef SELECT * FROM bench_kaynak");
    const double ratio = project / limit;
    const bool met = ratio <= kGoal;
    missed += met ? 0 : 1;
    std::printf("%-52s %8.2f ms / %6.2f ms (%s rows) = %7.2f  goal <= %.0f  %s\n", name,
                project * 1000, limit * 1000, rows.c_str(), ratio, kGoal, met ? "met" : "MISSED");
    exec("ROLLBACK TO SAVEPOINT bench_setup");
}

// A file tendered in March 2024 paid for February 2025, with the minimum
// wages, the pensioner rate and an overtime surcharge set; `kItems` items of
// each page (under a monthly parent where a page needs one), each with its
// quantity and rate row. Staff kinds and sub-item kinds vary by position; the
// rates are alike (as one payment's rate tables give them), except where a
// comparison makes every item's own.
struct Payment
{
    std::string file, payment;
};

Payment prepare()
{
    exec("DELETE FROM FIYAT_FARKI_ENDEKS WHERE ENDEKS_ID = 4");
    exec("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M2) VALUES (4, 2024, 20000)");
    exec("INSERT INTO FIYAT_FARKI_ENDEKS (ENDEKS_ID, YIL, M1) VALUES (4, 2025, 26005.51)");
    exec("INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ISCI, ISVEREN, TARIH_BASLANGIC, "
         "TARIH_BITIS) VALUES (1, 6, 7.5, 0, '2025-01-01', '2025-12-31')");
    exec("INSERT INTO BORDRO_FM_ZAM_ORANLARI (TUR, TARIH, ORAN_FF) VALUES (1, '2025-01-01', 50)");
    Payment p;
    p.file = value("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, IHALE_TARIHI, "
                   "DUZENLEME_TARIHI, ISE_BASLAMA_TARIHI, FIYAT_FARKI_MADDE, YEMEK_GUN_SAYISI) "
                   "VALUES ('BENCH-M6', 1, 3, '2024-03-15', '2024-03-01', '2024-04-01', 3, 22) "
                   "RETURNING DOSYA_ID");
    p.payment = value("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
                      "VALUES (" +
                      p.file + ", '1', '2025-02-01', '2025-02-28') RETURNING HAKEDIS_ID");
    const std::string parent = value(
        "INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, BIRIM, PERSONELTIP) VALUES (" +
        p.file + ", 'ANA', 1, 'Ay', 0) RETURNING DOSYA_POZ_ID");
    exec("INSERT INTO DP_ARTIK_GUN (DOSYA_POZ_ID, ARTIK_GUN_SURESI, YEMEK_GUN, YOL_GUN) VALUES (" +
         parent + ", 4, 4, 4)");
    const std::string n = std::to_string(kItems);
    // Page code, unit, staff kind, sub-item kind and SIRA_NO by position.
    exec("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, BIRIM, PERSONELTIP, POZ_ID, "
         "ALT_KALEM_TIP, SIRA_NO, ASGARI_UCRET_F_ORAN, YEMBEDEL, YEMEK_GUN_SAYISI, YOLBEDEL, "
         "YOL_GUN_SAYISI) "
         "SELECT " +
         p.file +
         ", s.sayfa || '-' || k, CASE WHEN s.sayfa = 'AY' AND k % 10 = 0 THEN 19 ELSE 1 END, "
         "s.birim, k % 3, CASE WHEN s.sayfa <> 'AY' THEN " +
         parent +
         " END, CASE s.sayfa WHEN 'GUN' THEN 6 + k % 2 WHEN 'ARTIK' THEN 8 END, "
         "CASE WHEN s.sayfa = 'SAAT' THEN (ARRAY[9, 10, 17])[k % 3 + 1] END, 12.5, 150, 22, 60, 22 "
         "FROM (VALUES ('AY', 'Ay'), ('GUN', 'Gün'), ('SAAT', 'Saat'), ('ARTIK', 'Gün')) "
         "s (sayfa, birim), generate_series(1, " +
         n + ") k");
    exec("INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, MIKTAR) SELECT " + p.payment +
         ", DOSYA_POZ_ID, 1 + DOSYA_POZ_ID % 7 FROM DOSYA_POZ WHERE DOSYA_ID = " + p.file +
         " ON CONFLICT (HAKEDIS_ID, DOSYA_POZ_ID) DO UPDATE SET MIKTAR = EXCLUDED.MIKTAR");
    exec("CALL ZQS_POZ_GUNCEL_ISVEREN_ORANI_KONTROL_INSERTUPDATE(" + p.file + ", " + p.payment +
         ")");
    exec("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET T_KISA_VADELI_S_PRIM = 2, "
         "T_ISVEREN_ISSIZLIK_PRIM = 2, T_MAL_YAS_OLUM_PRIM = 11, T_GENEL_SAGLIK_S_PRIM = 7.5, "
         "G_KISA_VADELI_S_PRIM = 2.25, G_ISVEREN_ISSIZLIK_PRIM = 2, G_MAL_YAS_OLUM_PRIM = 11, "
         "G_GENEL_SAGLIK_S_PRIM = 7.5 WHERE HAKEDIS_ID = " +
         p.payment);
    exec("ANALYZE DOSYA_POZ, HAKEDIS_METRAJ, POZ_GUNCEL_ISVEREN_ORANI");
    return p;
}

std::string idsOf(const Payment &p, const char *page)
{
    return "(SELECT array_agg(DOSYA_POZ_ID ORDER BY DOSYA_POZ_ID) FROM DOSYA_POZ WHERE DOSYA_ID "
           "= " +
           p.file + " AND KODU LIKE '" + page + "-%')";
}

// Each item of a page through its router, as the screen passes them.
std::string itemByItem(const Payment &p, const char *page, const char *router)
{
    return "SELECT r.* FROM unnest(" + idsOf(p, page) + ") AS k (poz), " + router + "(" +
           p.payment + ", k.poz) r";
}

} // namespace

// A first argument runs only the comparisons whose name starts with it
// ("daily", "hourly", "monthly", "surplus-day").
int main(int argc, char **argv)
{
    if (argc > 1)
        only = argv[1];
    if (!bench::connect("LabourBench"))
        return 2;
    exec("BEGIN");
    const Payment p = prepare();
    const std::string h = p.payment;
    // Every item with rates of its own: no two items share their figures.
    const std::string unlike = "UPDATE POZ_GUNCEL_ISVEREN_ORANI SET G_GENEL_SAGLIK_S_PRIM = 7.5 + "
                               "DOSYA_POZ_ID % 1000 / 1000.0 WHERE HAKEDIS_ID = " +
                               h;
    compare("daily, 1,000 items, set form", "MADDE6_BIRIM_SONUC",
            "SELECT * FROM FN_MADDE6_GUNLUK_FARKLARI_2(" + h + ", " + idsOf(p, "GUN") + ")");
    compare("hourly, 1,000 items, set form", "MADDE6_BIRIM_SONUC",
            "SELECT * FROM FN_MADDE6_SAATLIK_FARKLARI_2(" + h + ", " + idsOf(p, "SAAT") +
                ", array_fill(false, ARRAY[" + std::to_string(kItems) + "]))");
    compare("daily, 1,000 items, the screen's pass (routed set form)", "MADDE6_BIRIM_SONUC",
            "SELECT * FROM FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(" + h +
                ", 'SP_FIYAT_FARKI_MADDE6_GUNLUK', " + idsOf(p, "GUN") + ", NULL)");
    compare("daily, 1,000 items, item by item via router", "MADDE6_BIRIM_SONUC",
            itemByItem(p, "GUN", "SP_FIYAT_FARKI_MADDE6_GUNLUK"));
    compare("daily, 1,000 items with rates of their own, set form", "MADDE6_BIRIM_SONUC",
            "SELECT * FROM FN_MADDE6_GUNLUK_FARKLARI_2(" + h + ", " + idsOf(p, "GUN") + ")",
            unlike);
    compare("monthly, 1,000 items, the screen's pass (routed set form)", "MADDE6_AYLIK_SONUC",
            "SELECT * FROM FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(" + h + ", " + idsOf(p, "AY") +
                ")");
    compare("monthly, 1,000 items, item by item via router", "MADDE6_AYLIK_SONUC",
            itemByItem(p, "AY", "SP_FIYAT_FARKI_MADDE6_AYLIK"));
    compare("monthly, 1,000 items with rates of their own, the screen's pass", "MADDE6_AYLIK_SONUC",
            "SELECT * FROM FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI(" + h + ", " + idsOf(p, "AY") +
                ")",
            unlike);
    compare("surplus-day, 1,000 items, the screen's pass (routed set form)",
            "MADDE6_ARTIKGUN_SONUC",
            "SELECT * FROM FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(" + h + ", " +
                idsOf(p, "ARTIK") + ")");
    compare("surplus-day, 1,000 items, item by item via router", "MADDE6_ARTIKGUN_SONUC",
            itemByItem(p, "ARTIK", "SP_FIYAT_FARKI_MADDE6_ARTIKGUN"));
    compare("surplus-day, 1,000 items with rates of their own, the screen's pass",
            "MADDE6_ARTIKGUN_SONUC",
            "SELECT * FROM FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(" + h + ", " +
                idsOf(p, "ARTIK") + ")",
            unlike);
    exec("ROLLBACK");
    PQfinish(conn);
    if (missed) {
        std::printf("%d ratio(s) missed their goal\n", missed);
        return 1;
    }
    std::printf("every ratio meets its goal\n");
    return 0;
}
