#pragma once

#include "TFormDxSkinModal1.h"

class GroupedDataSetModel;
class QComboBox;
class QTableView;
class SqlDataSet;

// "Vergi, Fon ve Pay Hariç Elektrik Tarifeleri": the distribution fee and the
// reactive-energy price of every subscriber group by month of one year,
// grouped by network. The grid takes typing only after "Tarife Düzenle";
// the published tariffs of the year can be put back.
class TfrmElektrikTarifeleri : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmElektrikTarifeleri();

    SqlDataSet *QTarife;
    QTableView *GridTarife;
    GroupedDataSetModel *GroupedTarife;
    QComboBox *CbYil;
    QAction *acTarifeDuzenle;
    QAction *acGuncelle;
    QAction *acGeriYukle;

    int shownYear() const;
    bool isEditable() const;
    // Opens the grid to typing (permission 44).
    void allowEditing();
    // The shown year's published tariffs back (permission 44).
    void restoreYear();
    void updateFromServer();
    // Whether the cell of the grid row and column is shown passive: the
    // January reactive energy of the groups that pay none.
    bool isPassiveCell(int gridRow, int column) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void applyYear();
};

void ShowElektrikTarifeleri();
