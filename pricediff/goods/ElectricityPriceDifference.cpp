/*
 * Works out the price differences of electricity items for one payment and limits the payable part
 * by a ceiling price. The readers fetch items and monthly rows, ElectricityPeriods() joins months
 * into periods, PriceElectricityPeriods() gives them ceilings and amounts, and
 * PriceElectricityItem() sums these up. PublishedCeilings() and ReadTypedCeilings() yield what the
 * two halves of a CeilingSource need. A typed ceiling is found by the period's SIRA_NO, so the
 * numbering has to come out the same when a ceiling is stored and when it is applied.
 */
#include "ElectricityPriceDifference.h"

#include "DbHelpers.h"
#include "SqlDataSet.h"

#include <QMap>

namespace {

// ReadPublishedCeiling() rounds to six places too, so the price and a published ceiling are
// compared on the same scale.
constexpr int kCeilingDecimals = 6;

SqlParams ids(int dosyaId, int hakedisId)
{
    return {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}};
}

// Any day of a month gives the same key for the ceiling lookup. An invalid date stays invalid, and
// ReadPublishedCeiling() answers that with zero.
QDate monthOf(const QDate &day)
{
    return day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
}

} // namespace

// Both ends are included: 9 and 11 keep each monthly row as its own period, 8 and 12 let
// ElectricityPeriods() merge.
bool IsCommerceSingleTime(int fiyatTip)
{
    return fiyatTip >= 9 && fiyatTip <= 11;
}

// These are the same three zeros on which ElectricityPayableDifference() pays nothing, so a zero
// amount can be told from a gap in the data.
bool ElectricityPeriod::missingIndex() const
{
    return a1.isZero() || zamliFiyat.isZero() || tavanFiyat.isZero();
}

// A merged period is dated by its first month; without a valid one the text is empty.
QString ElectricityPeriod::tarih() const
{
    return months.isEmpty() || !months.first().isValid()
               ? QString()
               : months.first().toString(QStringLiteral("dd.MM.yyyy"));
}

// Only the period before is compared, so the order of the months matters: prices 5, 5, 6, 5 give
// three periods, not two. A merged period keeps the unit price and A1 of its first month.
QList<ElectricityPeriod> ElectricityPeriods(const QList<ElectricityMonth> &months, int fiyatTip,
                                            const GoodsDecimals &decimals)
{
    const bool eachRow = IsCommerceSingleTime(fiyatTip);
    QList<ElectricityPeriod> periods;
    for (const ElectricityMonth &month : months) {
        if (!eachRow && !periods.isEmpty() && periods.last().zamliFiyat == month.zamli) {
            ElectricityPeriod &run = periods.last();
            // Rounded after each addition, not once at the end: with two decimals 1.004 + 1.004
            // becomes 1.00 and then 2.00, while the plain sum would round to 2.01.
            run.miktar = (run.miktar + month.miktar).rounded(decimals.quantity);
            run.months.append(month.donem);
            continue;
        }
        ElectricityPeriod run;
        // Numbering starts at 1 and is the key under which a typed ceiling is stored.
        run.siraNo = int(periods.size()) + 1;
        run.months = {month.donem};
        // A merged period can cover several source rows, so it carries 0 instead of one row's id.
        run.puantajId = eachRow ? month.puantajId : 0;
        run.zamliFiyat = month.zamli;
        run.miktar = month.miktar.rounded(decimals.quantity);
        run.birimFiyat = month.birimFiyat.rounded(decimals.unitPrice);
        run.a1 = month.a1;
        periods.append(run);
    }
    return periods;
}

// Scales b by a2 / a1: b = 2, a1 = 4, a2 = 5 gives 2 x 0.25 + 2 = 2.5. A zero a1 returns zero
// before the division.
Decimal ElectricityUnitPriceWithDifference(const Decimal &b, const Decimal &a1, const Decimal &a2)
{
    if (a1.isZero())
        return {};
    return (b * (a2 / a1 - Decimal(1)) + b).rounded(kCeilingDecimals);
}

