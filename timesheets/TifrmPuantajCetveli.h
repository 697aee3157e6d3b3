#pragma once

#include "PuantajHolidays.h"
#include "PuantajSheetState.h"
#include "TFormDxSkinModal1.h"
#include "VehiclePoolCaller.h"

#include <QHash>

class BandedGrid;
class MemTable;
class ImageComboDelegate;
class QAction;
class QKeyEvent;
class SqlDataSet;
class SqlDataSetModel;

// The form every timesheet derives from: the payment's item, the sheet's rows
// in a banded grid (the sheet's own columns fixed at the left, the days
// scrolling), the item's captions and holidays, and the actions every sheet
// shares. A sheet loads through loadSheet and the public methods, then shows.
class TifrmPuantajCetveli : public TFormDxSkinModal1, public VehiclePoolCaller
{
    Q_OBJECT
public:
    explicit TifrmPuantajCetveli(QWidget *parent = nullptr);

    PuantajSheetState state;

    QWidget *PNPozSec = nullptr; // the "Kalem No" line
    SqlDataSet *LQHakedisPozList;
    SqlDataSet *QPuantaj;
    BandedGrid *grid;
    // The report copy of the sheet: its captions in one row (M_ID 1) and
    // the rows each sheet's print fills, under QPuantaj's field names.
    MemTable *MPuantajBaslik;
    MemTable *MPuantaj;

    QAction *AcEkle, *AcSil, *AcSecSil, *AcTumSil, *AcSatiriTekrarEt, *AcPuantajBaslikTanimlari,
        *AcExceleGonder, *AcExceldenAl, *AcYazdir, *AcPuantajAktar, *AcKapat;

    // The load step every sheet starts with: the item's row of the payment,
    // its row table from the kind table and its rows in the grid, the sheet's
    // own columns shown in the fixed band. False when the item has no row
    // in the payment or its kind no table.
    bool loadSheet(int dosyaPozId, const QStringList &sheetFields);
    // The ORDER BY of the sheet's rows: fixed text of the sheet, never typed.
    virtual QString rowOrder() const { return QStringLiteral("SIRA_NO, ID"); }

    void GridBaslikAyarlari(bool aPuantajdaGunVar);
    void PuantajBasliklariniYaz();
    void SatirBosalt(int aAlanTip);
    bool TatilGunIsaretle(const QString &Tarih) const;
    void TatilGunleriListesi(int aPozID, bool TatilTipiSecili);
    // Every public holiday of the period's month, as hourly sheets take them.
    void TatilGunleriTakvimden();
    // Every holiday of the months the period touches, whatever its kind.
    void TatilGunleriTumTurler();
    void iuTatilGunleriGuncelle();

    // The day columns show pictures of the shared image list: "*" worked,
    // "T" on leave.
    void useDayPictures(bool use);

    void AcEkleExecute();
    void AcSilExecute();
    void AcSecSilExecute();
    void AcTumSilExecute();
    void AcSatiriTekrarEtExecute();
    void AcPuantajBaslikTanimlariExecute();
    void AcExceleGonderExecute();
    void AcExceldenAlExecute();
    void AcKapatExecute();
    void FormShow();

    QString columnCaption(int column) const;
    // A sheet's own entries of the grid's menu, after the shared ones.
    void addSheetMenuActions(const QList<QAction *> &actions);

    SqlDataSet &poolTargetRows() override { return *QPuantaj; }
    QString poolTargetTable() const override { return state.PuantajTablo; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool refusedAsLocked() const;
    bool remembersLastRow() const;
    void deleteRows(const QList<int> &rows);
    bool confirmDelete(const QString &firstLine, const QString &title);
    void setCaption(int column, const QString &caption);
    void showDays();
    void rebuildReportTables();

    SqlDataSetModel *model_ = nullptr;
    QStringList sheetFields_;
    PuantajHolidays holidays_;
    ImageComboDelegate *dayPictures_ = nullptr;
    bool pictures_ = false;
    QList<QAction *> sheetMenuActions_;
};
