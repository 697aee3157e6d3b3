/*
 * Fills the final account table of a contract file, one row per payment, and works out VAT, grand
 * total and payable amount for each. LoadFinalAccount() runs the server's batch first, then reads
 * the payments' cover figures, which depend on what the batch stored, and passes them to
 * ComputeFinalAccount(). That function touches no database, so its arithmetic can be followed on
 * its own. The column lists also live here; the grid and the totals row rely on their names and
 * order.
 */
#include "FinalAccount.h"

#include "DbHelpers.h"
#include "FieldValue.h"
#include "MemTable.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// These names differ from the batch's own KDV Tutarı and Yükleniciye Ödenecek Tutar, so the
// computed and the delivered values can stand side by side in one table.
const QString kVat = QStringLiteral("calcKDV_TUTAR");
const QString kGrandTotal = QStringLiteral("calcGENEL_TOPLAM");
const QString kPayable = QStringLiteral("calcYukleniciye_Odenecek_Tutar");

Decimal round2(const Decimal &value)
{
    return RoundDigits(2, value);
}

Decimal decimalAt(const QSqlQuery &q, int index)
{
    return fieldToDecimal(fieldValue(q, index));
}

// The cover record, reactive energy, deductions and VAT rows of every payment
// of the file. The batch has just stored the cover figures, so the reading
// form of the cover record gives what it printed.
QHash<int, FinalAccountPayment> loadPayments(int dosyaId)
{
    const SqlParams file{{QStringLiteral(":PrmDosyaID"), dosyaId}};
    QHash<int, FinalAccountPayment> payments;
    // Reactive energy and deductions are summed in subqueries, because joining their rows would
    // repeat the payment once for each of them. The left join keeps a payment that has no cover
    // record. Deduction lines count only with a SIRA_NO above 0.
    QSqlQuery q = runSql(
        QStringLiteral(
            "SELECT h.HAKEDIS_ID, k.KDV_ORANI, k.BU_HAKEDIS_TUTARI, k.DAGITIM_BEDELI, "
            "(SELECT sum(r.ENERJI_TUTARI) FROM V_REAKTIF_ENERJI r WHERE r.HAKEDIS_ID = "
            "h.HAKEDIS_ID), (SELECT sum(c.TUTAR) FROM HAKEDIS_KESINTI c WHERE c.HAKEDIS_ID = "
            "h.HAKEDIS_ID AND c.SIRA_NO > 0) FROM DOSYA_HAKEDIS h LEFT JOIN LATERAL "
            "FN_HAKEDIS_KAPAK_HESAPLA(h.DOSYA_ID, h.HAKEDIS_ID, 2, 2) k ON true "
            "WHERE h.DOSYA_ID = :PrmDosyaID"),
        file);
    while (q.next()) {
        FinalAccountPayment &p = payments[q.value(0).toInt()];
        p.vatRate = decimalAt(q, 1);
        p.amount = decimalAt(q, 2);
        p.distribution = decimalAt(q, 3);
        p.reactiveEnergy = decimalAt(q, 4);
        p.deductions = decimalAt(q, 5);
    }
    QSqlQuery vat = runSql(QStringLiteral("SELECT v.HAKEDIS_ID, v.KDV_TUTAR FROM HAKEDIS_KDV v "
                                          "JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = v.HAKEDIS_ID "
                                          "WHERE h.DOSYA_ID = :PrmDosyaID ORDER BY v.ID"),
                           file);
    // The rows are kept apart instead of being summed in SQL, since ComputeFinalAccount() needs to
    // know how many there are.
    while (vat.next())
        payments[vat.value(0).toInt()].vatAmounts.append(decimalAt(vat, 1));
    return payments;
}

ElectricityBilling billingOf(int dosyaId, bool goods)
{
    // Electricity billing applies to goods files only, so other files are settled without a query.
    if (!goods)
        return ElectricityBilling::None;
    QSqlQuery q = runSql(QStringLiteral("SELECT ELEKTRIKALIM, ELK_FON_DAHIL FROM DOSYA "
                                        "WHERE DOSYA_ID = :PrmDosyaID"),
                         {{QStringLiteral(":PrmDosyaID"), dosyaId}});
    if (!q.next() || q.value(0).toInt() != 1)
        return ElectricityBilling::None;
    // Reached only when ELEKTRIKALIM is 1. An ELK_FON_DAHIL other than 1, a null included, means
    // the distribution fee.
    return q.value(1).toInt() == 1 ? ElectricityBilling::FundIncluded
                                   : ElectricityBilling::DistributionFee;
}

} // namespace

FinalAccountFigures ComputeFinalAccount(const FinalAccountPayment &p, ElectricityBilling billing)
{
    FinalAccountFigures f;
    // Two or more VAT rows replace the formula: rows of 80 and 100 give 180, whatever the rate. A
    // single row is not used; the VAT is then computed from the cover record.
    if (p.vatAmounts.size() > 1) {
        for (const Decimal &amount : p.vatAmounts)
            f.vat += amount;
    } else {
        switch (billing) {
        case ElectricityBilling::None:
            // An amount of 1000 at a rate of 20 gives 200.00.
            f.vat = round2(p.vatRate * p.amount / Decimal(100));
            break;
        case ElectricityBilling::FundIncluded:
            f.vat = round2((p.amount + p.reactiveEnergy) * p.vatRate / Decimal(100));
            break;
        case ElectricityBilling::DistributionFee:
            // With a distribution fee of 100, an amount of 1000 and a rate of 20, the VAT is
            // 220.00 and the grand total below becomes 1320.00.
            f.vat = round2((p.distribution + p.amount) * p.vatRate / Decimal(100));
            break;
        }
    }
    // The billing decides the total even when the VAT came from its rows, so the same extra charge
    // is added here as in the VAT formula.
    switch (billing) {
    case ElectricityBilling::None:
        f.grandTotal = round2(p.amount + f.vat);
        break;
    case ElectricityBilling::FundIncluded:
        f.grandTotal = round2(p.reactiveEnergy + p.amount + f.vat);
        break;
    case ElectricityBilling::DistributionFee:
        f.grandTotal = round2(p.distribution + p.amount + f.vat);
        break;
    }
    // Starts from the rounded grand total, so the payable amount agrees with the stored total to
    // the cent: 1320.00 less deductions of 70 gives 1250.00.
    f.payable = round2(f.grandTotal - p.deductions);
    return f;
}

