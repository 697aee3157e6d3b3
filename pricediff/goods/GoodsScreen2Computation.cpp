/*
 * Computes goods screen 2 for one payment and stores the outcome, with no widgets involved.
 * ComputeGoodsScreen2 picks fuel, electricity or gas by the case's method and fills one list of a
 * Screen2Result; OpenGoodsScreen2 adds the additional amount, publishes the totals and, for
 * electricity, writes its rows. RecomputeGoodsScreen2 runs such an opening and then the closing
 * write. The functions keep no state of their own and share the GoodsCase passed in, the database
 * and the published totals. The payment columns of ELEKTRIK_SANAYI are plain updates, so its rows
 * must be rebuilt before they are written.
 */
#include "GoodsScreen2Computation.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// The two keys nearly every statement here binds. It returns a fresh set, so a writer can add or
// remove parameters without touching another's.
SqlParams ids(const GoodsCase &c)
{
    return {{QStringLiteral(":PrmDosyaID"), c.dosyaId},
            {QStringLiteral(":PrmHakedisID"), c.hakedisId}};
}

int gasIndexNo(const GoodsCase &c)
{
    return QueryScalar(QStringLiteral("SELECT FN_DOGALGAZ_ENDEKS_NO(:PrmDosyaID, :PrmHakedisID)"),
                       ids(c))
        .toInt();
}

// ELEKTRIK_SANAYI of the payment from its consumption by fund; a timesheet
// row without a fund counts in neither part.
void rebuildIndustrySplit(const GoodsCase &c)
{
    const SqlParams payment = ids(c);
    // Removing the payment's rows first keeps a repeated run from doubling them. It also drops
    // their payment columns, which the caller has to write again afterwards.
    ExecSql(QStringLiteral("DELETE FROM ELEKTRIK_SANAYI WHERE DOSYA_ID = :PrmDosyaID "
                           "AND HAKEDIS_ID = :PrmHakedisID"),
            payment);
    // %1 takes the comparison with the fund name, so one text serves both halves. An item with
    // consumption in both halves gets two rows, one from each run.
    const QString perItem = QStringLiteral(
        "INSERT INTO ELEKTRIK_SANAYI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, BIRIM_FIYAT, TUTAR, "
        "TOPLAM_MIKTAR) "
        "SELECT :PrmDosyaID, :PrmHakedisID, p.DOSYA_POZ_ID, p.BIRIM_FIYATI::numeric, "
        "p.BIRIM_FIYATI::numeric * sum(coalesce(e.AYLIK_TUKETIM, 0)), "
        "sum(coalesce(e.AYLIK_TUKETIM, 0)) "
        "FROM PUANTAJ_21 e JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = e.DOSYA_POZ_ID "
        "JOIN ELK_FONLARI f ON f.ID = e.ELK_FON_ID "
        "WHERE e.HAKEDIS_ID = :PrmHakedisID AND p.DOSYA_ID = :PrmDosyaID AND f.FON_ADI %1 'Sanayi' "
        "GROUP BY p.DOSYA_POZ_ID, p.BIRIM_FIYATI ORDER BY p.DOSYA_POZ_ID");
    ExecSql(perItem.arg(QStringLiteral("=")), payment);
    // This must run between the two inserts, while only industry rows exist. With industry amounts
    // of 100 and 50 both rows store 150; a row of 80 inserted afterwards for another fund is
    // neither in that sum nor given it.
    ExecSql(QStringLiteral("UPDATE ELEKTRIK_SANAYI SET SANAYI_GENEL_TOPLAM = (SELECT sum(s.TUTAR) "
                           "FROM ELEKTRIK_SANAYI s WHERE s.DOSYA_ID = :PrmDosyaID "
                           "AND s.HAKEDIS_ID = :PrmHakedisID) "
                           "WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID"),
            payment);
    ExecSql(perItem.arg(QStringLiteral("<>")), payment);
}

// Sets one column to the same value on all rows of the payment, and does nothing if there are
// none. A column name cannot be a bound parameter, so it is put into the text; the callers here
// pass fixed literals. An empty value is bound as a typed null.
void writePaymentColumn(const GoodsCase &c, const char *column, const std::optional<Decimal> &value)
{
    SqlParams params = ids(c);
    params.insert(QStringLiteral(":PrmTutar"),
                  value ? QVariant::fromValue(*value) : QVariant(QMetaType(QMetaType::Double)));
    ExecSql(QStringLiteral("UPDATE ELEKTRIK_SANAYI SET %1 = CAST(:PrmTutar AS numeric) "
                           "WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID")
                .arg(QString::fromLatin1(column)),
            params);
}

