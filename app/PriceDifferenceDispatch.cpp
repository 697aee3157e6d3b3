/*
 * Picks the price-difference screen for a payment from plain values, then turns the choice into an
 * opener name. ChoosePriceDifferenceScreen reads nothing but the case it is given;
 * PriceDifferenceOpener returns the strings that WirePriceDifferenceScreens registers, so a
 * renamed opener has to change in both places.
 */
#include "PriceDifferenceDispatch.h"

namespace {

// Empty dates in the file read as the oldest date the database knows.
QDate orZeroDate(const QDate &date)
{
    return date.isValid() ? date : QDate(1899, 12, 30);
}

constexpr int kGoodsMethodWithDeliveryLimit = 4;
constexpr qint64 kMinimumDeliveryDays = 180;

} // namespace

QDate ServiceVariant3aStart()
{
    return QDate(2022, 3, 28);
}

PriceDifferenceScreen ChoosePriceDifferenceScreen(const PriceDifferenceCase &c)
{
    // The limit day itself belongs to 3a: 27 March 2022 gives Hizmet3, 28 March gives Hizmet3a.
    if (c.teminTuru == 3)
        return orZeroDate(c.ihaleIlanTarihi) < ServiceVariant3aStart()
                   ? PriceDifferenceScreen::Hizmet3
                   : PriceDifferenceScreen::Hizmet3a;
    if (c.teminTuru != 2)
        return PriceDifferenceScreen::None;
    if (c.ffEkranNo == 1)
        return PriceDifferenceScreen::Mal1;
    if (c.ffEkranNo != 2)
        return PriceDifferenceScreen::None;
    if (c.fiyatFarkiMadde != kGoodsMethodWithDeliveryLimit)
        return PriceDifferenceScreen::Mal2;
    // daysTo leaves out the first day: 1 January to 30 June 2023 is 180 and gives Mal2a, 29 June
    // is 179 and gives DeliveryShort. A missing end date with a real start is negative, so short
    // too.
    const qint64 deliveryDays =
        orZeroDate(c.iseBaslamaTarihi).daysTo(orZeroDate(c.hakedisBitTarihi));
    return deliveryDays < kMinimumDeliveryDays ? PriceDifferenceScreen::DeliveryShort
                                               : PriceDifferenceScreen::Mal2a;
}

QString PriceDifferenceOpener(PriceDifferenceScreen screen)
{
    switch (screen) {
    case PriceDifferenceScreen::Hizmet3:
        return QStringLiteral("ShowFiyatFarkiHizmet_3");
    case PriceDifferenceScreen::Hizmet3a:
        return QStringLiteral("ShowFiyatFarkiHizmet_3a");
    case PriceDifferenceScreen::Mal1:
        return QStringLiteral("ShowFiyatFarkiMal_1");
    case PriceDifferenceScreen::Mal2:
        return QStringLiteral("ShowFiyatFarkiMal_2");
    case PriceDifferenceScreen::Mal2a:
        return QStringLiteral("ShowFiyatFarkiMal_2a");
    case PriceDifferenceScreen::None:
    case PriceDifferenceScreen::DeliveryShort:
        break;
    }
    return {};
}
