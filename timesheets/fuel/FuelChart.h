#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One litre column of the fuel chart: a fuel item of the payment, known by
// its position in the payment's item list and its fuel kind. Both stay data;
// the field name is only the grid's handle.
struct FuelColumn
{
    int position = 0; // SIRA_NO of the item's quantity row
    int fuelKind = 0; // AKARYAKIT_ID
    QString caption;  // POZSTR
    int dosyaPozId = 0;
    int metrajId = 0;
    Decimal contractQuantity; // the item's MIKTAR
    QString field() const { return QStringLiteral("F_%1_%2").arg(position).arg(fuelKind); }
};

// One delivery receipt: a line of the chart, litres per column (in column
// order; empty for none). A receipt typed in this opening has no number yet.
struct FuelReceipt
{
    std::optional<int> number;
    QDateTime date;
    QString documentNo;
    QString plate;
    bool specialDate = false;
    QList<std::optional<Decimal>> litres;
};

// The payment's fuel items (AKARYAKIT_ID > 0) in list order.
QList<FuelColumn> ReadFuelColumns(int dosyaId, int hakedisId);

// The payment's fuel rows gathered into receipts by SIRA_NO. A row goes to
// the column of its FIELDSIRA and fuel kind; a row without FIELDSIRA (older
// data) to the first column of its fuel kind, counted from the column after
// the last one filled on the same receipt. Rows whose column is gone are
// left out. Litres rounded to the file's decimals.
QList<FuelReceipt> ReadFuelReceipts(int hakedisId, const QList<FuelColumn> &columns, int decimals);

// The plates offered for a receipt: every plate of the file's fuel charts.
QStringList ReadFuelPlates(int dosyaId);

// Replaces the payment's fuel rows by the receipts: numbered 1, 2, … in the
// given order, one row per positive litre value with its column's position
// as FIELDSIRA; a receipt without one leaves no row. One transaction (a
// savepoint inside a caller's): a failure leaves the previous rows.
void SaveFuelSheet(int hakedisId, int userId, int decimals, const QList<FuelColumn> &columns,
                   QList<FuelReceipt> &receipts);

// Each column's litres summed, rounded to the file's decimals.
QList<Decimal> FuelColumnTotals(const QList<FuelColumn> &columns,
                                const QList<FuelReceipt> &receipts, int decimals);

// Each fuel item's quantity row gets its chart total as the timesheet line
// of its fuel kind (percentage of the contract quantity on a lump-sum
// contract), then the payment's quantity rows are re-totalled once. A
// column whose item left the payment is skipped.
void TransferFuelChart(int hakedisId, bool lumpSum, int decimals, const QList<FuelColumn> &columns,
                       const QList<Decimal> &totals);

// The warning a receipt date gets, empty when it passes: inside the period;
// a special case may lie before it but not after the payment's end.
QString FuelDateWarning(const QDate &date, bool specialDate, const QDate &periodStart,
                        const QDate &periodEnd, const QDate &paymentEnd);

// How a receipt is shown: in the period (or an allowed special case),
// outside it, or an allowed special case.
enum class FuelReceiptLook
{
    Plain,
    Warning,
    Special
};
FuelReceiptLook FuelReceiptLookOf(const QDate &date, bool specialDate, const QDate &periodStart,
                                  const QDate &periodEnd, const QDate &paymentEnd);
