#include "SchemaItemsPaymentsFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class SchemaItemsPaymentsSavePlans : public SchemaItemsPaymentsTest
{
protected:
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
    const QString former = QStringLiteral(
        "SELECT concat_ws('|', %1) FROM (SELECT :d::timestamp AS d, :c::smallint AS c) x");
    const QString kinds = QStringLiteral(
        "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 2::smallint, 1::smallint)::double precision, "
        "CASE WHEN c = 0 THEN FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 4::smallint, "
        "1::smallint)::double precision ELSE 0 END, "
        "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 1::smallint, 1::smallint, CASE WHEN c = 0 THEN "
        "'G' END)::double precision, "
        "CASE WHEN c = 0 THEN FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 1::smallint, 1::smallint, "
        "'M')::double precision ELSE 0 END, "
        "FN_GET_BORDRO_SG_PRIM_ORANLARI(d, c, 5::smallint, 1::smallint)::double precision");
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
                      scalar(former.arg(kinds), params).toString())
                << date << " retired " << retired;
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', KISA, ISSIZLIK, GSS, MYO, SSK) FROM "
                                    "ISVEREN_SG_PRIM_ORANLARI('2025-06-30 17:45', true)"))
                  .toString(),
              QStringLiteral("2.375|2|7.5|11"))
        << "two periods summed on the shared day, no worker rate of kind 5 then";
}

} // namespace
