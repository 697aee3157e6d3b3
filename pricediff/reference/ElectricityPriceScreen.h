#pragma once

#include "ElectricityPriceColumns.h"
#include "TFormDxSkinModal1.h"

class BandedGrid;
class QComboBox;
class SqlDataSet;

// What the electricity base price and ceiling price screens share: the
// months of one year, one row each, with a price column per subscriber
// group, network, time band and consumption-tax rate under the bands of its
// group and network and of its time band. Read-only; the shown year goes to
// a spreadsheet.
class ElectricityPriceScreen : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    SqlDataSet *QFiyat;
    BandedGrid *GridFiyat;
    QComboBox *CbYil;
    QAction *acGuncelle;
    QAction *acExcel;

    int shownYear() const;
    void exportTo(const QString &path);

protected:
    ElectricityPriceScreen(const QString &objectName, const QString &caption, const QString &table,
                           ElectricityPriceTable columns);

private:
    void applyYear();
    // The prices of the shown year and the two before it, then this year's
    // excise amounts.
    void updateFromServer(ElectricityPriceTable columns);
};
