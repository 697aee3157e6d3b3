#pragma once

#include "LabourItem.h"
#include "TifrmDosyaPozKaydi.h"

class QCheckBox;
class QComboBox;
class AmountEdit;
class DateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "P01-Genel Personel - Günlük Çalışma": a labour item of kind 1, paid by the
// month, day or hour, with its wage figures, meal and transport, holidays
// and the rates its labour price difference needs. The overtime and holiday
// work options, wage raises and the spreadsheet import come later: their
// controls show what is stored and cannot be changed.
class TFrmDosyaPozKaydiP01 : public TifrmDosyaPozKaydi
{
    Q_OBJECT
public:
    TFrmDosyaPozKaydiP01();

    QWidget *PNUcretZammi;
    QWidget *PTatilGunleri;
    QWidget *PFazlaMesai;
    QWidget *PMadde8;
    QComboBox *lcbPuantajBirim;
    AmountEdit *EDISCISAY;
    AmountEdit *EDISCISURE;
    AmountEdit *EDMIKTAR;
    QGroupBox *gbSure;
    DateEdit *DbBasTarih;
    DateEdit *DbBitTarih;
    QLineEdit *dbtxtsure;
    AmountEdit *EDGUNLUKUCRET;
    QCheckBox *CBEksikGun;
    QLabel *LblNetMaas;
    AmountEdit *EDNETMAAS;
    QCheckBox *CBNetMaas;
    QGroupBox *gbBirimFiyat;
    AmountEdit *EDBIRIM_FIYATI;
    QGroupBox *gbPursantaj;
    AmountEdit *EDPURSANTAJ;
    QGroupBox *gbResmiTatil;
    QCheckBox *CbResmiTatil;
    QGroupBox *rgKesintiHesapYontemi;
    QRadioButton *rbSabitGun;
    QRadioButton *rbGercekGun;
    QGroupBox *gbKar;
    AmountEdit *EDYUKLENICI_KAR_ORANI;
    QGroupBox *gbIsSozlTipi;
    QComboBox *cbIsSozlTipi;
    QGroupBox *gbYemekYol;
    AmountEdit *EDYEMEK_GUN_SAYISI;
    AmountEdit *EDYEMBEDEL;
    AmountEdit *EDYEMEK_KESINTI_TUTARI;
    QLabel *lblYemekToplam;
    AmountEdit *EDYOL_GUN_SAYISI;
    AmountEdit *EDYOLBEDEL;
    AmountEdit *EDYOL_KESINTI_TUTARI;
    QLabel *lblYolToplam;
    QLineEdit *edGenelToplam;
    QLabel *LblYemekYolUyari;
    QPushButton *btnYemek;
    QPushButton *btnYol;
    QGroupBox *gbMadde6;
    AmountEdit *EDASGARI_UCRET_F_ORAN;
    QComboBox *cbPersonelTip;
    QAction *AcFormulHesapla;
    QAction *AcExceldenAl;
    QAction *AcSablonAc;

    void setApplyFileDefaults(bool apply) { applyFileDefaults_ = apply; }
    const LabourFile &labourFile() const { return labour_; }
    LabourPageState pageState() const;

    void AcIleriExecute() override;
    void AcGeriExecute() override;
    void done(int result) override;

protected:
    bool kindChecks() override;
    void kindWrites(SqlDataSet &item) override;
    QList<int> holidayKinds() const override { return {1, 2}; }
    void prepareKind() override;
    void rowReady() override;
    void beforeItemPost(SqlDataSet &item) override;
    void beforeStore() override;
    bool storesHolidays() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildItemPage();
    QWidget *buildMealTransport();
    QWidget *buildLaterPage(const char *name, const QString &title, const QList<QWidget *> &stored);
    QWidget *buildMadde6Page();
    void fieldChanged(const QString &field);
    void unitChanged(bool fileDefaults);
    void recomputeDeductions();
    void recomputeWage();
    void typedDeduction(const char *flag, const Decimal &cost, const QString &field);
    void showMealTransport();
    void refreshPageRule();
    void checkBitisTarih();
    void openFeeSchedule(int yardimTip, const QString &amountField);
    template <class Change> void quietly(Change change);

    LabourFile labour_;
    bool applyFileDefaults_ = false;
    bool busy_ = false;
    QString oncekiKod_;
    bool typed_ = false;
    QList<MinimumWageQuestion::Update> rateUpdates_;
};

// The opener the items list and the contract-file form call. With
// SaveSilently the form saves at once without being shown and is left for
// the caller to free (FreeDosyaPozKaydiP01); otherwise it is shown modally
// and freed, and nullptr comes back.
TFrmDosyaPozKaydiP01 *ShowDosyaPozKaydiP01(bool AddMode, bool SaveSilently, bool ApplyFileDefaults);
void FreeDosyaPozKaydiP01();
// The contract-file form's re-save of the item gKaydedilecekPozID.
void ResaveLabourItemP01();
