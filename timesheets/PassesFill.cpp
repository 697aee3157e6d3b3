/*
 * Writes one value into a block of day cells of PUANTAJ_6, with one statement per day, or per day
 * and row when rows are listed. All of them run under one transaction guard, committed only after
 * the last update.
 */
#include "PassesFill.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

void FillPassCells(int hakedisId, int dosyaPozId, const QList<int> &days,
                   const std::optional<QList<int>> &rowIds, const QVariant &value)
{
    const QVariant stored = value.isNull() || !value.isValid() ? QVariant(0) : value;
    TransactionGuard tx;
    for (int day : days) {
        if (day < 1 || day > 31)
            continue;
        const QString update =
            QStringLiteral("UPDATE PUANTAJ_6 SET G_%1 = :v WHERE HAKEDIS_ID = :h AND "
                           "DOSYA_POZ_ID = :p")
                .arg(day);
        const SqlParams item{{QStringLiteral(":v"), stored},
                             {QStringLiteral(":h"), hakedisId},
                             {QStringLiteral(":p"), dosyaPozId}};
        // No list means every row of the item; a list that is present but empty updates none.
        if (!rowIds) {
            ExecSql(update, item);
            continue;
        }
        for (int id : *rowIds) {
            SqlParams row = item;
            row.insert(QStringLiteral(":id"), id);
            ExecSql(update + QStringLiteral(" AND ID = :id"), row);
        }
    }
    tx.commit();
}
