#pragma once

#include "TFormDxSkinModal1.h"

#include <QList>

#include <optional>

class BandedGrid;
class MemTable;
class QComboBox;
class QTabWidget;
class QTableView;

// "Bordro Hesabında Kullanılacak Tutarlar ve Oranlar": the legal figures the
// payroll uses, read only, one tab per list; the year box narrows the list of
// the tab shown.
class TfrmBordroHesapBilgileri : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmBordroHesapBilgileri(int currentYear);

    QComboBox *cbYil;
    QTabWidget *pcListeler;
    MemTable *mdPrimOranlari;
    BandedGrid *grPrimOranlari;
    // One per list of ParameterLists(), in its order.
    QList<MemTable *> lists;
    QList<QTableView *> grids;

    // The year chosen; none for the empty entry.
    std::optional<int> chosenYear() const;

private:
    void buildPremiumTab();
    void buildListTab(int index);
    void filterActiveTab();
};

void ShowBordroHesapBilgileri();
