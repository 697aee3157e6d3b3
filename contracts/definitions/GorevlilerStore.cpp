/*
 * Finds and removes an official by name in the signature table, whose rows refer to him only by
 * the text in the principal and deputy columns. Counting and deleting start from the same name
 * condition, so both treat letter case alike.
 */
#include "GorevlilerStore.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

namespace {

const QString kNamesHim = QStringLiteral("(lower(PERS_ADI_ASIL) = lower(:P1) "
                                         "OR lower(PERS_ADI_YEDEK) = lower(:P1))");

} // namespace

int SignatureRowsNaming(const QString &persAdi)
{
    return CountRecords(QStringLiteral("BIRIM_KASE WHERE ") + kNamesHim,
                        {{QStringLiteral(":P1"), persAdi}});
}

void DeleteOfficial(int personelId, const QString &persAdi)
{
    const SqlParams name{{QStringLiteral(":P1"), persAdi}};
    TransactionGuard tx;
    // Only the rows he leaves empty: signature rows that had no name before
    // belong to someone else's unfinished list.
    ExecSql(
        QStringLiteral("DELETE FROM BIRIM_KASE WHERE ") + kNamesHim +
            QStringLiteral(" AND (PERS_ADI_ASIL IS NULL OR lower(PERS_ADI_ASIL) = lower(:P1))"
                           " AND (PERS_ADI_YEDEK IS NULL OR lower(PERS_ADI_YEDEK) = lower(:P1))"),
        name);
    // The delete has to run before this, because it recognises him by the names still in the row.
    // With Ali removed, (Ali, empty) is already gone and (Ali, Veli) becomes (empty, Veli).
    ExecSql(QStringLiteral("UPDATE BIRIM_KASE SET PERS_ADI_ASIL = NULL "
                           "WHERE lower(PERS_ADI_ASIL) = lower(:P1)"),
            name);
    ExecSql(QStringLiteral("UPDATE BIRIM_KASE SET PERS_ADI_YEDEK = NULL "
                           "WHERE lower(PERS_ADI_YEDEK) = lower(:P1)"),
            name);
    ExecSql(QStringLiteral("DELETE FROM KURUMPERS WHERE PERSONELID = :PrmID"),
            {{QStringLiteral(":PrmID"), personelId}});
    tx.commit();
}
