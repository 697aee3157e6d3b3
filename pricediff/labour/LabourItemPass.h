#pragma once

#include "Decimal.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class SqlDataSet;

// What the service screen does for the focused labour item: which result
// page its unit opens, which result column holds its price difference, the
// captions it shows, and storing its result into the item's rate row (the
// screen sums the rows to F2 and FE).

enum class LabourPage { Monthly, Daily, SurplusDay, Hourly, HolidayHourly };

// "Ay" monthly, "Gün" daily, anything else hourly; variant 3 splits off
// surplus-day (sub-item kind 8) and official-holiday hour (kind 9) items.
LabourPage LabourPageFor(const QString &unit, int subItemKind, bool variant3);

// The result pages in the order the Madde 6 and pensioner tabs hold them:
// the name their widgets are called by and the page's caption.
struct LabourPageTab
{
    LabourPage page;
    const char *name;
    const char *caption;
};
QList<LabourPageTab> LabourPageTabs();
int LabourPageTabIndex(LabourPage page);

// The result column of the page's routine that is the item's difference.
QString LabourResultColumn(LabourPage page);

// "Toplam Fiyat Farkı = A - B", with " + D" while a periodic meal and
// transport difference is added.
QString LabourTotalCaption(const Decimal &periodicDifference);

// Method 2's formula line: "F   = " and each item's difference, joined by "+".
QString LabourFormulaLine(const QList<Decimal> &itemDifferences);

// The deduction-day label blinks while fewer than one day is to be deducted.
bool LabourDeductionDaysWarn(const Decimal &deductionDays);

// Hourly overtime items named for longer working hours use that setting's
// surcharge and captions; the rest are normal overtime.
struct HourlyOvertimeKind
{
    bool longerHours = false;
    QString caption;
    QString shortCaption;
};
HourlyOvertimeKind HourlyOvertimeKindFor(const QString &itemName);

struct LabourItemResult
{
    Decimal difference;
    Decimal pensionerDeduction;
    Decimal agreementShare;
};

// Writes the item's result into its rate row of the payment, when the row
// exists. A locked payment or archived file (closed) keeps what it has.
void StoreLabourItemResult(int fileId, int paymentId, int itemId, const LabourItemResult &result,
                           bool closed);
// The same for several items of the payment in one statement.
void StoreLabourItemResults(int fileId, int paymentId,
                            const QList<QPair<int, LabourItemResult>> &results, bool closed);

// The payment's results of the page's items in one call through the page's
// set router, in the order given (a monthly item gives every row it has, an
// item without a quantity row none). `longerHours` holds each hourly item's
// overtime kind (HourlyOvertimeKindFor).
std::unique_ptr<SqlDataSet> LabourPageResults(LabourPage page, int paymentId,
                                              const QList<int> &itemIds,
                                              const QList<bool> &longerHours);

// The dated routine that computes the page's items.
QString LabourRouterName(LabourPage page);
// The body the page's router would run for the payment when the database
// lacks it (the router's own name when no version is dated); empty when it
// can run.
QString MissingLabourBody(LabourPage page, int paymentId);
// The pensioner tab's monthly body, which it runs directly: its name when the
// database lacks it, else empty.
QString MissingPensionerBody();
QString MissingLabourBodyText(const QString &body);
// An item whose body is missing has no result: its rate row keeps none, in
// place of a 0 nobody computed. A closed payment keeps what it has.
void ClearLabourItemResult(int fileId, int paymentId, int itemId, bool closed);
