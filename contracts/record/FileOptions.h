#pragma once

#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QSqlRecord;

// The meal, transport, deduction, profit, working-time and electricity
// options of a contract file (DOSYA columns) that decide how the labour cost
// of a service file is built and how a goods file buys electricity.
struct FileOptions
{
    bool yemBedelVarMi = false;            // YEMBEDELVARMI: meal allowance paid in cash
    std::optional<int> yemekGunSayisi;     // YEMEK_GUN_SAYISI
    std::optional<Decimal> yemBazBedel;    // YEMBAZBEDEL: daily gross fee
    bool yolBedelVarMi = false;            // YOLBEDELVARMI
    std::optional<int> yolGunSayisi;       // YOL_GUN_SAYISI
    std::optional<Decimal> yolBazBedel;    // YOLBAZBEDEL
    bool yemYolPozBazVarMi = false;        // fees differ per contract item
    bool yemekYolArtisVarMi = false;       // never offered; kept false by the save
    bool yolCalisilanGuneGore = false;     // P_YOLCALISILANGUNEGOREHESAPYAP
    bool yemekCalisilanGuneGore = false;   // P_YEMEKCALISILANGUNEGOREHESAPYAP
    std::optional<int> puantajHesapYontemi; // never offered
    bool yemekYolKesintiYontemi = false;   // P_YEMEK_YOL_KESINTI_YONTEMI, never offered
    std::optional<int> yyIstisnalariDikkateAl; // P_YYISTISNALARIDIKKATEAL, never offered
    bool yukleniciKariEkle = false;        // P_YUKLENICIKARIEKLE
    bool karOraniKalemBazli = false;       // YUKLENICI_KAR_ORANI_KALEM_BAZLI
    std::optional<Decimal> mesai;          // MESAI: daily normal working hours
    bool elkFonDahil = false;              // ELK_FON_DAHIL: funds in the electricity price
    std::optional<int> btvHesaplansin;     // BTVHESAPLANSIN: municipal consumption tax

    bool mealOrTransport() const { return yemBedelVarMi || yolBedelVarMi; }
    bool operator==(const FileOptions &) const = default;
};

// The "Toplam" columns: days × daily fee, Null counting 0, four decimals.
Decimal YemekToplam(const FileOptions &o);
Decimal YolToplam(const FileOptions &o);

// A new file's options from the program settings.
FileOptions NewFileOptions();
FileOptions LoadFileOptions(const QSqlRecord &row);
// Every option column with its value, for the file's insert and update.
QList<QPair<QString, QVariant>> FileOptionColumns(const FileOptions &o);

// The save-time normalisation of the meal, transport and profit options.
void NormaliseFileOptions(FileOptions &o, int teminTuru, std::optional<Decimal> &yukleniciKarOrani);

struct FileOptionFailure
{
    QString message;
    QString editor;
};
// The meal and transport checks of the save, in their order (page 2).
std::optional<FileOptionFailure> CheckFileOptions(const FileOptions &o);

// Electricity funds answered: for a new file or an empty tax answer the tax
// question takes its default (0 with funds included, 1 without).
void ApplyElectricityFunds(FileOptions &o, bool fonDahil, bool newFile);

// Shift work off: the file's shift rows go at the save.
void DeleteShiftRows(int dosyaId);

// A count as the option editors take it: empty or unreadable text is Null.
std::optional<int> ParseOptionInt(const QString &text);

// The monthly meal/transport fee screen of the timesheets: file id (the
// user's PendingFileId while the file is new), item id (-1 file level),
// screen kind (1 file, 2 file collective agreement, 3 item), aid kind (1
// meal, 2 transport), period and default amount. The timesheet screens register it; until then the "+"
// buttons stay disabled.
using DonemselYemekYolOpener = std::function<void(int dosyaId, int dosyaPozId, int ekranTip,
                                                  int yardimTip, const QDate &bas,
                                                  const QDate &bit, const Decimal &tutar)>;
void SetDonemselYemekYolOpener(DonemselYemekYolOpener opener);
const DonemselYemekYolOpener &DonemselYemekYolScreen();
