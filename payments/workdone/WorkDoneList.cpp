/*
 * Turns the cumulative works-done figures of a payment into what is left of the contract, the
 * overrun text and the amounts stored in DOSYA_HAKEDIS. The arithmetic needs no database:
 * ComputeRemainingContract gives a result that OverrunWarning then reads, and PeriodWorkAmount
 * gives the period amount. The same amounts can come from rows already loaded, through
 * WorkDoneColumnTotal, or from one database function, through ComputeWorkDoneAmounts.
 * RecomputeWorkDone takes the second way and writes both at once, while the two Store functions
 * write one column each.
 */
#include "WorkDoneList.h"

#include "DbHelpers.h"
#include "NumberFormat.h"
#include "SqlDataSet.h"
#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

const QString kMoneyMask = QStringLiteral("0,.00 TL");
const QString kPercentMask = QStringLiteral("0,.00");
// Below this the remaining amount is what the rounding of the sums left.
const Decimal kNegligible = *Decimal::parse(u"0.000001");

QString amountText(const QString &caption, const Decimal &amount, const Decimal &percent)
{
    return caption + FormatNumber(kMoneyMask, amount) + QStringLiteral("(% ") +
           FormatNumber(kPercentMask, percent) + QStringLiteral(" )");
}

} // namespace

RemainingContract ComputeRemainingContract(const Decimal &sozlesmeBedeli, const Decimal &toplam,
                                           const Decimal &artislar)
{
    RemainingContract r;
    // Set before the early return, so a file with increases but no work yet has ekVisible true
    // with both texts empty.
    r.ekVisible = artislar > Decimal(0);
    if (toplam <= Decimal(0))
        return r;
    const auto shareOfContract = [&](const Decimal &amount) {
        // A contract amount of 0 gives a share of 0 instead of a division by zero.
        return sozlesmeBedeli > Decimal(0) ? amount * Decimal(100) / sozlesmeBedeli : Decimal();
    };
    if (toplam < sozlesmeBedeli) {
        r.kalan = sozlesmeBedeli - toplam;
        r.oran = shareOfContract(r.kalan);
        r.ekVisible = false;
    } else if (artislar <= Decimal(0)) {
        // Without increases the overrun stays in kalan as a negative: 1,000,000 less 1,150,000 is
        // -150,000, and oran is -15. OverrunWarning depends on that sign.
        r.kalan = sozlesmeBedeli - toplam;
        r.oran = shareOfContract(r.kalan);
    } else {
        // With increases kalan and oran stay 0 and the overrun is charged to the increases.
        // Contract 1,000,000, done 1,040,000, increases 100,000: used is 40,000, ekKalan 60,000
        // and ekOran 60. A total equal to the contract amount also lands here, with used 0.
        const Decimal used = toplam - sozlesmeBedeli;
        r.ekKalan = artislar - used;
        r.ekOran = r.ekKalan * Decimal(100) / artislar;
        r.ekText = amountText(QStringLiteral("Kalan Ek Sözleşme Tutarı : "), r.ekKalan, r.ekOran);
    }
    // Must come before kalanText is built. It also clears a tiny negative, which would otherwise
    // print as a remainder and raise the overrun warning.
    if (r.kalan.abs() < kNegligible) {
        r.kalan = Decimal();
        r.oran = Decimal();
    }
    r.kalanText = amountText(QStringLiteral("Kalan Sözleşme Tutarı : "), r.kalan, r.oran);
    return r;
}

QString OverrunWarning(const RemainingContract &remaining, bool lumpSum)
{
    if (!remaining.kalan.isNegative())
        return {};
    // Overruns have a negative oran, so the limits are negative and "within" is >=: -20 on a
    // unit-price contract still gets the plain text, -20.01 the stronger one. With a contract
    // amount of 0, oran is 0 and the plain text is chosen.
    const Decimal limit(lumpSum ? -10 : -20);
    if (remaining.oran >= limit)
        return QStringLiteral("Sözleşme Bedelini Aştınız..!");
    return lumpSum ? QStringLiteral("Sözleşme Bedelini %10 dan Fazla Aştınız..!")
                   : QStringLiteral("Sözleşme Bedelini %20 den Fazla Aştınız..!");
}

Decimal PeriodWorkAmount(const Decimal &toplam, const Decimal &onceki)
{
    // Each sum is rounded before the subtraction: 123.455 and 49.384 give 123.46 - 49.38 = 74.08,
    // where rounding the difference 74.071 would give 74.07.
    return toplam.rounded(2) - onceki.rounded(2);
}

QString WorkDoneListSql()
{
    return QStringLiteral("SELECT * FROM SP_YAPILAN_ISLER(:PrmHakedisID, :PrmFinancial, "
                          ":PrmBirimFiyat, :PrmOnBas, :PrmPursantaj)");
}

