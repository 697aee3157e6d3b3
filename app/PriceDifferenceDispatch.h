#pragma once

#include <QDate>
#include <QString>

// Which price-difference screen the active payment gets.

enum class PriceDifferenceScreen
{
    None,         // nothing opens
    Hizmet3,      // service files tendered before the 2022 rules
    Hizmet3a,     // service files tendered under them
    Mal1,         // goods, screen 1
    Mal2,         // goods, screen 2
    Mal2a,        // goods, screen 2 under price-difference method 4
    DeliveryShort // method 4 and a delivery under 180 days: only the message
};

struct PriceDifferenceCase
{
    int teminTuru = 0;       // 2 goods, 3 services
    QDate ihaleIlanTarihi;   // null: never announced, counts as the oldest date
    int ffEkranNo = 0;       // the payment's screen number
    int fiyatFarkiMadde = 0; // the file's price-difference method
    QDate iseBaslamaTarihi;  // null counts as the oldest date
    QDate hakedisBitTarihi;  // null counts as the oldest date
};

// The first day a service tender falls under variant 3a.
QDate ServiceVariant3aStart();

PriceDifferenceScreen ChoosePriceDifferenceScreen(const PriceDifferenceCase &c);

// The opener of the screen ("ShowFiyatFarkiHizmet_3", ...); empty for None
// and DeliveryShort.
QString PriceDifferenceOpener(PriceDifferenceScreen screen);
