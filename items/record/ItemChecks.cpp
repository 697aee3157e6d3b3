/*
 * Works out, without touching a form, which entries an item needs and whether its amounts agree.
 * stepsBeforeKindRules returns an ordered list that the caller walks through, while the static
 * functions compare amounts handed to them. Empty amounts count as 0 in these comparisons, so a
 * missing entry is caught only by a Required step.
 */
#include "ItemChecks.h"

namespace {

Decimal amountOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

} // namespace

QList<ItemChecks::Step> ItemChecks::stepsBeforeKindRules() const
{
    // The list order is the order of the warnings. With the default fields, contract type 1 and
    // several VAT rates it is KODU, TANIMI, BIRIM, MIKTAR, PURSANTAJ, the percentage total and
    // KDV.
    QList<Step> steps = {{Step::Required, QStringLiteral("KODU"), QStringLiteral("Kalem Noyu Giriniz!")},
                         {Step::Required, QStringLiteral("TANIMI"), fields_.nameText}};
    if (fields_.unitAndQuantity) {
        steps.append({Step::Required, QStringLiteral("BIRIM"), QStringLiteral("Kalem Birimini Giriniz!")});
        // Workers and duration are asked for only inside the unit block, so workersAndDuration has
        // no effect when unitAndQuantity is off.
        if (fields_.workersAndDuration) {
            steps.append({Step::Required, QStringLiteral("ISCISAY"), QStringLiteral("Kalem İşçi Sayısını Giriniz!")});
            steps.append({Step::Required, QStringLiteral("ISCISURE"), QStringLiteral("Kalem Süresini Giriniz!")});
        }
        if (fields_.quantityRequired)
            steps.append({Step::Required, QStringLiteral("MIKTAR"), QStringLiteral("Kalem Miktarını Giriniz!")});
    }
    if (fields_.priceGroups && file_.sozlesmeTipi == 2)
        steps.append({Step::Required, QStringLiteral("BIRIM_FIYATI"),
                      QStringLiteral("Kalem Birim Fiyatını Giriniz!")});
    // A contract type other than 1 or 2, such as the default 0, adds no price step. The Required
    // step comes before the total, which would count an empty percentage as 0.
    if (fields_.priceGroups && file_.sozlesmeTipi == 1) {
        steps.append({Step::Required, QStringLiteral("PURSANTAJ"), QStringLiteral("Kalem Pursantajını Giriniz!")});
        steps.append({Step::PercentageTotal, QStringLiteral("PURSANTAJ"), percentageTotalText()});
    }
    if (fields_.vat && file_.cokluKdv)
        steps.append({Step::Required, QStringLiteral("KDV"), QStringLiteral("KDV Oranını Giriniz!")});
    return steps;
}

const QString &ItemChecks::percentageTotalText()
{
    static const QString text = QStringLiteral("Toplam Pursantaj %100 ün üzerinde olamaz");
    return text;
}

bool ItemChecks::percentageTotalExceeded(const Decimal &otherItems, const QVariant &pursantaj)
{
    // With 60 in the other items, 40 makes 100 and passes, while 40.01 is refused. otherItems must
    // not include this item's own share, or it would count twice.
    return otherItems + amountOf(pursantaj) > Decimal(100);
}

const QString &ItemChecks::splitMismatchText()
{
    static const QString text = QStringLiteral(
        "KDV Tevkifatında Girilen Birim Fiyatların Toplamı, Birim Fiyat Toplamı İle Eşit Olmalıdır..!");
    return text;
}

Decimal ItemChecks::splitTotal(const QVariant &bfArac, const QVariant &bfSofor)
{
    return amountOf(bfArac) + amountOf(bfSofor);
}

bool ItemChecks::splitMismatch(const QVariant &birimFiyati, const QVariant &bfArac, const QVariant &bfSofor)
{
    const Decimal split = splitTotal(bfArac, bfSofor);
    // Prices of 700 and 300 pass with a unit price of 1000 and are refused with 999. The zero test
    // looks at the sum, so 700 and 0 are still checked.
    return !split.isZero() && amountOf(birimFiyati) != split;
}
