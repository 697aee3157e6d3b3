#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The retroactive excise run books the ÖTV-B of the file's earlier payments
// that have no excise amount yet on the current payment; a flag on the
// payment marks the one that carries the sum.

// The earliest payment start the run looks at.
QDate RetroactiveExciseFrom();

struct RetroactiveExcisePayment
{
    int hakedisId = 0;
    QString hakedisNo;
    QDate basTarihi, bitTarihi;
};

// qOTVHakedisHesap: the file's payments starting from `tarih1` to `tarih2`
// whose OTV_TUTAR is empty or 0, and the given payment, by start date.
QList<RetroactiveExcisePayment> OTVHakedisHesap(int dosyaId, const QDate &tarih1,
                                                const QDate &tarih2, int hakedisId);

// Sets or clears OTV_GERIYEDONUK_ISLEMYAPILDI of the one payment.
void SetRetroactiveExciseFlag(int hakedisId, bool carriesRun);
