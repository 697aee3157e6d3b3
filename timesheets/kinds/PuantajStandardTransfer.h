#pragma once

#include "Decimal.h"
#include "PuantajTransfer.h"

#include <functional>
#include <optional>

struct PuantajKind;
class TifrmPuantajCetveli;

// What a kind hands to the standard transfer of its sheet.
struct PuantajSheetTotals
{
    Decimal total;                   // Q, the sheet total
    std::optional<Decimal> overtime; // the kind's own O; else the default rule
    Decimal missingDays;             // M for "/1"; 0 where the kind keeps none
};

// The default overtime: the item's minimum, rounded to the file's decimals,
// when it lies strictly between 0 and the sheet total; else 0.
Decimal DefaultPuantajOvertime(const Decimal &minimum, const Decimal &total, int decimals);

// The transfer values of the standard transfer: the item line carries Q − O,
// "/2" O when the item pays overtime and the kind has the step, "/1" the
// kind's M, "/4" and "/5" nothing (never a figure another sheet left).
PuantajTransferValues StandardPuantajTransferValues(const TifrmPuantajCetveli &sheet,
                                                    const PuantajKind &kind,
                                                    const PuantajSheetTotals &totals);

// "Puantaj Cetvelini Yeşil Deftere Aktar" of the standard kinds: refused on a
// locked payment or an archived file; the current row posted, the totals
// taken, the lines written in one transaction and the green book told. An
// error while the totals are taken or the lines written propagates with
// nothing written.
void StandardPuantajTransfer(TifrmPuantajCetveli &sheet, const PuantajKind &kind,
                             const std::function<PuantajSheetTotals()> &totals);
