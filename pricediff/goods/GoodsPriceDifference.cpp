/*
 * Turns the fuel, electricity, gas and other-goods rows that stored procedures return into
 * price-difference amounts, publishes the payment's totals for reports and writes them back.
 * ActiveGoodsCase copies the session's globals into a GoodsCase, which the Compute functions take
 * to read rows and build a result without storing anything. The Recompute functions chain the
 * steps: compute, show a notice when an index is missing, publish the totals together with those
 * of earlier payments, and write only if the case allows it. The arithmetic helpers work on values
 * alone and need no database.
 */
#include "GoodsPriceDifference.h"

#include "DbHelpers.h"
#include "Dialogs.h"
#include "Session.h"
#include "ReportCall.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// Shared by the advice text and both missing-index notices, so they all send the user to the same
// menu path.
const QString kIndexAdvice = QStringLiteral(
    "Fiyat Farkı Verileri->Fiyat Farkı Endeksleri İle Açılan Ekranda Güncelleme İşlemi Yapınız..");

// The two parameters most queries here share; callers that need more insert them into the returned
// set.
SqlParams ids(int dosyaId, int hakedisId)
{
    return {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}};
}

// An invalid date gives an empty string, as QDate::toString does.
QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString GoodsIndexAdviceText()
{
    return kIndexAdvice;
}

QString GoodsItemIndexMissingText(const QString &itemName)
{
    return QStringLiteral("Fiyat Farkı Endekslerinde ") + itemName +
           QStringLiteral(" pozunun bilgilerini bulanamadığı için hesap yapılamıyor.\n") +
           kIndexAdvice;
}

QString OtherGoodsIndexMissingText()
{
    return QStringLiteral("Fiyat Farkı Endeksleri bulunamadığı için hesap yapılamıyor.\n") +
           kIndexAdvice;
}

QString GoodsNothingToPrintText()
{
    return QStringLiteral("Fiyat farkı endeksleri eksik olduğu için hesap yapılamadı; "
                          "yazdırılacak fiyat farkı yok.");
}

QString FuelPeriod::tarih() const
{
    return dayText(first) + QStringLiteral(" - ") + dayText(last);
}

// With B 10, M 100, A1 20 and A2 22 the ratio less 1 is 0.1 and the result 100. A falling price
// gives a negative amount: A2 18 makes it −100.
Decimal FuelPeriodDifference(const Decimal &b, const Decimal &m, const Decimal &a2,
                             const Decimal &a1, int moneyDecimals)
{
    // Guards the division below. The 0 returned here looks like an unchanged price, so callers
    // tell the two apart with FuelIndexMissing.
    if (a1.isZero())
        return {};
    return (b * m * (a2 / a1 - Decimal(1))).rounded(moneyDecimals);
}

// Compares a day only with the last run, so the days must arrive in date order. Prices 20, 20, 21,
// 20 give three runs, because the later 20 does not rejoin the first.
QList<FuelPeriod> FuelPeriods(const QList<FuelDay> &days, const GoodsDecimals &decimals,
                              bool fiyatFarkiVar)
{
    QList<FuelPeriod> periods;
    for (const FuelDay &day : days) {
        if (!periods.isEmpty() && periods.last().zamliFiyat == day.zamli) {
            FuelPeriod &run = periods.last();
            // Rounds after each added day, not once at the end, so the result depends on the
            // steps. With 2 decimals, 1.004 and 1.004 give 1.00 and then 2.00, while the raw sum
            // 2.008 would round to 2.01.
            run.miktar = (run.miktar + day.miktar).rounded(decimals.quantity);
            run.last = day.tarih;
            continue;
        }
        // B and A1 come from the first day of the run; later days that join it add only their
        // quantity and move its end date.
        FuelPeriod run;
        run.first = run.last = day.tarih;
        run.zamliFiyat = day.zamli;
        run.miktar = day.miktar.rounded(decimals.quantity);
        run.birimFiyat = day.birimFiyat.rounded(decimals.unitPrice);
        run.a1 = day.a1;
        periods.append(run);
    }
    // F needs the full quantity of a run, so it is computed only after all days have been joined.
    for (FuelPeriod &run : periods)
        run.ff = fiyatFarkiVar ? FuelPeriodDifference(run.birimFiyat, run.miktar, run.zamliFiyat,
                                                      run.a1, decimals.money)
                               : Decimal();
    return periods;
}

