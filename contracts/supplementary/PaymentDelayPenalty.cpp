/*
 * Works out delay penalties and puts an amount on a payment's cover sheet. The settings come
 * either from the database or from an open file record and fill the same structure, from which the
 * daily penalty follows. The payment's total joins the penalty of its other rows, the row being
 * edited and the other deductions, and can then be held against the limit of 30 % of the price.
 * Only TransferDelayPenalty changes data.
 */
#include "PaymentDelayPenalty.h"

#include "DbHelpers.h"
#include "NumberFormat.h"
#include "SqlDataSet.h"

const QString kRepeatedPenaltyText = QStringLiteral("Tekrarlanan Gecikme Cezası..!");

// The day total is a running one within the payment: rows of 3 and 5 days on successive dates show
// 3 and 8, and rows sharing a date include each other. The extensions fall back to 0, since adding
// a null interval would turn the end date null. Ordering by ID after the date keeps rows of one
// date in a fixed order.
QString DelayPenaltyListSql()
{
    return QStringLiteral(
        "SELECT G.*, F.IS_BITIS_TARIHI AS ISIN_BITIM_TARIHI, H.BIT_TARIHI AS "
        "HAKEDIS_BITIS_TARIHI, H.HAKEDIS_NO AS L_HAKEDISNO, "
        "(SELECT sum(O.CEZALI_GUN_SAYISI) FROM GECIKME_CEZASI O WHERE O.HAKEDIS_ID = "
        "G.HAKEDIS_ID AND O.DUZENLEME_TARIHI <= G.DUZENLEME_TARIHI) AS TOPLAM_CEZALI_GUN_SAYISI, "
        "F.IS_BITIS_TARIHI + make_interval(days => coalesce((SELECT sum(E.VERILEN_SURE) FROM "
        "DOSYA_SURE_UZATIM E WHERE E.DOSYA_ID = G.DOSYA_ID), 0)::int) AS ISIN_SON_BITIM_TARIHI "
        "FROM GECIKME_CEZASI G JOIN DOSYA F ON F.DOSYA_ID = G.DOSYA_ID "
        "LEFT JOIN DOSYA_HAKEDIS H ON H.HAKEDIS_ID = G.HAKEDIS_ID "
        "WHERE G.DOSYA_ID = :PrmDosyaID AND G.HAKEDIS_ID = :PrmHakedisID "
        "ORDER BY G.DUZENLEME_TARIHI NULLS FIRST, G.ID");
}

