#pragma once

#include "Decimal.h"
#include "P01Codes.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <functional>

// What the staff sheet decides by itself, apart from the row calculation:
// the day codes a new row starts with, the holiday re-marking of a silent
// run, the row warning, which columns show and the footer's day totals.

// How an item treats Saturdays (its holiday type 1).
struct P01Saturday
{
    bool halfDay = false;
    bool holiday = false;
};
P01Saturday LoadP01Saturday(int dosyaPozId);

enum class P01DayKind
{
    Working,
    SaturdayHalf,
    SaturdayHoliday,
    SundayHoliday, // a Sunday of the item's holiday list
    OtherHoliday,  // any other day of the list
};
P01DayKind P01DayKindOf(const QDate &date, P01Saturday saturday, bool listedHoliday);

// Whether a date is one of the item's listed holidays.
using P01HolidayTest = std::function<bool(const QDate &)>;

// The day cells of a new row: the period's days by their kind ("x", "YM",
// "T", "RT" as the codes are named now), the days after it empty; all empty
// on hourly items and items of official-holiday work. A task that starts
// within the period marks the days before it "." (its start is the first
// column not marked).
using P01DayCells = std::array<QString, 31>;
struct P01NewRowPlan
{
    QDate basTarihi;
    int periodDays = 0;
    bool fillsDays = true; // not hourly, not official-holiday work
    P01Saturday saturday;
    P01HolidayTest listed;
};
P01DayCells P01NewRowDays(const P01NewRowPlan &plan, const P01CodeTable &codes,
                          const QDate &taskStart = {});

// The cell after the silent run's re-marking: only "x", "T" and "YM" move.
QString P01RemarkedCell(const QString &cell, P01DayKind kind, const P01CodeTable &codes);

// The day after the person's last task end up to the date, as the database
// answers it; invalid when there is none.
QDate P01TaskStart(const QDate &hakedisBitTarihi, int bordroKisiId);

// The file's aid flags that show columns, and whether the payment pays
// tediye.
struct P01FileFlags
{
    bool haftaTatili = false, tatilCalismasi = false, ikramiye = false, tediye = false;
    bool silah = false, direksiyon = false, yipranma = false, sorumluluk = false;
};
P01FileFlags LoadP01FileFlags(int dosyaId, int hakedisId);

// The persons of the sheet whose union leave of the year exceeds the file's
// allowance.
QSet<int> P01UnionLeaveExceeded(int dosyaId, int hakedisId, int dosyaPozId, int year);

// What the row warning reads of a row and its surroundings.
struct P01WarningFacts
{
    int asil = 0;
    QString asilTc, asilAdSoyad; // the replaced person's row
    bool unionLeaveExceeded = false;
    bool ayniYemek = false; // some in-kind meal mark
    bool ayniYol = false;
    bool elleGiris = false;
    bool iseBaslamaBitisVar = false;
    bool gercekGunHesabi = false;
    bool sabitGunHesabi = false;
    Decimal eksikGun;
    int eksikMaxGun = 0; // EKSIKYY_MAXGUN
    bool artikGunCalisma = false;
};
struct P01Warning
{
    int state = 2;
    int icon = -1; // of the small image list; -1 none
    QString hint;
};
P01Warning P01RowWarning(const P01WarningFacts &facts);

// The sheet's own captions of its names and figures, by field; the item's
// caption rows take precedence.
const QHash<QString, QString> &P01DesignedCaptions();

// What decides the columns of the figures.
struct P01ColumnFlags
{
    QString birim;
    bool resmiTatilCalisma = false;
    bool artikGunCalisma = false;
    bool fazlaMesai = false;
    bool tatilFazlaMesai = false;
    bool haftaTatili = false;
    bool tatilCalismasi = false;
    bool rtGunCalisma = false;
    bool rtSaatCalisma = false;
    bool ikramiye = false;
    bool tediye = false; // the file's flag or the payment's
    bool silah = false, direksiyon = false, yipranma = false, sorumluluk = false;
};
// Field name → shown, for every figure column whose showing depends on
// something; the side panel of missing figures under "PnlEksik".
QHash<QString, bool> P01ColumnVisibility(const P01ColumnFlags &flags);

// The footer's day totals: named rows, and the sums of missing days
// (rounded to the file's decimals), missing meal, missing transport and
// deduction days.
struct P01DayTotals
{
    int kisi = 0;
    Decimal gun, yemek, yol, ffKesinti;
};
struct P01TotalsRow
{
    QString adSoyad;
    Decimal eksikGun, yemekGun, yolGun, ffKesintiGun;
};
P01DayTotals P01DayTotalsOf(const QList<P01TotalsRow> &rows, int decimalOnBas);
