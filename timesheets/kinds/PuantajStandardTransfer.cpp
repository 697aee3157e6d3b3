/*
 * Turns a sheet's totals into the figures of the standard transfer and passes them on to be
 * written. The lock guard comes first, then the row being edited is posted, and only then is the
 * totals callback run, so the sums see that row. A kind without its own overtime figure gets the
 * default rule.
 */
#include "PuantajStandardTransfer.h"

#include "DbHelpers.h"
#include "PuantajKinds.h"
#include "PuantajSheetActions.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"
#include "TifrmPuantajCetveli.h"

Decimal DefaultPuantajOvertime(const Decimal &minimum, const Decimal &total, int decimals)
{
    const Decimal rounded = RoundDigits(decimals, minimum);
    // Both bounds are strict: against a total of 34.75 a minimum of 30 gives 30, while 50 or 34.75
    // gives 0.
    return rounded > Decimal() && rounded < total ? rounded : Decimal();
}

PuantajTransferValues StandardPuantajTransferValues(const TifrmPuantajCetveli &sheet,
                                                    const PuantajKind &kind,
                                                    const PuantajSheetTotals &totals)
{
    PuantajTransferValues values = PuantajSheetTransferValues(sheet);
    values.total = totals.total;
    values.missingDays = totals.missingDays;
    values.negateMissingDays = false;
    values.missingMeals = Decimal();
    values.missingTransport = Decimal();
    values.overtime = sheet.state.PuantajFazlaMesaiVar && kind.overtimeStep;
    values.overtimeOutOfTotal = true;
    if (values.overtime) {
        // value_or evaluates its argument even when the kind brings its own overtime, so
        // ASGARI_MIKTAR is read either way.
        const Decimal total = RoundDigits(values.decimals, totals.total);
        values.normalOvertime = totals.overtime.value_or(DefaultPuantajOvertime(
            sheet.LQHakedisPozList->asDecimal(QStringLiteral("ASGARI_MIKTAR")), total,
            values.decimals));
    }
    return values;
}

void StandardPuantajTransfer(TifrmPuantajCetveli &sheet, const PuantajKind &kind,
                             const std::function<PuantajSheetTotals()> &totals)
{
    if (PuantajLockedGuardRefuses())
        return;
    PostChecked(*sheet.QPuantaj);
    TransferPuantajSheet(sheet, StandardPuantajTransferValues(sheet, kind, totals()));
}
