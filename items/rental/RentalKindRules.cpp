/*
 * Builds the lists, counts, quantities and prices that the rental and fuel item forms ask for, and
 * writes the sub-items that hang under an item. Nothing is kept between calls; what lasts is in
 * the database. Both sub-item namespaces work alike: a suffix on the item's number gives the
 * sub-item's KODU, the lookup uses it with POZ_ID, and keep and drop write or delete the row. The
 * item must be stored before keep runs, because its DOSYA_POZ_ID becomes the sub-item's POZ_ID.
 */
#include "RentalKindRules.h"

#include "DbHelpers.h"
#include "DmDosyaServices.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"

#include <QStringList>

namespace {

// The SIRA_NO by which drop picks the rows; it must stay equal to the 11 that keep writes.
const QString kSubItemOrder = QStringLiteral("11");

// The condition names the columns through the alias s, so it fits only a query that gives the
// price table that alias. A row whose days are all null yields null and does not match.
QString anyDailyPriceAboveZero()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days.append(QStringLiteral("s.G_%1").arg(day));
    return QStringLiteral("GREATEST(%1) > 0").arg(days.join(QStringLiteral(", ")));
}

QVariant zeroIfNull(const QVariant &value)
{
    return value.isNull() ? QVariant(0) : value;
}

} // namespace

QList<LookupRow> FuelKindRows(int startYear, int endYear)
{
    // EXISTS lists a fuel kind once, however many price rows match; a join would repeat it. With
    // 2022 and 0 the years from 2022 on count, with 2022 and 2023 just those two.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT t.AKARYAKIT_ID, t.TANIMI FROM AKARYAKIT_TIPI t WHERE EXISTS ("
                       "SELECT 1 FROM AKARYAKIT_BAYI_SATIS s WHERE s.AKARYAKIT_ID = t.AKARYAKIT_ID "
                       "AND s.YIL >= :pDosyaBasYil AND (CAST(:pDosyaBitYil AS integer) = 0 "
                       "OR s.YIL <= :pDosyaBitYil) AND %1) ORDER BY t.SIRA_NO, t.AKARYAKIT_ID")
            .arg(anyDailyPriceAboveZero()),
        {{QStringLiteral(":pDosyaBasYil"), startYear}, {QStringLiteral(":pDosyaBitYil"), endYear}},
        true);
    QList<LookupRow> result;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        result.append({rows->value(QStringLiteral("AKARYAKIT_ID")), rows->asString(QStringLiteral("TANIMI"))});
    }
    return result;
}

int FuelKindItemCount(int dosyaId, const QVariant &akaryakitId, int exceptItem)
{
    // A null akaryakitId equals no row in SQL, so the count is then 0.
    return CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID AND AKARYAKIT_ID = "
                                       ":PrmAkaryakitID AND DOSYA_POZ_ID <> :PrmDosyaPozID"),
                        {{QStringLiteral(":PrmDosyaID"), dosyaId},
                         {QStringLiteral(":PrmAkaryakitID"), akaryakitId},
                         {QStringLiteral(":PrmDosyaPozID"), exceptItem}});
}

int RewriteTimesheetUnit(int hakedisId, int dosyaPozId, const QString &birim)
{
    return ExecSqlRowsAffected(QStringLiteral("UPDATE PUANTAJ_12 SET BIRIM = :PrmBirim WHERE HAKEDIS_ID = "
                                              ":PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID"),
                               {{QStringLiteral(":PrmBirim"), birim},
                                {QStringLiteral(":PrmHakedisID"), hakedisId},
                                {QStringLiteral(":PrmDosyaPozID"), dosyaPozId}});
}

namespace FuelDeduction {

QString number(const QString &itemNumber)
{
    // The suffix differs from the overtime sub-item's "/2", so one item can carry both without
    // their numbers meeting.
    return itemNumber + QStringLiteral("/1");
}

int subItemOf(int dosyaPozId, const QString &itemNumber)
{
    // Should two rows share the number, the lowest id wins, which keeps the answer the same from
    // call to call.
    return QueryScalarDefault(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE POZ_ID = :PrmPozID "
                                             "AND KODU = :PrmKodu ORDER BY DOSYA_POZ_ID LIMIT 1"),
                              0,
                              {{QStringLiteral(":PrmPozID"), dosyaPozId},
                               {QStringLiteral(":PrmKodu"), number(itemNumber)}})
        .toInt();
}

