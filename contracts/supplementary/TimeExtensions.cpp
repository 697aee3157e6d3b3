/*
 * Lists a file's time-extension decisions, works out end dates from them and checks a new decision
 * before it is stored. No end date is saved here: both the list query and the C++ functions add
 * the granted days to the contract's end each time. PrepareNewExtension combines the number and
 * date helpers for the dialog's starting values, and CheckExtension judges what was entered
 * without touching the database.
 */
#include "TimeExtensions.h"

#include "ApprovalNumbers.h"
#include "DbHelpers.h"

const QString kRepeatedExtensionText = QStringLiteral("Tekrarlanan Süre Uzatım Kararı..!");

QString TimeExtensionListSql()
{
    // For a contract end of 30.06.2024 and decisions of 30 days, then 15 days at a later approval
    // date, the rows run 30.06 to 30.07 and 30.07 to 14.08. Decisions with the same approval date
    // count in each other's YENITARIH but not in BIRONCEKITARIH. A null approval date matches
    // neither comparison, so that row shows the contract's end twice, while its days still enter
    // TOPLAM_VERILEN_SURE.
    return QStringLiteral(
        "SELECT S.*, F.IS_BITIS_TARIHI AS ISIN_BITIM_TARIHI, "
        "F.IS_BITIS_TARIHI + make_interval(days => coalesce((SELECT sum(E.VERILEN_SURE) FROM "
        "DOSYA_SURE_UZATIM E WHERE E.DOSYA_ID = S.DOSYA_ID AND E.OLURUN_TARIHI < "
        "S.OLURUN_TARIHI), 0)::int) AS BIRONCEKITARIH, "
        "F.IS_BITIS_TARIHI + make_interval(days => coalesce((SELECT sum(E.VERILEN_SURE) FROM "
        "DOSYA_SURE_UZATIM E WHERE E.DOSYA_ID = S.DOSYA_ID AND E.OLURUN_TARIHI <= "
        "S.OLURUN_TARIHI), 0)::int) AS YENITARIH, "
        "coalesce((SELECT sum(E.VERILEN_SURE) FROM DOSYA_SURE_UZATIM E WHERE E.DOSYA_ID = "
        "S.DOSYA_ID), 0) AS TOPLAM_VERILEN_SURE "
        "FROM DOSYA_SURE_UZATIM S JOIN DOSYA F ON F.DOSYA_ID = S.DOSYA_ID "
        "WHERE S.DOSYA_ID = :PrmDosyaID ORDER BY S.OLURUN_TARIHI NULLS FIRST, S.ID");
}

namespace {

int grantedDays(int dosyaId)
{
    // In SQL a sum over no rows is NULL, hence the default of 0 for a file without decisions.
    return QueryScalarDefault(QStringLiteral("SELECT sum(VERILEN_SURE) FROM DOSYA_SURE_UZATIM "
                                             "WHERE DOSYA_ID = :PrmDosyaID"),
                              0, {{QStringLiteral(":PrmDosyaID"), dosyaId}})
        .toInt();
}

} // namespace

int ExtensionCount(int dosyaId)
{
    return CountRecords(QStringLiteral("DOSYA_SURE_UZATIM WHERE DOSYA_ID = :PrmDosyaID"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId}});
}

NewExtension PrepareNewExtension(int dosyaId, const QDate &contractEnd)
{
    NewExtension result;
    QStringList numbers;
    QSqlQuery query = runSql(
        QStringLiteral("SELECT EK_SURE_NO FROM DOSYA_SURE_UZATIM WHERE DOSYA_ID = :PrmDosyaID"),
        {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    // The rows come in no particular order, so the next number has to be found from the whole
    // list.
    while (query.next())
        numbers << query.value(0).toString();
    result.hasEarlier = !numbers.isEmpty();
    // Without an earlier decision the number stays empty.
    if (result.hasEarlier)
        result.ekSureNo = NextApprovalNumber(numbers);
    result.previousEnd = EndWithExtensions(dosyaId, contractEnd);
    return result;
}

QDate EndWithExtensions(int dosyaId, const QDate &contractEnd)
{
    // Adds every granted day whatever its approval date, unlike YENITARIH, which stops at its own
    // row's date.
    return contractEnd.isValid() ? contractEnd.addDays(grantedDays(dosyaId)) : QDate();
}

QDate ExtendedEnd(const QDate &previousEnd, int days)
{
    return previousEnd.isValid() ? previousEnd.addDays(days) : QDate();
}

ExtensionCheck CheckExtension(const ExtensionValues &v)
{
    // Returns at the first failing field, so the order here is the order in which the user is
    // told. Text made of spaces counts as missing.
    if (v.ekSureNo.trimmed().isEmpty())
        return {ExtensionField::Number, QStringLiteral("Ek Süre Noyu Girmelisiniz..!")};
    if (!v.basvuruTarihi.isValid())
        return {ExtensionField::ApplicationDate,
                QStringLiteral("Yüklenicinin Başvuru Tarihini Girmelisiniz..!")};
    // Judged by the flag and not by a number, so this check does not refuse a grant of 0 days.
    if (!v.hasDays)
        return {ExtensionField::Days, QStringLiteral("Verilen Süreyi Girmelisiniz..!")};
    if (!v.olurTarihi.isValid())
        return {ExtensionField::ApprovalDate, QStringLiteral("Olurun Tarihini Girmelisiniz..!")};
    if (v.onay.trimmed().isEmpty())
        return {ExtensionField::Official, QStringLiteral("Onaylayan Yetkiliyi Seçmelisiniz..!")};
    if (v.onayUnvan.trimmed().isEmpty())
        return {ExtensionField::Title, QStringLiteral("Ünvanı Girmelisiniz..!")};
    if (v.gerekce.trimmed().isEmpty())
        return {ExtensionField::Reason, QStringLiteral("Süre Verilme Gerekçesini Girmelisiniz..!")};
    return {};
}
