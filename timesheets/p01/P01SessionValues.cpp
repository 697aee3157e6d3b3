/*
 * Copies the session's globals into one plain value struct, a snapshot that later session changes
 * do not reach, so that the code building a sheet can take its file settings as an argument.
 */
#include "P01SheetLoader.h"

#include "Session.h"

P01FileValues P01FileValuesOfSession()
{
    P01FileValues v;
    v.dosyaId = gDosyaID;
    v.hakedisId = gHakedisID;
    v.hakedisBasTarihi = gHakedisBasTarihi.date();
    v.locked = gHakedisKilitli || gArsivde;
    v.hesapYontemi = gPuantajHesapYontemi;
    v.fazlaMesaiVar = gFazlaMesaiVar;
    v.yemekBedeliVar = gYemekBedeliVar;
    v.yolBedeliVar = gYolBedeliVar;
    v.yemekYolKesintiYontemi = gPYemekYolKesintiYontemi;
    v.yemekCalisilanGuneGore = gPYemekCalisilanGuneGoreHesapYap;
    v.yolCalisilanGuneGore = gPYolCalisilanGuneGoreHesapYap;
    v.decimalOnBas = gDosyaDecimalOnBas;
    v.normalMesai = gNormalMesai;
    v.haftalikCalismaSaati = gHaftalikCalismaSaati;
    return v;
}
