#pragma once

#include "TFormDxSkinModal1.h"

class GroupedDataSetModel;
class QComboBox;
class QTableView;
class SqlDataSet;

// "Fiyat Farkına Esas Endeks Katsayıları": the monthly index values of one
// year, grouped by index group. Editing a row opens the one-year editor;
// the published values of the year can be put back.
class TFrmFiyatFarkiEndeks : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmFiyatFarkiEndeks();

    SqlDataSet *QEndeks;
    QTableView *GridEndeks;
    GroupedDataSetModel *GroupedEndeks;
    QComboBox *CbYil;
    QLabel *LblKayit;
    QAction *acEndeksDuzenle;
    QAction *acGuncelle;
    QAction *acGeriYukle;
    QAction *acExceleAktar;

    int shownYear() const;
    // The one-year editor on the focused row (permission 18); an edit the
    // editor did not post is cancelled when it returns.
    void editIndex();
    // The shown year's published values back (permission 18).
    void restoreYear();
    void updateFromServer();
    // The shown rows and columns into an .xlsx file.
    void exportTo(const QString &path);

private:
    void applyYear();
};

void ShowFiyatFarkiEndeks();
