/*
 * Builds and runs the SQL behind a file's payment summary and the figures typed over it. One list
 * of column pairs drives reading, writing and clearing, so these statements cover the same
 * columns. An override is a non-null OZT_ column; null means that the computed figure applies. A
 * write is one transaction: it checks the lock, remembers the overrides, blanks them to get the
 * computed row, then stores a result for each pair.
 */
#include "PaymentSummary.h"

#include "DbHelpers.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace {

// A statement that appends this condition must alias DOSYA_HAKEDIS as h. A null KILITLI counts as
// unlocked and a null ARSIV as not archived.
const QString kUnlocked = QStringLiteral(
    "coalesce(h.KILITLI, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM DOSYA d "
    "WHERE d.DOSYA_ID = h.DOSYA_ID AND coalesce(d.ARSIV, 0) = 1)");

const QString kCoefficient = QStringLiteral("F_F_KATSAYI");

// Gives no value for null and for blank text, which the writer takes as a wish to clear the
// override; a typed 0 is a value and not a blank.
std::optional<Decimal> decimalOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

} // namespace

const QList<SummaryOverride> &SummaryOverrides()
{
    static const QList<SummaryOverride> pairs = [] {
        QList<SummaryOverride> out;
        for (const char *name : {"HAKEDIS_TOPLAM", "O_HAKEDIS_TOPLAMI", "HAKEDIS_TUTARI",
                                 "MAHSUP_AVANS", "F_F_AN", "F_F_KATSAYI", "F_F_MADDE7",
                                 "F_F_MADDE8", "F_F_OTV", "F_F_FARKI", "BU_HAKEDIS_TOPLAMI"}) {
            const QString column = QString::fromLatin1(name);
            // F_F_AN is paired with OZT_F_F_AN, for example. The names are pasted into SQL text,
            // so they must stay fixed column names, and a new one needs both columns to exist.
            out.append({column, QStringLiteral("OZT_") + column});
        }
        return out;
    }();
    return pairs;
}

QString SummarySql()
{
    return QStringLiteral("SELECT * FROM SP_HAKEDIS_OZETI(:PrmDosyaID, :PrmHakedisID, 2, "
                          ":PrmDecimalFF, 2)");
}

QVariantMap SummaryParams(const SummaryContext &context)
{
    return {{QStringLiteral(":PrmDosyaID"), context.dosyaId},
            {QStringLiteral(":PrmHakedisID"), context.hakedisId},
            {QStringLiteral(":PrmDecimalFF"), context.decimalFF}};
}

bool SummaryRowWritable(int hakedisId)
{
    return CountRecords(QStringLiteral("DOSYA_HAKEDIS h WHERE h.HAKEDIS_ID = :PrmHakedisID AND ") +
                            kUnlocked,
                        {{QStringLiteral(":PrmHakedisID"), hakedisId}}) > 0;
}

// The payment's summary row as the list computes it without its overrides:
// they are dropped inside the caller's transaction and put back by the write.
QVariantMap computedRow(const SummaryContext &context, int hakedisId)
{
    QStringList cleared;
    for (const SummaryOverride &pair : SummaryOverrides())
        cleared.append(pair.overrideColumn + QStringLiteral(" = NULL"));
    // Inside the transaction the SELECT below sees these nulls, so the summary is computed without
    // the payment's overrides. The caller must have read them before and must write them again
    // before it commits.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET ") + cleared.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId}});
    QSqlQuery q = runSql(SummarySql() + QStringLiteral(" WHERE HAKEDIS_ID = :PrmRowID"),
                            [&] {
                                QVariantMap params = SummaryParams(context);
                                params.insert(QStringLiteral(":PrmRowID"), hakedisId);
                                return params;
                            }());
    QVariantMap row;
    if (q.next())
        for (const SummaryOverride &pair : SummaryOverrides())
            row.insert(pair.column, q.isNull(pair.column) ? QVariant() : q.value(pair.column));
    return row;
}