// With b = 2, m = 100, a1 = 4 and a2 = 5 the new unit price is 2.5. Under a ceiling of 3 the full
// difference is paid, 2 x 100 x 0.25 = 50; a ceiling of 2.2 limits it to (2.2 - 2) x 100 = 20.
Decimal ElectricityPayableDifference(const Decimal &b, const Decimal &m, const Decimal &a1,
                                     const Decimal &a2, const Decimal &tf, int moneyDecimals)
{
    // Without a base or ceiling price there is nothing to compare: the
    // screen names the gap instead of paying back the whole consumption.
    if (a1.isZero() || a2.isZero() || tf.isZero())
        return {};
    const Decimal b1 = ElectricityUnitPriceWithDifference(b, a1, a2);
    if (b1 < tf)
        return (b * m * (a2 / a1 - Decimal(1))).rounded(moneyDecimals);
    if (b1 > tf)
        return ((tf - b) * m).rounded(moneyDecimals);
    return {};
}

// Fills the periods in place, so they must already carry their SIRA_NO, prices and rounded
// quantities.
void PriceElectricityPeriods(QList<ElectricityPeriod> &periods, const CeilingSource &ceilings,
                             int moneyDecimals)
{
    for (ElectricityPeriod &p : periods) {
        const auto typed = ceilings.typed.constFind(p.siraNo);
        // The entry's existence marks the row, not its value: a stored zero keeps the period
        // marked for typing while the published ceiling is used.
        p.tavanFiyatElle = typed != ceilings.typed.constEnd();
        // A merged period takes the ceiling of its first month. Without a published source the
        // ceiling is zero, which missingIndex() reports.
        p.tavanFiyat =
            p.tavanFiyatElle && !typed->isZero()
                ? *typed
                : (ceilings.published ? ceilings.published(monthOf(p.months.value(0))) : Decimal());
        p.ffDahilBirimFiyat = ElectricityUnitPriceWithDifference(p.birimFiyat, p.a1, p.zamliFiyat);
        p.odemeyeEsasFF = ElectricityPayableDifference(p.birimFiyat, p.miktar, p.a1, p.zamliFiyat,
                                                       p.tavanFiyat, moneyDecimals);
        // This amount ignores the ceiling. Note that ZAMLI goes in before A1 here, the reverse of
        // the two calls above.
        p.ff = FuelPeriodDifference(p.birimFiyat, p.miktar, p.zamliFiyat, p.a1, moneyDecimals);
    }
}

bool ElectricityItemResult::missingIndex() const
{
    for (const ElectricityPeriod &p : periods)
        if (p.missingIndex())
            return true;
    return false;
}

// A period with a gap adds zero to the payable total, so the total alone does not reveal it;
// callers have to ask missingIndex().
ElectricityItemResult PriceElectricityItem(const ElectricityItem &item,
                                           const QList<ElectricityMonth> &months,
                                           const CeilingSource &ceilings,
                                           const GoodsDecimals &decimals)
{
    ElectricityItemResult r{item, ElectricityPeriods(months, item.fiyatTip, decimals), {}, {}};
    PriceElectricityPeriods(r.periods, ceilings, decimals.money);
    for (const ElectricityPeriod &p : r.periods) {
        r.ff += p.ff;
        r.odemeyeEsasFF += p.odemeyeEsasFF;
    }
    r.ff = r.ff.rounded(decimals.unitPrice);
    r.odemeyeEsasFF = r.odemeyeEsasFF.rounded(decimals.unitPrice);
    return r;
}

