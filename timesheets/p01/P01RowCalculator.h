#pragma once

#include "P01RowCalculation.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

// The staff sheet the calculator works on.
struct P01SheetKey
{
    int dosyaId = 0;
    int hakedisId = 0;
    int dosyaPozId = 0;
    QDate basTarihi;        // PuantajBasTarihi: the date of G_1
    QDate hakedisBasTarihi; // year and month of the union leave counters
    bool locked = false;    // the payment locked or the file archived
};

// Where later rules join the calculation; an empty step leaves its figures
// at 0 (bonus and tediye) or does nothing (meal and transport in kind).
struct P01RowSteps
{
    // Sets IKRAMIYE and TEDIYE of a computed row (both 0 when called).
    using AidStep = std::function<void(const P01RowInput &row, P01RowFigures &figures)>;
    AidStep bonusAndTediye;
    // The in-kind meal and transport procedures of one row with a person,
    // after its figures are written.
    std::function<void(int rowId, int bordroKisiId)> inKind;
};

// Computes the rows of one staff sheet and writes their figures, as the
// sheet does after a post, when it opens and after bulk changes. Nothing is
// computed or written on a locked payment or an archived file, nor on a row
// whose totals were typed by hand (ELLE_GIRIS_FLG). A pass reads its rows
// with the persons' ratios and aid flags, their actual days and the file's
// aid flags in one statement, locking the rows, and writes all figures in
// one more.
class P01RowCalculator
{
public:
    P01RowCalculator(P01SheetKey key, P01SheetContext context, P01RowSteps steps = {});

    // One row computed and written; the in-kind step follows unless a
    // whole-sheet pass runs.
    void PuantajSatirHesaplari(int rowId);
    // After a post of the row by the sheet: the row computed (unless the post
    // came from the calculation itself), then the person's annual-leave
    // ledger refreshed.
    void QPuantajAfterPost(int rowId);
    // Every row, when the sheet opens.
    void TumSatirlariHesapla();
    // After a bulk change: the row with the id, or every row for 0, with its
    // in-kind marks reset, computed, its in-kind step and its union leave
    // counters written.
    void PuantajYenidenHesapla(int id);
    // In-kind marks stay only on days whose cell is exactly the working-day
    // code; 0 for every row of the sheet.
    void AyniYemekYolSifirla(int rowId);
    // The union leave counters of the row's person for the payment's month,
    // after the column editor applied the code; 0 for every row.
    void TisIzinleriOzlugeYaz(int rowId, const QString &code);

    // The code or value the column editor applies (lmiMesaiTurNullIseBunuKullan).
    void setColumnCode(const QString &code) { columnCode_ = code; }

    const QStringList &PuantajKullanilanKodlar() const { return kullanilanKodlar_; }
    void clearKullanilanKodlar() { kullanilanKodlar_.clear(); }
    const QList<int> &PuantajBosSatirlar() const { return bosSatirlar_; }
    void forgetRow(int rowId) { bosSatirlar_.removeAll(rowId); }
    int PuantajBosGunSayisi() const { return bosGunSayisi_; }
    bool lTaraYapiliyor() const { return lTaraYapiliyor_; }
    const P01SheetContext &context() const { return context_; }

private:
    struct Computed
    {
        P01RowInput input;
        P01RowFigures figures;
    };
    QList<Computed> pass(int rowId);
    void write(const QList<Computed> &rows);
    void remember(const Computed &row);
    void inKind(const QList<Computed> &rows);

    P01SheetKey key_;
    P01SheetContext context_;
    P01RowSteps steps_;
    QStringList kullanilanKodlar_;
    QList<int> bosSatirlar_;
    int bosGunSayisi_ = 0;
    bool lTaraYapiliyor_ = false;
    bool calculating_ = false; // the after-post guard
    QString columnCode_;
};
