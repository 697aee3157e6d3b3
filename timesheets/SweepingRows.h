#pragma once

#include "Decimal.h"

#include <QString>
#include <QVariantList>

// The street-sweeping sheets' rows: a street or area, its size, its
// coefficient and one cell per day of the period. Every figure is rounded to
// the file's quantity decimals as it is stored.

// The days a row counts. A marked sheet (P05, P05_1) counts each marked
// cell; a passes sheet (P06) adds each cell's passes, and a zero or negative
// cell adds nothing. Empty cells count nothing on both.
int SweepDayCount(const QVariantList &dayCells, bool passes);

// P05 and P06: the area of one pass and the row total.
struct SweepAreaRow
{
    Decimal alan;   // size × coefficient; the coefficient only when above 0
    Decimal toplam; // the rounded area × days
};
SweepAreaRow SweepAreaRowOf(const QVariant &miktar, const QVariant &katSayi, int days,
                            int decimals);

// P05_1: the size and both coefficients as the user wrote them.
struct SweepExpressionRow
{
    Decimal miktar, katSayi1, katSayi2; // the expressions' values, unrounded
    Decimal araToplam;                  // size × k1 × k2, each k 1 unless above 0
    Decimal toplam;                     // the unrounded product × days
};
SweepExpressionRow SweepExpressionRowOf(const QString &cMiktar, const QString &cKatSayi1,
                                        const QString &cKatSayi2, int days, int decimals);

// The value of an expression typed on the sheet: "," reads as ".", a name
// counts as 0, and an empty or unreadable expression is 0 without a word.
Decimal SweepExpressionValue(const QString &text);
