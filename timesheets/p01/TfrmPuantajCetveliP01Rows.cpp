// The staff sheet's row actions over the selection: the rows' day-count
// switches and "Satır Boşalt", each followed by the rows' calculation.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "Dialogs.h"
#include "P01CellWrites.h"
#include "P01RowCalculator.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QAction>

QList<int> TfrmPuantajCetveliP01::selectedRowIds() const
{
    QList<int> ids;
    if (!QPuantaj->isActive())
        return ids;
    const int idField = QPuantaj->fieldIndex(QStringLiteral("ID"));
    QList<int> rows = grid->selectedRows();
    if (rows.isEmpty() && QPuantaj->currentRow() >= 0)
        rows.append(QPuantaj->currentRow());
    for (int row : rows)
        if (const int id = QPuantaj->valueAt(row, idField).toInt(); id > 0)
            ids.append(id);
    return ids;
}

// Rows already changed stay changed when a later one fails; the rows are
// read again in every case.
void TfrmPuantajCetveliP01::changeSelectedRows(
    const std::function<void(const QList<int> &ids)> &write)
{
    if (!calculator_ || gHakedisKilitli || gArsivde)
        return;
    if (QPuantaj->isEditing())
        QPuantaj->cancel();
    const QList<int> ids = selectedRowIds();
    try {
        write(ids);
        for (int id : ids)
            calculator_->PuantajYenidenHesapla(id);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->refresh();
    testWorkerCount();
    updateDayTotals();
}

void TfrmPuantajCetveliP01::wireRowActions()
{
    const std::pair<QAction *, P01RowFlag> switches[] = {
        {cbGercekGunHesabi, P01RowFlag::GercekGun},
        {cbSabitGunHesabi, P01RowFlag::SabitGun},
        {cbElleGiris, P01RowFlag::ElleGiris}};
    for (const auto &[action, flag] : switches) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, flag](bool on) {
            changeSelectedRows([flag, on](const QList<int> &ids) { P01SetRowFlag(flag, ids, on); });
        });
    }
    AcSatirBosalt->setEnabled(true);
    connect(AcSatirBosalt, &QAction::triggered, this,
            [this] { changeSelectedRows([](const QList<int> &ids) { P01EmptyRows(ids); }); });
}
