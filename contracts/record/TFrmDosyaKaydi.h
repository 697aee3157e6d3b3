#pragma once

#include "ContractFileRecord.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class QButtonGroup;
class QComboBox;
class AmountEdit;
class DateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class WholeNumberEdit;
class QStackedWidget;
class GbElkFon;
class GbMesaiSaati;
class GrYemekYol;
class TsOzelDurumlar2Page;
class TsSosyalYardimlarPage;
class TsTopluIsSozlesmesiPage;
class SignatureLists;
class Madde5Pickers;

// The firm list in pick mode: returns the picked FIRMAID, 0 when none. The
// firm screen registers it; until then the contractor cannot be picked.
using ContractFilePickFirm = int (*)();
void SetContractFileFirmPicker(ContractFilePickFirm picker);

// The price-difference helper's profit calculation, which the form's
// button beside the profit rate opens; set once where the program is wired.
void SetContractProfitCalculator(void (*open)());
class TFrmDosyaKaydi;
// The contract-file form that is open, nullptr when none.
TFrmDosyaKaydi *OpenContractFileForm();

// Creates a new contract file (id 0) or edits one; after a save the file is
// the session's active file. Start page 1 shows the stamps page. Not modal,
// the form docks into the ongoing-work wizard (ContractFileWizardDock.h).
void OpenContractFile(int dosyaId, bool modal, int startPage);

// The contract-file record: a wizard of ten pages moved by "İleri" and "Geri",
// saved with "Kaydet" at any page.
class TFrmDosyaKaydi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmDosyaKaydi(int dosyaId, QWidget *parent = nullptr);

    int savedDosyaId() const { return savedId_; }
    bool AcKaydetExecute();
    void PCChange();
    // Sits on the ongoing-work wizard's page: "Geri" on the first page and a
    // save hand the wizard its own buttons back.
    void dockInOngoingWorkWizard();
    // The contract price as the form holds it, and the profit rate put into
    // the record the form saves.
    Decimal contractPrice() const;
    void setProfitRate(const Decimal &rate);

    QStackedWidget *PC;

    // The record opens as large as its fullest page needs, no larger: the
    // lists of its grid pages take what they are given and scroll.
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPage0();
    void buildPage1();
    void buildPage2();
    void buildPage4();
    void agreementSwitched();
    void buildPage7();
    void buildPage8();
    void buildPage9();
    QWidget *addPage(const QString &name, const QString &caption);
    DateEdit *dateEdit(const QString &name);
    QRadioButton *yesNo(QWidget *page, const QString &name, const QString &caption, int row);
    void show(const ContractFileValues &values);
    ContractFileValues read() const;
    void reloadStoredFile();
    void applyTeminTuru(int kind);
    void refreshRules();
    void durationChanged(DurationEntry entry);
    void priceDifferenceClicked();
    void pickFirm();
    void showContractor();
    void priceLeft();
    void markChanged();
    void goNext();
    void goBack();

    ContractFileValues values_;
    bool yeniKayit_;
    bool changed_ = false;
    bool loading_ = true;
    bool resetPriceDifference_ = false;
    GrYemekYol *grYemekYol_;
    TsOzelDurumlar2Page *ozelDurumlar2_;
    GbElkFon *gbElkFon_;
    GbMesaiSaati *gbMesaiSaati_;
    bool shiftPageShown_ = false;
    bool docked_ = false;
    int savedId_ = 0;

    QLineEdit *EDDOSYA_NO;
    QPlainTextEdit *EDISIN_ADI;
    DateEdit *EDDUZLENME_TARIHI;
    QComboBox *EDSOZLESME_TIPI;
    QPushButton *BtnHizmet;
    QPushButton *BtnMalAlimi;
    QPushButton *Btn4D;
    QWidget *gbElektrik;
    QRadioButton *rbElektrikEvet;
    QRadioButton *rbElektrikHayir;
    DateEdit *edIhaleIlanTar;
    DateEdit *EDIHALE_TARIHI;
    DateEdit *EDIHALE_KARAR_TARIHI;
    QLineEdit *EDIHALE_KARAR_NO;
    QLineEdit *EDPROJE_NO;
    DateEdit *EDSOZLESME_TARIHI;
    QLineEdit *EDSOZLESME_NO;
    AmountEdit *EDSOZLESME_BEDELI;
    QLabel *lblTeslim;
    QLabel *lblElektrik;
    QLabel *lblSendikaUyari;
    DateEdit *EDTESLIM_TARIHI;
    DateEdit *EDISE_BASLAMA_TARIHI;
    QLineEdit *EDISIN_SURESI;
    QComboBox *EDSURE_BIRIMI;
    DateEdit *EDIS_BITIS_TARIHI;
    QLineEdit *lcYuklenici;
    QLineEdit *edFirmaAdres;
    QLineEdit *edFirmaYetkili;
    QRadioButton *EDFIYAT_FARKI_VAR;
    QRadioButton *EDFIYAT_FARKI_VAR_HAYIR;
    QComboBox *EDFIYAT_FARKI_MADDE;
    QComboBox *EDFIYAT_FARKI_MAL;
    QComboBox *EDFIYAT_FARKI_ENDEKS;
    QRadioButton *EDAVANS_VAR;
    QRadioButton *EDFAZLA_MESAI_VAR;
    QRadioButton *rgElektronikHaberlesme;
    QRadioButton *rgOIVBirimFiyataDahil;
    QRadioButton *rgCokluKDV;
    QRadioButton *rgCokluTevkifat;
    QRadioButton *RGKaseVar;
    QRadioButton *RGBasamakVar;
    QRadioButton *rgTopluSozlesmeVar;
    TsSosyalYardimlarPage *sosyalYardimlar_;
    TsTopluIsSozlesmesiPage *topluIsSozlesmesi_;
    QRadioButton *rgYukleniciKaseVar;
    QLabel *lblYuklenici;
    bool ownStampLists_ = false;
    SignatureLists *kaseler_;
    QComboBox *RdMadde5;
    AmountEdit *coefficient_[6];
    QLabel *lblKatsayiToplam;
    QLabel *lblKatsayiUyari;
    Madde5Pickers *madde5Pickers_;
    WholeNumberEdit *decimal_[6];
    QPushButton *AcGeri;
    QPushButton *Acileri;
    QPushButton *AcKaydet;
    QPushButton *AcVazgec;
};
