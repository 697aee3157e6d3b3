#include "SchemaItemsPaymentsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The payroll's look-up of each kind an item's rate row keeps, at date d
// for staff status c.
const QString kKinds = QStringLiteral(
    "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 2::smallint, 1::smallint)::double precision, "
    "CASE WHEN c = 0 THEN FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 4::smallint, "
    "1::smallint)::double precision ELSE 0 END, "
    "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 1::smallint, 1::smallint, CASE WHEN c = 0 THEN "
    "'G' END)::double precision, "
    "CASE WHEN c = 0 THEN FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 1::smallint, 1::smallint, "
    "'M')::double precision ELSE 0 END, "
    "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 5::smallint, 1::smallint)::double precision");

class SchemaItemsPaymentsSavePlans : public SchemaItemsPaymentsTest
{
protected:
    // Periods that meet on a shared day, kinds with and without a rate at a
    // date, both staff statuses.
    static void setRates()
    {
        sql(QStringLiteral("DELETE FROM BORDRO_SG_PRIM_ORANLARI"));
        sql(QStringLiteral(
            "INSERT INTO BORDRO_SG_PRIM_ORANLARI (SGKSTATUSU, TUR, ALTTUR, ISVEREN, ISCI, "
            "TARIH_BASLANGIC, TARIH_BITIS) VALUES "
            "(0, 2, NULL, 2.25, 0, '2025-01-01', '2025-06-30'), "
            "(0, 2, NULL, 0.125, 0, '2025-06-30', '2025-12-31'), "
            "(0, 4, NULL, 2, 1, '2025-01-01', '2025-12-31'), "
            "(0, 1, 'G', 7.5, 5, '2025-01-01', '2025-12-31'), "
            "(0, 1, 'M', 11, 9, '2025-01-01', '2025-12-31'), "
            "(0, 5, NULL, 20.5, 14, '2025-01-01', '2025-03-31'), "
            "(1, 2, NULL, 2.5, 0, '2025-01-01', '2025-12-31'), "
            "(1, 1, 'G', 7.5, 0, '2025-01-01', '2025-12-31'), "
            "(1, 1, 'M', 12.125, 0, '2025-01-01', '2025-12-31'), "
            "(1, 5, NULL, 22.375, 0, '2025-04-01', '2025-12-31')"));
    }

    static double estimatedCost(const QString &statement)
    {
        // EXPLAIN cannot be prepared: it runs as plain text.
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + statement) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return QJsonDocument::fromJson(q.value(0).toString().toUtf8())
            .array()
            .at(0)
            .toObject()
            .value(QStringLiteral("Plan"))
            .toObject()
            .value(QStringLiteral("Total Cost"))
            .toDouble();
    }
};

// An item save must never compile code: the statements on a save path are
// planned well below the JIT threshold, and no trigger or procedure lets the
// server compile anyway.
TEST_F(SchemaItemsPaymentsSavePlans, ItemTriggerRatesArePlannedBelowTheJitThreshold)
{
    const double threshold =
        scalar(QStringLiteral("SELECT current_setting('jit_above_cost')::float8")).toDouble();
    const double cost = estimatedCost(QStringLiteral(
        "SELECT t.SSK, g.SSK FROM DOSYA f JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = f.DOSYA_ID "
        "CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(f.IHALE_TARIHI, true) t "
        "CROSS JOIN LATERAL ISVEREN_SG_PRIM_ORANLARI(h.BAS_TARIHI, true) g "
        "WHERE f.DOSYA_ID = 1"));
    EXPECT_LT(cost, threshold / 100) << cost;
}

TEST_F(SchemaItemsPaymentsSavePlans, NoTriggerOrProcedureCompilesCode)
{
    const QStringList compiling = rowsOf(
        QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p "
                       "JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = current_schema() "
                       "AND (p.prokind = 'p' OR p.prorettype = 'trigger'::regtype) "
                       "AND NOT coalesce(p.proconfig, '{}') @> ARRAY['jit=off'] ORDER BY 1"));
    EXPECT_TRUE(compiling.isEmpty()) << compiling.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE prorettype = "
                                    "'trigger'::regtype AND proconfig @> ARRAY['jit=off']"))
                  .toInt(),
              20);
}

// The item trigger reads an item's premium rates in one pass over the rate
// table; each share is still what the payroll's look-up gives for its kind:
// periods summed, the last day whole, a kind without a rate NULL, sub-kinds
// apart for workers and together for retired staff.
TEST_F(SchemaItemsPaymentsSavePlans, ItemRatesAreThePayrollLookupsOfEachKind)
{
    setRates();
    const QString former = QStringLiteral(
        "SELECT concat_ws('|', %1) FROM (SELECT :d::timestamp AS d, :c::smallint AS c) x");
    for (const char *date : {"2025-02-10", "2025-06-30 17:45", "2025-03-31 23:59", "2025-05-01",
                             "2024-12-31", "2026-01-01"}) {
        for (const char *retired : {"0", "1"}) {
            const QVariantMap params{{QStringLiteral(":d"), QLatin1String(date)},
                                     {QStringLiteral(":c"), QLatin1String(retired)}};
            EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', KISA, ISSIZLIK, GSS, MYO, SSK) "
                                            "FROM ISVEREN_SG_PRIM_ORANLARI(:d::timestamp, "
                                            ":c::smallint = 0)"),
                             params)
                          .toString(),
                      scalar(former.arg(kKinds), params).toString())
                << date << " retired " << retired;
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', KISA, ISSIZLIK, GSS, MYO, SSK) FROM "
                                    "ISVEREN_SG_PRIM_ORANLARI('2025-06-30 17:45', true)"))
                  .toString(),
              QStringLiteral("2.375|2|7.5|11"))
        << "two periods summed on the shared day, no worker rate of kind 5 then";
}

