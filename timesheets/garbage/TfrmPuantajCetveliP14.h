#pragma once

#include "PuantajSheetActions.h"
#include "TfrmPuantajCetveliKind.h"

// The list sheets of one band, a row calculation and the standard transfer
// of a summed column: the weighbridge tickets of garbage collection (kind
// 14), and the simple street sweeping (kind 16) built on the same code.
struct PuantajListColumns
{
    QStringList fields;   // the grid's columns, in order
    QStringList typed;    // what the user types; the rest is computed
    QStringList numbers;  // number columns, with the amount editor
    QString countField;   // the footer's "n Kayıt"
    QString sumField;     // the footer's sum, Q of the transfer
    QString numberMask = QStringLiteral(",0.00###"); // number cells and the footer sum
};

// The weighbridge tickets: date, plate, dispatch note, arrival time, gross
// and tare; the net weight is the row's quantity.
class TfrmPuantajCetveliP14 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP14(QWidget *parent = nullptr);

    bool loadStep() override;
    // The row's computed columns written and posted when they change.
    void PuantajSatirHesaplari() override;
    bool recomputesRowsOnOpen() const override { return true; }
    // Q: the sum column, rounded to the file's decimals.
    PuantajSheetTotals sheetTotals() override;
    QStringList printFields() const override { return columns_.fields; }

protected:
    TfrmPuantajCetveliP14(int kind, PuantajListColumns columns, QWidget *parent);
    // The current row's computed columns from its typed ones; what is left
    // out keeps its value.
    virtual QVariantMap rowValues() const;
    void kindFieldChanged(const QString &field) override;

private:
    void setUpColumns();

    PuantajListColumns columns_;
    PuantajPostingFlags posting_;
};

// Opens the tickets of a kind-14 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP14(int dosyaPozId, int mode);
