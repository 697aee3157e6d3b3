#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

// Rows the service screen completes when it opens a payment's labour items.
// A locked payment or archived file (closed) is left as it is.

// The file's labour items of the Madde 6 list with their stored results in
// the payment (:PrmDosyaID, :PrmHakedisID).
QString LabourItemListSql(bool variant3);

struct LabourListItem
{
    int itemId = 0;
    int timesheetKind = 0;
    int workers = 0;
};

// Holiday items (timesheet kind 19) of the list without a quantity row in the
// payment get one holding their worker count; returns how many were added.
int AddMissingHolidayQuantityRows(int paymentId, const QList<LabourListItem> &items, bool closed);

// What the rate row of an item of the list needs.
struct LabourRateItem
{
    int itemId = 0;
    int poolItemId = 0; // POZ_ID, 0 for a main item
    QString unit;
    int staffKind = 0;
    Decimal previousTenderShare;  // SON_T_ASGARI_UCRET_F_ORAN
    Decimal previousPaymentShare; // SON_G_ASGARI_UCRET_F_ORAN
};

// Gives an item without a rate row in the payment one, with the employer
// premium rates of its staff kind in force at the tender date and at the
// payment start, and its wage shares as the previous payment had them. An
// existing row is left as it is; hourly main items have none. Returns
// whether a row was added.
bool PrepareItemRateRow(int fileId, int paymentId, const LabourRateItem &item, bool closed);
