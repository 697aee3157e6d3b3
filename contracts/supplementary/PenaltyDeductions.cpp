/*
 * Builds the SQL that lists, prints and totals a payment's penalty deductions, does the arithmetic
 * between price, rate and amount, checks an entry before it is saved, and keeps the cover sheet in
 * step. The checks and sums work on the values passed in and touch no database, while
 * PenaltiesTotalWith(), CarryPenaltyToCover() and ClearPenaltyFromCover() run their own
 * statements. The last two are counterparts: a spare line that clearing has freed is one that
 * carrying can take again.
 */
#include "PenaltyDeductions.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

// Eleven ellipsis characters and two full stops. The first character is what kFreeSpareLine looks
// for, so a text starting otherwise would leave freed lines looking taken.
const QString kSpareLinePlaceholder = QString(11, QChar(0x2026)) + QStringLiteral("..");
const QString kPenaltyDeductionSaveFailed =
    QStringLiteral("Ceza Kesintisi Kaydı Yapılamadı..!\rHata Mesajı: ");

namespace {

// Has no ORDER BY, because the print query embeds it in a UNION. A null CEZABIRIMI falls to ELSE
// and reads as a rate.
const QString kListSql = QStringLiteral(
    "SELECT K.*, CASE WHEN K.CEZABIRIMI = 1 THEN 'Tutar' ELSE '% (Oran)' END AS CEZABIRIMTIP "
    "FROM DOSYA_CEZA_KESINTISI K WHERE K.DOSYA_ID = :PrmDosyaID AND K.HAKEDIS_ID = :PrmHakedisID");

// A spare line is free while nothing was written on it but the placeholder.
const QString kFreeSpareLine = QStringLiteral("SIRA_NO IN (9, 10) AND coalesce(TUTAR, 0) = 0 AND "
                                              "(ACIKLAMA IS NULL OR left(ACIKLAMA, 1) = '…')");

} // namespace

// Undated rows come first; the ID settles the order of rows with the same date.
QString PenaltyDeductionListSql()
{
    return kListSql + QStringLiteral(" ORDER BY K.TARIH NULLS FIRST, K.ID");
}

// The second branch repeats the list's order with LIMIT 1, so its copy is of the row the list
// shows first; without rows there is no copy either. Its literal lines up with CEZABIRIMTIP by
// position, after K.*. False sorts before true, which puts the copy last.
QString PenaltyDeductionPrintSql()
{
    return QStringLiteral("SELECT * FROM (") + kListSql +
           QStringLiteral(
               " UNION ALL (SELECT K.*, 'KurumPers' FROM DOSYA_CEZA_KESINTISI K WHERE K.DOSYA_ID "
               "= :PrmDosyaID AND K.HAKEDIS_ID = :PrmHakedisID ORDER BY K.TARIH NULLS FIRST, "
               "K.ID LIMIT 1)) R ORDER BY R.CEZABIRIMTIP = 'KurumPers', R.TARIH NULLS FIRST, R.ID");
}

QString PenaltyTotalsSql()
{
    return QStringLiteral("SELECT FN_CEZALARTOPLAMI(:PrmDosyaID, :PrmHakedisID) AS CEZALARTOPLAMI");
}

// Rounds once, after multiplying: 150.254 times 2 is 300.508 and gives 300.51, where rounding
// first would give 300.50. A negative coefficient counts as 1, like 0.
Decimal PenaltyDeductionTotal(const Decimal &amount, int coefficient)
{
    return coefficient <= 0 ? amount.rounded(2) : (Decimal(coefficient) * amount).rounded(2);
}

Decimal PenaltyRateAmount(const Decimal &price, const Decimal &rate)
{
    return (price * rate / Decimal(100)).rounded(2);
}

// Not rounded here: 500 of a price of 300000 is 0.1666... percent, and cut to 0.17 it would turn
// back into 510.
Decimal PenaltyAmountRate(const Decimal &amount, const Decimal &price)
{
    if (price.isZero())
        return {};
    return amount / price * Decimal(100);
}

// Stops at the first failure, in the order reason, rate or amount, date. Just the value of the
// chosen unit is checked, since the dialog derives the other from it.
PenaltyDeductionCheck CheckPenaltyDeduction(const PenaltyDeductionEntry &e)
{
    PenaltyDeductionCheck check;
    // Settled before the checks, so the result carries it whatever the outcome. It agrees with
    // PenaltyDeductionTotal(), which also takes 0 or less as once.
    check.coefficient = e.coefficient <= 0 ? 1 : e.coefficient;
    const auto refuse = [&check](PenaltyDeductionField field, const char *text) {
        check.field = field;
        check.message = QString::fromUtf8(text);
        return check;
    };
    if (e.reason.trimmed().isEmpty())
        return refuse(PenaltyDeductionField::Reason, "Ceza Gerekçesini Girmelisiniz..!");
    if (!e.byAmount && e.rate <= Decimal())
        return refuse(PenaltyDeductionField::Rate, "Ceza Oranını Girmelisiniz..!");
    if (e.byAmount && e.amount <= Decimal())
        return refuse(PenaltyDeductionField::Amount, "Ceza Tutarını Girmelisiniz..!");
    if (!e.date.isValid())
        return refuse(PenaltyDeductionField::Date, "Tarihi Girmelisiniz..!");
    return check;
}

