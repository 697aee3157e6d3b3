/*
 * Shows the depreciation list in an editable grid and, in select mode, hands the current row to
 * the rest of the program. The grid edits QAmortisman through model_, while the rules on defaults,
 * standard rows and saving come from DepreciationList. Each move or state change of the dataset
 * runs followRow, which sets anew what may be edited. Choosing and appending first save an open
 * edit and go no further if it stays open. The choice leaves through gAmortisman, so a caller
 * reads that after ShowAmortisman returns.
 */
#include "TfrmAmortisman.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "DepreciationList.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "MachineChoice.h"
#include "NumberDisplay.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Field names paired with their column titles, in the order the grid shows them. The key field ID
// is not listed.
const QList<GridField> kFields = {{QStringLiteral("MAKINEADI"), QStringLiteral("Makine İsmi")},
                                  {QStringLiteral("SAATN"), QStringLiteral("Saat (n)")},
                                  {QStringLiteral("YIL"), QStringLiteral("Yıl (N)")},
                                  {QStringLiteral("SAATN1"), QStringLiteral("Saat (N1)")},
                                  {QStringLiteral("MAKINEGUC"), QStringLiteral("Makinenin Gücü")}};

} // namespace

TfrmAmortisman::TfrmAmortisman(bool selectMode) : selectMode_(selectMode)
{
    setObjectName(QStringLiteral("frmAmortisman"));
    setWindowTitle(QStringLiteral("Amortisman Süreleri"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 0);
    resize(760, 560);

    QAmortisman = new SqlDataSet(DepreciationList::ListSql, this);
    QAmortisman->setObjectName(QStringLiteral("QAmortisman"));
    QAmortisman->setUpdateTable(QStringLiteral("AMORTISMAN"), QStringLiteral("ID"));
    QAmortisman->on.newRecord = [](SqlDataSet &rows) { DepreciationList::SetNewRowDefaults(rows); };
    // Leaving an unfinished row posts it too; the grid shows this text.
    QAmortisman->on.beforePost = [](SqlDataSet &rows) {
        // Throwing here stops the post, so a row with a problem is not written by whichever way
        // the post was started. saveRow asks the same question beforehand to show the text in a
        // dialog instead.
        const QString problem = DepreciationList::SaveProblem(rows);
        if (!problem.isEmpty())
            throw AppError(problem);
    };

    EdAra = new QLineEdit(this);
    EdAra->setObjectName(QStringLiteral("EdAra"));
    EdAra->installEventFilter(this);
    acAra = NamedAction(QStringLiteral("acAra"), QStringLiteral("Ara"), this);
    acSec = NamedAction(QStringLiteral("acSec"), QStringLiteral("Seç"), this);
    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("Yeni"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    // Both lambdas copy the member pointer, because it is a parameter that is gone by the time the
    // action fires.
    const auto guarded = [this](QAction *action, void (TfrmAmortisman::*work)()) {
        connect(action, &QAction::triggered, this,
                [this, work] { RunGuarded([this, work] { (this->*work)(); }); });
    };
    guarded(acAra, &TfrmAmortisman::search);
    guarded(acSec, &TfrmAmortisman::choose);
    guarded(acYeni, &TfrmAmortisman::appendRow);
    guarded(acSil, &TfrmAmortisman::deleteRow);
    guarded(acKaydet, &TfrmAmortisman::saveRow);
    connect(acVazgec, &QAction::triggered, this, [this] { CancelIfEditing(*QAmortisman); });
    // The action still exists outside select mode, which is why choose() tests the mode again.
    acSec->setVisible(selectMode_);

    GridAmortisman = new QTableView(this);
    GridAmortisman->setObjectName(QStringLiteral("GridAmortisman"));
    GridAmortisman->setSelectionBehavior(QAbstractItemView::SelectItems);
    model_ = SqlDataSetModel::attach(GridAmortisman, QAmortisman);
    GridAmortisman->setEditTriggers(QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    connect(GridAmortisman, &QTableView::doubleClicked, this, [this] {
        if (selectMode_)
            RunGuarded([this] { choose(); });
    });
    // The loop works because the three signals share one signature. Moving to a row, starting or
    // ending an edit and reloading can each change which fields are open.
    for (auto signal : {&SqlDataSet::currentChanged, &SqlDataSet::stateChanged, &SqlDataSet::reset})
        connect(QAmortisman, signal, this, &TfrmAmortisman::followRow);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Makine İsmi :"), this));
    searchRow->addWidget(EdAra, 1);
    searchRow->addWidget(ActionButton(acAra, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(searchRow);
    layout->addWidget(GridAmortisman, 1);
    layout->addLayout(ActionRow({acYeni, acSil, acKaydet, acVazgec}, {acSec, acClose}, this));

    OpenChecked(*QAmortisman);
    ShowOnlyFields(GridAmortisman, kFields, FieldOrder::AsListed);
    ApplyGridNumberFormats(GridAmortisman);
    FitGridColumns(GridAmortisman);
    // Sets the editable fields for the row the list opens on, without waiting for a signal.
    followRow();
}

// Name, n, N and N1 of a standard row stay as shipped.
void TfrmAmortisman::followRow()
{
    model_->setEditableFields(DepreciationList::EditableFields(*QAmortisman));
}

// Enter in the search box starts the search. Returning true ends the key press here; otherwise it
// would go on to the dialog, where Enter can press a default button.
bool TfrmAmortisman::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdAra && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acAra->trigger();
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// Looks for the typed text, telling Find which field has the focus. With no current cell the
// column is -1 and the field name passed is empty. When nothing is found, the current row and the
// focus stay as they are.
void TfrmAmortisman::search()
{
    const int column = GridAmortisman->currentIndex().column();
    const QString focused = column >= 0 ? QAmortisman->fieldNames().value(column) : QString();
    const int row = DepreciationList::Find(*QAmortisman, focused, EdAra->text());
    if (row < 0)
        return;
    QAmortisman->moveTo(row);
    GridAmortisman->setFocus();
}

// Copies the current row into gAmortisman and closes the dialog as accepted. An open edit is saved
// first, so the values handed over are those of the saved row.
void TfrmAmortisman::choose()
{
    if (!selectMode_ || QAmortisman->isEmpty())
        return;
    if (QAmortisman->isEditing())
        saveRow();
    // saveRow returns nothing, so a refused save shows only in the row still being edited. The
    // dialog then stays open with gAmortisman untouched.
    if (QAmortisman->isEditing())
        return;
    gAmortisman.tMakineAdi = QAmortisman->asString(QStringLiteral("MAKINEADI"));
    gAmortisman.tSaatn = qint16(QAmortisman->asInt(QStringLiteral("SAATN")));
    gAmortisman.tYil = qint16(QAmortisman->asInt(QStringLiteral("YIL")));
    gAmortisman.tSaatN1 = qint16(QAmortisman->asInt(QStringLiteral("SAATN1")));
    gAmortisman.tMakineGuc = qint16(QAmortisman->asInt(QStringLiteral("MAKINEGUC")));
    accept();
}

// Starts a new row after saving the open one; if that save is refused, no row is added and the
// user stays on the unfinished one.
void TfrmAmortisman::appendRow()
{
    if (QAmortisman->isEditing())
        saveRow();
    if (QAmortisman->isEditing())
        return;
    QAmortisman->append();
    // The new row starts in its name cell, and as the grid edits on any key, the user can type at
    // once.
    GridAmortisman->setCurrentIndex(GridAmortisman->model()->index(
        QAmortisman->currentRow(), QAmortisman->fieldIndex(QStringLiteral("MAKINEADI"))));
    GridAmortisman->setFocus();
}

// Posts the open edit, or shows why it can't be saved and leaves the row in editing. Callers test
// isEditing() afterwards to tell the two apart.
void TfrmAmortisman::saveRow()
{
    if (!QAmortisman->isEditing())
        return;
    const QString problem = DepreciationList::SaveProblem(*QAmortisman);
    if (!problem.isEmpty()) {
        DlgError(problem);
        return;
    }
    PostChecked(*QAmortisman);
}

// A row not yet posted is simply cancelled, with no question, since there is nothing stored to
// delete. For a stored row, the refusal for standard rows comes before the question.
void TfrmAmortisman::deleteRow()
{
    if (QAmortisman->state() == SqlDataSet::State::Insert) {
        QAmortisman->cancel();
        return;
    }
    if (QAmortisman->isEmpty())
        return;
    if (DepreciationList::IsStandard(*QAmortisman)) {
        DlgError(QStringLiteral("Standart açılan kayıtlar silinemez !"));
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kayıt Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) == mrNo)
        return;
    // The edit is dropped only after the user has agreed, so answering no keeps what was typed.
    CancelIfEditing(*QAmortisman);
    QAmortisman->remove();
}

// Ignoring the event keeps the window open when the pending edit could not be settled.
void TfrmAmortisman::closeEvent(QCloseEvent *event)
{
    if (!PostBeforeClose(*QAmortisman)) {
        event->ignore();
        return;
    }
    TFormDxSkinModal1::closeEvent(event);
}

// The dialog's result is not passed on. Since cancelling leaves gAmortisman as it was, a caller
// that needs to notice a cancel clears it beforehand and tests chosen() afterwards.
void ShowAmortisman(bool selectMode)
{
    TfrmAmortisman form(selectMode);
    form.exec();
}
