/*
 * Edits the list of fuel VAT periods in a grid, where a new period starts at the end date of the
 * current row and only the row with the greatest ID may be deleted. The rows are read in ID order
 * and the cursor is put on the last one, so adding and deleting normally begin at the newest
 * period. A pending edit is posted before a new row is added and before the screen closes.
 */
#include "TFrmAkaryakitVergiOrani.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridFields.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The fuel VAT periods are guarded like the daily fuel prices they divide.
const int kFuelPermission = 19;
const QString kRateMask = QStringLiteral(",0.00");

// Scans the loaded rows; an empty list gives 0.
int GreatestId(const SqlDataSet &periods)
{
    const int id = periods.fieldIndex(QStringLiteral("ID"));
    int greatest = 0;
    for (int row = 0; row < periods.recordCount(); ++row)
        greatest = qMax(greatest, fieldToInt(periods.valueAt(row, id)));
    return greatest;
}

} // namespace

TFrmAkaryakitVergiOrani::TFrmAkaryakitVergiOrani()
{
    setObjectName(QStringLiteral("FrmAkaryakitVergiOrani"));
    setWindowTitle(QStringLiteral("Akaryakıt KDV Oranları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 19);
    resize(560, 420);

    QVergi =
        new SqlDataSet(QStringLiteral("SELECT * FROM AKARYAKIT_VERGI_ORANLARI ORDER BY ID"), this);
    QVergi->setObjectName(QStringLiteral("AKARYAKIT_VERGI_ORANLARI"));
    QVergi->setUpdateTable(QStringLiteral("AKARYAKIT_VERGI_ORANLARI"), QStringLiteral("ID"));

    GridVergi = new QTableView(this);
    GridVergi->setObjectName(QStringLiteral("GridVergi"));
    auto *model = SqlDataSetModel::attach(GridVergi, QVergi);
    model->setDisplayFormat(QStringLiteral("VERGIORANI"), numberDisplay(kRateMask));

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("Yeni"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    connect(acYeni, &QAction::triggered, this, [this] { RunGuarded([this] { newPeriod(); }); });
    connect(acSil, &QAction::triggered, this, [this] { RunGuarded([this] { deletePeriod(); }); });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridVergi, 1);
    layout->addLayout(ActionRow({acYeni, acSil}, {acClose}, this));

    // The data set is opened before the columns are chosen and the delegate is placed, since both
    // go by its fields.
    OpenChecked(*QVergi);
    ShowOnlyFields(GridVergi,
                   {{QStringLiteral("BASTARIHI"), QStringLiteral("Başlangıç Tarihi")},
                    {QStringLiteral("BITTARIHI"), QStringLiteral("Bitiş Tarihi")},
                    {QStringLiteral("VERGIORANI"), QStringLiteral("Vergi Oranı")}},
                   FieldOrder::AsListed);
    GridVergi->setItemDelegateForColumn(QVergi->fieldIndex(QStringLiteral("VERGIORANI")),
                                        new NumberCellDelegate(kRateMask, GridVergi));
    QVergi->last();
}

void TFrmAkaryakitVergiOrani::newPeriod()
{
    CheckPermission(kFuelPermission);
    // Posting first saves an end date just typed, which the next line then takes as the new start.
    PostChecked(*QVergi);
    // Read before append, which moves the cursor to the new blank row.
    const QVariant start = QVergi->value(QStringLiteral("BITTARIHI"));
    QVergi->append();
    QVergi->setValue(QStringLiteral("BASTARIHI"), start);
    const int endColumn = QVergi->fieldIndex(QStringLiteral("BITTARIHI"));
    // The start is already filled in, so the cursor goes to the end date, the first value left to
    // type.
    GridVergi->setCurrentIndex(GridVergi->model()->index(QVergi->currentRow(), endColumn));
    GridVergi->setFocus();
}

void TFrmAkaryakitVergiOrani::deletePeriod()
{
    CheckPermission(kFuelPermission);
    // A row not yet posted has nothing to delete in the table, so cancelling it is enough and the
    // ID rule does not apply.
    if (QVergi->state() == SqlDataSet::State::Insert) {
        QVergi->cancel();
        return;
    }
    if (QVergi->isEmpty())
        return;
    const int id = QVergi->asInt(QStringLiteral("ID"));
    // With IDs 1, 2 and 3, deleting 2 is refused because 2 < 3, while 3 may go. Removing a middle
    // period would leave a gap between its neighbours.
    if (id < GreatestId(*QVergi)) {
        DlgWarning(QStringLiteral("Vergi Oranları Sondan Başlayarak Silebilirsiniz!"));
        return;
    }
    CancelIfEditing(*QVergi);
    QVergi->remove();
    // After the removal the ID is normally not found, so the cursor moves to the last row, which
    // is the next one that may be deleted.
    if (!QVergi->locate(QStringLiteral("ID"), id))
        QVergi->last();
}

void TFrmAkaryakitVergiOrani::closeEvent(QCloseEvent *event)
{
    // If the pending row cannot be posted the window stays open, so the user can complete or
    // cancel it.
    if (!PostBeforeClose(*QVergi)) {
        event->ignore();
        return;
    }
    TFormDxSkinModal1::closeEvent(event);
}

void ShowAkaryakitVergiOrani()
{
    TFrmAkaryakitVergiOrani form;
    form.exec();
}
