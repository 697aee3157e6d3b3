/*
 * Reads and changes single deduction rows of a payment, each statement addressing its row by ID.
 * The refusal functions return the text to show, or an empty string when the change may go on. The
 * functions that write do not consult them, so a caller has to ask first.
 */
#include "CoverDeductionEdits.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

// Compared with SIRA_NO, not with the row's ID.
constexpr int kDelayPenaltyRow = 6;
// Compared with both SIRA_NO and PARENT_ID in DeductionTextEditable.
constexpr int kWithholdingRow = 3;

SqlParams rowParam(int rowId)
{
    return {{QStringLiteral(":PrmID"), rowId}};
}

// The assignment becomes part of the SQL text and must contain :PrmDeger; the value itself is
// bound.
void setColumn(int rowId, const QString &assignment, const QVariant &value)
{
    SqlParams params = rowParam(rowId);
    params.insert(QStringLiteral(":PrmDeger"), value);
    ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET %1 WHERE ID = :PrmID").arg(assignment),
            params);
}

} // namespace

QString DeductionDeleteRefusal(int rowId)
{
    // A NULL owner counts as 1 and a NULL SILINMEZ as 0, so such rows can be deleted.
    const bool system =
        QueryScalar(QStringLiteral("SELECT coalesce(SAHIBI, 1) = 0 OR coalesce(SILINMEZ, 0) = 1 "
                                   "FROM HAKEDIS_KESINTI WHERE ID = :PrmID"),
                    rowParam(rowId))
            .toBool();
    return system ? QStringLiteral("Bu kalem programın orjinal verisi olarak tanımlanmıştır."
                                   "Silme işlemi yapamazsınız.")
                  : QString();
}

void DeleteDeduction(int rowId)
{
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE ID = :PrmID"), rowParam(rowId));
}

int AddDeduction(int hakedisId)
{
    // max() without GROUP BY yields one row even for a payment with no deductions, so the first
    // gets number 1; after a highest of 7 comes 8. SAHIBI 1 and SILINMEZ 0 keep the new row
    // deletable.
    return QueryScalar(
               QStringLiteral(
                   "INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, PARENT_ID, SILINMEZ, SAHIBI, "
                   "TUTAR) SELECT :PrmHakedisID, coalesce(max(SIRA_NO), 0) + 1, 0, 0, 1, 0 "
                   "FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID RETURNING ID"),
               {{QStringLiteral(":PrmHakedisID"), hakedisId}})
        .toInt();
}

QString DeductionAmountRefusal(int rowId, bool delayPenaltyAutomatic)
{
    QSqlQuery q = runSql(QStringLiteral("SELECT SIRA_NO, coalesce(DOSYA_CEZA_KESINTI_ID, 0) "
                                        "FROM HAKEDIS_KESINTI WHERE ID = :PrmID"),
                         rowParam(rowId));
    // An unknown row gives no refusal.
    if (!q.next())
        return {};
    if (delayPenaltyAutomatic && q.value(0).toInt() == kDelayPenaltyRow)
        return QStringLiteral("Ek Uygulamalarda, Gecikme Cezası Otomatik Aktarılsın Seçili "
                              "Olduğundan Değişiklik Yapamazsınız!..");
    if (q.value(1).toInt() > 0)
        return QStringLiteral("Ek Uygulamalarda, Ceza Kesintisi Otomatik Aktarılsın Seçili "
                              "Olduğundan Değişiklik Yapamazsınız!..");
    return {};
}

void SetDeductionAmount(int rowId, const Decimal &amount)
{
    setColumn(rowId, QStringLiteral("TUTAR = CAST(:PrmDeger AS numeric)"),
              QVariant::fromValue(amount));
}

void SetDeductionText(int rowId, const QString &text)
{
    setColumn(rowId, QStringLiteral("ACIKLAMA = :PrmDeger"), text);
}

void SetDeductionFormula(int rowId, const QString &formula)
{
    // A blank formula is stored as NULL.
    setColumn(rowId, QStringLiteral("FORMUL = CAST(:PrmDeger AS varchar)"),
              formula.trimmed().isEmpty() ? QVariant() : QVariant(formula.trimmed()));
}

bool DeductionTextEditable(int siraNo, int parentId)
{
    // Rows 1 to 3 and children of row 3 are closed: 4 under parent 0 is editable, 4 under parent 3
    // is not.
    return (siraNo < 1 || siraNo > kWithholdingRow) && parentId != kWithholdingRow;
}
