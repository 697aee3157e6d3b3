#pragma once

#include "GoodsPriceDifference.h"

#include <QHash>

#include <functional>

// The electricity price difference of goods screen 2: the consumption of an
// item per month against the base price of its network, tariff and price
// type (A1 at the tender month, A2 at the consumption month), capped by the
// month's ceiling price TF. B1 = B × A2/A1 is the unit price with the price
// difference; above the ceiling only TF − B is paid (F1).

// A month (or, for the commerce single-time price types, one timesheet row)
// of an item as SP_ELEKTRIK_FIYAT_FARKI returns it.
struct ElectricityMonth
{
    QDate donem;
    Decimal miktar;
    Decimal zamli; // A2
    Decimal a1;
    Decimal birimFiyat;
    int puantajId = 0; // the PUANTAJ_21 row of a price type 9..11
};

// Price types 9, 10 and 11 (commerce, single term, single time) price each
// timesheet row on its own, with a ceiling that may be typed by hand.
bool IsCommerceSingleTime(int fiyatTip);

// A period row of the item (MPuantajDetay).
struct ElectricityPeriod
{
    int siraNo = 0;
    QList<QDate> months; // the consumption months it covers
    int puantajId = 0;   // price types 9..11: its timesheet row
    Decimal zamliFiyat;  // A2
    Decimal miktar;      // M
    Decimal birimFiyat;  // B
    Decimal a1;
    Decimal tavanFiyat;          // TF
    bool tavanFiyatElle = false; // TF typed by hand (TAVANFIYAT)
    Decimal ffDahilBirimFiyat;   // B1
    Decimal odemeyeEsasFF;       // F1
    Decimal ff;                  // F

    // A1 or A2 unpublished, or no ceiling price for the month.
    bool missingIndex() const;
    // The first month, "dd.MM.yyyy".
    QString tarih() const;
};

// Rows of price types 9..11 stay one period each; the others join runs of
// months with the same A2. Quantities to the on-account decimals, B to the
// unit-price decimals; SIRA_NO counts the periods from 1.
QList<ElectricityPeriod> ElectricityPeriods(const QList<ElectricityMonth> &months, int fiyatTip,
                                            const GoodsDecimals &decimals);

// B1 = round(B × (A2/A1 − 1) + B, 6); 0 when A1 is 0.
Decimal ElectricityUnitPriceWithDifference(const Decimal &b, const Decimal &a1, const Decimal &a2);
// F1 of a quantity M: B1 under TF pays B × M × (A2/A1 − 1), B1 over TF pays
// (TF − B) × M, B1 at TF nothing; rounded to the money decimals. Without A1,
// A2 or TF the index is missing and F1 is 0.
Decimal ElectricityPayableDifference(const Decimal &b, const Decimal &m, const Decimal &a1,
                                     const Decimal &a2, const Decimal &tf, int moneyDecimals);

// Where a period's ceiling comes from: a value typed for its SIRA_NO, else
// the published ceiling of its first month.
struct CeilingSource
{
    std::function<Decimal(const QDate &month)> published;
    QHash<int, Decimal> typed;
};

// TF, B1, F1 and F of every period (the item computation's steps 3 to 7).
void PriceElectricityPeriods(QList<ElectricityPeriod> &periods, const CeilingSource &ceilings,
                             int moneyDecimals);

// An electricity item of the payment with the settings that choose its
// price columns.
struct ElectricityItem
{
    int dosyaPozId = 0;
    QString kodu;
    QString tanimi;
    QString birim;
    int siraNo = 0;
    int fiyatTip = 0;   // ELEKTRIK_TAVAN_FIYAT_TIP
    int sebekeTuru = 0; // 1 medium, 2 low voltage
    int tarifeTuru = 0; // 0 double, 1 single term
};

struct ElectricityItemResult
{
    ElectricityItem item;
    QList<ElectricityPeriod> periods;
    Decimal ff;            // F_F_TUTARI: sum of F
    Decimal odemeyeEsasFF; // ODEMEYE_ESAS_FF: sum of F1
    bool missingIndex() const;
};

// The item's periods priced, with its two sums to the unit-price decimals.
ElectricityItemResult PriceElectricityItem(const ElectricityItem &item,
                                           const QList<ElectricityMonth> &months,
                                           const CeilingSource &ceilings,
                                           const GoodsDecimals &decimals);

// --- Database side; every value is bound.

// The payment's main items (all of them, or those named "Sanayi").
QList<ElectricityItem> ReadElectricityItems(int dosyaId, int hakedisId, bool industryOnly);
// The item's consumption: every fund, or the industry fund only.
QList<ElectricityMonth> ReadElectricityMonths(int dosyaId, int hakedisId, int dosyaPozId,
                                              bool industryOnly);
// The published ceiling price of a month in TL (the table holds kuruş), to
// 6 decimals; 0 when there is none.
Decimal ReadPublishedCeiling(const ElectricityItem &item, const QDate &month);
// The published ceilings of an item, read once per month.
std::function<Decimal(const QDate &)> PublishedCeilings(const ElectricityItem &item);

// The ceilings typed by hand for an item's rows, by SIRA_NO (ELK_TIC_TEKZAMANLI).
QHash<int, Decimal> ReadTypedCeilings(int dosyaId, int hakedisId, int dosyaPozId);
// Stores a typed ceiling of one row, or deletes it (nullopt).
void StoreTypedCeiling(int dosyaId, int hakedisId, int dosyaPozId, int siraNo,
                       const std::optional<Decimal> &ceiling);
