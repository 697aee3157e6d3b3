#pragma once

#include "Decimal.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// What the items list and the one open item form share. Support knows the
// values by their old global names, given beside each.
struct ItemFormState
{
    bool ekleModu = false;      // gKalemEkleModu: the form adds an item
    bool kaydetIzni = false;    // gKalemKaydetIzni: the base stage lets the save go on
    bool degisti = false;       // gKalemDegisti: the user typed into the form
    bool geriDonuldu = false;   // gKalemGeriDonuldu: left by "Geri" on the first page
    int kayitSayfasi = 0;       // gKalemKayitSayfasi: page on which Kaydet was pressed
    QPointer<QWidget> aktifForm; // gAktifKalemFormu
    bool ekSozlesmeKalemi = false; // gEkSozlesmeKalemi: the list adds supplementary items
    // Set by the item pool while it stores picked rows through the form: the
    // checks are its own and refused rows are collected, not reported.
    bool havuzAktarimi = false;
    // The two boxes of the kind dialog, which the item form shows and hands
    // back: "Kaydet' den sonra yeni kayıt aç" and "Mal/Hizmet Kalem Havuzuna
    // Kaydet".
    bool yeniKayitAc = false;
    bool havuzaKaydet = false;
    // gDigerKalemlerPursantaj: the lump-sum share of the file's other items.
    Decimal digerKalemlerPursantaj;
    // gKalemPuantajYenile: the edit asks the item's timesheets to be rerun.
    bool puantajYenile = false;

    // Set while the items list is open: its current item (0 on an empty
    // list) and the refresh of its datasets and layout.
    struct ItemsList
    {
        std::function<int()> currentItem;
        std::function<void()> refresh;
    } list;
    bool listOpen() const { return bool(list.refresh); }
};

extern ItemFormState gKalemFormu;