bool WriteSummaryOverrides(const SummaryContext &context, int hakedisId,
                           const QVariantMap &edited)
{
    TransactionGuard guard;
    if (!SummaryRowWritable(hakedisId))
        return false;
    QStringList kept;
    for (const SummaryOverride &pair : SummaryOverrides())
        kept.append(pair.overrideColumn);
    // Read before computedRow, which sets these columns to null. The row is there, as
    // SummaryRowWritable has just counted it.
    QSqlQuery before =
        runSql(QStringLiteral("SELECT ") + kept.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
                  {{QStringLiteral(":PrmHakedisID"), hakedisId}});
    before.next();
    QVariantMap overrides;
    for (const SummaryOverride &pair : SummaryOverrides())
        overrides.insert(pair.column, before.isNull(pair.overrideColumn)
                                          ? QVariant()
                                          : before.value(pair.overrideColumn));

    const QVariantMap computed = computedRow(context, hakedisId);
    QStringList assignments;
    SqlParams params{{QStringLiteral(":PrmHakedisID"), hakedisId}};
    for (const SummaryOverride &pair : SummaryOverrides()) {
        QVariant stored = overrides.value(pair.column);
        if (context.communications && pair.column == kCoefficient) {
            stored = QVariant::fromValue(Decimal());
        } else if (edited.contains(pair.column)) {
            const std::optional<Decimal> typed = decimalOf(edited.value(pair.column));
            const std::optional<Decimal> shown = decimalOf(computed.value(pair.column));
            // With 1500.00 computed, typing 1600.00 stores 1600.00, while 1500.00 or an empty cell
            // stores null. If there is no computed figure, a typed number differs from it and is
            // kept.
            stored = typed && typed != shown ? QVariant::fromValue(*typed) : QVariant();
        }
        const QString name = QStringLiteral(":Prm") + pair.overrideColumn;
        // The cast gives the placeholder a numeric type even when null is bound.
        assignments.append(pair.overrideColumn + QStringLiteral(" = CAST(") + name +
                           QStringLiteral(" AS numeric)"));
        params.insert(name, stored);
    }
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE HAKEDIS_ID = :PrmHakedisID"),
            params);
    guard.commit();
    return true;
}

QStringList OverriddenColumns(int hakedisId)
{
    // A CASE without ELSE is null for an unset override and concat_ws skips nulls, so overrides of
    // MAHSUP_AVANS and F_F_AN give 'MAHSUP_AVANS,F_F_AN'. A stored 0 counts as an override.
    QStringList checks;
    for (const SummaryOverride &pair : SummaryOverrides())
        checks.append(QStringLiteral("CASE WHEN %1 IS NOT NULL THEN '%2' END")
                          .arg(pair.overrideColumn, pair.column));
    const QString list =
        QueryScalar(QStringLiteral("SELECT concat_ws(',', ") + checks.join(QStringLiteral(", ")) +
                        QStringLiteral(") FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
                    {{QStringLiteral(":PrmHakedisID"), hakedisId}})
            .toString();
    // Splitting an empty string would give a list with one empty name.
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

void ClearSummaryOverrides(const SummaryContext &context)
{
    TransactionGuard guard;
    QStringList assignments;
    for (const SummaryOverride &pair : SummaryOverrides())
        assignments.append(pair.overrideColumn + QStringLiteral(" = NULL"));
    // Only payments that start no later than the context's payment are cleared: with starts in
    // January, February and March and the February one chosen, March keeps its overrides. An
    // unknown payment makes the subquery null, and nothing matches.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS h SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE h.DOSYA_ID = :PrmDosyaID AND h.BAS_TARIHI <= (SELECT "
                               "x.BAS_TARIHI FROM DOSYA_HAKEDIS x WHERE x.HAKEDIS_ID = "
                               ":PrmHakedisID) AND ") +
                kUnlocked,
            {{QStringLiteral(":PrmDosyaID"), context.dosyaId},
             {QStringLiteral(":PrmHakedisID"), context.hakedisId}});
    // Has to follow the update above, which also sets the coefficient override of these payments
    // to null.
    ZeroCommunicationsCoefficients(context);
    guard.commit();
}

void ZeroCommunicationsCoefficients(const SummaryContext &context)
{
    if (!context.communications)
        return;
    // A null override is included because it would let a computed coefficient through; rows with 0
    // in both columns are left untouched.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS h SET FF_KATSAYI = 0, OZT_F_F_KATSAYI = 0 "
                           "WHERE h.DOSYA_ID = :PrmDosyaID AND (coalesce(h.FF_KATSAYI, 0) <> 0 "
                           "OR coalesce(h.OZT_F_F_KATSAYI, 0) <> 0 OR h.OZT_F_F_KATSAYI IS NULL) "
                           "AND ") +
                kUnlocked,
            {{QStringLiteral(":PrmDosyaID"), context.dosyaId}});
}
