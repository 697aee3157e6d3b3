/*
 * Turns one typed day value into a fill of the whole selection, prints a summary report and shows
 * or hides three size columns. A typed value comes in through dayCellTyped, which keeps the
 * one-cell path of SweepingSheet or hands over to fillSelectedCells; that writes by row id and day
 * number, then reads the rows again and recomputes them. The size switch lives in one action, and
 * the check button only follows it and triggers it.
 */
#include "TfrmPuantajCetveliP06.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "PassesFill.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>

TfrmPuantajCetveliP06::TfrmPuantajCetveliP06(QWidget *parent)
    : SweepingSheet(SweepKindP06(), parent),
      QIcmal(NewPuantajIcmalQuery(this))
{
    AcIcmalRaporu = new QAction(QStringLiteral("İcmal Raporu"), this);
    AcIcmalRaporu->setObjectName(QStringLiteral("AcIcmalRaporu"));
    connect(AcIcmalRaporu, &QAction::triggered, this, &TfrmPuantajCetveliP06::AcIcmalRaporuExecute);
    AcMiktarAlanKatsayi = new QAction(QStringLiteral("Miktar, Alan, Katsayı Görünsün"), this);
    AcMiktarAlanKatsayi->setObjectName(QStringLiteral("AcMiktarAlanKatsayi"));
    AcMiktarAlanKatsayi->setCheckable(true);
    AcMiktarAlanKatsayi->setChecked(true);
    connect(AcMiktarAlanKatsayi, &QAction::triggered, this,
            &TfrmPuantajCetveliP06::AcMiktarAlanKatsayiExecute);
    addActions({AcIcmalRaporu, AcMiktarAlanKatsayi});
    addSheetMenuActions({AcIcmalRaporu, AcMiktarAlanKatsayi});

    // The switch stands as a check button among the sheet's buttons.
    auto *button = new QPushButton(AcMiktarAlanKatsayi->text(), clientArea());
    button->setObjectName(QStringLiteral("BtnMiktarAlanKatsayi"));
    button->setCheckable(true);
    button->setChecked(true);
    // The action does the work and the button mirrors it. Each sets the other, so the comparison
    // ends the loop: when the action has already changed, the button's toggled signal finds both
    // equal and triggers nothing.
    connect(button, &QPushButton::toggled, AcMiktarAlanKatsayi, [this](bool checked) {
        if (AcMiktarAlanKatsayi->isChecked() != checked)
            AcMiktarAlanKatsayi->trigger();
    });
    connect(AcMiktarAlanKatsayi, &QAction::toggled, button, &QPushButton::setChecked);
    if (auto *column = qobject_cast<QBoxLayout *>(clientArea()->layout())) {
        // Count minus two is the place before the last two items, which in the row
        // TifrmPuantajCetveli builds are the stretch and the close button.
        if (auto *buttons = qobject_cast<QBoxLayout *>(column->itemAt(column->count() - 1)->layout()))
            buttons->insertWidget(buttons->count() - 2, button);
    }
}

void TfrmPuantajCetveliP06::AcMiktarAlanKatsayiExecute()
{
    const bool shown = AcMiktarAlanKatsayi->isChecked();
    for (const char *field : {"MIKTAR", "KAT_SAYI", "ALAN"})
        grid->setColumnHidden(QPuantaj->fieldIndex(QLatin1String(field)), !shown);
    gReportValues.Item.AciklamaGorunsun = shown;
}

void TfrmPuantajCetveliP06::AcIcmalRaporuExecute()
{
    PrintPuantajIcmal(*this, *QIcmal);
}

void TfrmPuantajCetveliP06::dayCellTyped(const QString &field)
{
    QSet<int> rows, columns;
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    // A selection of one cell, or none, is a plain entry; two cells in one row or in one column
    // already make it a fill.
    if (rows.size() > 1 || columns.size() > 1)
        fillSelectedCells(field);
    else
        SweepingSheet::dayCellTyped(field);
}

void TfrmPuantajCetveliP06::fillSelectedCells(const QString &field)
{
    const QVariant value = QPuantaj->value(field);
    PostChecked(*QPuantaj);
    const QVariant current = QPuantaj->value(QStringLiteral("ID"));
    const QList<int> band = dayColumns();
    const int id = QPuantaj->fieldIndex(QStringLiteral("ID"));
    QSet<int> rows;
    QList<int> days;
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
        // Days count from 1: with the first day in column 10, column 12 is day 3.
        const int day = index.column() - state.PuantajIlkGunSutunu + 1;
        if (band.contains(index.column()) && !days.contains(day))
            days.append(day);
    }
    std::optional<QList<int>> ids;
    // The list is built only when some row is left out; with 3 of 3 rows selected, ids stays
    // unset.
    if (rows.size() < QPuantaj->recordCount()) {
        ids.emplace();
        for (int row : std::as_const(rows))
            ids->append(QPuantaj->valueAt(row, id).toInt());
    }
    FillPassCells(gHakedisID, state.PuantajDosyaPozId, days, ids, value);
    // The fill does not go through QPuantaj, so the rows are read again before their totals are
    // recomputed.
    posting_.asOwnChange([this] { QPuantaj->refresh(); });
    RecomputePuantajRows(*this, *this);
    QPuantaj->locate(QStringLiteral("ID"), current);
}

void ShowPuantajCetveliP06(int dosyaPozId, int mode)
{
    static QPointer<TfrmPuantajCetveliP06> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