// The routine's name is put in with arg() because a bound parameter cannot stand for a function
// name; it is one of two literals. A missing FIYAT_TIP reads as 0, which lets months merge.
QList<ElectricityItem> ReadElectricityItems(int dosyaId, int hakedisId, bool industryOnly)
{
    const QString source = industryOnly ? QStringLiteral("SP_HAKEDIS_SOZLESME_POZLARI_SANAYI")
                                        : QStringLiteral("SP_HAKEDIS_SOZLESME_POZLARI");
    auto q = CreateParamQuery(
        QStringLiteral("SELECT s.DOSYA_POZ_ID, s.KODU, s.TANIMI, s.BIRIM, s.SIRA_NO, "
                       "coalesce(p.ELEKTRIK_TAVAN_FIYAT_TIP, 0) AS FIYAT_TIP, "
                       "coalesce(p.SEBEKE_TURU, 0) AS SEBEKE_TURU, "
                       "coalesce(p.TARIFE_TURU, 0) AS TARIFE_TURU "
                       "FROM %1(:PrmDosyaID, :PrmHakedisID) s "
                       "JOIN DOSYA_POZ p ON p.DOSYA_POZ_ID = s.DOSYA_POZ_ID WHERE s.POZ_ID IS NULL")
            .arg(source),
        ids(dosyaId, hakedisId), true);
    QList<ElectricityItem> items;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        ElectricityItem item;
        item.dosyaPozId = q->asInt(QStringLiteral("DOSYA_POZ_ID"));
        item.kodu = q->asString(QStringLiteral("KODU"));
        item.tanimi = q->asString(QStringLiteral("TANIMI"));
        item.birim = q->asString(QStringLiteral("BIRIM"));
        item.siraNo = q->asInt(QStringLiteral("SIRA_NO"));
        item.fiyatTip = q->asInt(QStringLiteral("FIYAT_TIP"));
        item.sebekeTuru = q->asInt(QStringLiteral("SEBEKE_TURU"));
        item.tarifeTuru = q->asInt(QStringLiteral("TARIFE_TURU"));
        items.append(item);
    }
    return items;
}

// Rows keep the order in which the routine returns them, and that order decides how
// ElectricityPeriods() merges and numbers them.
QList<ElectricityMonth> ReadElectricityMonths(int dosyaId, int hakedisId, int dosyaPozId,
                                              bool industryOnly)
{
    SqlParams params = ids(dosyaId, hakedisId);
    params.insert(QStringLiteral(":PrmPozID"), dosyaPozId);
    const QString routine = industryOnly ? QStringLiteral("SP_ELEKTRIK_FIYAT_FARKI_1_SANAYI")
                                         : QStringLiteral("SP_ELEKTRIK_FIYAT_FARKI");
    auto q =
        CreateParamQuery(QStringLiteral("SELECT TARIH, MIKTAR, ZAMLI, A1, BIRIM_FIYAT, PUANTAJ_ID "
                                        "FROM %1(:PrmDosyaID, :PrmHakedisID, :PrmPozID)")
                             .arg(routine),
                         params, true);
    QList<ElectricityMonth> months;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        months.append({q->asDate(QStringLiteral("TARIH")), q->asDecimal(QStringLiteral("MIKTAR")),
                       q->asDecimal(QStringLiteral("ZAMLI")), q->asDecimal(QStringLiteral("A1")),
                       q->asDecimal(QStringLiteral("BIRIM_FIYAT")),
                       q->asInt(QStringLiteral("PUANTAJ_ID"))});
    }
    return months;
}

// The function's value is divided by 100, so 38.5 becomes 0.385. A result that yields no Decimal
// turns into zero and counts as a missing ceiling.
Decimal ReadPublishedCeiling(const ElectricityItem &item, const QDate &month)
{
    if (!month.isValid())
        return {};
    const QVariant value = QueryScalar(
        QStringLiteral("SELECT round(FN_ELEKTRIK_TAVAN_FIYAT(:PrmYil, :PrmAy, :PrmTip, :PrmSebeke, "
                       ":PrmTarife) / 100, 6) AS FIYATTIPDEGER"),
        {{QStringLiteral(":PrmYil"), month.year()},
         {QStringLiteral(":PrmAy"), month.month()},
         {QStringLiteral(":PrmTip"), item.fiyatTip},
         {QStringLiteral(":PrmSebeke"), item.sebekeTuru},
         {QStringLiteral(":PrmTarife"), item.tarifeTuru}});
    return Decimal::fromVariant(value).value_or(Decimal());
}

