#pragma once

#include "HourlyLabourItem.h"
#include "LabourItem.h"
#include "LabourSubItems.h"
#include "TifrmDosyaPozKaydi.h"

#include <array>

class AmountEdit;
class DateEdit;
class MealTransportBlock;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "P02 - Genel Personel - Saatlik Çalışma": a labour item of kind 2, general
// staff whose timesheet counts hours. The twin of the kind-1 form with its
// own period rules and wage figures, and two overtime sub-items priced from
// the item's unit price: "/2" on working days and "/3" on holidays. The kind
// dialog offers it for no new item: the items list edits the kind-2 items a
// file has, and the contract-file form re-saves them.
class TfrmDosyaPozKaydiP02 : public TifrmDosyaPozKaydi
{
    Q_OBJECT
public:
    TfrmDosyaPozKaydiP02();
    ~TfrmDosyaPozKaydiP02() override;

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
    AmountEdit *EDNETMAAS;
    QCheckBox *CBNetMaas;
    QGroupBox *gbBirimFiyat;
    AmountEdit *EDBIRIM_FIYATI;
    QGroupBox *gbPursantaj;
    AmountEdit *EDPURSANTAJ;
    QGroupBox *gbResmiTatil;
    QCheckBox *CbResmiTatil;
    MealTransportBlock *gbYemekYol;
    QWidget *PTatilGunleri;
    QLabel *LblTatilBaslik;
    QCheckBox *CBYarimGun;
    AmountEdit *EDTAM_MESAI;
    AmountEdit *EDYARIM_MESAI;
    QWidget *PFazlaMesai;
    QLabel *LblAylikCalisma;
    QWidget *PMadde8;
    AmountEdit *EDASGARI_UCRET_F_ORAN;
    QComboBox *cbPersonelTip;

    // One overtime sub-item of page 2: its box on the item, and its price
    // and hours bound to the sub-item row being edited (the stored one, or
    // a new one until the save stores it).
    struct Overtime
    {
        QCheckBox *box = nullptr;
        QGroupBox *fields = nullptr;
        SqlDataSet *sub = nullptr;
        AmountEdit *price = nullptr;
        AmountEdit *quantity = nullptr;
    };
    Overtime &overtime(HourlyOvertime kind) { return overtime_[kind == HourlyOvertime::Normal ? 0 : 1]; }
    const Overtime &overtime(HourlyOvertime kind) const
    {
        return overtime_[kind == HourlyOvertime::Normal ? 0 : 1];
    }

    HourlyPageState pageState() const;
    // The contract-file form's re-save: no window, so no settings warning.
    void setSavingSilently(bool silent) { savingSilently_ = silent; }

    void AcIleriExecute() override;
    void AcGeriExecute() override;
    void done(int result) override;

protected:
    void prepareKind() override;
    void rowReady() override;
    bool kindChecks() override;
    void beforeItemPost(SqlDataSet &item) override;
    void beforeStore() override;
    void kindWrites(SqlDataSet &item) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildItemPage();
    QWidget *buildHolidayPage();
    QWidget *buildOvertimePage();
    QWidget *buildOvertimeOption(HourlyOvertime kind, const QString &caption, QWidget *page);
    QWidget *buildMadde6Page();
    void fieldChanged(const QString &field);
    void showUnit();
    void unitChanged();
    void recomputeDeductions();
    void recomputeWage();
    void refreshPageRule();
    void refreshNotice();
    void prepareOvertime(HourlyOvertime kind, bool userTicked);
    void repriceOvertime();
    HourlyOvertimeInput overtimeInput() const;
    bool overtimeOn(HourlyOvertime kind) const;
    bool overtimeChecks();
    void askOvertimeDeletes();
    void syncOvertime(SqlDataSet &item, HourlyOvertime kind);
    template <class Change> void quietly(Change change);

    LabourFile labour_;
    OvertimeSettings settings_;
    std::array<Overtime, 2> overtime_;
    std::array<bool, 2> dropOvertime_{};
    bool busy_ = false;
    bool savingSilently_ = false;
    bool typed_ = false;
    QString oncekiKod_;
    QList<MinimumWageQuestion::Update> rateUpdates_;
};

// The opener of the items list ("&Düzelt") and of the contract-file form's
// re-save. With SaveSilently the form saves at once without being shown and
// is left for the caller to free (FreeDosyaPozKaydiP02); otherwise it is
// shown modally and freed, and nullptr comes back. ApplyFileDefaults has no
// effect on this kind.
TfrmDosyaPozKaydiP02 *ShowDosyaPozKaydiP02(bool AddMode, bool SaveSilently, bool ApplyFileDefaults);
void FreeDosyaPozKaydiP02();
// The contract-file form's re-save of the item gKaydedilecekPozID.
void ResaveLabourItemP02();
