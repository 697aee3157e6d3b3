/*
 * Chooses how a labour item is calculated from its unit and sub-item kind, fetches computed
 * results for a page's items and writes results into the items' rate rows. The LabourPage is the
 * key to most of it: it selects the tab, the database routine and the column read as the
 * difference. Storing and clearing are plain UPDATEs, so a rate row has to exist beforehand for a
 * result to be kept. Both leave the database untouched when closed is set.
 */
#include "LabourItemPass.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"
#include "NumberFormat.h"
#include "TurkishText.h"

#include <QStringList>

LabourPage LabourPageFor(const QString &unit, int subItemKind, bool variant3)
{
    // Trimming and Turkish upper-casing make " gün " and "Gün" both compare equal to "GÜN".
    const QString upper = TrUpperCase(unit.trimmed());
    if (upper == QStringLiteral("AY"))
        return LabourPage::Monthly;
    // The sub-item kind matters only together with the unit: "Gün" with kind 8 gives SurplusDay in
    // variant 3 and Daily elsewhere, while kind 9 on a day unit stays Daily.
    if (upper == QStringLiteral("GÜN"))
        return variant3 && subItemKind == 8 ? LabourPage::SurplusDay : LabourPage::Daily;
    // An empty or unknown unit also ends here and is treated as hourly.
    return variant3 && subItemKind == 9 ? LabourPage::HolidayHourly : LabourPage::Hourly;
}

QList<LabourPageTab> LabourPageTabs()
{
    return {{LabourPage::Monthly, "Aylik", "Aylık"},
            {LabourPage::Daily, "Gunluk", "Günlük"},
            {LabourPage::Hourly, "Saatlik", "Saatlik"},
            {LabourPage::SurplusDay, "Artik", "Artık Gün"},
            {LabourPage::HolidayHourly, "RtSaatlik", "RT Saatlik"}};
}

int LabourPageTabIndex(LabourPage page)
{
    const QList<LabourPageTab> tabs = LabourPageTabs();
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].page == page)
            return i;
    // A page absent from LabourPageTabs falls back to the first tab, so a new enum value needs an
    // entry there too. HolidayHourly, the last entry, gives 4.
    return 0;
}

QString LabourResultColumn(LabourPage page)
{
    switch (page) {
    case LabourPage::Monthly:
        return QStringLiteral("TOPLAM_FIYAT_FARKI");
    case LabourPage::Daily:
    // Surplus-day items have a page of their own but read the same result column as daily ones,
    // just as holiday hours share the hourly column.
    case LabourPage::SurplusDay:
        return QStringLiteral("MADDE6POZGUN");
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        break;
    }
    return QStringLiteral("MADDE6POZSAAT");
}

QString LabourTotalCaption(const Decimal &periodicDifference)
{
    QString caption = QStringLiteral("Toplam Fiyat Farkı = A - B");
    // Strictly greater than zero: a zero or negative periodic difference leaves the caption at "A
    // - B".
    if (periodicDifference > Decimal(0))
        caption += QStringLiteral(" + D");
    return caption;
}

QString LabourFormulaLine(const QList<Decimal> &itemDifferences)
{
    QStringList amounts;
    for (const Decimal &amount : itemDifferences)
        amounts << FormatNumber(QStringLiteral("0,.00 TL"), amount);
    return QStringLiteral("F   = ") + amounts.join(QLatin1Char('+'));
}

bool LabourDeductionDaysWarn(const Decimal &deductionDays)
{
    return deductionDays < Decimal(1);
}

HourlyOvertimeKind HourlyOvertimeKindFor(const QString &itemName)
{
    const QString name = itemName.trimmed();
    // The match is case-sensitive and may fall anywhere in the name; a name with neither word form
    // gets the normal overtime captions.
    if (name.contains(QStringLiteral("Sürelerle")) || name.contains(QStringLiteral("Sürelerde")))
        return {true, QStringLiteral("d- Saatlik Fazla Sürelerle Çalışma Ücreti"),
                QStringLiteral("Saatlik Fazla Sürelerle Çalışma Ücreti")};
    return {false, QStringLiteral("d- Saatlik Fazla Mesai Ücreti"),
            QStringLiteral("Saatlik Fazla Mesai Ücreti")};
}