// The database function lists the works done with the file's four decimal settings. Their total
// goes on each row of the payment, as 0 when nothing is listed.
void writeWorksDoneAmount(const GoodsCase &c)
{
    SqlParams params = ids(c);
    params.insert(QStringLiteral(":PrmMoney"), c.decimals.money);
    params.insert(QStringLiteral(":PrmUnit"), c.decimals.unitPrice);
    params.insert(QStringLiteral(":PrmQuantity"), c.decimals.quantity);
    params.insert(QStringLiteral(":PrmPercent"), c.decimals.percent);
    ExecSql(QStringLiteral(
                "UPDATE ELEKTRIK_SANAYI SET HAKEDIS_TUTARI = (SELECT coalesce(sum(w.TUTAR), 0) "
                "FROM SP_YAPILAN_ISLER(:PrmHakedisID, :PrmMoney, :PrmUnit, :PrmQuantity, "
                ":PrmPercent) w) WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID"),
            params);
}

// A period with a puantajId belongs to that one row, so its months are not looked at: id 42
// matches row 42 only. A period with id 0 takes each row whose DONEM is among its months. The
// first match wins, and null means no period covers the row.
const ElectricityPeriod *periodOfRow(const ElectricityItemResult &item, int rowId,
                                     const QDate &donem)
{
    for (const ElectricityPeriod &p : item.periods)
        if (p.puantajId != 0 ? p.puantajId == rowId : p.months.contains(donem))
            return &p;
    return nullptr;
}

// Each timesheet row gets its period's B1 and TF, and the F1 of its own
// consumption: a row of a commerce single-time item is its own period.
void writeTimesheetRows(const GoodsCase &c, const ElectricityItemResult &item)
{
    SqlParams params = ids(c);
    params.insert(QStringLiteral(":PrmPozID"), item.item.dosyaPozId);
    // The query below selects by payment and item only and has no place for the file's id.
    params.remove(QStringLiteral(":PrmDosyaID"));
    auto rows = CreateParamQuery(
        QStringLiteral("SELECT ID, DONEM, coalesce(AYLIK_TUKETIM, 0) AS AYLIK_TUKETIM "
                       "FROM PUANTAJ_21 WHERE HAKEDIS_ID = :PrmHakedisID "
                       "AND DOSYA_POZ_ID = :PrmPozID ORDER BY ID"),
        params, true);
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        const int id = rows->asInt(QStringLiteral("ID"));
        const ElectricityPeriod *p = periodOfRow(item, id, rows->asDate(QStringLiteral("DONEM")));
        // A row outside the item's periods keeps what it has stored.
        if (!p)
            continue;
        // The row's own consumption is rounded to the quantity decimals before it is priced. A
        // period may span several rows, so its total cannot be written to each of them.
        const Decimal m =
            rows->asDecimal(QStringLiteral("AYLIK_TUKETIM")).rounded(c.decimals.quantity);
        const Decimal f1 = ElectricityPayableDifference(p->birimFiyat, m, p->a1, p->zamliFiyat,
                                                        p->tavanFiyat, c.decimals.money);
        ExecSql(QStringLiteral(
                    "UPDATE PUANTAJ_21 SET FFDAHILTBF = CAST(:PrmB1 AS numeric), "
                    "TAVANFIYAT = CAST(:PrmTF AS numeric), FFTUTAR = CAST(:PrmF1 AS numeric) "
                    "WHERE ID = :PrmID"),
                {{QStringLiteral(":PrmB1"), QVariant::fromValue(p->ffDahilBirimFiyat)},
                 {QStringLiteral(":PrmTF"), QVariant::fromValue(p->tavanFiyat)},
                 {QStringLiteral(":PrmF1"), QVariant::fromValue(f1)},
                 {QStringLiteral(":PrmID"), id}});
    }
}

} // namespace

QString GasIndexMissingText(const QString &itemName)
{
    return QStringLiteral("Fiyat Farkı Endekslerinde ") + itemName +
           QStringLiteral(" pozunun bilgilerini bulunamadığı için hesap yapılamıyor.\n") +
           GoodsIndexAdviceText();
}

// A result holds rows of one method, so two of the three loops add nothing. Only the gas sum is
// rounded here, after adding: rows of 10.004 and 20.003 make 30.007 and give 30.01 at two
// decimals, where rounding each row first would give 30.00.
Decimal Screen2Result::indexDifference(int moneyDecimals) const
{
    Decimal sum;
    for (const FuelItemResult &r : fuel)
        sum += r.ff;
    for (const ElectricityItemResult &r : electricity)
        sum += r.odemeyeEsasFF;
    for (const IndexedItemRow &r : gas)
        sum += r.ff;
    return gas.isEmpty() ? sum : sum.rounded(moneyDecimals);
}

