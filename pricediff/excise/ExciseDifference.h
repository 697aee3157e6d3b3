#pragma once

#include "Decimal.h"
#include "ServicePriceDifference.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The excise price difference Fö of a service payment apart from the screen:
// ÖTV-A (2015/DK.D-86), the legal fuel-tax changes since the tender, and
// ÖTV-B (2018/11818), the daily dealer-price movement against the fuel index.
// Reference rows are read from the database; nothing here writes.

// What one run needs of the file and the payment.
struct ExciseCase
{
    ServiceVariant variant = ServiceVariant::V3;
    QDate ihaleTarihi, ihaleIlanTarihi;
    QDate hakedisBas, hakedisBit;
    Decimal an; // the payment's price-difference base (FFEsasTutar)
    int akaryakitId = 0;
    int akaryakitEndeksId = 0;
    std::optional<Decimal> b1; // FIYAT_FARKI_B1, empty when NULL
    Decimal dk;                // DUZELTME_KATSAYISI
    int madde5Abc = 1;
    int ffKatDecimals = 3; // the file's price-difference coefficient decimals
};

// One ÖTV-A stretch (a row of mOTV).
struct ExciseARow
{
    Decimal hakedisTutari;
    QString anDonem;
    Decimal an, b;
    QDate otvTarih;
    Decimal otvOnceki, otvYeni, kotv;
    Decimal akaryakitOnceki, akaryakitYeni; // S1, S2
    QString dFormul;
    Decimal d, otvFF;
    QString otvFormul, otvHesap;
};

// One ÖTV-B sub-period (a row of memAnDonemleri); the mOTV2 row adds the
// fields after `fo`.
struct ExciseBPeriod
{
    QString anDonem;
    QDate basTarih, bitTarih;
    Decimal otvTutar, akaryakitTutar;
    int gunSayisi = 0;
    QDate akaryakitTarihi, otvTarihi;
    int ayGunSayi = 0;
    Decimal hakTutar, an, bb, s, s1, d, b1, yn, yo, pn, fb, f, fo, k, dk, yeniS;

    // The rest of its mOTV2 row.
    Decimal otvFF, toplamFb, toplamF;
    QString pnStr, fStr, otvFormul, otvHesap;
};

// A row of mOTVSonuc: one per computed basis.
struct ExciseSummaryRow
{
    QString ab; // "A" or "B"
    QString anDonem, otvFormul, otvHesap, aciklama;
    Decimal otvFF, toplamFb, toplamF;
};

struct ExciseAResult
{
    bool computed = false;    // OtvAVar
    bool fuelMissing = false; // lblAkaryakitUyari
    QList<ExciseARow> rows;
    QList<ExciseSummaryRow> summary;
    Decimal total; // OtvATutar
    // Dates whose dealer price is missing where a D needs it, "dd.MM.yyyy".
    QStringList missingPrices;
};

struct ExciseBResult
{
    bool computed = false;        // OtvBVar
    bool fuelMissing = false;     // lblAkaryakitUyari
    QList<ExciseBPeriod> periods; // the kept sub-periods: memAnDonemleri and the mOTV2 rows
    std::optional<ExciseSummaryRow> summary;
    Decimal total; // OtvBTutar: the last row's Fö
    Decimal sumAn, sumFb;
};

enum class ExciseRule
{
    None,
    A,
    B
};
// ÖTV-A for a notice before 2022-03-26 and a payment ending on or after
// 2023-07-16; else ÖTV-B for a payment ending from 2018-05-22 to 2021-12-25.
ExciseRule ChooseExciseRule(const QDate &ihaleIlanTarihi, const QDate &hakedisBit);

struct ExciseResult
{
    bool ran = false; // false for a variant-3 file not of Madde-5 kind A
    ExciseRule rule = ExciseRule::None;
    ExciseAResult a;
    ExciseBResult b;
    Decimal otvTutar; // OTV_TUTAR = OtvFFToplami
    // A retroactive run: the B row of each of its payments, in their order.
    QList<ExciseSummaryRow> retroactiveSummaries;
    bool fuelMissing() const { return a.fuelMissing || b.fuelMissing; }
    QList<ExciseSummaryRow> summary() const;
};

// The excise master without the retroactive run.
ExciseResult OtvHesapla(const ExciseCase &c);
ExciseAResult OtvAHesapla(const ExciseCase &c);
// The ÖTV-B of one payment; the retroactive run calls it per earlier payment.
ExciseBResult OtvBHesapla(const ExciseCase &c);
// A payment of a retroactive run: what sets it apart from the current one.
struct ExcisePayment
{
    QDate hakedisBas, hakedisBit;
    Decimal an;
};
// The retroactive run: the ÖTV-B of each listed payment in order, on the
// file's values of `current`; their rows one after the other, and Fö the sum
// of each payment's own Fö, whatever the dates would choose.
ExciseResult OtvGeriyeDonukHesapla(const ExciseCase &current, const QList<ExcisePayment> &payments);

// The D of an ÖTV-A stretch and its texts.
struct ExciseFactor
{
    Decimal d;
    QString dFormul, factor, worked;
    bool missingPrice = false; // S1 is 0 where D divides by it
};
ExciseFactor ExciseDFactor(const Decimal &kotv, const Decimal &s1, const Decimal &s2);

// --- Database side; ids and dates are bound.

// The file's columns the run reads.
struct ExciseFileValues
{
    int akaryakitId = 0, akaryakitEndeksId = 0;
    std::optional<Decimal> b1;
    Decimal dk;
    int madde5Abc = 0;
};
ExciseFileValues ReadExciseFileValues(int dosyaId);

// The defaults of a file without a fuel kind or fuel index: "Motorin" among
// the fuel kinds with excise rows, the index "19" of the fuel group; 0 when
// the list has none.
int DefaultAkaryakitId();
int DefaultAkaryakitEndeksId();

void StoreOtvTutar(int dosyaId, int hakedisId, const Decimal &amount);
