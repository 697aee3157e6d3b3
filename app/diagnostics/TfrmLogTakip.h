#pragma once

#include "LogTakipFilter.h"
#include "TFormDxSkinModal1.h"

class DateEdit;
class QComboBox;
class QLineEdit;
class QTableView;
class SqlDataSet;

// "LOG Takip": the audit log, filtered by dates, kind of operation and a
// text of the description; the built-in account may delete rows from it.
class TfrmLogTakip : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmLogTakip();

    SqlDataSet *qLogTakip;
    QTableView *GridLog;
    DateEdit *EDBasTarih;
    DateEdit *EDBitTarih;
    QComboBox *CBIslemTipi;
    QLineEdit *EDAciklama;
    QAction *acListele;
    QAction *acSeciliSil;
    QAction *acTumunuSil;
    QAction *acExcel;

private:
    void list();
    void deleteSelected();
    void deleteListed();

    // The filter of the last "Listele": "Tümünü Sil" deletes what it listed,
    // not what the inputs say since.
    LogTakipCondition listed_;
};

// The audit-log viewer, modal.
void ShowLogTakip();
