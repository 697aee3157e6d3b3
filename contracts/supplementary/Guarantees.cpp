/*
 * Supplies the SELECT texts, code lists, amounts and warnings for guarantees and their deductions.
 * The queries take their file or header as a named parameter, which the caller has to bind before
 * opening them. Rates become amounts in GuaranteeAmountOfRate. The checks return a text or nullopt
 * and leave showing it to the caller; of them, only FinalGuaranteeTotalWarning reads the database.
 */
#include "Guarantees.h"

#include "DbHelpers.h"

namespace {

// Goes into both report queries at %1. The texts repeat those of GuaranteeTypes() and
// GuaranteeKinds(), so a change must be made in both places or the printout and the lists differ.
// A code outside 1 to 3 gives NULL.
const QString kTypeTexts = QStringLiteral(
    "CASE TIPI WHEN 1 THEN 'Sözleşme Kesin Teminatı' WHEN 2 THEN 'Ek Kesin Teminat' WHEN 3 THEN "
    "'Fiyat Farkı Teminatı' END AS TIPI_ACIKLAMA, CASE TURU WHEN 1 THEN 'Teminat Mektubu' WHEN 2 "
    "THEN 'Nakit' WHEN 3 THEN 'Kefalet Senedi' END AS TURU_ACIKLAMA");

} // namespace

QString GuaranteeHeaderSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_TEMINAT WHERE DOSYA_ID = :PrmDosyaID AND "
                          "TEMINAT_ID IS NULL ORDER BY ID");
}

QString AdditionalGuaranteeSql()
{
    return QStringLiteral(
        "SELECT * FROM DOSYA_TEMINAT WHERE TEMINAT_ID = :PrmTeminatID ORDER BY ID");
}

QString GuaranteeRowsSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_TEMINAT_TEMINATLAR WHERE DOSYA_ID = :PrmDosyaID "
                          "ORDER BY VERILIS_TARIHI, ID");
}

QString GuaranteeDeductionsSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_TEMINAT_KESINTILER WHERE DOSYA_ID = :PrmDosyaID "
                          "ORDER BY KESINTI_TARIHI, ID");
}

QString GuaranteeRowsReportSql()
{
    return QStringLiteral("SELECT *, %1 FROM DOSYA_TEMINAT_TEMINATLAR WHERE DOSYA_ID = "
                          ":PrmDosyaID ORDER BY VERILIS_TARIHI, ID")
        .arg(kTypeTexts);
}

QString GuaranteeDeductionsReportSql()
{
    return QStringLiteral("SELECT *, %1 FROM DOSYA_TEMINAT_KESINTILER WHERE DOSYA_ID = "
                          ":PrmDosyaID ORDER BY KESINTI_TARIHI, ID")
        .arg(kTypeTexts);
}

Decimal DefaultGuaranteeAmount(const Decimal &contractPrice)
{
    return GuaranteeAmountOfRate(contractPrice, kDefaultGuaranteeRate);
}

Decimal GuaranteeAmountOfRate(const Decimal &contractPrice, const Decimal &rate)
{
    // Rounding comes last: a price of 1234.56 at 6 percent gives 74.0736 and becomes 74.07.
    return (contractPrice * rate / Decimal(100)).rounded(2);
}

QList<std::pair<int, QString>> GuaranteeTypes()
{
    return {{1, QStringLiteral("Sözleşme Kesin Teminatı")},
            {2, QStringLiteral("Ek Kesin Teminat")},
            {3, QStringLiteral("Fiyat Farkı Teminatı")}};
}

QList<std::pair<int, QString>> GuaranteeKinds()
{
    return {{1, QStringLiteral("Teminat Mektubu")},
            {2, QStringLiteral("Nakit")},
            {3, QStringLiteral("Kefalet Senedi")}};
}

std::optional<QString> CheckGuaranteeRow(bool hasDate, const std::optional<Decimal> &amount,
                                         bool deduction)
{
    // The date is tested first, so a row lacking both values gets only the date message.
    if (!hasDate)
        return deduction ? QStringLiteral("Kesinti Tarihini Girmelisiniz..!")
                         : QStringLiteral("Veriliş Tarihini Girmelisiniz..!");
    // Zero and negative amounts are refused like a missing one.
    if (!amount || *amount <= Decimal())
        return QStringLiteral("Tutarı Girmelisiniz..!");
    return std::nullopt;
}

std::optional<QString> FinalGuaranteeRowWarning(const Decimal &calculated, const Decimal &row)
{
    // An equal amount passes without a warning.
    if (calculated > row)
        return QStringLiteral("Sözleşme Kesin Teminatı Tutarı hesaplanan tutardan düşük olamaz !");
    return std::nullopt;
}

std::optional<QString> FinalGuaranteeTotalWarning(int dosyaId, const Decimal &calculated)
{
    // One fragment carries table and condition, so that the count and the sum cover the same rows.
    const QString rows =
        QStringLiteral("DOSYA_TEMINAT_TEMINATLAR WHERE DOSYA_ID = :PrmDosyaID AND TIPI = 1");
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), dosyaId}};
    // Without this exit a file that has no final guarantee yet would go on to the comparison.
    if (CountRecords(rows, file) == 0)
        return std::nullopt;
    if (SumField(rows, QStringLiteral("TUTAR"), file) < calculated)
        return QStringLiteral(
            "Sözleşme Kesin Teminatı Tutarları toplamı hesaplanan tutardan düşük olamaz !");
    return std::nullopt;
}
