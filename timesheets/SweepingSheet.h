#pragma once

#include "Decimal.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "TifrmPuantajCetveli.h"

#include <QStringList>

class ImageComboDelegate;

// What sets the three street-sweeping sheets apart; everything else they do
// alike.
struct SweepSheetKind
{
    QString objectName;       // "FrmPuantajCetveliP05"
    QString caption;          // after "Puantaj Cetveli - "
    QString descriptionField; // ADRES or ACIKLAMA
    QStringList ownFields;    // the first band, in order, hidden ones too
    QStringList hiddenFields;
    QStringList readOnlyFields; // what the row calculation writes
    QStringList typedFields;    // what the user types besides the days
    QString countField;         // the days (or passes) of a row
    QStringList reportFields;   // copied into MPuantaj for the print
    bool expressions = false;   // P05_1: size and coefficients typed as expressions
    bool passes = false;        // P06: a day holds its passes, not a mark
    bool fixedBand = true;      // the first band stands still
};

// The street-sweeping sheets P05, P05_1 and P06: one row per street or area
// with its size, coefficient and a cell per day; the row's area per pass,
// days and total; the sum of the totals is the item's quantity.
class SweepingSheet : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    SweepingSheet(const SweepSheetKind &kind, QWidget *parent = nullptr);

    QAction *AcSatirBosalt, *AcSatirDoldur, *AcHakedisKopyala;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    void screenSetup() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;

    void AcSatirBosaltExecute();
    void AcSatirDoldurExecute();
    void AcHakedisKopyalaExecute();

    // How often a row was computed since the sheet was made.
    int calculationCount() const { return calculations_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The grid's columns of the day band.
    QList<int> dayColumns() const;
    // A typed day cell, after its value is in the row; the sheet posts it.
    virtual void dayCellTyped(const QString &field);

    PuantajPostingFlags posting_;

private:
    void newRowSteps(SqlDataSet &rows);
    void setUpColumns();

    SweepSheetKind kind_;
    ImageComboDelegate *marks_ = nullptr;
    Decimal asgariMiktar_;
    int calculations_ = 0;
};

// The three sheets' kinds.
SweepSheetKind SweepKindP05();
SweepSheetKind SweepKindP05_1();
SweepSheetKind SweepKindP06();
