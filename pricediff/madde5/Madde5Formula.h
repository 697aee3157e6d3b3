#pragma once

#include "Decimal.h"
#include "ServicePriceDifference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The index formula of Madde 5a apart from the screen: which index row each
// term takes, Pn, the amount An the formula applies to and F1.

// One row of the payment's index procedure.
struct IndexRow
{
    QString code;
    QString name;
    Decimal base;
    Decimal current;
    QString baseText, currentText; // the fuel procedure's display texts
};

// The fuel row's name in the index rows.
QString FuelRowName();

struct Madde5Weights
{
    Decimal a1, a2, b1, b2, b3, c;
};

// What the formula reads of the contract file.
struct Madde5aFile
{
    ServiceVariant variant = ServiceVariant::V2;
    int madde5_123 = 1; // 1 base indices, 2 chosen indices, 3 manual entry
    // Codes of the chosen indices (empty when the file chose none): the Y
    // term's (Y_ENDEKS, in variant 3a Y_ENDEKS2), the G term's (Y_ENDEKS3)
    // and the M term's (M_ENDEKS).
    QString yCode, gCode, mCode;
    QString fuelKey; // 3a: the fuel kind id of the fuel term
    Madde5Weights weights;
    int coefficientDecimals = 3; // the file's price-difference coefficient decimals
};

struct Madde5aTerm
{
    QString code;
    bool found = false;
    QString name;
    Decimal current, base;
    QString currentText, baseText;
    // current / base, 0 on a zero base
    Decimal ratio() const;
    bool missing() const;
};

struct Madde5aIndices
{
    Madde5aTerm i, y, g, m;
    std::optional<Madde5aTerm> fuel; // variant 3a only
    Decimal pn;
    bool missingIndex = false; // a checked term has no row or a zero value
    // The index codes the grid shows once the terms are located, in the
    // order I, G, M, Y.
    QStringList shownCodes() const;
};

Madde5aIndices ComputeMadde5a(const Madde5aFile &file, const QList<IndexRow> &rows);

// The payment amounts An starts from.
struct Madde5aAmounts
{
    Decimal hakedisTutari; // payment amount, unrounded
    Decimal kesintiTutari; // deductions, unrounded
    Decimal mahsupAvans;   // advance set-off
    // TUTAR of the works-done rows kept out of the price difference
    // (FFHESAPLA 2); variant 2 does not look at them.
    QList<Decimal> excludedWorks;
};

struct Madde5aBase
{
    Decimal an;
    bool showExcludedNotice = false; // the tab's message button
};

// An: the advance is set off only when Pn is at least 1.
Madde5aBase ComputeBaseAmount(ServiceVariant variant, const Decimal &pn, const Madde5aAmounts &amounts);

// F1 = round(An × 0.9 × (Pn − 1), 2).
Decimal Madde5aF1(const Decimal &an, const Decimal &pn);

// --- Database side; ids are bound.

QList<IndexRow> ReadIndexRows(ServiceVariant variant, int hakedisId);
// The file's index choice, chosen codes (looked up in ENDEKS), fuel key and
// weights.
Madde5aFile ReadMadde5aFile(int dosyaId, ServiceVariant variant, int coefficientDecimals);
Madde5aAmounts ReadMadde5aAmounts(int hakedisId, int decimalFinancial, int decimalBirimFiyat,
                                  int decimalOnBas, int decimalPursantaj);
// The typed current indices of a manual entry, kept by the screen's close.
void StoreManualIndices(int hakedisId, const Decimal &yn, const Decimal &gn, const Decimal &mn);
