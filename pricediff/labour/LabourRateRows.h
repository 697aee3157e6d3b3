#pragma once

#include <QList>

// Rows the service screen completes when it opens a payment's labour items.
// A locked payment or archived file (closed) is left as it is.

// Tender-date premium rates that are empty or not above 0 take the payment
// date's, so an item whose tender rates were never found is not priced from 0.
void FillEmptyTenderRates(int fileId, int paymentId, bool closed);

struct LabourListItem
{
    int itemId = 0;
    int timesheetKind = 0;
    int workers = 0;
};

// Holiday items (timesheet kind 19) of the list without a quantity row in the
// payment get one holding their worker count; returns how many were added.
int AddMissingHolidayQuantityRows(int paymentId, const QList<LabourListItem> &items, bool closed);