// The F values are already at the money decimals; only their sum is brought to the unit-price
// decimals.
Decimal FuelItemDifference(const QList<FuelPeriod> &periods, int unitPriceDecimals)
{
    Decimal sum;
    for (const FuelPeriod &run : periods)
        sum += run.ff;
    return sum.rounded(unitPriceDecimals);
}

// An item without periods is not reported as missing, as there is nothing to price.
bool FuelIndexMissing(const QList<FuelPeriod> &periods)
{
    for (const FuelPeriod &run : periods)
        if (run.a1.isZero() || run.zamliFiyat.isZero())
            return true;
    return false;
}

// A method other than GoodsGas takes the electricity branch. A notice of 2018-02-23 gives 270, one
// of 2018-02-24 gives 290.
int ElectricityGasIndexNo(int method, const QDate &ihaleIlanTarihi)
{
    if (method == GoodsGas)
        return 280;
    return ihaleIlanTarihi.isValid() && ihaleIlanTarihi >= QDate(2018, 2, 24) ? 290 : 270;
}

// Text that is not a number also becomes 0 in toInt and so leads to 60; a setting such as 75 is
// returned unchanged.
int OtherGoodsIndexNo(const QVariant &fileSetting)
{
    const int setting = fileSetting.isNull() ? 0 : fileSetting.toInt();
    return setting == 0 ? 60 : setting;
}

// The last day counts: a tender of 2022-03-31 keeps the additional amount, one of 2022-04-01 does
// not.
bool OtherGoodsHasAdditional(const QDate &ihaleTarihi)
{
    return !ihaleTarihi.isValid() || ihaleTarihi <= QDate(2022, 3, 31);
}

GoodsTotals ComputeGoodsTotals(const Decimal &thisPayment, const Decimal &previous,
                               int moneyDecimals)
{
    GoodsTotals t;
    t.buHakedis = thisPayment.rounded(moneyDecimals);
    t.onceki = previous.rounded(moneyDecimals);
    // Adds the two rounded parts, so the three printed figures always agree. With 2 decimals,
    // 10.004 and 5.004 show 10.00, 5.00 and 15.00, where the raw sum would show 15.01.
    t.kumulatif = (t.buHakedis + t.onceki).rounded(moneyDecimals);
    return t;
}

// Inserting replaces the values under these keys, so the map holds the totals of the last
// computation published.
void PublishGoodsTotals(const GoodsTotals &totals)
{
    QVariantMap &left = gReportValues.LeftValues;
    left.insert(QStringLiteral("BuHakedisFFToplami"), QVariant::fromValue(totals.buHakedis));
    left.insert(QStringLiteral("OncekiKumulatifFFToplami"), QVariant::fromValue(totals.onceki));
    left.insert(QStringLiteral("KumulatifFFToplami"), QVariant::fromValue(totals.kumulatif));
}

QList<FuelItem> ReadFuelItems(int dosyaId, int hakedisId)
{
    auto q = CreateParamQuery(
        QStringLiteral("SELECT DOSYA_POZ_ID, KODU, TANIMI, AKARYAKIT_ID, BIRIM, SIRA_NO "
                       "FROM SP_HAKEDIS_SOZLESME_POZLARI(:PrmDosyaID, :PrmHakedisID) "
                       "WHERE POZ_ID IS NULL AND AKARYAKIT_ID > 0"),
        ids(dosyaId, hakedisId), true);
    QList<FuelItem> items;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        // The values fill FuelItem by position, so their order must follow the order of its
        // fields.
        items.append({q->asInt(QStringLiteral("DOSYA_POZ_ID")), q->asString(QStringLiteral("KODU")),
                      q->asString(QStringLiteral("TANIMI")),
                      q->asInt(QStringLiteral("AKARYAKIT_ID")), q->asString(QStringLiteral("BIRIM")),
                      q->asInt(QStringLiteral("SIRA_NO"))});
    }
    return items;
}

