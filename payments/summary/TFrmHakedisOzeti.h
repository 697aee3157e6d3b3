#pragma once

#include "PaymentSummary.h"
#include "TFormDxSkinModal1.h"

#include <QHash>
#include <QSet>

class MemTable;
class QLabel;
class QTableView;
class QToolButton;
class SqlDataSet;
class SummaryGridModel;

// "Hakediş Özeti": every payment of the active file up to the active one
// with its cumulative and period amounts, the advance set-off and the price
// difference; figures typed over the list ("Elle Giriş Yapılsın") are kept
// in the payment until "Listeyi Tazele". Locked payments and archived files
// are shown, never written.
class TFrmHakedisOzeti : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmHakedisOzeti();

    SqlDataSet *QHakedisOzeti;       // the procedure's rows
    SqlDataSet *QSureUzatim1;        // the file's time extensions, for the print
    SqlDataSet *QSozlesmeArtislari1; // the file's contract increases, for the print
    MemTable *vtHakedisOzeti;        // what the grid shows and edits
    QTableView *vtHakedisOzetiGrid;
    QLabel *LblElleGiris;
    QAction *AcYazdir;
    QAction *AcDigerRaporlar;
    QAction *AcElleGiris;
    QAction *AcTazele;
    QAction *AcKapat;
    QToolButton *btnDegisken;

    void AcYazdirExecute(bool otherReports);
    void AcTazeleExecute();

private:
    void buildGrid();
    void buildLayout();
    void reload();
    void ClearKatsayiForHaberlesme();
    void rowEdited(int row, int column);
    void noteOverrides(int row);
    bool overridden(int row, int column) const;
    bool editable(int row, int column) const;
    int paymentOf(int row) const;
    void quickButton(int tag);

    SummaryContext context_;
    bool goods_ = false;
    bool loading_ = false;
    SummaryGridModel *model_ = nullptr;
    QHash<int, QSet<QString>> overrides_; // payment -> overridden summary columns
    QSet<int> writable_;                  // payments that may take overrides
};

// Interactive: shows the summary modally and frees it. Silent: leaves it
// built and unshown, for the report engine to print and free.
void ShowHakedisOzeti(bool silent);
