#pragma once

#include "P01CellEntry.h"
#include "P01Persons.h"
#include "P01SheetRules.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A substitute ("Joker Personel") standing in for a person of the staff sheet
// for part of the payment, apart from any widget: the checks of an entry, the
// day cells of both rows, and the writes that add, change and remove one.

// The sheet the substitute joins.
struct P01SubstituteSheet
{
    P01PersonsSheet persons; // file, payment, item, G_1's date, payment start
    QDate hakedisBitTarihi;
    int periodDays = 0; // day columns of the period
    QString birim;
    P01NewRowPlan newRow;          // the defaults of a new row
    QList<P01RestoreDay> calendar; // per day column, for restoring cells
    const P01CodeTable *codes = nullptr;
};

// What the dialog's user gives.
struct P01SubstituteEntry
{
    QString tcKimlikNo, adiSoyadi;
    QDate baslama, bitis;
    QString aciklama;
};

// The first failing check's text, in the order the user is told; none when
// the entry may be saved.
std::optional<QString> P01SubstituteRefusal(const P01SubstituteEntry &entry,
                                            const QDate &hakedisBas, const QDate &hakedisBit);
QString P01SubstituteOverlapText();

// The substitute's cells: the new row's defaults, "-" before a start inside
// the payment, "--" after an end inside it, and "." before a task start
// inside it. `leaves` when the period ends within the payment.
struct P01SubstituteCells
{
    P01DayCells cells;
    bool leaves = false;
};
P01SubstituteCells P01SubstituteRowCells(const P01SubstituteSheet &sheet,
                                         const P01SubstituteEntry &entry, const QDate &taskStart);

// The principal's day columns of a period (1-based, inclusive), never past
// the payment's end nor the sheet's last column; empty when none.
P01ColumnRange P01PrincipalColumns(const P01SubstituteSheet &sheet, const QDate &baslama,
                                   const QDate &bitis);
// The principal's cells with the period's days "G", or with its "G" days
// given back their calendar codes.
P01DayCells P01PrincipalMarked(const P01SubstituteSheet &sheet, P01DayCells cells,
                               const QDate &baslama, const QDate &bitis);
P01DayCells P01PrincipalRestored(const P01SubstituteSheet &sheet, P01DayCells cells,
                                 const QDate &baslama, const QDate &bitis);

// The principal row as the dialog opens it: its number and name, and its
// substitute (`jokerId` 0 when it has none or the row is gone).
struct P01SubstituteOfRow
{
    int asilId = 0;
    QString asilTc, asilAdSoyad;
    int jokerId = 0;
    P01SubstituteEntry joker;
};
P01SubstituteOfRow P01LoadSubstitute(int asilId);
// The principal a row opens the dialog for: its own, or on a substitute row
// the one it stands in for.
int P01PrincipalOfRow(int rowId);

// "Kaydet": the checks, then in one transaction the person (made when the
// number is unknown), the double-booking check, the old substitute removed
// when one is changed, the new substitute row, the principal's days, the
// employment and the link. Nothing is written on a refusal or an error (the
// error propagates). `mayClose` answers whether an open employment in
// another file may be closed.
struct P01SubstituteSaved
{
    std::optional<QString> refusal;
    int jokerId = 0;
    std::optional<P01UnclosedEmployment> unclosed; // left open in its file
};
P01SubstituteSaved JokerKaydet(const P01SubstituteSheet &sheet, int asilId, int jokerId,
                               const P01SubstituteEntry &entry,
                               const std::function<bool(int dosyaId, const QString &dosyaNo)> &mayClose);

// "Sil": the principal loses its substitute and gets its days back, the
// substitute row and the employment recorded from it go. One transaction.
void JokerKaydiSil(const P01SubstituteSheet &sheet, int asilId, int jokerId);
