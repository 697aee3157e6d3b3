#pragma once

#include "MonthlyFeeYears.h"
#include "SqlRunner.h"

// Which fee a screen keeps, as its caller names it: the contract file (a new
// file's per-user placeholder while it is made), the item (-1 for the file's
// own fees, a new item's per-user placeholder while it is made), the screen
// kind (1 file, 2 the file's collective agreement, 3 item) and the aid kind
// (1 meal, 2 transport). The store writes only with the ids it is given.
struct FeeScreenKey
{
    int dosyaId = 0;
    int dosyaPozId = -1;
    int ekranTip = 1;
    int yardimTip = 1;
};

// The screen's query and its four parameters: the rows of that fee only.
QString FeeScreenQueryText();
SqlParams FeeScreenParams(const FeeScreenKey &key);

QList<FeeYear> ReadFeeYears(const FeeScreenKey &key);

// The preparation of PlanFeeYears stored in one transaction: the years
// outside the period deleted, the missing ones inserted, the changed ones
// updated. Two workstations preparing the same fee wait for each other, so a
// year is never added twice. The period must be one FeePeriodRefusal accepts.
void PrepareFeeYears(const FeeScreenKey &key, const FeePeriod &period, const Decimal &defaultAmount,
                     FeeFill fill);

// An archived contract file is never written: its fees are only shown.
bool FeeFileArchived(int dosyaId);