QList<ItemDifference> Screen2Result::differences() const
{
    QList<ItemDifference> items;
    for (const FuelItemResult &r : fuel)
        items.append({r.item.dosyaPozId, r.ff});
    // The fallback applies to the item's row only. An item with F 120 and F1 0 keeps 120 here but
    // adds 0 in indexDifference, so the two need not agree.
    for (const ElectricityItemResult &r : electricity)
        items.append({r.item.dosyaPozId, r.odemeyeEsasFF.isZero() ? r.ff : r.odemeyeEsasFF});
    for (const IndexedItemRow &r : gas)
        items.append({r.dosyaPozId, r.ff});
    return items;
}

void Screen2Result::noteMissing(const QString &text)
{
    if (!missingIndex)
        missingText = text;
    missingIndex = true;
}

// Prices one item from its months, read for industry consumption alone when industryOnly is set.
// The ceilings are put together first because pricing takes the published and the typed ones as
// one source.
ElectricityItemResult ComputeElectricityItem(const GoodsCase &c, const ElectricityItem &item,
                                             bool industryOnly,
                                             const QHash<int, Decimal> &typedOnScreen)
{
    CeilingSource ceilings{PublishedCeilings(item), typedOnScreen};
    if (IsCommerceSingleTime(item.fiyatTip)) {
        const QHash<int, Decimal> stored =
            ReadTypedCeilings(c.dosyaId, c.hakedisId, item.dosyaPozId);
        // insert replaces an entry with the same key, so a stored ceiling wins over one passed in.
        // Typed {1: 5.10} with stored {1: 4.90, 2: 5.00} gives {1: 4.90, 2: 5.00}.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            ceilings.typed.insert(it.key(), it.value());
    }
    return PriceElectricityItem(
        item, ReadElectricityMonths(c.dosyaId, c.hakedisId, item.dosyaPozId, industryOnly),
        ceilings, c.decimals);
}

Screen2Result ComputeGoodsScreen2(const GoodsCase &c)
{
    Screen2Result result;
    // Fuel is handled before the price-difference check, so its items and periods are listed even
    // for a file without one. The flag goes on to FuelPeriods, and the notice is held back in that
    // case.
    if (c.method == GoodsFuel) {
        for (const FuelItem &item : ReadFuelItems(c.dosyaId, c.hakedisId)) {
            FuelItemResult r{item, {}, {}};
            r.periods = FuelPeriods(ReadFuelDays(c.dosyaId, c.hakedisId, item, item.siraNo),
                                    c.decimals, c.fiyatFarkiVar);
            r.ff = FuelItemDifference(r.periods, c.decimals.unitPrice);
            if (c.fiyatFarkiVar && FuelIndexMissing(r.periods))
                result.noteMissing(GoodsItemIndexMissingText(item.tanimi));
            result.fuel.append(r);
        }
        return result;
    }
    if (!c.fiyatFarkiVar)
        return result;
    if (c.method == GoodsElectricity) {
        for (const ElectricityItem &item : ReadElectricityItems(c.dosyaId, c.hakedisId, false)) {
            result.electricity.append(ComputeElectricityItem(c, item, false));
            if (result.electricity.last().missingIndex())
                result.noteMissing(GoodsItemIndexMissingText(item.tanimi));
        }
    } else if (c.method == GoodsGas) {
        // One index number is read for the whole payment. A row with A1 or A2 at zero counts as
        // missing its index; it is reported but stays in the result.
        result.gas = ReadElectricityGasRows(c.dosyaId, c.hakedisId, gasIndexNo(c));
        for (const IndexedItemRow &r : result.gas)
            if (r.a1.isZero() || r.a2.isZero())
                result.noteMissing(GasIndexMissingText(r.tanimi));
    }
    return result;
}

// Adds the payable difference of the industry items, unrounded. An item with a missing index is
// still added; the first one supplies the text.
IndustryResult ComputeIndustryDifference(const GoodsCase &c)
{
    IndustryResult result;
    for (const ElectricityItem &item : ReadElectricityItems(c.dosyaId, c.hakedisId, true)) {
        const ElectricityItemResult r = ComputeElectricityItem(c, item, true);
        result.total += r.odemeyeEsasFF;
        if (r.missingIndex() && !result.missingIndex) {
            result.missingIndex = true;
            result.missingText = GoodsItemIndexMissingText(item.tanimi);
        }
    }
    return result;
}

// Both flags are needed to get nothing. Nothing differs from zero: callers then leave the column
// alone instead of storing 0.
std::optional<Decimal> IndustryPaymentDifference(const GoodsCase &c, const Decimal &industryTotal)
{
    if (c.elektrikAlim && c.elkFonDahil)
        return std::nullopt;
    return industryTotal.rounded(c.decimals.money);
}

