#pragma once

#include <QList>
#include <QString>

// Which item kinds a new item of the file may take, which one is offered
// first, and where a kind's sample timesheet picture lies.

struct KindChoiceFile
{
    int teminTuru = 0; // 1 or 3 service, 2 goods
    bool elektronikHaberlesme = false;
    bool elektrikAlim = false;
    bool fiyatFarkiVar = false;
    int ffMadde = 0;   // FIYAT_FARKI_MADDE
    int madde5Abc = 0; // MADDE5_ABC
};

struct KindEntry
{
    int id = 0;
    QString kod;
    QString aciklama;
    QString tablo;
};

// The kinds by KOD, kind 2 never; the file's procurement kind, and kind 26
// only in an electronic-communications file.
QList<KindEntry> OfferedKinds(const KindChoiceFile &file);
// The entry offered first (an index of the list).
int PreselectedKind(const QList<KindEntry> &kinds, const KindChoiceFile &file);
// Goods files priced by Madde 6 alone keep their one kind: no stepping.
bool KindSteppingAllowed(const KindChoiceFile &file);

// The folder of the sample pictures, "Puantajlar" beside the program.
QString PuantajResimKlasoru();
// The sample picture of a timesheet table: the first of .jpg, .jpeg, .png,
// .bmp that exists; empty when none does or the name is empty. The item
// dialog shows none for kind 19 ("PUANTAJ_1/1"), which keeps no timesheet.
QString FindPuantajOnizlemeResmi(const QString &tablo, const QString &folder = PuantajResimKlasoru());
QString FindPuantajOrnekResmi(const QString &tablo, const QString &folder = PuantajResimKlasoru());
