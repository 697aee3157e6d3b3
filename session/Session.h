#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The session state of the main program: who is logged in, which contract
// file and which payment of it are active, and the program-wide values that
// follow from them. The main data module fills them; every screen reads them
// instead of asking the database again.

// --- The logged-in user (set by the login; cleared only by the next one).
extern int gUserID;
extern QString gUserName;
extern QString gAdSoyad;
extern int gYetkiTipi;   // 1 administrator, 2 unit manager, 3 standard user
extern int gSahibi;      // 0 the built-in system account
extern int gUserBirimID; // the user's unit as stored
extern int gBirimID;     // working unit: the user's unit, 1 when that is 0 or less
extern bool gDebugMode;

// --- The active contract file (0 = none).
extern int gDosyaID;
extern bool gArsivde;
extern int gTeminTuru; // 2 goods, 3 services (a stored 1 reads as 3)
extern int gSozlesmeTipi;
extern QString gDosyaNo;
extern int gDosyaBirimID;
extern QString gIsinAdi;
extern QDateTime gIhaleIlanTarihi;
extern int gDosyaFirmaID;
extern QDateTime gSozlesmeTarihi;
extern Decimal gSozlesmeBedeli;
extern int gPuantajCetvelTipi;
extern QDateTime gDuzenlemeTarihi;
extern QDateTime gIhaleTarihi;
extern QDateTime gIseBaslamaTarihi;
extern QDateTime gIsBitisTarihi;
extern bool gFazlaMesaiVar;
extern bool gFiyatFarkiVar;
extern int gFFMadde;
extern int gMadde5ABC;
extern bool gElektrikAlim;
extern bool gElkFonDahil;
extern bool gBtvHesaplansin;
extern int gAkaryakitID;
extern int gAkaryakitEndeksID;
extern int gPuantajHesapYontemi;
extern bool gPYemekYolKesintiYontemi;
extern bool gYemekBedeliVar;
extern bool gYolBedeliVar;
extern int gYemekGunSayisi;
extern int gYolGunSayisi;
extern Decimal gYemBazBedel;
extern Decimal gYolBazBedel;
extern bool gYemekYolArtisVar;
extern bool gYemYolPozBazVar;
extern bool gPYolCalisilanGuneGoreHesapYap;
extern bool gPYemekCalisilanGuneGoreHesapYap;
extern int gPYYIstisnalariDikkateAl;
extern bool gPYukleniciKariEkle;
extern bool gKaseVar;
extern bool gElektronikHaberlesme;
extern bool gOivBirimFiyataDahil;
extern bool gCokluKDV;
extern bool gCokluTevkifat;
extern bool gTisVar; // the file's flag, narrowed to the active payment's period
extern bool gVardiyaliCalismaVar;
extern Decimal gMesai;
extern int gSendikaID;
extern QDateTime gFirmaBesBaslamaTarihi; // null when the contractor has no pension scheme
extern int gDosyaAcildi;                 // 1: a file was just opened or created

// --- The active payment (0 = none).
extern int gHakedisID;
extern QString gHakedisNo;
extern bool gHakedisKilitli;
extern bool gDevamEdenIs;
extern QDateTime gHakedisBasTarihi;
extern QDateTime gHakedisBitTarihi;
extern int gHakedisSira; // position in the file's payment list, from 1
extern bool gHakedisCokAylik;
extern bool gKilitliHakedisVar;
extern bool gGecikmeCezasiOtomatik;
extern int gFFEkranNo;

// --- Decimal places: program defaults, the active file's, money.
extern int gDecimalOnBas;
extern int gDecimalBirimFiyat;
extern int gDecimalFFKat;
extern int gDecimalPursantaj;
extern int gDosyaDecimalOnBas;
extern int gDosyaDecimalBirimFiyat;
extern int gDosyaDecimalFFKat;
extern int gDosyaDecimalPursantaj;
extern int gDosyaDecimalTediye;
extern int gDosyaDecimalIkramiye;
extern int gDecimalFinancial;
extern int gDecimalParaBirimi;

// --- Display masks built from them.
extern QString gMaskOnBas;
extern QString gMaskDosyaOnBas;
extern QString gMaskParaTL;
extern QString gMaskTutarTL;
extern QString gMaskPara;
extern QString gMaskFFKat;
extern QString gMaskDosyaFFKat;
extern QString gMaskBirimFiyatTL;
extern QString gMaskDosyaBirimFiyatTL;
extern QString gMaskDosyaBirimFiyat;
extern QString gMaskPursantaj;
extern QString gMaskDosyaPursantaj;

// --- General settings.
extern int gAppTerminateWaitTime;
extern QString gLKurum;
extern int gEksikYYMaxGun;
extern Decimal gNormalMesai;
extern Decimal gYarimMesai;
extern int gAzamiMesai;
extern int gNormalFazlaMesai;
extern int gFazlaSurelerdeCalisma;
extern int gAylikCalismaSaati;
extern int gHaftalikCalismaSaati;
extern int gTatilFazlaMesai;
extern bool gAkaryakitVergiOraniVar;
extern bool gYolCalisilanGuneGoreHesapYap;
extern bool gYemekCalisilanGuneGoreHesapYap;
extern bool gYukleniciKariEkle;
extern bool gPuantajYemekYolKesintiYontemi;
extern int gYemekYolIstisnalariDikkateAl;
extern int gEksikGunKesintiHesapYontemi;
extern int gVarsayilanPuantajHesapYontemi;
// Deduction rates of KESINTI_LISTESI: ORAN1 of lines 1, 2 and 3, ORAN2 of line 3.
extern Decimal gKesintiOran1;
extern Decimal gKesintiOran2;
extern Decimal gKesintiOran3;
extern Decimal gKesintiOran3b;

// --- The 24 built-in attendance codes, by id 1..24 at index 0..23.
extern QStringList gMesaiKodlari;
QStringList DefaultMesaiKodlari();

// --- Per-user work folder (ends with "/") and the report family of the next
// report call (0 none).
extern QString gUserFolder;
extern int gRaporModu;

// Forget the active file and payment.
void ClearDosyaGlobals();
void ClearHakedisGlobals();
