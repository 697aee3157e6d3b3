/*
 * Computes the cumulative figures of a quantity row before its post, writes its detail line after
 * it, copies rows from an earlier payment and checks a row before deletion. SetOngoingRowTotals
 * changes the dataset row itself, while ReplaceOngoingLine and CopyPreviousPaymentRows write
 * through SQL in a transaction. A deletion takes three calls in order: the check, the question put
 * by the caller, then DeleteOngoingRow, which does not repeat the check.
 */
#include "OngoingWorkRows.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "GreenBookRows.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

const QString kLine = QStringLiteral("\n");

// A previous 40 and a current 15 give a total of 55. The old total is overwritten, so posting the
// row again does not add the value twice.
void sumInto(SqlDataSet &row, const char *total, const char *previous, const char *current)
{
    row.setValue(QLatin1String(total), QVariant::fromValue(row.asDecimal(QLatin1String(previous)) +
                                                           row.asDecimal(QLatin1String(current))));
}

} // namespace

void SetOngoingRowTotals(SqlDataSet &quantityRow, bool lumpSum)
{
    if (lumpSum)
        sumInto(quantityRow, "TOPLAM_YUZDE", "ONCEKI_YUZDE", "YUZDE");
    else
        sumInto(quantityRow, "TOPLAM_MIKTAR", "ONCEKI_MIKTAR", "MIKTAR");
    sumInto(quantityRow, "TOPLAM_TUTAR", "ONCEKI_TUTAR", "TUTAR");
}

QString OngoingLineText(const QString &hakedisNo, const QString &kodu, bool lumpSum)
{
    return hakedisNo + QStringLiteral(" Nolu Hakediş ") + kodu +
           (lumpSum ? QStringLiteral("  Poz Yüzdesi") : QStringLiteral("  Poz Miktarı"));
}

void ReplaceOngoingLine(int metrajId, const QString &hakedisNo, const QString &kodu, bool lumpSum,
                        const QVariant &value)
{
    const SqlParams row{{QStringLiteral(":m"), metrajId}};
    TransactionGuard tx;
    // Lines with another TIP stay, and they count in the numbering below.
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m AND TIP = 1"),
            row);
    // The aggregate without GROUP BY gives one row even when no lines are left, so a line is
    // inserted in that case too: SIRA_NO is then 1, and 4 after a highest number of 3. A null
    // value is bound as a null double and still makes a line.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_METRAJ_DETAY (METRAJ_ID, SIRA_NO, ACIKLAMA, %1, "
                           "KILITLI, TIP) SELECT :m, coalesce(max(SIRA_NO), 0) + 1, :a, :v, 0, 1 "
                           "FROM HAKEDIS_METRAJ_DETAY WHERE METRAJ_ID = :m")
                .arg(lumpSum ? QStringLiteral("YUZDE") : QStringLiteral("MIKTAR")),
            {{QStringLiteral(":m"), metrajId},
             {QStringLiteral(":a"), OngoingLineText(hakedisNo, kodu, lumpSum)},
             {QStringLiteral(":v"), value.isNull() ? QVariant(QMetaType::fromType<double>())
                                                   : value}});
    tx.commit();
}

void CopyPreviousPaymentRows(int fromHakedisId, int toHakedisId)
{
    const QString refusal = QStringLiteral("Aktarılmış Pozlar Tekrar Aktarılamaz..!");
    const SqlParams payments{{QStringLiteral(":to"), toHakedisId},
                             {QStringLiteral(":from"), fromHakedisId}};
    // One shared DOSYA_POZ_ID is enough to refuse the whole copy.
    if (QueryScalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ m WHERE HAKEDIS_ID = :to "
                                   "AND DOSYA_POZ_ID IN (SELECT DOSYA_POZ_ID FROM HAKEDIS_METRAJ "
                                   "WHERE HAKEDIS_ID = :from)"),
                    payments)
            .toInt() > 0)
        throw AppError(refusal);
    try {
        TransactionGuard tx;
        // A source row with TOPLAM_MIKTAR 55 arrives with 55 in both ONCEKI_MIKTAR and
        // TOPLAM_MIKTAR. MIKTAR is left out, since nothing has been typed for the new payment.
        ExecSql(QStringLiteral(
                    "INSERT INTO HAKEDIS_METRAJ (HAKEDIS_ID, DOSYA_POZ_ID, DOSYA_IS_GRUP_ID, "
                    "SIRA_NO, ONCEKI_MIKTAR, TOPLAM_MIKTAR, ONCEKI_YUZDE, TOPLAM_YUZDE) "
                    "SELECT :to, DOSYA_POZ_ID, DOSYA_IS_GRUP_ID, SIRA_NO, TOPLAM_MIKTAR, "
                    "TOPLAM_MIKTAR, TOPLAM_YUZDE, TOPLAM_YUZDE FROM HAKEDIS_METRAJ "
                    "WHERE HAKEDIS_ID = :from"),
                payments);
        tx.commit();
    } catch (const AppError &) {
        // Rows another workstation copied meanwhile.
        throw AppError(refusal);
    }
}

OngoingRowDeleteCheck CheckOngoingRowDelete(int metrajId)
{
    const QuantityRowFacts row = ReadQuantityRow(metrajId);
    // Tested before the parent, so a sub-item with an earlier quantity gets the warning.
    if (row.onceki > Decimal(0))
        return {true, false, QStringLiteral("Önceki Hakediş Miktarı dolu olan Poz Silinemez..!")};
    if (row.parentId > 0)
        return {false, true,
                QStringLiteral("\"") + row.tanimi + QStringLiteral("\" Pozu: ") + kLine +
                    QStringLiteral("\"") + row.parentTanimi + QStringLiteral("\" Pozu için;") +
                    kLine +
                    QStringLiteral("Hesaplanan Fazla Mesai/Çalışma Miktarının Aktarılacağ Pozdur.") +
                    kLine + QStringLiteral("Bu Pozu Silmek için \"") + row.parentTanimi +
                    QStringLiteral("\" Pozunun Silinmesi Yeterli Olacaktır.")};
    return {};
}

QString OngoingRowDeleteQuestion()
{
    return QStringLiteral("Seçili Poz Bilgisi Silinecek.") + kLine +
           QStringLiteral("Bu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");
}

void DeleteOngoingRow(int hakedisId, int metrajId)
{
    // The row is read again, so the deletion works on its state after the question was answered.
    DeleteQuantityRow(hakedisId, ReadQuantityRow(metrajId));
}