// An item's save reads the rates of all its rows' dates in one statement;
// each payment's row holds what the payroll's look-ups give at the tender
// date and at the payment's start: items of both staff statuses saved
// together, a file without a tender date, two payments starting on one day,
// a payment starting at the tender date, dates without any rate.
TEST_F(SchemaItemsPaymentsSavePlans, ItemSaveStoresEachPaymentsRatesOfTheDatesLookups)
{
    setRates();
    const int undated = newFile(QStringLiteral("ORAN-1"));
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = NULL WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), undated}});
    const int dated = newFile(QStringLiteral("ORAN-2"));
    sql(QStringLiteral("UPDATE DOSYA SET IHALE_TARIHI = '2025-06-30 17:45' WHERE DOSYA_ID = :f"),
        {{QStringLiteral(":f"), dated}});
    newPayment(undated, QStringLiteral("1"), QStringLiteral("2025-02-10"), QStringLiteral("2025-02-28"));
    newPayment(undated, QStringLiteral("2"), QStringLiteral("2025-05-01"), QStringLiteral("2025-05-15"));
    newPayment(undated, QStringLiteral("3"), QStringLiteral("2025-05-01 12:00"),
               QStringLiteral("2025-05-31"));
    newPayment(undated, QStringLiteral("4"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
    newPayment(dated, QStringLiteral("1"), QStringLiteral("2024-12-31"), QStringLiteral("2025-01-31"));
    newPayment(dated, QStringLiteral("2"), QStringLiteral("2025-03-31 23:59"),
               QStringLiteral("2025-04-30"));
    newPayment(dated, QStringLiteral("3"), QStringLiteral("2025-06-30 17:45"),
               QStringLiteral("2025-07-31"));
    sql(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, PUANTAJ_CETVEL_ID, PERSONELTIP) "
                       "VALUES (:u, 'I-0', 1, 0), (:u, 'I-2', 2, 2), (:u, 'I-N', 19, NULL), "
                       "(:d, 'I-1', 1, 1), (:d, 'I-3', 2, 3)"),
        {{QStringLiteral(":u"), undated}, {QStringLiteral(":d"), dated}});
    newItem(dated, QStringLiteral("I-4"), 19, QStringLiteral("PERSONELTIP"), QStringLiteral("0"));

    const QString stored = QStringLiteral(
        "SELECT string_agg(concat_ws(' ', p.KODU, h.HAKEDIS_NO, ROW(r.T_KISA_VADELI_S_PRIM, "
        "r.T_ISVEREN_ISSIZLIK_PRIM, r.T_GENEL_SAGLIK_S_PRIM, r.T_MAL_YAS_OLUM_PRIM, "
        "r.T_SSK_ISVEREN_ORANI), ROW(r.G_KISA_VADELI_S_PRIM, r.G_ISVEREN_ISSIZLIK_PRIM, "
        "r.G_GENEL_SAGLIK_S_PRIM, r.G_MAL_YAS_OLUM_PRIM, r.G_SSK_ISVEREN_ORANI)), ';' "
        "ORDER BY p.DOSYA_ID, p.KODU, h.HAKEDIS_NO) "
        "FROM POZ_GUNCEL_ISVEREN_ORANI r JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = r.DOSYA_POZ_ID "
        "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = r.HAKEDIS_ID WHERE p.DOSYA_ID IN (:u, :d)");
    const QString lookedUp = QStringLiteral(
        "SELECT string_agg(concat_ws(' ', p.KODU, h.HAKEDIS_NO, "
        "(SELECT ROW(%1) FROM (SELECT f.IHALE_TARIHI::timestamp AS d, s.c) x), "
        "(SELECT ROW(%1) FROM (SELECT h.BAS_TARIHI::timestamp AS d, s.c) x)), ';' "
        "ORDER BY p.DOSYA_ID, p.KODU, h.HAKEDIS_NO) "
        "FROM DOSYA_POZ p JOIN DOSYA f ON f.DOSYA_ID = p.DOSYA_ID "
        "JOIN DOSYA_HAKEDIS h ON h.DOSYA_ID = p.DOSYA_ID "
        "CROSS JOIN LATERAL (SELECT CASE WHEN coalesce(p.PERSONELTIP, 0) IN (0, 1) THEN 0 "
        "ELSE 1 END::smallint AS c) s WHERE p.DOSYA_ID IN (:u, :d)")
                                 .arg(kKinds);
    const QVariantMap files{{QStringLiteral(":u"), undated}, {QStringLiteral(":d"), dated}};
    const QString rows = scalar(stored, files).toString();
    EXPECT_EQ(rows, scalar(lookedUp, files).toString());
    EXPECT_EQ(rows.count(QLatin1Char(';')) + 1, 3 * 4 + 3 * 3) << rows.toStdString();
}

} // namespace
