#pragma once

#include "Decimal.h"
#include "P01Codes.h"
#include "P01SheetRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the staff sheet decides about a typed day cell, the cells its date
// actions write and the checks made while typing, apart from any widget.

enum class P01MessageKind { Error, Warning, Information };
struct P01Message
{
    P01MessageKind kind = P01MessageKind::Information;
    QString text;
    bool operator==(const P01Message &) const = default;
};

// The day whose cell is typed and the sheet around it.
struct P01CellEntryContext
{
    const P01CodeTable *codes = nullptr;
    bool hourly = false; // the item's unit is "Saat"
    bool fazlaMesai = false, tatilFazlaMesai = false, rtSaatCalisma = false;
    Decimal azamiMesai;    // AZAMI_MESAI; 0 when not set
    bool listedHoliday = false; // the column's date is one of the item's holidays
    int tatilTipi = 0;          // TATIL_GUN type of that date, 0 when not listed there
};

enum class P01CellOutcome
{
    Accepted, // the cell holds `cell` and goes on to the column editor
    Refused,  // the cell is cleared and nothing is written
    Reset,    // the cell holds the day's default code `cell`
};

struct P01CellEntry
{
    P01CellOutcome outcome = P01CellOutcome::Accepted;
    QString cell;
    QList<P01Message> messages;
    bool clearTaskMarks = false;  // a "." was overwritten
    bool clearEntryMarks = false; // a "-" or "--" was overwritten
    bool holidayLeave = false;    // annual leave typed on a holiday
    bool hours = false;           // an accepted entry with overtime hours
};

// A typed day cell: refuses markers and unknown codes, turns a plain number
// into hours over the worked code, refuses hours a sheet does not pay and
// warns over the daily maximum. `previous` is the cell's text before the edit.
P01CellEntry P01EnterDayCell(const P01CellEntryContext &context, const QString &previous,
                             const QString &typed);

// The day's default code when an entry is reset: a listed holiday of type 2
// is "T", any other listed holiday "RT", any other day "x".
QString P01ResetCell(const P01CellEntryContext &context);

// A day cell restored by the cancel actions.
struct P01RestoreDay
{
    int tatilTipi = 0; // TATIL_GUN type, 0 when not listed there
    bool listedHoliday = false;
    P01Saturday saturday;
};
QString P01RestoredCell(const P01RestoreDay &day, const P01CodeTable &codes);

// The day cells after cancelling an exit (entry kept) or an entry and exit:
// markers "-" and "--" are restored by the day's rule; other cells become "T"
// on the item's holidays, and on cancelling both "x" on every other day.
P01DayCells P01CancelledEntryCells(const P01DayCells &cells, const QList<P01RestoreDay> &days,
                                   bool cancelsEntry, const P01CodeTable &codes);

// Task start and end: the columns marked "." (1-based, inclusive); empty when
// none. Nothing when the date lies outside the period.
struct P01ColumnRange
{
    int from = 0, to = -1;
    bool empty() const { return to < from; }
    bool operator==(const P01ColumnRange &) const = default;
};
std::optional<P01ColumnRange> P01TaskStartColumns(const QDate &start, const QDate &bas,
                                                  const QDate &bit);
std::optional<P01ColumnRange> P01TaskEndColumns(const QDate &end, const QDate &bas,
                                                const QDate &bit);
QString P01TaskStartOutsideText();
QString P01TaskEndOutsideText();

// The overtime hours of one used entry for the yearly limit: the number after
// the first "+", "," as decimal point; anything that is no number counts 0.
Decimal P01OvertimeHours(const QString &cell);
// The message when the year's hours pass the limit; empty at or below it.
QString P01OvertimeLimitText(const Decimal &hours);

// The popup's items of the focused row.
struct P01PopupFacts
{
    bool iseBaslamaBitisVar = false;
    Decimal eksikGun;
    int eksikMaxGun = 0;
    bool artikGunCalisma = false;
    Decimal sendikalIzinler;
};
struct P01PopupItems
{
    bool gercekGun = false, sabitGun = false, cancels = false;
    bool operator==(const P01PopupItems &) const = default;
};
P01PopupItems P01PopupItemsOf(const P01PopupFacts &facts);

// The caption of the "Mesai Tür" item: the selection's or the one date's.
QString P01MesaiTurCaption(int selectedColumns, const QString &columnCaption);