// The rebuild comes first because the column writes need its rows. The commit is last, so an
// exception on the way skips it and the steps stand or fall together.
void WriteElectricityResults(const GoodsCase &c, const ElectricityWrite &values)
{
    TransactionGuard tx;
    rebuildIndustrySplit(c);
    if (values.industryFF)
        writePaymentColumn(c, "SANAYI_HAKEDIS_FF", values.industryFF);
    writeWorksDoneAmount(c);
    for (const ElectricityItemResult &item : values.items)
        writeTimesheetRows(c, item);
    writePaymentColumn(c, "HAKEDIS_FF", values.paymentFF);
    tx.commit();
}

// The split is not rebuilt here, so the payment's FF reaches only the ELEKTRIK_SANAYI rows an
// earlier WriteElectricityResults left.
void WriteElectricityItem(const GoodsCase &c, const ElectricityItemResult &item,
                          const Decimal &paymentFF)
{
    TransactionGuard tx;
    writeTimesheetRows(c, item);
    writePaymentColumn(c, "HAKEDIS_FF", paymentFF);
    tx.commit();
}

void WriteGoodsScreen2(const GoodsCase &c, const Screen2Result &result, const Decimal &additional)
{
    WriteGoodsScreen1(c.hakedisId, c.ffEkranNo, c.fiyatFarkiVar,
                      result.indexDifference(c.decimals.money), result.differences(),
                      c.decimals.money, additional);
}

void CalcIndustryDifference(const GoodsCase &c)
{
    if (c.method != GoodsElectricity || !c.fiyatFarkiVar)
        return;
    const IndustryResult industry = ComputeIndustryDifference(c);
    const std::optional<Decimal> paid = IndustryPaymentDifference(c, industry.total);
    GoodsTotals totals = ComputeGoodsTotals(
        industry.total, ReadPreviousGoodsTotal(c.dosyaId, c.hakedisId), c.decimals.money);
    // Only this payment's amount is cleared; the previous and cumulative totals are published as
    // computed.
    if (!paid)
        totals.buHakedis = {};
    PublishGoodsTotals(totals);
    if (c.mayWrite && paid)
        writePaymentColumn(c, "SANAYI_HAKEDIS_FF", paid);
}

// An empty result means the tender date allows no additional amount, which a screen can tell apart
// from a stored 0.
std::optional<Decimal> ReadGoodsAdditional(const GoodsCase &c)
{
    if (!OtherGoodsHasAdditional(c.ihaleTarihi))
        return std::nullopt;
    return ReadOtherGoodsPayment(c.dosyaId, c.hakedisId).ekFiyatFarki;
}

GoodsTotals GoodsScreen2Totals(const GoodsCase &c, const Decimal &thisPayment)
{
    if (!c.fiyatFarkiVar)
        return {};
    return ComputeGoodsTotals(thisPayment, ReadPreviousGoodsTotal(c.dosyaId, c.hakedisId),
                              c.decimals.money);
}

Screen2Opening OpenGoodsScreen2(const GoodsCase &c, const Decimal &additional)
{
    Screen2Opening opening;
    // X and the additional amount E are added after E is rounded to money decimals: X 100.00 with
    // E 12.346 gives 112.35. That sum is what the totals are computed from.
    opening.result = ComputeGoodsScreen2(c);
    opening.totals = GoodsScreen2Totals(c, opening.result.indexDifference(c.decimals.money) +
                                               additional.rounded(c.decimals.money));
    PublishGoodsTotals(opening.totals);
    // The industry items are priced in a separate pass over their industry consumption, and only
    // the total is used. HAKEDIS_FF takes this payment's amount with E included.
    if (c.mayWrite && c.method == GoodsElectricity && c.fiyatFarkiVar)
        WriteElectricityResults(c,
                                {IndustryPaymentDifference(c, ComputeIndustryDifference(c).total),
                                 opening.totals.buHakedis, opening.result.electricity});
    return opening;
}

// An absent additional amount counts as 0. The missing-index notice only informs: the results are
// stored after it all the same. For electricity the opening has already committed its own
// transaction before the closing write starts.
void RecomputeGoodsScreen2(const GoodsCase &c)
{
    const Decimal additional = ReadGoodsAdditional(c).value_or(Decimal());
    const Screen2Opening opening = OpenGoodsScreen2(c, additional);
    if (opening.result.missingIndex)
        DlgInfo(opening.result.missingText);
    if (c.mayWrite)
        WriteGoodsScreen2(c, opening.result, additional);
}
