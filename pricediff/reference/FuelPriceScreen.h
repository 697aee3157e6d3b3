#pragma once

#include "TFormDxSkinModal1.h"

class QComboBox;
class QTableView;
class SqlDataSet;
class SqlDataSetModel;

// What the daily and the monthly fuel price screens share: a year combo, a
// grid of one row per fuel kind whose prices are typed in place, empty rows
// made for a period when it is chosen, and the restore of the published
// prices of the shown period or of the whole table. A pending edit is posted
// when the screen closes.
class FuelPriceScreen : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    SqlDataSet *QFiyat;
    QTableView *GridFiyat;
    QComboBox *CbYil;
    QAction *acGuncelle;
    QAction *acGeriYukle;
    QAction *acTumunuGeriYukle;
    QAction *acExceleAktar;

    int shownYear() const;
    // The shown period's published prices back, after the user agrees.
    void restorePeriod();
    // The whole table replaced by the published prices, after the user agrees.
    void replaceAll();
    // The published prices of the shown year, the two before it and this
    // year merged in.
    void updateFromServer();
    void exportTo(const QString &path);

protected:
    FuelPriceScreen(const QString &objectName, const QString &caption, const QString &table,
                    int lowestYear);
    // Builds the screen once the subclass has added its period editors.
    void finish(QLayout *periodEditors);
    // Empty rows for the chosen period, the rows read again, the columns laid
    // out for it.
    void choosePeriod();

    virtual void fillPeriod() = 0;
    virtual void bindPeriod() = 0;
    virtual void restoreShownPeriod() = 0;
    virtual bool replaceTable() = 0;
    virtual void layoutColumns() = 0;

    void closeEvent(QCloseEvent *event) override;

    SqlDataSetModel *model_;
};
