#pragma once

#include "BenefitGridModel.h"
#include "ContractFileRecord.h"

#include <QWidget>
#include <functional>
#include <map>

class QComboBox;
class DateEdit;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;

// The union definitions in pick mode: the picked union's id, 0 when none.
// The personnel screens register it; until then no union can be picked.
using UnionPicker = int (*)();
void SetAgreementUnionPicker(UnionPicker picker);
// The monthly meal (aid kind 1) or transport (2) fee grid of the agreement:
// file id (the user's PendingFileId while new), item id -1, screen kind 2, aid kind, period and the
// default amount. The timesheet screens register it.
using AgreementMonthlyFees = void (*)(int dosyaId, int dosyaPozId, int ekranTip, int yardimTip,
                                      const QDate &start, const QDate &end, const Decimal &amount);
void SetAgreementMonthlyFees(AgreementMonthlyFees opener);

// The save-time check of the agreement page that failed.
struct AgreementCheckFailure
{
    QString message;
    QString editor;
};

// Page 6 of the contract-file record, "Toplu İş Sözleşmesi": the union, the
// validity period and the values of every granted benefit.
class TsTopluIsSozlesmesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit TsTopluIsSozlesmesiPage(SocialBenefits &benefits, QWidget *parent = nullptr);

    CollectiveAgreement &agreement() { return agreement_; }
    // Opening: the file's agreement, refreshed when it is on.
    void load(int dosyaId, int teminTuru, bool agreementOn);
    void setTeminTuru(int teminTuru);
    // The agreement switch: off empties the union and the period; on starts
    // the benefits from the template and the period from the file's dates.
    void switchAgreement(bool on, const QDate &handover, const QDate &end);
    // While the file is new its period follows the handover and end dates.
    void followFileDates(const QDate &handover, const QDate &end);
    // Tabs and groups of the granted benefits; the page is being shown.
    void refreshAgreementPage();
    // Brings the values to the period and redraws the grids.
    void refreshValues();
    std::optional<AgreementCheckFailure> check(bool agreementOn) const;
    bool unionChosen() const;
    // Before the file's save: a new file's period takes its dates, and the
    // agreement's checks join the form's in their place (after the meal and
    // transport checks, before the coefficients and the contractor's profit).
    void prepareSave(const ContractFileValues &values, bool isNew, CheckResult &result);
    // The write of the agreement inside the file's save.
    std::function<void(int)> pageWrite(bool isNew, bool agreementOn, int hakedisId) const;

    QLineEdit *edSendika;
    DateEdit *edSendikaBasTarih;
    DateEdit *edSendikaBitTarih;
    QTabWidget *pcTIS;
    QComboBox *cbTIS;
    QRadioButton *rbUcretZammi;
    QTableView *grdTISOlay;
    QTableView *grdTISAylik;

    BenefitGridModel *grid(int yardimTip) const;

private:
    void buildTabs();
    QTableView *addGrid(QWidget *parent, int yardimTip, const QList<BenefitColumn> &columns);
    void datesEdited();
    void pickUnion();
    void openMonthlyFees(int yardimTip);
    void addedChosen();
    void bindGrids();
    void showDates();

    SocialBenefits &benefits_;
    CollectiveAgreement agreement_;
    int teminTuru_ = 3;
    bool loading_ = false;
    std::map<int, BenefitGridModel *> grids_;
    std::map<int, QTableView *> views_;
    std::map<int, QWidget *> tabs_;
    std::map<int, QWidget *> groups_;
    QWidget *tsDigerBilgiler;
    QWidget *tsEklenen;
    BenefitGridModel *addedEvents_;
    BenefitGridModel *addedMonths_;
};
