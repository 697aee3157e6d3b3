#pragma once

#include "ReportContext.h"
#include "SummaryOptions.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>

class MemTable;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class SqlDataSet;

// "İlgili Raporlar": the report rows of a form key that the rules let
// through, printed at once or picked by the user. PrepareReport fills it.
class TFrmRaporHazirla : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmRaporHazirla();

    // The list: V_RAPOR of a template set, form key, tender type and
    // contract type, in report order, narrowed by the rules' filter.
    SqlDataSet *QRapor;
    QString xRapor; // the list query's text, kept while the options box replaces it
    SqlDataSet *LQMesaiTur;
    SqlDataSet *QBirim; // the letterhead unit
    MemTable *MBosSatir1;
    MemTable *MBosSatir2;
    QTableView *GridRapor;
    QAction *AcYazdir;
    QAction *AcTumunuYazdir;
    QAction *AcKapat;

    QGroupBox *GbIcmalSecenek;
    QCheckBox *ChkKase;
    QCheckBox *ChkFFSutun;
    QLabel *LblFFTutar;
    QCheckBox *ChkEvet;
    QCheckBox *ChkHayir;
    QCheckBox *ChkTumHakedisler;

    // The report variables the rules set for the templates, by name.
    QVariantMap ReportVariables;
    const ReportContext &context() const { return context_; }
    int templateSet() const { return templateSet_; }

    // Steps up to the list the rules leave; returns its row count.
    int prepare(const ReportContext &context);

    void AcYazdirExecute();
    void AcTumunuYazdirExecute();
    // Prints the list's current row through the print core.
    void PrintFocusedRow();

    // Closes and frees the dialog.
    void done(int result) override;

private:
    void openList(const QString &filter);
    void padBlankRows(MemTable &table, int rows);
    template <class Action> void guarded(Action action);
    void printSummaryForm();
    void showOptions(bool visible);
    void syncOptionBoxes();
    void syncGridToDataSet();

    ReportContext context_;
    int templateSet_ = 1;
    SummaryOptions options_;
    QSortFilterProxyModel *sorted_;
    QPointer<QWidget> builtSummary_;
};

// The open report dialog; empty when none exists.
extern QPointer<TFrmRaporHazirla> FrmRaporHazirla;

// Prepares and prints the reports of a form key: print-all prints without
// asking (the bulk report); otherwise several rows are offered in the dialog.
void PrepareReport(const QString &formKey, bool printAll);

// Registers PrepareReport as the program's report engine (PrintReport).
void RegisterReportEngine();

// Builds the payment summary screen silently for "Tüm Hakedişler Basılsın";
// set where the program is wired.
void SetSilentPaymentSummaryOpener(std::function<void()> opener);
