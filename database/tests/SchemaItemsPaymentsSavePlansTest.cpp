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

} // namespace