std::function<Decimal(const QDate &)> PublishedCeilings(const ElectricityItem &item)
{
    // Held by a shared pointer so that copies of the returned function use one cache. The key is
    // the month alone, so each item needs its own function. Zeros are kept too and are not asked
    // for again.
    auto cache = std::make_shared<QMap<QDate, Decimal>>();
    return [item, cache](const QDate &month) {
        const auto found = cache->constFind(month);
        if (found != cache->constEnd())
            return *found;
        const Decimal value = ReadPublishedCeiling(item, month);
        cache->insert(month, value);
        return value;
    };
}

// Should a SIRA_NO occur twice, the row with the higher ID wins, because insert() replaces the
// earlier value. NULL is read as zero so that the row still marks its period.
QHash<int, Decimal> ReadTypedCeilings(int dosyaId, int hakedisId, int dosyaPozId)
{
    SqlParams params = ids(dosyaId, hakedisId);
    params.insert(QStringLiteral(":PrmPozID"), dosyaPozId);
    auto q = CreateParamQuery(
        QStringLiteral("SELECT SIRA_NO, coalesce(ELK_TAVAN_FIYAT, 0) AS ELK_TAVAN_FIYAT "
                       "FROM ELK_TIC_TEKZAMANLI WHERE DOSYA_ID = :PrmDosyaID "
                       "AND HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmPozID "
                       "ORDER BY ID"),
        params, true);
    QHash<int, Decimal> typed;
    for (int row = 0; row < q->recordCount(); ++row) {
        q->moveTo(row);
        typed.insert(q->asInt(QStringLiteral("SIRA_NO")),
                     q->asDecimal(QStringLiteral("ELK_TAVAN_FIYAT")));
    }
    return typed;
}

// No value deletes the row, which unmarks the period; a zero is stored and leaves it marked.
void StoreTypedCeiling(int dosyaId, int hakedisId, int dosyaPozId, int siraNo,
                       const std::optional<Decimal> &ceiling)
{
    SqlParams params = ids(dosyaId, hakedisId);
    params.insert(QStringLiteral(":PrmPozID"), dosyaPozId);
    params.insert(QStringLiteral(":PrmSiraNo"), siraNo);
    const QString where = QStringLiteral("DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID "
                                         "AND DOSYA_POZ_ID = :PrmPozID AND SIRA_NO = :PrmSiraNo");
    if (!ceiling) {
        ExecSql(QStringLiteral("DELETE FROM ELK_TIC_TEKZAMANLI WHERE ") + where, params);
        return;
    }
    params.insert(QStringLiteral(":PrmTavan"), QVariant::fromValue(*ceiling));
    // The insert follows only when the update met no row, so storing a ceiling again does not add
    // a second one.
    if (ExecSqlRowsAffected(QStringLiteral("UPDATE ELK_TIC_TEKZAMANLI SET ELK_TAVAN_FIYAT = "
                                           "CAST(:PrmTavan AS numeric) WHERE ") +
                                where,
                            params) == 0)
        ExecSql(QStringLiteral(
                    "INSERT INTO ELK_TIC_TEKZAMANLI (DOSYA_ID, HAKEDIS_ID, DOSYA_POZ_ID, "
                    "SIRA_NO, ELK_TAVAN_FIYAT) VALUES (:PrmDosyaID, :PrmHakedisID, :PrmPozID, "
                    ":PrmSiraNo, CAST(:PrmTavan AS numeric))"),
                params);
}