QList<FuelDay> ReadFuelDays(int dosyaId, int hakedisId, const FuelItem &item,
                            std::optional<int> fieldSira)
{
    SqlParams params = ids(dosyaId, hakedisId);
    params.insert(QStringLiteral(":PrmAkaryakitID"), item.akaryakitId);
    // An absent field is bound as a NULL that still has the integer type; the CAST in the query
    // gives the server the same type.
    params.insert(QStringLiteral(":PrmFieldSira"),
                  fieldSira ? QVariant(*fieldSira) : QVariant(QMetaType(QMetaType::Int)));
    params.insert(QStringLiteral(":PrmKodu"), item.kodu);
    auto q = CreateParamQuery(
        QStringLiteral("SELECT TARIH, MIKTAR, ZAMLI, A1, BIRIM_FIYAT FROM SP_AKARYAKIR_FIYAT_FARKI("
                       ":PrmDosyaID, :PrmHakedisID, :PrmAkaryakitID, "
                       "CAST(:PrmFieldSira AS integer), CAST(:PrmKodu AS varchar))"),
        params, true);
    QList<FuelDay> days;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        // Filled by position as well: date, quantity, A2, A1, B. Swapping the two prices would
        // compile and invert the ratio.
        days.append({q->asDate(QStringLiteral("TARIH")), q->asDecimal(QStringLiteral("MIKTAR")),
                     q->asDecimal(QStringLiteral("ZAMLI")), q->asDecimal(QStringLiteral("A1")),
                     q->asDecimal(QStringLiteral("BIRIM_FIYAT"))});
    }
    return days;
}

// FIYAT_FARKI is taken as the procedure computed it; unlike fuel, these rows get no arithmetic
// here. A1 and A2 are read for display and for the missing-index test.
QList<IndexedItemRow> ReadElectricityGasRows(int dosyaId, int hakedisId, int endeksNo)
{
    SqlParams params = ids(dosyaId, hakedisId);
    params.insert(QStringLiteral(":PrmEndeksNO"), endeksNo);
    auto q = CreateParamQuery(
        QStringLiteral("SELECT * FROM SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI(:PrmDosyaID, "
                       ":PrmHakedisID, :PrmEndeksNO)"),
        params, true);
    QList<IndexedItemRow> rows;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        IndexedItemRow r;
        r.dosyaPozId = q->asInt(QStringLiteral("DOSYA_POZ_ID"));
        r.kodu = q->asString(QStringLiteral("KODU"));
        r.tanimi = q->asString(QStringLiteral("TANIMI"));
        r.birimFiyat = q->asDecimal(QStringLiteral("BIRIM_FIYAT"));
        r.a1 = q->asDecimal(QStringLiteral("A1"));
        r.a2 = q->asDecimal(QStringLiteral("A2"));
        r.miktar = q->asDecimal(QStringLiteral("MIKTAR"));
        r.ff = q->asDecimal(QStringLiteral("FIYAT_FARKI"));
        rows.append(r);
    }
    return rows;
}

bool IndexedRowsMissingIndex(const QList<IndexedItemRow> &rows)
{
    for (const IndexedItemRow &r : rows)
        if (r.a1.isZero() || r.a2.isZero())
            return true;
    return false;
}

// When the procedure returns no row the result keeps its zero values, which missingIndex() then
// reports as a missing index.
OtherGoodsRow ReadOtherGoodsRow(int dosyaId, int hakedisId, const Decimal &esas, int endeksNo)
{
    SqlParams params = ids(dosyaId, hakedisId);
    // The base goes to the procedure with 4 decimals, whatever the file's money decimals are.
    params.insert(QStringLiteral(":PrmFFEsas"), QVariant::fromValue(esas.rounded(4)));
    params.insert(QStringLiteral(":PrmEndeksNo"), endeksNo);
    auto q = CreateParamQuery(
        QStringLiteral("SELECT * FROM SP_DIGER_MALALIM_FIYAT_FARKI(:PrmDosyaID, :PrmHakedisID, "
                       "CAST(:PrmFFEsas AS numeric), :PrmEndeksNo)"),
        params, true);
    OtherGoodsRow r;
    if (q->isEmpty())
        return r;
    r.esas = q->asDecimal(QStringLiteral("FF_ESAS_TUTAR"));
    r.a1 = q->asDecimal(QStringLiteral("A1"));
    r.a2 = q->asDecimal(QStringLiteral("A2"));
    r.ff = q->asDecimal(QStringLiteral("FIYAT_FARKI"));
    return r;
}

