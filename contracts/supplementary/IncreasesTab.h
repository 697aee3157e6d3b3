#pragma once

#include "IncreaseCeiling.h"

#include <QWidget>

class QAction;
class QTableView;
class QToolButton;
class SqlDataSet;
class SqlDataSetModel;
struct IncreaseTotalResult;

// The increases tab: the list of the file's increases with their running
// totals, the item rows of the current one and the actions on them. The
// list and print queries are children of the screen, which the report
// templates read by name.
class IncreasesTab : public QWidget
{
    Q_OBJECT
public:
    IncreasesTab(QObject *queryParent, QWidget *parent = nullptr);

    // Opens the list on the active file (positioned on its last increase)
    // after completing the item rows, and the item rows of that increase.
    void open();
    // Reopens the list and returns to the same increase.
    void refresh();
    // The ceiling of the active file's increases.
    IncreaseCeiling ceiling() const;
    // Before a new increase: the refusal shown, or true when it may be added.
    bool mayAddIncrease();
    // The delete of the current increase after the screen's confirmation,
    // its carried-over quantities restored first; false when it stopped.
    bool deleteCurrent();
    // Reopens qArtan and qAzalan for printing.
    void openPrintQueries();

    void AcPozYeniExecute();
    void AcPozDuzeltExecute();
    void AcPozSilExecute();
    bool AcPozToplamHesaplaExecute();
    void AcPozSozlesmeyeAktarExecute();
    void AcSozlesmeArtisExcelExecute();

    SqlDataSet *QSozlesmeArtislari, *QDosyaPoz, *qArtan, *qAzalan;
    QTableView *grSozlesmeArtislari, *grDosyaPoz;
    QAction *AcPozYeni, *AcPozDuzelt, *AcPozSil, *AcPozSozlesmeyeAktar, *AcPozToplamHesapla,
        *AcSozlesmeArtisExcel;
    QWidget *pnlPoz;

signals:
    // The list was read again (the screen then refreshes the penalty).
    void listRefreshed();

private:
    int currentIncrease() const;
    void detailPosted();
    void reopenDetail();
    void updatePanel();
    bool isAddedItem() const;
    // Shows why a total was not stored; false then.
    bool totalStored(const IncreaseTotalResult &result) const;
};
