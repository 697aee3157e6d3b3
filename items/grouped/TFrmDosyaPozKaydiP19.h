#pragma once

#include "GroupedItemRules.h"
#include "StandardItemForm.h"

#include <optional>

class QAbstractItemDelegate;
class QTableView;

// "P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)" (kind 21): a main
// group with number, name, unit, VAT and withholding rate, whose priced rows
// are its sub-groups in the grid "Alt Gruplar". A new group keeps its
// sub-groups in memory and stores them with itself; a stored group's
// sub-groups are stored and deleted in the grid at once and follow the
// group's number, unit and rates when it is saved after a change.
class TFrmDosyaPozKaydiP19 : public StandardItemForm
{
    Q_OBJECT
public:
    TFrmDosyaPozKaydiP19();

    QGroupBox *gbAltGruplar;
    QTableView *grDetay;
    MemTable *mDosyaPozDetay;     // add mode
    SqlDataSet *qDosyaPozDetay;   // edit mode
    QAction *AcDetayEkle;
    QAction *AcDetaySil;
    QAction *AcDetayKaydet;
    QAction *AcDetayVazgec;

    // The group the last save stored in add mode; the import attaches the
    // sub-group rows below a group row to it.
    const std::optional<GroupValues> &storedGroup() const { return storedGroup_; }
    void forgetStoredGroup() { storedGroup_.reset(); }

    void AcExceldenAlExecute() override;
    void done(int result) override;

protected:
    void prepareKind() override;
    void rowReady() override;
    bool checksAfterNumber() override;
    void kindWrites(SqlDataSet &item) override;

private:
    void buildSubGroups();
    void showSubGroups();
    void appendSubGroup();
    void deleteSubGroup();
    void postSubGroup();
    void cancelSubGroup();
    GroupValues groupOf(const SqlDataSet &item) const;

    QList<QAbstractItemDelegate *> cellDelegates_; // by grid column; nullptr for text
    std::optional<GroupValues> storedGroup_;
    bool subGroupsStored_ = false;
};

void ShowDosyaPozKaydiP19(bool AddMode);