void StoreLabourItemResult(int fileId, int paymentId, int itemId, const LabourItemResult &result,
                           bool closed)
{
    // Going through the list version keeps the closed check and the rounding the same for one item
    // and for many.
    StoreLabourItemResults(fileId, paymentId, {{itemId, result}}, closed);
}

void StoreLabourItemResults(int fileId, int paymentId,
                            const QList<QPair<int, LabourItemResult>> &results, bool closed)
{
    if (closed || results.isEmpty())
        return;
    QStringList items, differences, deductions, shares;
    // The four lists grow in step, because unnest later pairs them by position: entry i of each
    // must belong to the same item.
    for (const auto &[itemId, result] : results) {
        items << QString::number(itemId);
        // The two money amounts are cut to kuruş, so 12.3456 is stored as 12.35, while the
        // agreement share keeps its full precision.
        differences << result.difference.rounded(2).toString();
        deductions << result.pensionerDeduction.rounded(2).toString();
        shares << result.agreementShare.toString();
    }
    const auto array = [](const QStringList &values) {
        return QStringLiteral("{%1}").arg(values.join(QLatin1Char(',')));
    };
    // Items 7 and 9 travel as "{7,9}" beside equally long value arrays, which unnest turns into
    // one row per item. Items without a rate row are passed over silently. An item should appear
    // once in the list, since UPDATE ... FROM applies just one of several matching rows and does
    // not say which.
    ExecSql(
        QStringLiteral(
            "UPDATE POZ_GUNCEL_ISVEREN_ORANI o SET TOPLAMFF = x.FF, "
            "TOPLAM_EMEKLI_KESINTI = x.FE, FF_TIS = x.TIS "
            "FROM unnest(CAST(:PrmDosyaPozIDleri AS integer[]), CAST(:PrmToplamFF AS numeric[]), "
            "CAST(:PrmEmekliKesinti AS numeric[]), CAST(:PrmFFTis AS numeric[])) "
            "AS x (POZ, FF, FE, TIS) "
            "WHERE o.DOSYA_ID = :PrmDosyaID AND o.HAKEDIS_ID = :PrmHakedisID "
            "AND o.DOSYA_POZ_ID = x.POZ"),
        {{QStringLiteral(":PrmDosyaID"), fileId},
         {QStringLiteral(":PrmHakedisID"), paymentId},
         {QStringLiteral(":PrmDosyaPozIDleri"), array(items)},
         {QStringLiteral(":PrmToplamFF"), array(differences)},
         {QStringLiteral(":PrmEmekliKesinti"), array(deductions)},
         {QStringLiteral(":PrmFFTis"), array(shares)}});
}

