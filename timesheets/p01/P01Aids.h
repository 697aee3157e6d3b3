#pragma once

#include "P01RowCalculator.h"

#include <QDate>
#include <QList>

// The agreement's yearly bonus ("İkramiye") and extra payment ("Tediye") on
// the staff sheet: each row's amount, the method of the rows, the month's
// day counts kept when the sheet closes, and the sheet's lock.

enum class P01Aid
{
    Ikramiye,
    Tediye,
};

// How a row's instalment is paid (IKRAMIYE_YONTEM, TEDIYE_YONTEM).
enum P01AidMethod
{
    P01TamOde = 1,
    P01EksikGuneGore = 2,
    P01CalisilanGuneGore = 3,
    P01OdemeYapma = 4,
};

struct P01AidPayment
{
    int dosyaId = 0;
    int hakedisId = 0;
    QDate basTarihi; // the payment's start and end
    QDate bitTarihi;
};

// The row calculation's bonus and tediye step: a row with a person is paid
// when its column is shown and the month has an instalment, or the person
// left within the payment and the file's flag is on; a tediye payment pays
// in any month. The file's flags and instalments are read afresh per row.
P01RowSteps::AidStep P01AidStep(const P01AidPayment &payment);

// The method of the rows with the ids on the item's sheet of the payment.
void SetP01AidMethod(P01Aid aid, int hakedisId, int dosyaPozId, const QList<int> &rowIds,
                     int method);

// The month of the payment's end recorded per person of the item's sheet,
// extra payment first: the counts of a month edited by hand stay.
void RecordP01AidDays(int dosyaPozId, int hakedisId, const QDate &hakedisBitTarihi);

// "Cetvel Kilitli": one setting per item and payment, the same for every user.
bool P01SheetLockStored(int dosyaPozId, int hakedisId);
void StoreP01SheetLock(int dosyaPozId, int hakedisId, bool locked);
