#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The vehicle swap of the daily rental sheet and its cancel, each in one
// transaction: a failure leaves every row as it was.

// The sheet the swap works in: the payment, item and period, the unit new
// rows take and the day values a new row starts with (G_1 on).
struct VehicleSwapSheet
{
    int hakedisId = 0;
    int dosyaPozId = 0;
    QDate periodStart, periodEnd;
    QString birim;
    QVariantList newRowDays;
};

// What the swap dialog gave: the outgoing row's last day and, when a
// vehicle comes in, its plate and first day.
struct VehicleSwapChoice
{
    int outgoingRowId = 0;
    QDate end;
    QString plate;
    QDate start;
};

// The outgoing row ends (its days after the end 0); the incoming plate's
// row without dates, or a new row, starts the day given (its days before it
// 0, all when it starts after the period), follows the outgoing row and
// links to it; the later rows move down one. The incoming row's ID, 0 when
// no vehicle came in.
int ApplyVehicleSwap(const VehicleSwapSheet &sheet, const VehicleSwapChoice &choice);

// Days outside a swapped row's service (after its end, before its start)
// back to 0 on every row of the sheet, as the swap left them: the holiday
// refresh marks the period's holidays on every row.
void ZeroOutOfServiceDays(const VehicleSwapSheet &sheet);

// The rows of the swap chain the row belongs to, both ways, the row first.
// The walk stops at rows already seen.
QList<int> VehicleSwapChainOf(int rowId);
// Clears the dates and links of the rows in one transaction; the day cells
// stay.
void ClearVehicleSwaps(const QList<int> &rowIds);
// Both for the chain of the row.
void CancelVehicleSwap(int rowId);

// The cancel's question and its title.
QString CancelSwapQuestion();
QString CancelSwapTitle();