// A file that is not found gives the default settings, not an error.
PenaltySettings ReadPenaltySettings(int dosyaId)
{
    QSqlQuery query =
        runSql(QStringLiteral("SELECT CEZA_BIRIMI, GECIKME_CEZASI_ORANI::numeric, "
                              "GECIKME_CEZASI_TUTARI::numeric, SOZLESME_BEDELI FROM DOSYA WHERE "
                              "DOSYA_ID = :PrmDosyaID"),
               {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    PenaltySettings settings;
    if (!query.next())
        return settings;
    settings.unit = query.value(0).toString();
    settings.rate = fieldToDecimal(fieldValue(query, 1));
    settings.amount = fieldToDecimal(fieldValue(query, 2));
    settings.price = fieldToDecimal(fieldValue(query, 3));
    return settings;
}

PenaltySettings PenaltySettingsOf(const SqlDataSet &file)
{
    PenaltySettings settings;
    settings.unit = file.asString(QStringLiteral("CEZA_BIRIMI"));
    settings.rate = file.asDecimal(QStringLiteral("GECIKME_CEZASI_ORANI"));
    settings.amount = file.asDecimal(QStringLiteral("GECIKME_CEZASI_TUTARI"));
    settings.price = file.asDecimal(QStringLiteral("SOZLESME_BEDELI"));
    return settings;
}

// Each unit other than "Tutar", an empty one included, is taken as a percentage: a rate of 0.05 on
// a price of 200,000 gives 100 a day.
Decimal DailyPenalty(const PenaltySettings &s)
{
    if (s.unit == QLatin1String("Tutar"))
        return s.amount.rounded(4);
    return (s.rate / Decimal(100) * s.price).rounded(4);
}

Decimal PenaltyForDays(const Decimal &daily, int days)
{
    return (daily * Decimal(days)).rounded(4);
}

bool TransferDelayPenalty(const DelayTransferContext &c, const Decimal &amount)
{
    if (!c.automatic || c.archived)
        return false;
    // The lock state is known for the active payment only, so it blocks the transfer only when the
    // screen shows that payment.
    if (c.screenPaymentId == c.activePaymentId && c.activeLocked)
        return false;
    ExecSql(QStringLiteral("UPDATE HAKEDIS_KESINTI SET TUTAR = :PrmTutar WHERE HAKEDIS_ID = "
                           ":PrmHakedisID AND SIRA_NO = 6"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmHakedisID"), c.screenPaymentId}});
    // True means that the update was run, not that a line was there to change.
    return true;
}

// The edited row is left out of the sum by its ID and enters through editedAmount, so an unsaved
// value counts once. With a daily penalty of 100, 5 other days, 300 edited and 50 in deductions
// the total is 850.
Decimal PaymentPenaltyTotal(int hakedisId, int editedRowId, const Decimal &editedAmount,
                            const Decimal &daily, const Decimal &price)
{
    const int otherDays =
        QueryScalarDefault(
            QStringLiteral("SELECT sum(CEZALI_GUN_SAYISI) FROM GECIKME_CEZASI "
                           "WHERE HAKEDIS_ID = :PrmHakedisID AND ID <> :PrmID"),
            0,
            {{QStringLiteral(":PrmHakedisID"), hakedisId}, {QStringLiteral(":PrmID"), editedRowId}})
            .toInt();
    const Decimal deductions = fieldToDecimal(QueryScalarDefault(
        QStringLiteral("SELECT sum(FN_CEZA_KESINTISI_TOPLAMI(CEZABIRIMI, CEZATUTAR, CEZAYUZDE, "
                       "KATSAYI, :PrmBedel::numeric)) FROM DOSYA_CEZA_KESINTISI "
                       "WHERE HAKEDIS_ID = :PrmHakedisID"),
        0,
        {{QStringLiteral(":PrmHakedisID"), hakedisId},
         {QStringLiteral(":PrmBedel"), QVariant::fromValue(price)}}));
    return PenaltyForDays(daily, otherDays) + editedAmount + deductions;
}

Decimal PenaltyLimit(const Decimal &price)
{
    return (price * Decimal(30) / Decimal(100)).rounded(4);
}

// A total equal to the limit passes: for a price of 200,000 there is no warning at 60,000 but one
// at 60,000.01. Goods files are never warned. Both @ marks receive the limit, and the two texts
// differ only in their line breaks.
std::optional<QString> PenaltyLimitWarning(bool goodsFile, const Decimal &total,
                                           const Decimal &price, PenaltyWarningLines lines)
{
    const Decimal limit = PenaltyLimit(price);
    if (goodsFile || total <= limit)
        return std::nullopt;
    QString text =
        lines == PenaltyWarningLines::DelayPenalty
            ? QStringLiteral("!!!UYARI!!!\nGecikme Cezası ve Ceza Kesintilerinin Toplam Tutarı "
                             "\nSözleşme Bedelinin %30unu geçmiştir. \nEn Fazla Olabilecek "
                             "Tutar @  dir. \nHakediş Kapağına @ Yansıtılabilir.")
            : QStringLiteral("\n!!!UYARI!!!\nGecikme Cezası ve Ceza Kesintilerinin Toplam "
                             "\nTutarı Sözleşme Bedelinin %30unu geçmiştir. \nEn Fazla "
                             "Olabilecek Tutar @  dir. \nHakediş Kapağına @ Yansıtılabilir.");
    return text.replace(QLatin1Char('@'), FormatNumber(QStringLiteral("0,.00 TL"), limit));
}

// The result is signed: from the 10th to the 15th gives 5, the reverse gives -5. The 0 for a
// missing date looks the same as ending on the day.
int DelayDays(const QDate &workEnd, const QDate &paymentEnd)
{
    if (!workEnd.isValid() || !paymentEnd.isValid())
        return 0;
    return int(workEnd.daysTo(paymentEnd));
}
