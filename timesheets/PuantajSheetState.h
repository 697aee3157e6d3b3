#pragma once

#include <QDate>
#include <QString>

class BandedGrid;

// The one timesheet being loaded or shown: what its load step read of the
// item and the payment, and where the day columns stand in its grid.
struct PuantajSheetState
{
    int PuantajDosyaPozId = 0;
    QString PuantajTablo;   // the row table, from the kind table only
    QDate PuantajBasTarihi; // the date of day column G_1
    QDate PuantajBitTarihi;
    int PuantajSonGunFarki = 0; // index of the last day column, at most 30
    int PuantajAyGunSayisi = 0;
    BandedGrid *PuantajGridView = nullptr;
    int PuantajIlkGunSutunu = 0; // grid column of G_1
    int PuantajBaslikUzunlugu = 0;
    bool PuantajTatilHazir = false;
    bool PuantajFazlaMesaiVar = false;
    bool PuantajTatilFazlaMesaiVar = false;
    bool PuantajSessiz = false;
};