// Columns that are NULL and a payment that is not found both come back as 0, so callers need no
// separate test.
OtherGoodsPayment ReadOtherGoodsPayment(int dosyaId, int hakedisId)
{
    auto q = CreateParamQuery(
        QStringLiteral("SELECT coalesce(HAKEDIS_TUTARI, 0) AS HAKEDIS_TUTARI, "
                       "coalesce(MAHSUP_AVANS, 0) AS MAHSUP_AVANS, "
                       "coalesce(FF_ESAS_TUTAR, 0) AS FF_ESAS_TUTAR, "
                       "coalesce(EK_FIYAT_FARKI_TUTARI, 0) AS EK_FIYAT_FARKI_TUTARI "
                       "FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID"),
        ids(dosyaId, hakedisId), true);
    OtherGoodsPayment p;
    if (q->isEmpty())
        return p;
    p.hakedisTutari = q->asDecimal(QStringLiteral("HAKEDIS_TUTARI"));
    p.mahsupAvans = q->asDecimal(QStringLiteral("MAHSUP_AVANS"));
    p.ffEsasTutar = q->asDecimal(QStringLiteral("FF_ESAS_TUTAR"));
    p.ekFiyatFarki = q->asDecimal(QStringLiteral("EK_FIYAT_FARKI_TUTARI"));
    return p;
}

// A stored base of 0 with a payment amount of 5000 starts from 5000. RecomputeOtherGoods stores
// the base it used, so a later run starts from that stored value.
Decimal OtherGoodsStartBase(const OtherGoodsPayment &payment)
{
    return payment.ffEsasTutar > Decimal() ? payment.ffEsasTutar : payment.hakedisTutari;
}

QVariant ReadOtherGoodsIndexSetting(int dosyaId)
{
    return QueryScalar(QStringLiteral("SELECT FIYAT_FARKI_ENDEKS FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"),
                       {{QStringLiteral(":PrmDosyaID"), dosyaId}});
}

// Payments are ordered by start date, not by id. The strict comparison leaves out this payment
// itself and any other that starts on the same day, so the sum is the same before and after this
// payment is written.
Decimal ReadPreviousGoodsTotal(int dosyaId, int hakedisId)
{
    return SumField(QStringLiteral("DOSYA_HAKEDIS h WHERE h.DOSYA_ID = :PrmDosyaID AND h.BAS_TARIHI < "
                                   "(SELECT c.BAS_TARIHI FROM DOSYA_HAKEDIS c "
                                   "WHERE c.HAKEDIS_ID = :PrmHakedisID)"),
                    QStringLiteral("h.FIYAT_FARKI_TUTARI"), ids(dosyaId, hakedisId));
}

// The payment's total and its quantity rows change in one transaction, so they cannot disagree.
// With price difference, only the rows of the items passed in are updated; other rows of the
// payment keep their value.
void WriteGoodsScreen1(int hakedisId, int ffEkranNo, bool fiyatFarkiVar, const Decimal &total,
                       const QList<ItemDifference> &items, int moneyDecimals,
                       const std::optional<Decimal> &additional)
{
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), hakedisId}};
    // Without price difference the additional amount is 0 even if one is passed.
    const Decimal extra = fiyatFarkiVar && additional ? additional->rounded(moneyDecimals) : Decimal();
    TransactionGuard tx;
    SqlParams values{{QStringLiteral(":PrmTutar"),
                      QVariant::fromValue(fiyatFarkiVar ? (total + extra).rounded(moneyDecimals) : Decimal())},
                     {QStringLiteral(":PrmEkranNo"), ffEkranNo},
                     {QStringLiteral(":PrmHakedisID"), hakedisId}};
    QString update = QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = :PrmTutar, "
                                    "FF_EKRAN_NO = :PrmEkranNo");
    // Only a caller that passes an additional amount touches its column. For the others the stored
    // value stays, which is different from passing 0.
    if (additional) {
        update += QStringLiteral(", EK_FIYAT_FARKI_TUTARI = :PrmEk");
        values.insert(QStringLiteral(":PrmEk"), QVariant::fromValue(extra));
    }
    ExecSql(update + QStringLiteral(" WHERE HAKEDIS_ID = :PrmHakedisID"), values);
    if (!fiyatFarkiVar) {
        ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET METRAJ_FF_TUTARI = 0 "
                               "WHERE HAKEDIS_ID = :PrmHakedisID"),
                payment);
    } else {
        for (const ItemDifference &item : items)
            ExecSql(QStringLiteral("UPDATE HAKEDIS_METRAJ SET METRAJ_FF_TUTARI = CAST(:PrmTutar AS numeric) "
                                   "WHERE HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmPozID"),
                    {{QStringLiteral(":PrmTutar"),
                      QVariant::fromValue(item.ff.rounded(moneyDecimals))},
                     {QStringLiteral(":PrmHakedisID"), hakedisId},
                     {QStringLiteral(":PrmPozID"), item.dosyaPozId}});
    }
    tx.commit();
}

