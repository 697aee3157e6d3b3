#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

// Extra-pay raise periods ("Ek Ücret Zammı") given to or removed from the
// persons of the staff sheet. A person's period is known by its start date.
struct P01ExtraPayPeriod
{
    QDate basTarih, bitTarih;
    int yontem = 1; // 1 "Tutar", 2 "Oran"
    int birim = 1;  // 1 "Ay", 2 "Gün"
    Decimal miktar;
};

// The modes of the dialog: give to the selected rows' persons (1) or to
// every person of the sheet (2), remove from the selected (3) or from all (4).
bool P01ExtraPayGives(int mode);
QString P01ExtraPayCaption(int mode);
// The question asked before anything is written, on the first period.
QString P01ExtraPayQuestion(int mode, const P01ExtraPayPeriod &first);
// Why a period cannot be kept; empty when it can.
QString P01ExtraPayRefusal(const P01ExtraPayPeriod &period);

// Every period onto every person (rows without a person are passed over):
// a person's period with the same start is changed, else one is added. One
// transaction: a failure writes nothing.
void GiveP01ExtraPay(const QList<int> &persons, const QList<P01ExtraPayPeriod> &periods);
// The persons' periods with the given starts removed, in one transaction.
void RemoveP01ExtraPay(const QList<int> &persons, const QList<P01ExtraPayPeriod> &periods);
