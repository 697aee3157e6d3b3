#pragma once

#include "Decimal.h"
#include "MathParserPuantaj.h"
#include "P01Codes.h"

#include <QString>
#include <QStringList>
#include <unordered_map>

#include <array>
#include <optional>

// What the staff row calculation needs of its sheet, the contract file, the
// payment and the settings. A screen or a silent recompute fills it once per
// sheet; the calculation reads nothing else.
struct P01SheetContext
{
    // The sheet.
    int ayGunSayisi = 30; // P: days of the month, the period's under surplus-day work
    int periodDays = 30;  // day columns G_1 .. G_n of the payment period
    int ayDisiGun = 0;    // days of the month outside the period
    QString birim;        // "Ay", "Gün" or "Saat"
    bool resmiTatilCalisma = false;
    bool rtGunCalismaVar = false;
    bool rtSaatCalismaVar = false;
    bool artikGunCalismaVar = false;
    bool tatilFazlaMesaiVar = false;
    int yemekGunSayisi = 0; // MealDays
    int yolGunSayisi = 0;   // TransportDays
    Decimal birimFiyati;
    Decimal haftalikCalismaSaati; // the item's weekly hours
    Decimal fazlaMesaiBirimFiyati;
    Decimal tatilFazlaMesaiBirimFiyati;
    bool silahVisible = false;
    bool direksiyonVisible = false;
    bool yipranmaVisible = false;
    bool sorumlulukVisible = false;

    // The contract file and payment.
    int hesapYontemi = 0;
    bool yemekBedeliVar = false;
    bool yolBedeliVar = false;
    bool yemekYolKesintiYontemi = false; // P_YEMEK_YOL_KESINTI_YONTEMI
    bool yemekCalisilanGuneGore = false; // Y
    bool yolCalisilanGuneGore = false;   // O
    int decimalOnBas = 2;
    bool sFlgYemek = false;
    bool sFlgYol = false;

    // The settings.
    Decimal normalMesai;         // NORMAL_MESAI: daily hours
    Decimal haftalikCalismaAyar; // HAFTALIK_CALISMA_SAATI

    P01CodeTable codes;

    bool hourly() const;
    bool monthly() const;
};

// One row of the sheet with what belongs to its person.
struct P01RowInput
{
    int id = 0;
    std::array<QString, 31> cells;
    bool iseBaslamaVar = false;   // ISE_BASLAMA_TARIHI set
    bool istenAyrilmaVar = false; // ISTEN_AYRILMA_TARIHI set
    bool gercekGunHesabi = false;
    bool sabitGunHesabi = false;
    int bordroKisiId = 0;
    QString kismiSureliOran; // KISMISURELICALISMAORANI, empty when missing
    bool silah = false;
    bool direksiyon = false;
    bool yipranma = false;
    bool sorumluluk = false;
    Decimal fiiliGun; // FIILI_GUN of V_PUANTAJ_1_MESAI for the row's person
};

// Every figure the calculation writes into the row.
struct P01RowFigures
{
    int yillikIzin = 0;
    Decimal geceCalismasi, rtGeceCalismasi, htGeceCalismasi;
    int sendikalIzinler = 0;
    int raporUcretli = 0;
    int raporUcretsiz = 0;
    Decimal kismiCalismaY, kismiCalismaA;
    Decimal mesaiDeger;
    bool iseBaslamaBitisVar = false; // Partial; when false ISE_BASLAMA_TARIHI is cleared
    bool cikti = false;              // Left; when false the leave and restart dates are cleared
    bool gercekGunHesabi = false;
    bool sabitGunHesabi = false;
    Decimal fazla, fazlaMTatil, htCalismasi, tatilCalismasi, rtGunCalisma, rtSaatCalisma;
    Decimal yemekGun, yolGun, eksikGun, ffKesintiGun;
    Decimal toplam, toplam_;
    Decimal ikramiye, tediye;
    Decimal yemek, yol;
    Decimal silah, direksiyon, yipranma, sorumluluk;
    Decimal maasKatsayi, toplamMaas;
    int clearFromDay = 32; // day cells from this one on are emptied (February)
    int bosGunSayisi = 0;  // empty day cells of the month
    std::optional<bool>
        empty; // whether the row joins the empty rows; unset when the item keeps no list
    QStringList kullanilanKodlar; // codes met, in order
};

// What the calculation reads from a day cell's text. A sheet's cells repeat
// a few texts, so a reader kept through a whole-sheet pass reads each text
// once; it belongs to the code table it was made with.
struct P01CellFacts
{
    const P01Code *whole = nullptr; // the cell's whole text as a code
    QString codeText;               // the text before the first "+", "," read as "."
    const P01Code *code = nullptr;  // codeText as a code
    P01CellValue value;             // the cell as arithmetic over codes
    std::optional<Decimal> hours;   // the cell as a plain number (hourly items)
};

class P01CellReader
{
public:
    explicit P01CellReader(const P01CodeTable &codes) : codes_(codes), parser_(codes) {}
    const P01CellFacts &read(const QString &cell);

private:
    const P01CodeTable &codes_;
    MathParserPuantaj parser_;
    std::unordered_map<QString, P01CellFacts> facts_; // nodes stay where they are
    // Neighbouring cells mostly hold the same text: the last one read is
    // asked first, before the table.
    QString lastText_;
    const P01CellFacts *last_ = nullptr;
};

// The figures of one row. Throws AppError when the daily normal hours the
// partial-time days need are not set.
P01RowFigures ComputeP01Row(const P01SheetContext &context, const P01RowInput &row);
P01RowFigures ComputeP01Row(const P01SheetContext &context, const P01RowInput &row,
                            P01CellReader &reader);
