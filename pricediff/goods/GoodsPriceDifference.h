#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The arithmetic and the stored values of the goods price-difference screens,
// apart from their widgets, so that the green-book close can compute a goods
// payment without building a screen: the fuel price periods of an item, the
// electricity and gas rows, the other-goods row, the totals and the
// write-back of a closing screen.

// The file's price-difference method (FIYAT_FARKI_MADDE) for goods.
enum GoodsMethod
{
    GoodsFuel = 1,
    GoodsElectricity = 2,
    GoodsGas = 3,
    GoodsOther = 4
};

// "Fiyat Farkı Endekslerinde <name> pozunun bilgilerini bulanamadığı için hesap yapılamıyor." ...
QString GoodsItemIndexMissingText(const QString &itemName);
// Where the notices of a missing index send the user.
QString GoodsIndexAdviceText();
// The other-goods screen's notice of a missing index.
QString OtherGoodsIndexMissingText();
// What "Yazdır" says after the missing-index notice.
QString GoodsNothingToPrintText();

// One day of an item's fuel receipts as SP_AKARYAKIR_FIYAT_FARKI returns it.
struct FuelDay
{
    QDate tarih;
    Decimal miktar;
    Decimal zamli; // A2: the day's price without VAT
    Decimal a1;    // the tender day's price without VAT
    Decimal birimFiyat;
};

// A run of days at one price (MPuantajDetay).
struct FuelPeriod
{
    QDate first;
    QDate last;
    Decimal zamliFiyat; // A2
    Decimal miktar;     // M, to the on-account decimals
    Decimal birimFiyat; // B, to the unit-price decimals
    Decimal a1;
    Decimal ff; // F

    // "dd.MM.yyyy - dd.MM.yyyy"
    QString tarih() const;
};

struct GoodsDecimals
{
    int money = 2;     // gDecimalFinancial
    int quantity = 2;  // the file's on-account decimals
    int unitPrice = 2; // the file's unit-price decimals
    int percent = 2;   // the file's percentage decimals
};

// F = round(B × M × (A2 / A1 − 1), money); 0 when A1 is 0.
Decimal FuelPeriodDifference(const Decimal &b, const Decimal &m, const Decimal &a2,
                             const Decimal &a1, int moneyDecimals);

// The days in date order joined into runs of equal price, each with its F;
// without price difference every F is 0.
QList<FuelPeriod> FuelPeriods(const QList<FuelDay> &days, const GoodsDecimals &decimals,
                              bool fiyatFarkiVar);
// The item's FF: the sum of its periods' F, to the unit-price decimals.
Decimal FuelItemDifference(const QList<FuelPeriod> &periods, int unitPriceDecimals);
// A period whose A1 or A2 is 0 cannot be computed.
bool FuelIndexMissing(const QList<FuelPeriod> &periods);

// The index of electricity and gas: gas 280; electricity 270 for notices
// before 2018-02-24 (or none), 290 from that day.
int ElectricityGasIndexNo(int method, const QDate &ihaleIlanTarihi);
// The other-goods index: the file's setting, 60 when it is 0 or empty.
int OtherGoodsIndexNo(const QVariant &fileSetting);
// "Ek ve Arttırımlı Fiyat Farkı Toplamı" is kept for tenders up to
// 2022-03-31 (and for files without a tender date).
bool OtherGoodsHasAdditional(const QDate &ihaleTarihi);

// The three results of a screen and the program-wide totals.
struct GoodsTotals
{
    Decimal buHakedis; // round(T)
    Decimal onceki;    // round(P)
    Decimal kumulatif; // round(T + P)
};
GoodsTotals ComputeGoodsTotals(const Decimal &thisPayment, const Decimal &previous,
                               int moneyDecimals);
// Sets BuHakedisFFToplami, OncekiKumulatifFFToplami and KumulatifFFToplami.
void PublishGoodsTotals(const GoodsTotals &totals);

// --- Database side; every value is bound.

// A fuel item of the payment (MSozlesmePozlari).
struct FuelItem
{
    int dosyaPozId = 0;
    QString kodu;
    QString tanimi;
    int akaryakitId = 0;
    QString birim;
    int siraNo = 0;
};
// The payment's main items that have a fuel kind, in quantity-row order.
QList<FuelItem> ReadFuelItems(int dosyaId, int hakedisId);
// The item's fuel days; fieldSira is passed on to the routine (NULL when
// absent).
QList<FuelDay> ReadFuelDays(int dosyaId, int hakedisId, const FuelItem &item,
                            std::optional<int> fieldSira);

