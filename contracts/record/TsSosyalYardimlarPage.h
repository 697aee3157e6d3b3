#pragma once

#include "SocialBenefits.h"

#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

// The union benefit definitions in pick mode for a contract file; the
// definitions the user chose are left with SEC = 1. The personnel screens
// register it; until then no union benefit can be added.
using TisDefinitionsPicker = void (*)();
void SetTisDefinitionsPicker(TisDefinitionsPicker picker);

// Page 5 of the contract-file record, "Sosyal Yardımlar": which benefits the
// collective agreement grants, the standard ones and the union benefits.
class TsSosyalYardimlarPage : public QWidget
{
    Q_OBJECT
public:
    explicit TsSosyalYardimlarPage(QWidget *parent = nullptr);

    SocialBenefits &benefits() { return benefits_; }
    void load(int dosyaId);
    // Fills the list from the flags and the added benefits.
    void rebuild();
    // The page is shown: adding union benefits is offered for kind 3 only.
    void showPage(int teminTuru);
    // Meal or transport paid in cash at one file-wide rate locks (and clears)
    // the agreement's meal or transport benefit.
    void setCashLocks(bool meal, bool transport);

    QTableView *grdTIS;
    QWidget *gbTISEkle;
    QPushButton *acTISEkle;
    QPushButton *acTumunuSec;
    QPushButton *acTumunuKaldir;
    QPushButton *acTISSil;

signals:
    // An added benefit was granted or added: its values need the period.
    void addedBenefitGranted();

private:
    void itemChanged(int row);
    void selectAll(bool selected);
    void deleteCurrent();
    void addDefinitions();
    void focusTisId(int tisId);

    SocialBenefits benefits_;
    QStandardItemModel *model_;
    bool building_ = false;
    bool mealLocked_ = false;
    bool transportLocked_ = false;
};
