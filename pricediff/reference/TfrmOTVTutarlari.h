#pragma once

#include "DatedPivot.h"
#include "GridFields.h"
#include "TFormDxSkinModal1.h"

class MemTable;
class QTableView;

// "ÖTV Tutarları": the excise amount of each fuel on every date an amount
// was set, one column per date. The pivot is built when the screen opens;
// amounts added meanwhile show when it is opened again. Read-only.
class TfrmOTVTutarlari : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmOTVTutarlari();

    MemTable *TblPivot;
    QTableView *GridPivot;
    QLabel *LblBos;
    QAction *acGuncelle;

    const QList<PivotDate> &dates() const { return dates_; }

protected:
    // What a dated screen of this kind shows.
    struct PivotScreen
    {
        QString objectName;
        QString caption;
        int icon;
        QString rowsSql;
        QString valuesSql;
        QString valueMask;
        QList<GridField> columns; // beside the dates, with their titles
        QString emptyText;
        bool updatable; // whether the screen offers "Güncelle"
    };
    explicit TfrmOTVTutarlari(const PivotScreen &screen);

private:
    void showPivot();
    void updateFromServer();

    PivotScreen screen_;
    QList<PivotDate> dates_;
};

void ShowOTVTutarlari();
