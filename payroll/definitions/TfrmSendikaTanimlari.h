#pragma once

#include "TFormDxSkinModal1.h"

class QComboBox;
class QLineEdit;
class QTableView;
class SqlDataSet;

// The union picked in the last pick of the union list: its KAYIT_NO, 0
// before the list opens.
extern int gSecilenSendikaID;

// The union definitions of one year at a time ("Sendika Tanımları"). Opening
// gives every union a definition for the current year. In pick mode "Seç"
// hands the chosen union's KAYIT_NO back through gSecilenSendikaID.
class TfrmSendikaTanimlari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TfrmSendikaTanimlari(bool pick);

    SqlDataSet *QSendika;
    QTableView *GridSendika;
    QComboBox *CbYil;
    QLineEdit *EdAra;
    QAction *acAra;
    QAction *acYeni;
    QAction *acDuzelt;
    QAction *acSil;
    QAction *acSec;
    QAction *acExceldenAl;
    QAction *acExceleAktar;

    bool pickMode() const { return pick_; }
    // The record dialog on a new row or the current one; nothing while the
    // list is being edited.
    void openRecord(bool isNew);
    // The list read again and the year box refilled.
    void reload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillYears();
    void applyYear();
    void search();
    void pickCurrent();
    void deleteCurrent();
    void askImport();
    // The sheet's unions into the list; overwrite replaces the rows shown.
    void importFrom(const QString &path, bool overwrite);
    // The order numbers, names and years of the list into an .xlsx file.
    void askExport();
    void showExportColumns(bool exporting);

    bool pick_;
    int currentYear_;
};

// Opens the union list modally: edit mode from the main window, pick mode
// for the screens that choose a union.
void ShowSendikaTanimlari(bool pick);
// Clears gSecilenSendikaID, opens the list in pick mode and returns the
// picked union's KAYIT_NO, 0 when none was picked.
int PickSendika();