QStringList FinalAccountColumns()
{
    // The order matters: FinalAccountTab treats the first three columns as ID, number and date,
    // and formats everything after them as amounts. HAKEDIS_ID must stay, though hidden, because
    // LoadFinalAccount() finds the payment's figures by it.
    return {QStringLiteral("HAKEDIS_ID"),
            QStringLiteral("Hakediş No"),
            QStringLiteral("Hakediş Tarihi"),
            QStringLiteral("Hakediş Tutarı (Kümülatif)"),
            QStringLiteral("Önceki Hakediş Tutarı (Kümülatif)"),
            QStringLiteral("Uygulama Ayı Hakediş Tutarı"),
            QStringLiteral("Fiyat Farkı Tutarı (Kümülatif)"),
            QStringLiteral("Önceki Hakediş Fiyat Farkı Tutarı"),
            QStringLiteral("Uygulama Ayı Fiyat Farkı Tutarı"),
            QStringLiteral("Toplam Tutar"),
            QStringLiteral("Bir Önceki Hakedişin Toplam Tutarı"),
            QStringLiteral("Bu Hakediş Tutarı"),
            kVat,
            QStringLiteral("Damga Vergisi"),
            QStringLiteral("KDV Tevkifatı"),
            QStringLiteral("Avans Mahsubu"),
            QStringLiteral("Fiyat Farkı Teminat Kesintisi"),
            kPayable,
            QStringLiteral("KDV Tutarı"),
            QStringLiteral("Yükleniciye Ödenecek Tutar"),
            QStringLiteral("AddedByUser"),
            kGrandTotal};
}

QStringList FinalAccountHiddenColumns()
{
    return {QStringLiteral("HAKEDIS_ID"), QStringLiteral("KDV Tutarı"),
            QStringLiteral("Yükleniciye Ödenecek Tutar"), QStringLiteral("AddedByUser"),
            kGrandTotal};
}

QStringList FinalAccountSummedColumns()
{
    // Keep this list in step with FinalAccountTotalColumns(): fillTotals() pairs the two by
    // position, so calcKDV_TUTAR goes to KdvTop and calcYukleniciye_Odenecek_Tutar to
    // YukOdnckTutarTop.
    return {kVat,
            QStringLiteral("Damga Vergisi"),
            QStringLiteral("KDV Tevkifatı"),
            QStringLiteral("Avans Mahsubu"),
            QStringLiteral("Fiyat Farkı Teminat Kesintisi"),
            kPayable};
}

QStringList FinalAccountTotalColumns()
{
    return {QStringLiteral("KdvTop"),         QStringLiteral("DVergisiTop"),
            QStringLiteral("KdvTevkifatTop"), QStringLiteral("AvansMahTop"),
            QStringLiteral("FFTemKesTop"),    QStringLiteral("YukOdnckTutarTop")};
}

QString FinalAccountTitle(const QString &column)
{
    // The computed columns take the captions of the batch columns they are shown in place of;
    // those are hidden, so no caption appears twice.
    if (column == kVat)
        return QStringLiteral("KDV Tutarı");
    if (column == kPayable)
        return QStringLiteral("Yükleniciye Ödenecek Tutar");
    return column;
}

void LoadFinalAccount(int dosyaId, bool goods, MemTable &table)
{
    SqlDataSet batch(QStringLiteral("SELECT * FROM FN_KESIN_HESAP(:dosyaid)"));
    batch.setObjectName(QStringLiteral("qKesinHesap"));
    batch.setParam(QStringLiteral("dosyaid"), dosyaId);
    OpenChecked(batch);
    // A grid's table keeps its column formats and titles.
    if (table.columns() == FinalAccountColumns())
        table.clear();
    else
        table.setColumns(FinalAccountColumns());
    table.loadFrom(batch);
    const ElectricityBilling billing = billingOf(dosyaId, goods);
    // Must follow the opening of the batch, or the cover figures read here would be those from
    // before it ran.
    const QHash<int, FinalAccountPayment> payments = loadPayments(dosyaId);
    for (int row = 0; row < table.rowCount(); ++row) {
        // A row whose HAKEDIS_ID is not among the payments is computed from a default
        // FinalAccountPayment.
        const FinalAccountFigures f = ComputeFinalAccount(
            payments.value(table.value(row, QStringLiteral("HAKEDIS_ID")).toInt()), billing);
        table.setValue(row, kVat, QVariant::fromValue(f.vat));
        table.setValue(row, kGrandTotal, QVariant::fromValue(f.grandTotal));
        table.setValue(row, kPayable, QVariant::fromValue(f.payable));
    }
}
