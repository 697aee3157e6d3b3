#pragma once

#include <QString>

// The machine handed from the depreciation list to the analysis: the list's
// "Seç" fills the one program-wide instance, and the analysis keeps a copy of
// its own.
struct TAmortisman
{
    QString tMakineAdi;
    qint16 tSaatn = 0;
    qint16 tYil = 0;
    qint16 tSaatN1 = 0;
    qint16 tMakineGuc = 0;

    bool chosen() const { return !tMakineAdi.isEmpty(); }
    void clear() { *this = TAmortisman(); }
};

extern TAmortisman gAmortisman;