// Takes the edited row's stored share out of the database's total and adds its new one: a total of
// 900 with 200 stored for the row and 350 entered gives 900 - 200 + 350 = 1050. When no stored row
// matches, as for a new one, coalesce makes the share 0.
Decimal PenaltiesTotalWith(int dosyaId, int hakedisId, int editedId, const Decimal &editedTotal)
{
    const Decimal others = fieldToDecimal(QueryScalarDefault(
        QStringLiteral(
            "SELECT FN_CEZALARTOPLAMI(:PrmDosyaID, :PrmHakedisID) - coalesce((SELECT "
            "FN_CEZA_KESINTISI_TOPLAMI(K.CEZABIRIMI, K.CEZATUTAR, K.CEZAYUZDE, K.KATSAYI, "
            "F.SOZLESME_BEDELI) FROM DOSYA_CEZA_KESINTISI K JOIN DOSYA F ON F.DOSYA_ID = "
            "K.DOSYA_ID WHERE K.ID = :PrmID AND K.HAKEDIS_ID = :PrmHakedisID), 0)"),
        0,
        {{QStringLiteral(":PrmDosyaID"), dosyaId},
         {QStringLiteral(":PrmHakedisID"), hakedisId},
         {QStringLiteral(":PrmID"), editedId}}));
    return others + editedTotal;
}

// Looks for a place and writes it inside one transaction. The penalty's own lines are tried first,
// so that saving it again updates them instead of taking another line.
void CarryPenaltyToCover(int hakedisId, int penaltyId, const QString &text, const Decimal &total)
{
    const SqlParams key{{QStringLiteral(":PrmHakedisID"), hakedisId},
                        {QStringLiteral(":PrmCezaID"), penaltyId}};
    SqlParams params = key;
    params.insert(QStringLiteral(":PrmAciklama"), text);
    params.insert(QStringLiteral(":PrmTutar"), QVariant::fromValue(total));
    TransactionGuard tx;
    const bool own =
        CountRecords(QStringLiteral("HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID AND "
                                    "DOSYA_CEZA_KESINTI_ID = :PrmCezaID"),
                     key) > 0;
    if (own) {
        ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET ACIKLAMA = :PrmAciklama, TUTAR = "
                               ":PrmTutar WHERE HAKEDIS_ID = :PrmHakedisID AND "
                               "DOSYA_CEZA_KESINTI_ID = :PrmCezaID"),
                params);
    } else {
        const QVariant spare = QueryScalarDefault(
            QStringLiteral("SELECT ID FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID AND ") +
                kFreeSpareLine + QStringLiteral(" ORDER BY SIRA_NO, ID LIMIT 1"),
            QVariant(), {{QStringLiteral(":PrmHakedisID"), hakedisId}});
        if (!spare.isNull())
            ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET ACIKLAMA = :PrmAciklama, TUTAR = "
                                   ":PrmTutar, DOSYA_CEZA_KESINTI_ID = :PrmCezaID WHERE ID = "
                                   ":PrmID"),
                    {{QStringLiteral(":PrmCezaID"), penaltyId},
                     {QStringLiteral(":PrmAciklama"), text},
                     {QStringLiteral(":PrmTutar"), QVariant::fromValue(total)},
                     {QStringLiteral(":PrmID"), spare}});
        else
            ExecSql(QStringLiteral(
                        "INSERT INTO HAKEDIS_KESINTI (HAKEDIS_ID, SIRA_NO, ACIKLAMA, TUTAR, "
                        "DOSYA_CEZA_KESINTI_ID) SELECT :PrmHakedisID, coalesce(max(SIRA_NO), 0) "
                        "+ 1, :PrmAciklama, :PrmTutar, :PrmCezaID FROM HAKEDIS_KESINTI WHERE "
                        "HAKEDIS_ID = :PrmHakedisID"),
                    params);
    }
    tx.commit();
}

// Matches lines by payment and penalty id, so for a penalty that was never carried both statements
// change nothing.
void ClearPenaltyFromCover(int hakedisId, int penaltyId)
{
    const SqlParams params{{QStringLiteral(":PrmHakedisID"), hakedisId},
                           {QStringLiteral(":PrmCezaID"), penaltyId}};
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_KESINTI WHERE HAKEDIS_ID = :PrmHakedisID AND "
                           "DOSYA_CEZA_KESINTI_ID = :PrmCezaID AND SIRA_NO NOT IN (9, 10)"),
            params);
    // The null amount and the placeholder together meet kFreeSpareLine again. Dropping the id
    // keeps a later save of the penalty from taking this line for its own.
    ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = NULL, DOSYA_CEZA_KESINTI_ID = "
                           "NULL, ACIKLAMA = :PrmAciklama WHERE HAKEDIS_ID = :PrmHakedisID AND "
                           "DOSYA_CEZA_KESINTI_ID = :PrmCezaID AND SIRA_NO IN (9, 10)"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId},
             {QStringLiteral(":PrmCezaID"), penaltyId},
             {QStringLiteral(":PrmAciklama"), kSpareLinePlaceholder}});
    tx.commit();
}
