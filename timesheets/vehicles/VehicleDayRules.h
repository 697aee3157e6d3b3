#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The daily vehicle rental sheet's rules that need no screen: a row's role in
// a swap chain, its day total, the sheet's total and missing days, the swap
// dialog's date rules, the menu entries a row offers and the plate search.

// A row's place in a swap chain, from its two duty dates.
enum class VehicleRowRole
{
    Plain,       // no dates
    FirstOut,    // swapped out, never swapped in (symbol 1)
    ReplacedOut, // swapped in, then out itself (symbol 2)
    InService,   // swapped in and serving (symbol 3)
};
VehicleRowRole VehicleRowRoleOf(const QVariant &endDate, const QVariant &startDate);
// The symbol column's value: none for a plain row, else 1 to 3.
QVariant VehicleRowSymbol(VehicleRowRole role);

// What the item tells the day count.
struct VehicleDayItem
{
    QString birim;  // "Ay" counts months
    int method = 0; // GUNLUK_UCRET_KESINTI_YONTEMI: 0 the month's days, 1 a 30-day month
    int layout = 1; // PUANTAJSECIM: 1 marks, 2 numbers on working days
    QDate periodEnd;

    bool monthly() const;
};
// The month's day count of the sheet: 30 for a 30-day-month item, else the
// real day count of the period end's month.
int VehicleMonthDays(const VehicleDayItem &item);

// A row as the total reads it: the period's day cells and whether each is a
// holiday of the item, the real-day switch and the swap dates and link.
struct VehicleRowDays
{
    QVariantList cells;
    QList<bool> holidays;
    bool realDays = false;
    QVariant endDate, startDate, previousRowId;
};

// Served days before any chain: marks count a day each (served or holiday);
// in the second layout a holiday counts a day and a working day its
// number. A monthly 30-day item evens a 31-day month or February out to 30
// unless the row counts real days. A row without a served day is 0.
Decimal VehicleCountedDays(const VehicleDayItem &item, const VehicleRowDays &row);

// The predecessors of a replacement: their totals as whole days and the
// direct predecessor's last day. The walk stops at a row already seen.
struct VehicleChain
{
    Decimal predecessorDays;
    QDate previousEnd;
};
VehicleChain VehicleChainOf(int previousRowId);

// The row total: the counted days; a replacement in service of a 30-day
// item that took over the day after its predecessor left fills the chain's
// 30-day month instead.
Decimal VehicleRowTotal(const VehicleDayItem &item, const VehicleRowDays &row);

// A row of the sheet for its totals.
struct VehicleSheetRow
{
    int id = 0;
    QVariant previousRowId;
    Decimal toplam;
};
// The quantity the sheet hands over: the day totals rounded to the file's
// decimals, in months for an item measured in "Ay".
Decimal VehicleSheetQuantity(const QList<VehicleSheetRow> &rows, const VehicleDayItem &item,
                             int decimals);
// The days the vehicles lacked: a month for every vehicle that replaced no
// row of the sheet (a swap chain is one vehicle's month) less the days.
Decimal VehicleMissingDays(const QList<VehicleSheetRow> &rows, const VehicleDayItem &item,
                           int decimals);

// The swap dialog's dates as the user changes one of them. A refused date is
// cleared with its warning; an accepted one may move the other date on.
struct VehicleSwapDates
{
    QDate end, start;
    QString warning;
};
VehicleSwapDates CheckSwapEndDate(const VehicleSwapDates &typed, const QDate &periodStart,
                                  const QDate &periodEnd);
VehicleSwapDates CheckSwapStartDate(const VehicleSwapDates &typed, const QDate &periodStart);
QString SwapPlateMissingText();

// The menu entries a row offers.
struct VehicleMenuState
{
    bool realDays = false;   // "Gerçek Gün Hesabı"
    bool rowActions = false; // "Satır İşlemleri"
    bool swap = false;       // "Araç Değişimi"
    bool cancel = false;     // "Araç Değişimi İptal Et"
};
VehicleMenuState VehicleMenuStateOf(int method, VehicleRowRole role);

// The first plate that holds the typed text, Turkish letters compared
// without case; -1 when none does or nothing is typed.
int FindPlateRow(const QStringList &plates, const QString &typed);
