#pragma once

#include "Decimal.h"
#include "P01SheetRules.h"
#include "PuantajTransfer.h"

#include <QString>

#include <optional>

// What the staff sheet hands to the quantity summary is read from its rows
// with TOPLAM > 0: a row that counts nothing is no person of the payment.
struct P01TransferSums
{
    int rows = 0;
    Decimal toplam, fazla, fazlaTatil, htCalismasi, rtGunCalisma, rtSaatCalisma;
    Decimal eksikGun, yemekGun, yolGun, ffKesintiGun;
};
P01TransferSums LoadP01TransferSums(int hakedisId, int dosyaPozId);

// How much of the sheet's totals stays out of the quantity summary, in whole
// days and persons; the comparison panel shows them, the transfer adds the
// first three back to the missing-day lines.
struct P01Differences
{
    int gun = 0, yemek = 0, yol = 0, ffKesinti = 0, kisi = 0;
    bool linkShown() const { return gun > 0; }
};
P01Differences P01DifferencesOf(const P01DayTotals &sheet, int sheetRows,
                                const P01TransferSums &sums);

struct P01TransferFlags
{
    bool monthly = false; // the item's unit is "Ay": the item line counts persons
    bool fazlaMesai = false, tatilFazlaMesai = false;
    bool haftaTatiliCalisma = false, rtGunCalisma = false, rtSaatCalisma = false;
    bool artikGunCalisma = false;
    bool tediye = false; // the payment is a tediye payment
    bool mealOrTransport = false;
    int totalDecimals = 2; // the program's on-account decimals
};

// The staff sheet's shape of the common transfer, from the values every
// sheet hands over.
PuantajTransferValues P01TransferValuesOf(PuantajTransferValues base, const P01TransferFlags &flags,
                                          const P01TransferSums &sums, const P01DayTotals &sheet,
                                          const P01Differences &differences);

bool P01IsTediyePayment(int hakedisId);

// The contractor's private-pension periods of the sheet's persons, from the
// plan's start date, by the rule the firm's enrolment follows.
void WriteP01PensionStarts(int hakedisId, int dosyaPozId);

// The item's quantity row as the price-difference screens left it.
struct P01StoredDeduction
{
    std::optional<Decimal> ffKesintiGun, istisnayaEsasGun;
    bool ffKesintiHandSet = false, istisnaHandSet = false;
};

struct P01WriteBackFacts
{
    Decimal deductionTotal;      // the sheet's price-difference deduction days
    Decimal typedMissingDays;    // lines typed into "/1" in the quantity summary
    Decimal missingMealQuantity; // the "/4" quantity row's total
    bool priceDifference = false; // the file has price difference by method 2 or 3
    bool mealsPaid = false;
    bool monthly = false;
    bool silent = false; // mode 2: nobody to ask
    P01StoredDeduction stored;
};

struct P01WriteBackPlan
{
    Decimal ffKesintiGun;
    bool writeFfKesinti = true;
    std::optional<Decimal> istisnayaEsasGun; // written when set
    QString question;                        // asked first when not empty
};
P01WriteBackPlan PlanP01WriteBack(const P01WriteBackFacts &facts);

// The day figures of the item's quantity row, written when the sheet closes.
void WriteP01DayFigures(int hakedisId, int metrajId, const P01DayTotals &totals);
P01StoredDeduction LoadP01StoredDeduction(int metrajId);
// Σ MIKTAR of the lines of a quantity row; only those without a group
// (typed in the quantity summary) when typedOnly.
Decimal P01QuantityLines(int metrajId, bool typedOnly);
void ApplyP01WriteBack(int metrajId, const P01WriteBackPlan &plan);
