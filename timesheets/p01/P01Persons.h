#pragma once

#include "P01CellEntry.h"
#include "P01Codes.h"
#include "P01SheetRules.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The persons of the staff sheet apart from any widget: the identity-number
// checks, linking rows to personnel records, the employments derived from a
// row's entry and exit markers, and the start and leave dates of a row.

// The sheet whose persons are checked and written.
struct P01PersonsSheet
{
    int dosyaId = 0, hakedisId = 0, dosyaPozId = 0;
    QString dosyaNo, isinAdi;
    QDate basTarihi, bitTarihi; // the period: G_1 is basTarihi
    QDate hakedisBasTarihi;
    int ayGunSayisi = 0; // day columns scanned for markers
};

// TcKimlikKontrol: an identity number another row of the sheet has, or one
// that is not 11 characters long, is refused. `clearsName` when the name and
// person of the row go with the number.
struct P01IdentityVerdict
{
    bool refused = false;
    bool clearsName = false;
    QList<P01Message> messages;
};
P01IdentityVerdict TcKimlikKontrol(const P01PersonsSheet &sheet, int rowId, const QString &tc,
                                   int bordroKisiId);

struct P01Person
{
    int id = 0;
    QString adiSoyadi;
};
std::optional<P01Person> P01PersonOfIdentity(const QString &tc);

// A row's employment as its markers tell it: with marks, the day after the
// last "-" before the first "--" is the entry (the payment's start without
// one) and the first "--" day the exit; without marks the payment's start.
// The stored exit is the day before `exit`.
struct P01MarkedEmployment
{
    QDate entry, exit;
    bool operator==(const P01MarkedEmployment &) const = default;
};
P01MarkedEmployment P01EmploymentOfMarkers(const P01DayCells &cells, bool marked,
                                           const P01CodeTable &codes, const P01PersonsSheet &sheet);

// "Bordro Kişi Listesine Ekle": each row without a person but with number
// and name is linked to the personnel record of its number. Unless silent,
// a missing record is made by the item's personnel type (PERSONELTIP: 1
// disabled staff with a disability row, 2 retired) and an employment
// is recorded from the row's markers. The rows written, for their
// calculation.
struct P01AddedPersons
{
    int count = 0;     // employments recorded
    QList<int> rowIds; // rows linked
};
P01AddedPersons KisileriBordroListesineEkle(const P01PersonsSheet &sheet, const P01CodeTable &codes,
                                            bool sessiz);
QString P01AddedPersonsText(int count);

// First and last names of personnel records made from one full name.
void P01NameCleanUp();

// After a pick from the pool: a person of the sheet without an open
// employment in this file, nor one recorded from his row, gets one from the
// row's markers, and his open one
// in another file is closed the day before the payment's start, when
// `mayClose` lets that file be written. The employments left open.
struct P01UnclosedEmployment
{
    QString tcKimlikNo, adiSoyadi, dosyaNo;
};
QList<P01UnclosedEmployment>
IseGirisCikisKaydet(const P01PersonsSheet &sheet, const P01CodeTable &codes,
                    const std::function<bool(int dosyaId, const QString &dosyaNo)> &mayClose);
QString P01UnclosedText(const QList<P01UnclosedEmployment> &unclosed);

// The start and leave dates of a row.
QString P01StartOutsideText(const QDate &bas, const QDate &bit);
QString P01LeaveOutsideText(const QDate &bas, const QDate &bit);
// The person's employment for a start on `date`: his open one moves there,
// else the row records one in this file; a refusal's text when the open one
// began outside the period, and nothing is written.
std::optional<QString> P01StartEmployment(const P01PersonsSheet &sheet, int bordroKisiId, int rowId,
                                          const QDate &date);
// The person's exit on `date` from the row: into the open employment, else
// the most recently closed one; a refusal's text when he has none.
std::optional<QString> P01LeaveEmployment(const P01PersonsSheet &sheet, int bordroKisiId, int rowId,
                                          const QDate &date);

// TATIL_GUN types of the period's days, 0 where a day is not listed.
QList<int> P01HolidayTypes(const QDate &bas, int days);

// The row's cells after a start in `column` (1-based): a restart gives the
// days from it their calendar codes again, else the days before it are "-".
P01DayCells P01StartCells(const P01DayCells &cells, int column, bool restart, int periodDays,
                          const QList<P01RestoreDay> &days, const P01CodeTable &codes);
// After a leave in `column`: the calendar's Saturdays and listed holidays
// again, except on "-" days, and "--" after it.
P01DayCells P01LeaveCells(const P01DayCells &cells, int column, int periodDays,
                          const QList<P01RestoreDay> &days, const P01CodeTable &codes);

// The person's annual-leave ledger counted again from the sheet's start,
// when it has a leave year reaching back to a year before it.
void P01RefreshLeaveLedger(int bordroKisiId, const QDate &basTarihi, int dosyaId);

// The row of the sheet whose name begins with the text in any Turkish case,
// else the first whose identity number begins with it; -1 for none.
int P01SearchRow(const QStringList &names, const QStringList &numbers, const QString &text);
