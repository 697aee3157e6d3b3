#pragma once

#include "Decimal.h"

#include <QString>
#include <QVariantMap>

// The quantity rows of the green book: what it lists, which rows it deletes
// and how, and the corrections a typed detail line brings.

// The payment's quantity rows (kind 19 left out) with their item's columns
// and the lookup columns L_*, ordered by the item's code; :PrmHakedisID.
QString GreenBookRowsSql();
// Every detail line of a quantity row in order; :PrmMetrajID.
QString GreenBookLinesSql();
// For the substitute-staff report: the file's items with substitute staff in
// the payment's staff timesheet, and every substitute of the payment with
// the person replaced and the item, numbered in item and row order;
// :PrmHakedisID.
QString SubstituteItemsSql();
QString SubstitutesSql();

// What the deletion of a quantity row looks at.
struct QuantityRowFacts
{
    int metrajId = 0;
    int dosyaPozId = 0;
    int parentId = 0; // POZ_ID of a sub-item, 0 for a main item
    QString kodu;
    QString tanimi;
    QString parentTanimi;
    int kind = 0; // PUANTAJ_CETVEL_ID
    Decimal miktar;
    Decimal onceki;
    bool fazlaMesai = false;
    bool yemek = false;
    bool yol = false;
    bool akaryakitKesinti = false;
};
QuantityRowFacts ReadQuantityRow(int metrajId);

// Why a row is not deleted: a refusal (warning) or, for a sub-item, what it
// is (information). Neither: ask and delete.
struct QuantityRowDeleteCheck
{
    bool refused = false;
    bool information = false;
    QString text;
};
QuantityRowDeleteCheck CheckQuantityRowDelete(const QuantityRowFacts &row);
QString QuantityRowDeleteQuestion();

// A main item without anything generated under it goes alone; any other
// takes its sub-items' rows of the payment with it. The database removes the
// lines and timesheet rows of each deleted row.
bool DeletesAlone(const QuantityRowFacts &row);
void DeleteQuantityRow(int hakedisId, const QuantityRowFacts &row);

// The missing-meal sub-item ("/4") of a file whose price difference is
// computed by method 2 or 3 with meal allowance counts its days as exempt from
// the deduction: ISTISNAYA_ESAS_GUN := FFKESINTI_GUN + miktar.
bool MealDaysExempt(const QString &lKodu, bool fiyatFarkiVar, int ffMadde, bool yemekBedeli);
void HakedisMetrajDuzelt(int hakedisId, int dosyaPozId, const Decimal &miktar);

// A line the timesheet transfer wrote (KILITLI) changes only with the next
// transfer; of a grouped item (kind 21) its quantity may still be typed.
// field is a column of the line, in any case.
bool LineFieldEditable(bool kilitli, int kind, const QString &field);
// Why the typed values of a stored line are not saved: a changed field of a
// transferred line that may not be typed. Empty when they may be.
QString LineChangeRefusal(int lineId, int kind, const QVariantMap &typed);

// The order number of a quantity row's next detail line.
int NextLineNo(int metrajId);
