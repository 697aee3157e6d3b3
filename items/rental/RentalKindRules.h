#pragma once

#include "GoodsKindRules.h"

#include <QString>

class SqlDataSet;

// What the vehicle-rental and fuel item forms (kinds 8, 10, 12, 13, 22) read
// and write apart from their forms.

// The fuel kinds an item may name: those with a dealer price above 0 on some
// day of a year from startYear to endYear (0: no end), by SIRA_NO.
QList<LookupRow> FuelKindRows(int startYear, int endYear);
// The file's items of the fuel kind, leaving out exceptItem (0: none).
int FuelKindItemCount(int dosyaId, const QVariant &akaryakitId, int exceptItem);

// Kind 12: the active payment's timesheet rows of the item take its unit;
// earlier payments keep theirs. Returns the rows changed.
int RewriteTimesheetUnit(int hakedisId, int dosyaPozId, const QString &birim);

// The fuel-deduction sub-item of a kind-22 item ("A/1", SIRA_NO 11).
namespace FuelDeduction {
QString number(const QString &itemNumber);
// The sub-item the item numbered itemNumber has; 0 when it has none.
int subItemOf(int dosyaPozId, const QString &itemNumber);
// Creates or updates the sub-item from the stored item: looked up by the
// number the item had when the form opened it (openedNumber; empty for a new
// item), then renumbered and renamed after the item.
void keep(const SqlDataSet &item, const QString &openedNumber);
// Deletes the item's fuel-deduction sub-items with their quantity rows; the
// locked-quantity refusal (AppError) before anything is deleted.
void drop(int dosyaPozId);
} // namespace FuelDeduction

// Kind 3: MIKTAR := vehicles × duration × kilometres; an empty duration or
// kilometre count counts 1, no vehicles 0.
QVariant VehicleHireQuantity(const QVariant &aracSayisi, const QVariant &sure, const QVariant &km);

// The overtime sub-item of a kind-3 item ("A/2", SIRA_NO 9), paid when the
// timesheet total passes the item's maximum quantity.
namespace VehicleOvertime {
QString number(const QString &itemNumber);
// round(u × round((surcharge + 100) / 100, 2), decimals), u the unit price
// rounded to the decimals; Null while there is no unit price.
QVariant price(const QVariant &unitPrice, int normalFazlaMesai, int decimals);
// The stored sub-item numbered after itemNumber; 0 when there is none.
int subItemOf(int dosyaPozId, const QString &itemNumber);
QVariant storedPrice(int subItemId);
// Whether a sub-item of the item has a quantity row in the payment.
bool hasQuantities(int dosyaPozId, int hakedisId);
// Creates or updates the sub-item from the stored item, looked up by the
// number the item had when the form opened it (openedNumber; empty for a
// new item), with the price the form shows.
void keep(const SqlDataSet &item, const QString &openedNumber, const QVariant &price);
// Deletes the item's overtime sub-items with their quantity rows; the
// locked-quantity refusal (AppError) before anything is deleted.
void drop(int dosyaPozId);
} // namespace VehicleOvertime
