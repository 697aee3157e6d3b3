#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The working hours of an hourly staff item.
struct HourlyItemHours
{
    Decimal tamMesai;      // a full day
    Decimal yarimMesai;    // a half day
    bool yarimGun = false; // its Saturdays are half days
};

// What a day cell of the hourly sheet holds, by the ids of its attendance
// codes; Number is typed hours.
enum class HourlyCellKind
{
    Number = 0,
    Full = 1,
    Half = 2,
    Leave = 3,
    Absent = 4,
    Left = 5
};

struct HourlyCell
{
    HourlyCellKind kind = HourlyCellKind::Absent;
    Decimal hours;
};

// One attendance code the day cells offer (the sheet's MMesaiTur, which the
// printed sheet reads too).
struct HourlyCode
{
    int id;
    QString code;
    QString meaning;
    Decimal hours;
};
QList<HourlyCode> HourlyCodes(const HourlyItemHours &hours);

// A code gives its hours; a number ("," or "." before the decimals) is
// hours worked; anything else counts as a day not worked.
HourlyCell HourlyCellOf(const QString &text, const HourlyItemHours &hours);

// One visible day of a row as the row calculation sees it.
struct HourlyDay
{
    QString text;
    bool holiday = false; // a holiday of the item
    bool saturday = false;
};

// The unit prices the row's pay is formed from, when overtime is paid.
struct HourlyPrices
{
    Decimal unit, normalOvertime, holidayOvertime; // the item, "/2", "/3"
    int decimals = 2;
};

struct HourlyRowTotals
{
    Decimal toplam;
    bool cikti = false; // "--" somewhere: the person left
    Decimal norm;       // N: 0 leaves MAAS_KATSAYI and MESAI_DEGER as stored
    // With overtime paid only:
    bool overtime = false;
    Decimal fazla, fazlaMTatil, toplamMaas;
};

// The row calculation: hours worked, the norm of the days worked, overtime
// on normal days and on holidays (a shortfall on one side is taken from the
// other, never below 0) and, with overtime paid, the row's pay. prices is
// null when the item pays no overtime; maasKatsayi is the row's stored
// coefficient, which a row with a norm replaces by 1.
HourlyRowTotals HourlyRowTotalsOf(const QList<HourlyDay> &days, const HourlyItemHours &hours,
                                  const HourlyPrices *prices, const Decimal &maasKatsayi);

// The norm of a month: the hours of its days that are not holidays of the
// item (a half day on the Saturdays of a half-day item) and their count.
struct MonthNorm
{
    Decimal hours; // M
    int days = 0;  // W
};
MonthNorm MonthNormOf(const QDate &first, int dayCount, const HourlyItemHours &hours,
                      const std::function<bool(const QDate &)> &holiday);

// The sheet's hours in the item's unit: "Saat" as they are, "Gün" as days of
// the norm (overtime taken out when paid), "Ay" as months of it, another
// unit as months only in a 30-day month. sumToplam is rounded first, the
// result too; a month without norm gives 0.
Decimal HourlyUnitTotal(const QString &unit, const Decimal &sumToplam, const Decimal &sumFazla,
                        bool overtime, const MonthNorm &norm, int monthDays, int decimals);

// Missing days as the sheet has always counted them: the rows' days of the
// month less the rounded sum of their hours; 0 without rows.
Decimal HourlyMissingDays(int rows, int monthDays, const Decimal &sumToplam, int decimals);

// What a value typed into a day cell leads to.
enum class HourlyEdit
{
    Refused, // holds ".": "Bu alanda "." Girişi Yapılamaz.", the cell emptied
    Go,      // on to the last step (the selection or the row)
    Unknown, // "Giriş Tanımlanamadı..!", then the last step
    TooLong, // "Günlük Azami Mesai Saatini Aştınız..!", then the last step
    Stop,    // "T", or hours on a holiday: nothing more
};
HourlyEdit HourlyEditOf(const QString &text, const HourlyDay &day, const HourlyItemHours &hours,
                        int azamiMesai);

QString HourlyDotRefusedText();
QString HourlyUnknownText();
QString HourlyTooLongText();

// "İşe Başlama Tarihini Belirtiniz": the day columns before a start date
// inside the period, which become "-"; nullopt for a date outside it.
std::optional<QList<int>> HourlyDaysBeforeStart(const QDate &start, const QDate &bas,
                                                const QDate &bit);
// "İşten Ayrılış Tarihini Belirtiniz": the day columns after a leave date
// inside the period up to the 31st, which become "--"; nullopt outside it.
std::optional<QList<int>> HourlyDaysAfterLeave(const QDate &leave, const QDate &bas,
                                               const QDate &bit);
QString HourlyStartOutsideText(const QDate &bas, const QDate &bit);
QString HourlyLeaveOutsideText(const QDate &bas, const QDate &bit);