void keep(const SqlDataSet &item, const QString &openedNumber)
{
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const QString itemNumber = item.asString(QStringLiteral("KODU"));
    SqlDataSet sub(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmPozID AND KODU = :PrmKodu"));
    sub.setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    sub.setParam(QStringLiteral("PrmPozID"), itemId);
    // If an item opened as "A" is now "B", the search is for "A/1", and that row is renumbered to
    // "B/1" below. Searching for "B/1" would miss it and append a second sub-item.
    sub.setParam(QStringLiteral("PrmKodu"), number(openedNumber.isEmpty() ? itemNumber : openedNumber));
    OpenChecked(sub);
    if (sub.isEmpty()) {
        sub.append();
        // The copy has to come first: the lines after it replace values taken from the item, such
        // as its unit and quantity.
        CopySameNamedFields(sub, item);
        sub.setValue(QStringLiteral("POZ_ID"), itemId);
        sub.setValue(QStringLiteral("BIRIM"), QStringLiteral("Km"));
        // Quantity and price are blanked at creation only, so values entered on the sub-item later
        // survive the next save of the item.
        sub.setValue(QStringLiteral("MIKTAR"), QVariant());
        sub.setValue(QStringLiteral("BIRIM_FIYATI"), QVariant());
        sub.setValue(QStringLiteral("SIRA_NO"), 11);
    } else {
        sub.edit();
    }
    sub.setValue(QStringLiteral("KODU"), number(itemNumber));
    sub.setValue(QStringLiteral("TANIMI"),
                 QString(item.asString(QStringLiteral("TANIMI")) + QStringLiteral(" (Akaryakıt Kesintisi)")));
    // Rewritten at every save, with 0 in place of null.
    for (const char *field : {"AKARYAKIT_ID", "KM", "MIN_KM", "ORJ_MIKTAR"})
        sub.setValue(QLatin1String(field), zeroIfNull(item.value(QLatin1String(field))));
    PostChecked(sub);
}

void drop(int dosyaPozId)
{
    DeleteAltKalemler(dosyaPozId, kSubItemOrder, false);
}

} // namespace FuelDeduction

QVariant VehicleHireQuantity(const QVariant &aracSayisi, const QVariant &sure, const QVariant &km)
{
    const Decimal one(1);
    const Decimal vehicles = Decimal::fromVariant(aracSayisi).value_or(Decimal());
    // Two vehicles, an empty duration and 150 km give 2 × 1 × 150 = 300. Only an empty field
    // counts as 1; an entered 0 makes the product 0.
    return QVariant::fromValue(vehicles * Decimal::fromVariant(sure).value_or(one) *
                               Decimal::fromVariant(km).value_or(one));
}

namespace VehicleOvertime {

namespace {
// Must match the SIRA_NO that keep gives a new sub-item, or drop would not select it.
const QString kOrder = QStringLiteral("9");
}

QString number(const QString &itemNumber)
{
    return itemNumber + QStringLiteral("/2");
}

QVariant price(const QVariant &unitPrice, int normalFazlaMesai, int decimals)
{
    // An empty or zero unit price gives no result, and the kind-3 form then leaves the shown price
    // alone.
    const std::optional<Decimal> typed = Decimal::fromVariant(unitPrice);
    if (!typed || typed->isZero())
        return {};
    const Decimal factor = RoundDigits(2, (Decimal(normalFazlaMesai) + Decimal(100)) / Decimal(100));
    // The unit price is rounded before it is multiplied, and that can change the result: 10.456
    // with a surcharge of 50 and 2 decimals gives 10.46 × 1.50 = 15.69, while rounding only at the
    // end would give 15.68.
    return QVariant::fromValue(RoundDigits(decimals, RoundDigits(decimals, *typed) * factor));
}

int subItemOf(int dosyaPozId, const QString &itemNumber)
{
    // The kind-3 form holds on to this id while the item is open: above 0 it shows the stored
    // price, at 0 it works out a new one.
    return QueryScalarDefault(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE POZ_ID = :i AND KODU = :k "
                                             "ORDER BY DOSYA_POZ_ID LIMIT 1"),
                              0, {{QStringLiteral(":i"), dosyaPozId}, {QStringLiteral(":k"), number(itemNumber)}})
        .toInt();
}