std::unique_ptr<SqlDataSet> LabourPageResults(LabourPage page, int paymentId,
                                              const QList<int> &itemIds,
                                              const QList<bool> &longerHours)
{
    QStringList ids, longer;
    for (int i = 0; i < itemIds.size(); ++i) {
        ids << QString::number(itemIds[i]);
        // value(i) yields false past the end of the list, so a short or empty longerHours means
        // normal overtime and the flag array still matches the ids in length.
        longer << (longerHours.value(i) ? QStringLiteral("true") : QStringLiteral("false"));
    }
    SqlParams params{
        {QStringLiteral(":PrmHakedisID"), paymentId},
        {QStringLiteral(":PrmKalemler"), QStringLiteral("{%1}").arg(ids.join(QLatin1Char(',')))}};
    // Monthly and surplus-day items have set functions of their own that take no overtime flags;
    // the remaining pages share one function, which is told the routine's name.
    if (page == LabourPage::Monthly)
        return CreateParamQuery(
            QStringLiteral("SELECT * FROM FN_FIYAT_FARKI_MADDE6_AYLIK_KALEMLERI("
                           ":PrmHakedisID, CAST(:PrmKalemler AS integer[]))"),
            params, true);
    if (page == LabourPage::SurplusDay)
        return CreateParamQuery(
            QStringLiteral("SELECT * FROM FN_FIYAT_FARKI_MADDE6_ARTIKGUN_KALEMLERI(:PrmHakedisID, "
                           "CAST(:PrmKalemler AS integer[]))"),
            params, true);
    params.insert(QStringLiteral(":PrmYordam"), LabourRouterName(page));
    params.insert(QStringLiteral(":PrmFazlaSureler"),
                  QStringLiteral("{%1}").arg(longer.join(QLatin1Char(','))));
    return CreateParamQuery(
        QStringLiteral("SELECT * FROM FN_FIYAT_FARKI_MADDE6_BIRIM_KALEMLERI(:PrmHakedisID, "
                       ":PrmYordam, CAST(:PrmKalemler AS integer[]), "
                       "CAST(:PrmFazlaSureler AS boolean[]))"),
        params, true);
}

QString LabourRouterName(LabourPage page)
{
    switch (page) {
    case LabourPage::Monthly:
        return QStringLiteral("SP_FIYAT_FARKI_MADDE6_AYLIK");
    case LabourPage::Daily:
        return QStringLiteral("SP_FIYAT_FARKI_MADDE6_GUNLUK");
    case LabourPage::SurplusDay:
        return QStringLiteral("SP_FIYAT_FARKI_MADDE6_ARTIKGUN");
    case LabourPage::Hourly:
    case LabourPage::HolidayHourly:
        break;
    }
    return QStringLiteral("SP_FIYAT_FARKI_MADDE6_SAATLIK");
}

QString MissingLabourBody(LabourPage page, int paymentId)
{
    // The routine is checked for the date the database derives from the payment, so the answer can
    // differ between payments. A NULL answer becomes an empty string.
    return QueryScalar(QStringLiteral("SELECT FN_PROC_TAKIP_EKSIK_GOVDE(:PrmRouter, "
                                      "FN_FF_HIZMET_ANAHTAR_TARIHI(:PrmHakedisID))"),
                       {{QStringLiteral(":PrmRouter"), LabourRouterName(page)},
                        {QStringLiteral(":PrmHakedisID"), paymentId}})
        .toString();
}

QString MissingPensionerBody()
{
    // The CASE has no ELSE: when version 2 is found it yields NULL, which toString turns into the
    // empty "nothing missing" answer.
    return QueryScalar(QStringLiteral("SELECT CASE WHEN FN_PROC_TAKIP_SURUM_GOVDESI("
                                      "'SP_FIYAT_FARKI_MADDE6_AYLIK', 2) IS NULL THEN "
                                      "'SP_FIYAT_FARKI_MADDE6_AYLIK_2' END"))
        .toString();
}

QString MissingLabourBodyText(const QString &body)
{
    return QStringLiteral("Fiyat farkı hesap yordamı bulunamadı: ") + body;
}

void ClearLabourItemResult(int fileId, int paymentId, int itemId, bool closed)
{
    if (closed)
        return;
    // NULL rather than 0 keeps "not computed" distinct from a computed difference of zero.
    ExecSql(QStringLiteral("UPDATE POZ_GUNCEL_ISVEREN_ORANI SET TOPLAMFF = NULL, "
                           "TOPLAM_EMEKLI_KESINTI = NULL WHERE DOSYA_ID = :PrmDosyaID AND "
                           "HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID"),
            {{QStringLiteral(":PrmDosyaID"), fileId},
             {QStringLiteral(":PrmHakedisID"), paymentId},
             {QStringLiteral(":PrmDosyaPozID"), itemId}});
}
