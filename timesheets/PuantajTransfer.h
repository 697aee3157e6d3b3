#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One timesheet line of a quantity row through SP_PUANTAJ_MIKTAR_AKTAR:
// kind 1 rewrites the group's locked line or adds it, kind 2 adds one. The
// caller refuses a locked payment or an archived file before it gets here.
// tutar, when given, becomes the line's amount; without it the amount stays.
void PuantajMiktarAktar(int hakedisId, int dosyaPozId, int metrajId, int grupId,
                        const QString &tablo, const QString &aciklama, const Decimal &miktar,
                        const Decimal &yuzde, int kayitTur,
                        const std::optional<Decimal> &tutar = std::nullopt);

// What a sheet hands to the common transfer of its totals into the quantity
// summary. The totals are the sheet's footers, unrounded.
struct PuantajTransferValues
{
    int hakedisId = 0;
    int dosyaPozId = 0;
    QString tablo;  // the sheet's row table
    QString pozstr; // the item's code and name, the start of every line text
    int grupId = 0; // of the sheet's current row
    int decimals = 2;
    bool lumpSum = false;     // percentages are taken of the contract quantity
    Decimal contractQuantity; // the item's MIKTAR
    bool mealOrTransport = false;
    Decimal total;
    Decimal missingDays, missingMeals, missingTransport; // written negated
    bool negateMissingDays = true; // false: "/1" takes the missing days as they are
    bool overtime = false;
    Decimal normalOvertime; // "/2"
    bool holidayOvertime = false;
    Decimal holidayOvertimeAmount;   // "/3"
    bool overtimeOutOfTotal = false; // the item line carries total - "/2"
    QString normalOvertimeText =
        QStringLiteral(" Pozundan Gelen Normal Gün Fazla Mesai/Çalışma Miktarı");
    // Further sub-item lines, written after the overtime: the quantity goes to
    // the sub-item KODU + suffix with the text POZSTR + " Kaleminden Gelen " +
    // label + " Miktarı".
    struct WorkLine
    {
        QString suffix;
        QString label;
        Decimal amount;
    };
    QList<WorkLine> workLines;
    bool itemLine = true; // the item's own line (its old one is always cleared)
    bool retotal = true;
};

struct PuantajTransferResult
{
    Decimal total;
    Decimal percentage;
    bool overtimeTargetMissing = false; // overtime on and no sub-items
    // False when overtime taken out of the item line had no "/2" line to go
    // to: the transfer then wrote nothing, so no quantity was lost.
    bool written = true;
    QStringList workTargetsMissing;     // labels of work lines when there are no sub-items
    int itemMetrajId = 0;
    int missingDaysMetrajId = 0;  // of "/1", when written
    int missingMealsMetrajId = 0; // of "/4", when written
};

// Item total and percentage as the item line carries them: the total rounded
// to the file's decimals; on a lump-sum contract its share of the contract
// quantity, rounded the same way, and 0 when there is no contract quantity.
PuantajTransferResult PuantajItemTotals(const PuantajTransferValues &values);

// Writes the sheet's lines: the sub-items' "/1", "/4", "/5", "/2", "/3" and
// the item's "Puantaj Cetvelinden Gelen Toplam", each quantity row first
// cleared of its timesheet lines, then re-totals the rows. One transaction,
// with the quantity rows of the item and its sub-items locked, so two
// workstations transferring at once cannot leave duplicate lines. Overtime
// that the item line leaves out and no "/2" sub-item takes stops the
// transfer before anything is written (written false).
PuantajTransferResult TransferPuantaj(const PuantajTransferValues &values);

// Inside the transfer's transaction: the quantity rows of the item and its
// sub-items locked, so two workstations transferring at once wait for each
// other. The item's own quantity row (0 when it has none).
int LockPuantajQuantityRows(int hakedisId, int dosyaPozId);

// The text of the error box shown when overtime is paid and the item has
// no sub-items to carry it.
QString OvertimeTargetMissingText(const QString &pozstr);
// The same box for a work line whose sub-item cannot exist (no sub-items).
QString WorkTargetMissingText(const QString &pozstr, const QString &label);

// The quantity summary plugs in here when it is built: whether it is open,
// and the refresh of its quantity rows after a transfer.
struct PuantajGreenBookHook
{
    std::function<bool()> isOpen;
    std::function<void()> refresh;
};
void SetPuantajGreenBookHook(PuantajGreenBookHook hook);
bool PuantajGreenBookOpen();
void RefreshPuantajGreenBook();