QString VehicleSummarySql()
{
    // Each sheet row is rounded before the sum, as in VehicleMaterialsSql, so the materials of a
    // plate add up to its summary. The LEFT JOIN keeps a plate whose vehicle is not in
    // ARAC_HAVUZU, with MARKA and MODEL null.
    return QStringLiteral(
        "SELECT a.PLAKA, v.MARKA, v.MODEL, "
        "sum(round(p.BIRIM_FIYATI::numeric * a.MIKTAR, 2)) AS TUTAR "
        "FROM PUANTAJ_23 t JOIN PUANTAJ_23_ARAC a ON a.PUANTAJ_ID = t.ID "
        "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = t.DOSYA_POZ_ID "
        "LEFT JOIN ARAC_HAVUZU v ON v.ID = a.ARAC_ID "
        "WHERE t.HAKEDIS_ID = :PrmHakedisID GROUP BY a.PLAKA, v.MARKA, v.MODEL ORDER BY a.PLAKA");
}

QString VehicleMaterialsSql()
{
    return QStringLiteral(
        "SELECT a.PLAKA, p.KODU, p.TANIMI, p.BIRIM, a.MIKTAR, p.BIRIM_FIYATI::numeric AS "
        "BIRIM_FIYATI, round(p.BIRIM_FIYATI::numeric * a.MIKTAR, 2) AS TUTAR "
        "FROM PUANTAJ_23 t JOIN PUANTAJ_23_ARAC a ON a.PUANTAJ_ID = t.ID "
        "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = t.DOSYA_POZ_ID "
        "WHERE t.HAKEDIS_ID = :PrmHakedisID ORDER BY a.PLAKA, p.KODU, a.ID");
}

WorkDoneAmounts ComputeWorkDoneAmounts(int hakedisId, const WorkDoneDecimals &decimals)
{
    QSqlQuery q = runSql(
        QStringLiteral("SELECT * FROM FN_YAPILAN_ISLER_TUTARLARI(:PrmHakedisID, :PrmFinancial, "
                       ":PrmBirimFiyat, :PrmOnBas, :PrmPursantaj)"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId},
         {QStringLiteral(":PrmFinancial"), decimals.financial},
         {QStringLiteral(":PrmBirimFiyat"), decimals.birimFiyat},
         {QStringLiteral(":PrmOnBas"), decimals.onBas},
         {QStringLiteral(":PrmPursantaj"), decimals.pursantaj}});
    q.next();
    const auto amount = [&q](int column) {
        return Decimal::fromVariant(fieldValue(q, column)).value_or(Decimal());
    };
    WorkDoneAmounts a;
    // Columns are read by position: 0 decides whether there is anything to subtract, 1 and 2 are
    // the cumulative and earlier sums, 3 is the main items' amount. Reordering the function's
    // result would silently swap amounts.
    a.period = q.value(0).toInt() == 0 ? Decimal() : PeriodWorkAmount(amount(1), amount(2));
    a.mainItems = amount(3);
    return a;
}

void RecomputeWorkDone(int hakedisId, const WorkDoneDecimals &decimals, bool mayWrite)
{
    if (!mayWrite)
        return;
    const WorkDoneAmounts a = ComputeWorkDoneAmounts(hakedisId, decimals);
    // Both in one statement: the payment row gets one new version, not two.
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BU_HAK_ORAN_EKSIK = :PrmAnaKalemler, "
                           "HAKEDIS_TUTARI = :PrmTutar WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmAnaKalemler"), QVariant::fromValue(a.mainItems)},
             {QStringLiteral(":PrmTutar"), QVariant::fromValue(a.period)},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

Decimal ContractIncreases(int dosyaId)
{
    return SumField(QStringLiteral("DOSYA_SOZLESME_ARTIS WHERE DOSYA_ID = :PrmDosyaID"),
                    QStringLiteral("EK_SOZLESME_BEDELI"),
                    {{QStringLiteral(":PrmDosyaID"), dosyaId}});
}

void StoreWorkDoneAmount(int hakedisId, const Decimal &amount)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET HAKEDIS_TUTARI = :PrmTutar "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

void StoreMainItemsAmount(int hakedisId, const Decimal &amount)
{
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BU_HAK_ORAN_EKSIK = :PrmTutar "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"), QVariant::fromValue(amount)},
             {QStringLiteral(":PrmHakedisID"), hakedisId}});
}

Decimal WorkDoneColumnTotal(const SqlDataSet &list, const QString &field, bool mainItemsOnly)
{
    Decimal total;
    const int column = list.fieldIndex(field);
    const int parent = list.fieldIndex(QStringLiteral("POZ_ID"));
    for (int row = 0; row < list.recordCount(); ++row) {
        // An empty POZ_ID converts to 0, so the row counts as a main item.
        if (mainItemsOnly && list.valueAt(row, parent).toInt() > 0)
            continue;
        total += Decimal::fromVariant(list.valueAt(row, column)).value_or(Decimal());
    }
    return total;
}
