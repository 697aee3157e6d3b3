#pragma once

#include "LabourItem.h"
#include "LabourSubItems.h"
#include "SqlDataSet.h"
#include "TifrmDosyaPozKaydi.h"

#include <map>
#include <memory>
#include <set>

class QCheckBox;
class QComboBox;
class AmountEdit;
class MealTransportBlock;
class DateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStyledItemDelegate;

// "P01-Genel Personel - Günlük Çalışma": a labour item of kind 1, paid by the
// month, day or hour, with its wage figures, meal and transport, holidays
// and the rates its labour price difference needs, and the overtime and
// holiday-work sub-items its options generate. Unit-price files import many
// items at once from a spreadsheet. Files that keep wage raises per item
// enter them on the raises page.
class TFrmDosyaPozKaydiP01 : public TifrmDosyaPozKaydi
{
    Q_OBJECT
public:
    TFrmDosyaPozKaydiP01();
    ~TFrmDosyaPozKaydiP01() override;

    QWidget *PNUcretZammi;
    QTableView *grSUcret;
    QLineEdit *edSendika;
    QPushButton *btnSendika;
    DateEdit *edSendikaBasTarih;
    DateEdit *edSendikaBitTarih;
    QPushButton *btnZamEkle;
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
    MealTransportBlock *mealTransport;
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
    QCheckBox *CBYarimGun;
    // The options of pages 2 and 3, each with its group of sub-item fields.
    std::map<int, QCheckBox *> optionBoxes;
    std::map<int, QWidget *> optionGroups;
    std::map<int, SqlDataSet *> subItems;
    QTableView *GridArtikGun;
    MemTable *mArtikGun;
    QLabel *lblArtikGunToplam;
    QPushButton *btnArtikGunEkle;
    AmountEdit *EDHAFTALIK_CALISMA_SAATI;
    AmountEdit *EDAYLIK_CALISMA_SAATI;
    AmountEdit *EDGUNLUK_CALISMA_SAATI;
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
    QWidget *buildRaisesPage();
    void prepareRaises();
    void showRaiseColumns();
    void showUnion();
    void raiseChanged(const QString &field);
    void unionPeriodChanged();
    void pickUnion();
    QWidget *buildMadde6Page();
    QWidget *buildHolidayPage();
    QWidget *buildOvertimePage();
    QWidget *optionGroup(int tip, const QString &caption, QWidget *parent);
    QWidget *buildArtikGun(QWidget *parent);
    void prepareSubItems();
    void prepareOption(int tip, bool userTicked);
    void prepareArtikGun();
    void refreshOvertimePage();
    void repriceHourly();
    void artikGunChanged();
    void subItemChanged(int tip, const QString &field);
    void syncSubItems(SqlDataSet &item);
    void syncSubItem(SqlDataSet &item, int tip);
    bool optionOn(int tip) const;
    bool overtimeChecks();
    void askSubItemDeletes();
    void fieldChanged(const QString &field);
    void unitChanged(bool fileDefaults);
    void recomputeDeductions();
    void recomputeWage();
    void typedDeduction(bool meal, const Decimal &cost);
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
    OvertimeSettings overtime_;
    std::unique_ptr<SqlDataSet> storedArtikGun_;
    std::set<int> keptSubItems_;
    SqlDataSet *raises_ = nullptr; // the data module's raises of the item
    QStyledItemDelegate *yontemDelegate_ = nullptr;
    QStyledItemDelegate *dateDelegate_ = nullptr;
};

// The price-difference helper's profit calculation, which "Formül Hesapla"
// opens; set once where the program is wired.
void SetLabourProfitCalculator(void (*open)());
// The staff item form that is open, nullptr when none.
TFrmDosyaPozKaydiP01 *OpenLabourItemForm();
// Puts the rate into the open form's item record, which the form saves.
void SetLabourItemProfitRate(const Decimal &rate);

// The opener the items list and the contract-file form call. With
// SaveSilently the form saves at once without being shown and is left for
// the caller to free (FreeDosyaPozKaydiP01); otherwise it is shown modally
// and freed, and nullptr comes back.
TFrmDosyaPozKaydiP01 *ShowDosyaPozKaydiP01(bool AddMode, bool SaveSilently, bool ApplyFileDefaults);
void FreeDosyaPozKaydiP01();
// The contract-file form's re-save of the item gKaydedilecekPozID.
void ResaveLabourItemP01();