// Each branch is a single UPDATE, so no transaction guard is needed to keep the columns together.
void WriteOtherGoods(const OtherGoodsWrite &v)
{
    const int n = v.moneyDecimals;
    // The advance and the base are left as stored here, so they are still there if price
    // difference is switched on again.
    if (!v.fiyatFarkiVar) {
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 0, "
                               "EK_FIYAT_FARKI_TUTARI = 0, FF_EKRAN_NO = :PrmEkranNo "
                               "WHERE HAKEDIS_ID = :PrmHakedisID"),
                {{QStringLiteral(":PrmEkranNo"), v.ffEkranNo},
                 {QStringLiteral(":PrmHakedisID"), v.hakedisId}});
        return;
    }
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = :PrmTutar, "
                           "EK_FIYAT_FARKI_TUTARI = :PrmEk, FF_EKRAN_NO = :PrmEkranNo, "
                           "MAHSUP_AVANS = :PrmAvans, FF_ESAS_TUTAR = :PrmEsas "
                           "WHERE HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmTutar"),
              QVariant::fromValue((v.indexDifference + v.additional.rounded(n)).rounded(n))},
             {QStringLiteral(":PrmEk"), QVariant::fromValue(v.additional.rounded(n))},
             {QStringLiteral(":PrmEkranNo"), v.ffEkranNo},
             {QStringLiteral(":PrmAvans"), QVariant::fromValue(v.advance)},
             {QStringLiteral(":PrmEsas"), QVariant::fromValue(v.base)},
             {QStringLiteral(":PrmHakedisID"), v.hakedisId}});
}

// The globals are read once, here; a later change of the active file does not affect a computation
// already holding its case.
GoodsCase ActiveGoodsCase()
{
    GoodsCase c;
    c.dosyaId = gDosyaID;
    c.hakedisId = gHakedisID;
    c.method = gFFMadde;
    c.ffEkranNo = gFFEkranNo;
    c.fiyatFarkiVar = gFiyatFarkiVar;
    // Besides the lock and the archive, a payment must be selected: an id of 0 or less blocks
    // writing.
    c.mayWrite = !gHakedisKilitli && !gArsivde && gHakedisID > 0;
    c.elektrikAlim = gElektrikAlim;
    c.elkFonDahil = gElkFonDahil;
    c.ihaleTarihi = gIhaleTarihi.date();
    c.ihaleIlanTarihi = gIhaleIlanTarihi.date();
    // Filled by position: money, quantity, unit price, percent.
    c.decimals = {gDecimalFinancial, gDosyaDecimalOnBas, gDosyaDecimalBirimFiyat, gDosyaDecimalPursantaj};
    return c;
}

// Screen 1 fills at most one of the two lists, so an item is not taken from both.
QList<ItemDifference> Screen1Result::differences() const
{
    QList<ItemDifference> items;
    for (const FuelItemResult &r : fuel)
        items.append({r.item.dosyaPozId, r.ff});
    for (const IndexedItemRow &r : indexed)
        items.append({r.dosyaPozId, r.ff});
    return items;
}