// A row of SP_ELEKTRIKveDOGALGAZ_FIYAT_FARKI (qElektrikDogalgazFF).
struct IndexedItemRow
{
    int dosyaPozId = 0;
    QString kodu;
    QString tanimi;
    Decimal birimFiyat, a1, a2, miktar, ff;
};
QList<IndexedItemRow> ReadElectricityGasRows(int dosyaId, int hakedisId, int endeksNo);
bool IndexedRowsMissingIndex(const QList<IndexedItemRow> &rows);

// The row of SP_DIGER_MALALIM_FIYAT_FARKI (qDigerMalAlimFF).
struct OtherGoodsRow
{
    Decimal esas, a1, a2, ff;
    bool missingIndex() const { return a1.isZero() || a2.isZero(); }
};
OtherGoodsRow ReadOtherGoodsRow(int dosyaId, int hakedisId, const Decimal &esas, int endeksNo);

// The other-goods values a payment starts from (qHakedis).
struct OtherGoodsPayment
{
    Decimal hakedisTutari; // (A)
    Decimal mahsupAvans;   // (B)
    Decimal ffEsasTutar;   // the stored An, 0 when never stored
    Decimal ekFiyatFarki;
};
OtherGoodsPayment ReadOtherGoodsPayment(int dosyaId, int hakedisId);
// An: the stored base when it is positive, else (A).
Decimal OtherGoodsStartBase(const OtherGoodsPayment &payment);
// The file's index setting (DOSYA.FIYAT_FARKI_ENDEKS), NULL when empty.
QVariant ReadOtherGoodsIndexSetting(int dosyaId);

// The price difference of the file's payments that start before this one.
Decimal ReadPreviousGoodsTotal(int dosyaId, int hakedisId);

// What screen 1 stores when it closes, in one transaction: with price
// difference the payment's total and each row's FF; without it 0 and every
// quantity row of the payment 0. Screen 2 adds its additional price
// difference: the total is then round(total + round(additional)), the
// additional kept apart (0 without price difference).
struct ItemDifference
{
    int dosyaPozId = 0;
    Decimal ff;
};
void WriteGoodsScreen1(int hakedisId, int ffEkranNo, bool fiyatFarkiVar, const Decimal &total,
                       const QList<ItemDifference> &items, int moneyDecimals,
                       const std::optional<Decimal> &additional = std::nullopt);

struct OtherGoodsWrite
{
    int hakedisId = 0;
    int ffEkranNo = 0;
    bool fiyatFarkiVar = false;
    Decimal indexDifference; // sum of FIYAT_FARKI
    Decimal additional;      // the shown additional amount, 0 while hidden
    Decimal advance;         // (B)
    Decimal base;            // An
    int moneyDecimals = 2;
};
void WriteOtherGoods(const OtherGoodsWrite &values);

// --- A whole computation, as the screens and the green-book close run it.

// The file and payment a computation works on.
struct GoodsCase
{
    int dosyaId = 0;
    int hakedisId = 0;
    int method = 0; // GoodsMethod
    int ffEkranNo = 0;
    bool fiyatFarkiVar = false;
    bool mayWrite = false; // neither locked nor archived
    bool elektrikAlim = false; // an electricity purchase
    bool elkFonDahil = false;  // its funds included in the price
    QDate ihaleTarihi;
    QDate ihaleIlanTarihi;
    GoodsDecimals decimals;
};
// The active file and payment of the session.
GoodsCase ActiveGoodsCase();

struct FuelItemResult
{
    FuelItem item;
    QList<FuelPeriod> periods;
    Decimal ff; // F_F_TUTARI
};

// Screen 1: the fuel items with their periods, or the electricity and gas
// rows; T and the first item whose index is missing.
struct Screen1Result
{
    QList<FuelItemResult> fuel;
    QList<IndexedItemRow> indexed;
    Decimal total;
    bool missingIndex = false;
    QString missingItem;
    QList<ItemDifference> differences() const;
};
Screen1Result ComputeGoodsScreen1(const GoodsCase &c);

// Screen 2a from its (B), An and additional amount.
struct OtherGoodsResult
{
    OtherGoodsRow row;
    Decimal additional; // E, rounded; 0 while the amount is not kept
    Decimal total;      // T = F + E
};
OtherGoodsResult ComputeOtherGoods(const GoodsCase &c, const Decimal &base,
                                   const std::optional<Decimal> &additional);

// The green-book close: the computation of the screen the payment needs and
// its write, without the screen. The missing-index notice is shown once.
void RecomputeGoodsScreen1(const GoodsCase &c);
void RecomputeOtherGoods(const GoodsCase &c);
