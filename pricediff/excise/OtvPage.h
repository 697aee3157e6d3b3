#pragma once

#include "Decimal.h"
#include "ExciseDifference.h"

#include <QWidget>

class AmountEdit;
class BandedGrid;
class LookupEdit;
class MemTable;
class QLabel;
class QTabWidget;
class QToolButton;
class TFrmFiyatFarkiHizmet;

// The ÖTV tab of the service price-difference screen: the fuel kind, the fuel
// index and the correction coefficient of the file, and the rows of ÖTV-A
// and ÖTV-B of the payment. Each run of the screen's totals computes it, so a
// change of An reaches it; it stores OTV_TUTAR where the payment may be
// written. reports/ reads mOTVSonuc and mOTV2 by name.
class OtvPage : public QWidget
{
    Q_OBJECT
public:
    explicit OtvPage(TFrmFiyatFarkiHizmet &form);

    QTabWidget *pcOTV;
    QWidget *pgOTVA, *pgOTVB;
    QLabel *lblAkaryakitUyari;
    QToolButton *btnOtvMesaj;
    LookupEdit *ed_Akaryakit_ID, *ed_Akaryakit_ID2, *ed_Akaryakit_Endeks_ID;
    AmountEdit *edYukleniciKarOrani4D;
    BandedGrid *gvOTV, *gvOTV2;
    MemTable *mOTV, *mOTV2, *mOTVSonuc, *memAnDonemleri;

    bool OtvAVar = false, OtvBVar = false;
    Decimal OtvATutar, OtvBTutar;
    Decimal OtvFFToplami; // what OTV_TUTAR holds after the run

    // The excise master: the fuel defaults, the basis the dates choose, the
    // tables and OTV_TUTAR. Returns Fö for the screen's totals.
    Decimal OtvHesapla();

private:
    void buildPageA();
    void buildPageB();
    // The file's values with the defaults applied.
    ExciseFileValues AkaryakitVarsayilanlari();
    void fillLookups();
    ExciseCase exciseCase(const ExciseFileValues &file) const;
    Decimal anOf(int hakedisId, const std::optional<Decimal> &typedAdvance) const;
    ExciseResult OtvGeriyeDonukListe(const ExciseCase &current) const;
    void show(const ExciseResult &r);
    void fuelChanged(const QVariant &key);
    void indexChanged(const QVariant &key);
    void correctionChanged();
    void postFile(const QString &field, const QVariant &value);
    void recompute(bool showPageB);
    void watchAdvance();

    TFrmFiyatFarkiHizmet &form_;
    bool aOTVBaslangicIslem = false;
    bool advanceWatched_ = false;
};

// Sets the excise hooks of the service screen, keeping the other articles.
void InstallExciseArticles();