QVariant storedPrice(int subItemId)
{
    // Null can mean a missing row as well as a row without a price.
    return QueryScalarDefault(QStringLiteral("SELECT BIRIM_FIYATI FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :i"), QVariant(),
                              {{QStringLiteral(":i"), subItemId}});
}

bool hasQuantities(int dosyaPozId, int hakedisId)
{
    // Rows are found through the sub-item's POZ_ID, not its number, so a quantity row of another
    // sub-item counts too.
    return QueryScalarDefault(QStringLiteral("SELECT count(*) FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p "
                                      "ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE p.POZ_ID = :i AND m.HAKEDIS_ID = :h"),
                              0, {{QStringLiteral(":i"), dosyaPozId}, {QStringLiteral(":h"), hakedisId}})
               .toInt() > 0;
}

void keep(const SqlDataSet &item, const QString &openedNumber, const QVariant &price)
{
    const int itemId = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const QString itemNumber = item.asString(QStringLiteral("KODU"));
    SqlDataSet sub(QStringLiteral("SELECT * FROM DOSYA_POZ WHERE POZ_ID = :PrmDosyaPozID AND KODU = :PrmPOZ_KODU"));
    sub.setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    sub.setParam(QStringLiteral("PrmDosyaPozID"), itemId);
    // Searches under the old number for the same reason as the fuel deduction: a renumbered item
    // must find its existing sub-item.
    sub.setParam(QStringLiteral("PrmPOZ_KODU"), number(openedNumber.isEmpty() ? itemNumber : openedNumber));
    OpenChecked(sub);
    if (sub.isEmpty()) {
        sub.append();
        CopySameNamedFields(sub, item);
        sub.setValue(QStringLiteral("SIRA_NO"), 9);
        sub.setValue(QStringLiteral("MIKTAR"), QVariant());
        sub.setValue(QStringLiteral("COPYMESAI"), 10000);
        // The copy brought the item's own overtime settings along. They are cleared here, since
        // the sub-item is itself the overtime; ASGARI_MIKTAR is where the kind-3 form stores the
        // item's maximum quantity.
        sub.setValue(QStringLiteral("FAZLA_MESAI_VAR"), 0);
        sub.setValue(QStringLiteral("ASGARI_MIKTAR"), QVariant());
    } else {
        sub.edit();
    }
    const QString unit = item.asString(QStringLiteral("BIRIM"));
    sub.setValue(QStringLiteral("KODU"), number(itemNumber));
    // An item "Kamyon" with the unit "Gün" gets the sub-item "Kamyon (Fazla Gün)".
    sub.setValue(QStringLiteral("TANIMI"),
                 QString(item.asString(QStringLiteral("TANIMI")) + QStringLiteral(" (Fazla ") + unit + QStringLiteral(")")));
    sub.setValue(QStringLiteral("BIRIM"), unit);
    sub.setValue(QStringLiteral("POZ_ID"), itemId);
    // Written as passed in, not worked out again, so a price typed in the form is kept.
    sub.setValue(QStringLiteral("BIRIM_FIYATI"), price);
    // These follow the item at every save; other copied fields that are not set here keep their
    // values from creation.
    for (const char *field : {"PUANTAJ_CETVEL_ID", "ASGARI_UCRET_F_ORAN", "PERSONELTIP", "KDV"})
        sub.setValue(QLatin1String(field), item.value(QLatin1String(field)));
    // Must come after MIKTAR is cleared: a new sub-item then gets null here instead of the item's
    // copied value, and an existing one gets its own quantity.
    sub.setValue(QStringLiteral("ORJ_MIKTAR"), sub.value(QStringLiteral("MIKTAR")));
    PostChecked(sub);
}

void drop(int dosyaPozId)
{
    // Selects by order, not by number, so a renumbered item needs no old number here. The kind-3
    // form catches a refusal and still saves the item.
    DeleteAltKalemler(dosyaPozId, kOrder, false);
}

} // namespace VehicleOvertime
