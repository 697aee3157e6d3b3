#pragma once

#include "PuantajKinds.h"
#include "PuantajOpener.h"
#include "PuantajStandardTransfer.h"
#include "TifrmPuantajCetveli.h"

// The frame of the timesheet kinds 7 to 26: the base form laid out as the
// kind table says (caption, item line, caption menu, pool action, day
// headers), the open steps the kind differs in, the dated-row rules, the
// multi-cell day write and the standard transfer. A kind's sheet derives
// from it, loads through loadKindSheet and gives its totals.
class TfrmPuantajCetveliKind : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliKind(int kind, QWidget *parent = nullptr);

    const PuantajKind &kind() const { return kind_; }

    // "Araç Havuzundan Seç" (pool kinds), "Araçları Havuza Ekle".
    QAction *AcHavuzdanEkle, *AcHavuzaEkle;

    // PuantajSheetSteps as the kind table says; kinds extend them.
    bool usesAttendanceCodes() const override { return kind_.reloadsAttendanceCodes; }
    void carryPrevious(int dosyaPozId) override;
    void screenSetup() override;
    void beforeOpenTransfer() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;
    // Kinds without row totals recompute nothing.
    void PuantajSatirHesaplari() override {}
    bool recomputesRowsOnOpen() const override { return false; }

    // The sheet's totals for the standard transfer; kinds of the standard
    // transfer override it.
    virtual PuantajSheetTotals sheetTotals();
    // What the kind hands to the print besides the columns: its own fields.
    virtual QStringList printFields() const { return {}; }

    // The multi-cell write: typed into the selected day cells of the
    // selected rows (all rows selected: every row of the item), stored, the
    // rows read again and recomputed, the cursor back on its row. A value
    // typed into a day cell while several cells are selected runs it.
    void writeSelectedDayCells(const QString &typed);

protected:
    // The common load: the item and rows, the overtime flags, the holidays
    // of the kinds that mark them, the captions (days when hasDays). False
    // when the item has no row in the payment.
    bool loadKindSheet(const QStringList &ownFields, bool hasDays);
    // A field of the current row got a value the user typed; the dated
    // rule has run before. Kinds hook here rather than replacing the
    // dataset's field handler, which the frame's rules need.
    virtual void kindFieldChanged(const QString & /*field*/) {}
    // Whether an empty value typed over several day cells empties them all;
    // otherwise it writes nothing.
    virtual bool emptyTypingClearsDayCells() const { return false; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected day columns, and the selected rows' IDs unless every
    // row is selected.
    struct DayCellSelection
    {
        QStringList fields;
        QList<int> rowIds;
    };
    DayCellSelection selectedDayCells() const;
    void writeDayCells(const QString &typed, const DayCellSelection &cells);
    void applyDateRule();
    void typedIntoSelection(const QString &field);
    void dropUndatedLastRow();

    PuantajKind kind_;
    bool settingDate_ = false;
};
