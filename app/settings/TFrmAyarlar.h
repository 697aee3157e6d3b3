#pragma once

#include "ProgramSettings.h"
#include "TFormDxSkinModal1.h"

#include <QMap>

class AmountEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class WholeNumberEdit;
class QTabWidget;
class QTreeWidget;

// "Ayarlar": the program-wide settings, the cover sheet's deduction rates,
// the user's look and the program-wide social aids. Only the built-in
// account sees the page tabs and so the deduction methods and the
// institution name.
class TFrmAyarlar : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmAyarlar(int userId);

    QTreeWidget *TreeAyarlar;
    QTabWidget *PageAyarlar;
    // Genel
    WholeNumberEdit *seOnBasDec;
    WholeNumberEdit *sefinancialDec;
    WholeNumberEdit *seFFDec;
    WholeNumberEdit *sePursantajDec;
    QRadioButton *EpdkVergiOran;
    QRadioButton *EpdkVergiOranHayir;
    AmountEdit *EDNORMAL_MESAI;
    AmountEdit *EDYARIM_MESAI;
    WholeNumberEdit *EDAZAMI_MESAI;
    WholeNumberEdit *ED_AylikCalismaSaati;
    WholeNumberEdit *ED_HaftalikCalismaSaati;
    WholeNumberEdit *EDNORMAL_FAZLA_MESAI;
    WholeNumberEdit *EDFAZLA_SURELERDE_CALISMA;
    WholeNumberEdit *EDTATIL_FAZLA_MESAI;
    AmountEdit *edKapanmaSuresi;
    AmountEdit *ED_GKVergi;
    AmountEdit *ED_DVergi;
    AmountEdit *ED_KdvVergi1;
    AmountEdit *ED_KdvVergi2;
    // Kesinti Hesap Ayarları
    QComboBox *rgPuantajHesapYontemi;
    QGroupBox *gbYemekYolKesintiSecim;
    QComboBox *rgYemekYolKesinti;
    QComboBox *rgKesintiHesapYontemi;
    QComboBox *cbYolKesinti;
    QComboBox *cbYemekKesinti;
    QComboBox *rgYemekYolIstisna;
    QCheckBox *cbYukleniciKari;
    // Kullanıcı Tercihleri
    QRadioButton *rbWinClassic;
    QRadioButton *rbSkinUsing;
    QComboBox *cbThemes;
    QRadioButton *rbBarMenu;
    QRadioButton *rbRibbonMenu;
    QRadioButton *rbwin8;
    // Sosyal Yardımlar: one box per aid column
    QMap<QString, QCheckBox *> aidBoxes;
    // Özel Ayarlar
    QLineEdit *edKurumAdi;

    QAction *acKaydet;
    QAction *acVazgec;

    // The four change flags: general pages, look, aids, institution name.
    bool changed(int group) const { return changed_[group - 1]; }

private:
    QWidget *buildGeneralPage();
    QWidget *buildDeductionPage();
    QWidget *buildLookPage();
    QWidget *buildAidsPage();
    QWidget *buildSpecialPage();
    void fill();
    void markChanged(int group);
    void clearChanged();
    void applyThemeRule();
    void applyMealTransportRule();
    GeneralSettings generalFromControls() const;
    DeductionRates ratesFromControls() const;
    void save();

    int userId_;
    UserLook storedLook_;
    bool filling_ = false;
    bool changed_[4] = {false, false, false, false};
};

// The settings screen, modal; the session reloads its settings afterwards.
void ShowAyarlar();