// Without price difference fuel items are still read and split into periods with F 0, while
// electricity and gas rows are not read at all.
Screen1Result ComputeGoodsScreen1(const GoodsCase &c)
{
    Screen1Result result;
    // Keeps the name of the first item only; later ones just leave the flag set, so the user gets
    // one notice.
    const auto missing = [&result](const QString &name) {
        if (!result.missingIndex)
            result.missingItem = name;
        result.missingIndex = true;
    };
    if (c.method == GoodsFuel) {
        for (const FuelItem &item : ReadFuelItems(c.dosyaId, c.hakedisId)) {
            FuelItemResult r{item, {}, {}};
            r.periods = FuelPeriods(ReadFuelDays(c.dosyaId, c.hakedisId, item, std::nullopt),
                                    c.decimals, c.fiyatFarkiVar);
            r.ff = FuelItemDifference(r.periods, c.decimals.unitPrice);
            // Asked only with price difference, since without it no index is needed.
            if (c.fiyatFarkiVar && FuelIndexMissing(r.periods))
                missing(item.tanimi);
            result.total += r.ff;
            result.fuel.append(r);
        }
    } else if (c.fiyatFarkiVar) {
        result.indexed = ReadElectricityGasRows(c.dosyaId, c.hakedisId,
                                                ElectricityGasIndexNo(c.method, c.ihaleIlanTarihi));
        for (const IndexedItemRow &r : result.indexed) {
            if (r.a1.isZero() || r.a2.isZero())
                missing(r.tanimi);
            result.total += r.ff;
        }
    }
    if (!c.fiyatFarkiVar)
        result.total = {};
    return result;
}

OtherGoodsResult ComputeOtherGoods(const GoodsCase &c, const Decimal &base,
                                   const std::optional<Decimal> &additional)
{
    OtherGoodsResult result;
    // Returns before any database read. The zero row left here would pass as a missing index, so
    // callers must test fiyatFarkiVar before missingIndex().
    if (!c.fiyatFarkiVar)
        return result;
    result.row = ReadOtherGoodsRow(c.dosyaId, c.hakedisId, base,
                                   OtherGoodsIndexNo(ReadOtherGoodsIndexSetting(c.dosyaId)));
    result.additional = additional.value_or(Decimal()).rounded(c.decimals.money);
    // Not rounded here; ComputeGoodsTotals and WriteOtherGoods round when they use the amounts.
    result.total = result.row.ff + result.additional;
    return result;
}

// The notice does not end the run: the totals are still published, and stored if mayWrite is set.
// A locked or archived payment gets its totals published without a write.
void RecomputeGoodsScreen1(const GoodsCase &c)
{
    const Screen1Result result = ComputeGoodsScreen1(c);
    if (result.missingIndex)
        DlgInfo(GoodsItemIndexMissingText(result.missingItem));
    PublishGoodsTotals(ComputeGoodsTotals(result.total, ReadPreviousGoodsTotal(c.dosyaId, c.hakedisId),
                                          c.decimals.money));
    // No additional amount is passed, so the payment's stored one stays as it is.
    if (c.mayWrite)
        WriteGoodsScreen1(c.hakedisId, c.ffEkranNo, c.fiyatFarkiVar, result.total,
                          result.differences(), c.decimals.money);
}

// The payment is read first because its stored values supply the base, the advance and the
// additional amount, and the write puts them back with the new difference.
void RecomputeOtherGoods(const GoodsCase &c)
{
    const OtherGoodsPayment payment = ReadOtherGoodsPayment(c.dosyaId, c.hakedisId);
    const Decimal base = OtherGoodsStartBase(payment);
    const bool keepsAdditional = OtherGoodsHasAdditional(c.ihaleTarihi);
    // For tenders past the limit the stored additional amount is dropped: it counts as 0 in the
    // total, and a write stores 0 in its place.
    const OtherGoodsResult result =
        ComputeOtherGoods(c, base, keepsAdditional ? std::optional(payment.ekFiyatFarki) : std::nullopt);
    if (c.fiyatFarkiVar && result.row.missingIndex())
        DlgInfo(OtherGoodsIndexMissingText());
    PublishGoodsTotals(ComputeGoodsTotals(result.total, ReadPreviousGoodsTotal(c.dosyaId, c.hakedisId),
                                          c.decimals.money));
    if (c.mayWrite)
        WriteOtherGoods({c.hakedisId, c.ffEkranNo, c.fiyatFarkiVar, result.row.ff, result.additional,
                         payment.mahsupAvans, base, c.decimals.money});
}
