/*
 * Shows the union benefit definitions (TISTANIM) in an editable grid, either to maintain them or,
 * in select mode, to tick some for the caller. Edits collect in QTisTanim's current row until
 * postRow saves it and reloads the list, and the ticking and choosing actions go through postRow
 * first. Ticks are stored in the SEC column of the table itself, not in the form. The caller
 * therefore learns of the choice through the table, and ShowTisSendikalYardimlar clears the
 * selection before the form opens and again when it closes without a choice.
 */
#include "TFrmTisSendikalYardimlar.h"
#include "UnsavedRows.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "CodeListDelegate.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "PeriodLimitDelegate.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"
#include "TickColumnDelegate.h"
#include "TisTanimStore.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The inverse of CodeListDelegate's numbering: with first 1, code 2 shows texts[1]. A code outside
// the list gives an empty text, because QStringList::value checks the range.
DisplayFormat CodeText(const QStringList &texts, int first)
{
    return [texts, first](const QVariant &value) {
        return value.isNull() ? QString() : texts.value(fieldToInt(value) - first);
    };
}

} // namespace

// The steps depend on each other: parameters and hooks are set before the dataset is opened, and
// the grid's columns are arranged and given their delegates after it. In select mode the tick
// column and acSec are shown and a double click chooses; otherwise a double click edits.
TFrmTisSendikalYardimlar::TFrmTisSendikalYardimlar(bool select, int context) : select_(select)
{
    setObjectName(QStringLiteral("FrmTisSendikalYardimlar"));
    setWindowTitle(QStringLiteral("TİS-Sendikal Yardımlar"));
    LblCapt->setText(QStringLiteral(" ") + windowTitle());
    InitFormResources(ImgCapt, 52);
    resize(980, 480);

    QTisTanim = new SqlDataSet(TisDefinitionsSql(context), this);
    QTisTanim->setObjectName(QStringLiteral("QTisTanim"));
    QTisTanim->setUpdateTable(QStringLiteral("TISTANIM"), QStringLiteral("TISID"));
    // Context 3 is the one that binds the current file's ID, so the SQL built for it has to
    // contain this parameter.
    if (context == 3)
        QTisTanim->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    // A new row starts unticked and with limit 0, which the grid shows as "Yok".
    QTisTanim->on.newRecord = [](SqlDataSet &rows) {
        rows.setValue(QStringLiteral("SEC"), 0);
        rows.setValue(QStringLiteral("FIILIGUN_USTLIMIT"), 0);
    };
    QTisTanim->on.beforePost = PrepareTisPost;

    GridTis = new QTableView(this);
    GridTis->setObjectName(QStringLiteral("GridTis"));
    GridTis->setSelectionBehavior(QAbstractItemView::SelectItems);
    auto *model = SqlDataSetModel::attach(GridTis, QTisTanim);

    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("Sil"), this);
    acSec = NamedAction(QStringLiteral("acSec"), QStringLiteral("Seç"), this);
    acBilgi = NamedAction(QStringLiteral("acBilgi"), QStringLiteral("Bilgi"), this);
    connect(acYeni, &QAction::triggered, this, [this] { RunGuarded([this] { acYeniExecute(); }); });
    connect(acDuzelt, &QAction::triggered, this,
            [this] { RunGuarded([this] { acDuzeltExecute(); }); });
    connect(acSil, &QAction::triggered, this, [this] { RunGuarded([this] { acSilExecute(); }); });
    connect(acSec, &QAction::triggered, this, [this] { RunGuarded([this] { acSecExecute(); }); });
    connect(acBilgi, &QAction::triggered, this, [] {
        DlgInfo(QStringLiteral(
            "Üst limit, Fiili Gün üzerinden yapılan ödemelerde aktif olur. Fiili gün sayısı üst "
            "limiti aştığında fiyat farkında ve bordroda üst limit kadar gün için ödeme "
            "yapılır.\r% Fazlası, Gün-Miktar ödemelerinde günlük ücreti girilen oran kadar "
            "artırır."));
    });
    connect(GridTis, &QTableView::doubleClicked, this, [this] {
        if (select_ && !QTisTanim->isEmpty())
            acSec->trigger();
    });
    connect(QTisTanim, &SqlDataSet::stateChanged, this, &TFrmTisSendikalYardimlar::followState);
    // Has to come before the loop below, which copies each action's visibility to its button once.
    acSec->setVisible(select_);

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {acYeni, acDuzelt, acSil, acBilgi, acSec}) {
        QToolButton *button = ActionButton(action, this);
        button->setVisible(action->isVisible());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(ActionButton(acClose, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridTis, 1);
    layout->addLayout(buttons);

    // The first code given here must match the one given to the column's CodeListDelegate further
    // down (1 for period and payment, 0 for the exemptions), or the cell would show another text
    // than its editor.
    model->setDisplayFormat(QStringLiteral("TISDONEM"), CodeText(TisDonemTexts(), 1));
    model->setDisplayFormat(QStringLiteral("TISGVMUAFIYET"), CodeText(TisMuafiyetTexts(), 0));
    model->setDisplayFormat(QStringLiteral("TISSGKMUAFIYET"), CodeText(TisMuafiyetTexts(), 0));
    model->setDisplayFormat(QStringLiteral("TISODEME"), CodeText(TisOdemeTexts(), 1));
    model->setDisplayFormat(QStringLiteral("FIILIGUN_USTLIMIT"), [](const QVariant &value) {
        return fieldToInt(value) == 0 ? QStringLiteral("Yok") : QString::number(fieldToInt(value));
    });
    OpenChecked(*QTisTanim);
    ShowOnlyFields(GridTis,
                   {{QStringLiteral("SEC"), QStringLiteral("S.")},
                    {QStringLiteral("SIRANO"), QStringLiteral("Sıra No")},
                    {QStringLiteral("TISTANIM"), QStringLiteral("Tanımı")},
                    {QStringLiteral("TISDONEM"), QStringLiteral("Ödeme Dönemi")},
                    {QStringLiteral("TISGVMUAFIYET"), QStringLiteral("Gelir Vergisi Muafiyeti")},
                    {QStringLiteral("TISSGKMUAFIYET"), QStringLiteral("SGK Prim Muafiyeti")},
                    {QStringLiteral("TISODEME"), QStringLiteral("Ödeme Sistemi")},
                    {QStringLiteral("FIILIGUN_USTLIMIT"), QStringLiteral("Üst Limit")},
                    {QStringLiteral("YUZDEFAZLASI"), QStringLiteral("% Fazlası")}},
                   FieldOrder::AsListed);
    // Column positions are looked up by field name, so the delegates stay on the right columns
    // when the field order changes.
    GridTis->setColumnHidden(QTisTanim->fieldIndex(QStringLiteral("SEC")), !select_);
    // The view does not take ownership of a column delegate; GridTis as parent is what deletes it.
    GridTis->setItemDelegateForColumn(QTisTanim->fieldIndex(QStringLiteral("TISDONEM")),
                                      new CodeListDelegate(TisDonemTexts(), 1, GridTis));
    for (const char *field : {"TISGVMUAFIYET", "TISSGKMUAFIYET"})
        GridTis->setItemDelegateForColumn(QTisTanim->fieldIndex(QLatin1String(field)),
                                          new CodeListDelegate(TisMuafiyetTexts(), 0, GridTis));
    GridTis->setItemDelegateForColumn(QTisTanim->fieldIndex(QStringLiteral("TISODEME")),
                                      new CodeListDelegate(TisOdemeTexts(), 1, GridTis));
    GridTis->setItemDelegateForColumn(
        QTisTanim->fieldIndex(QStringLiteral("SEC")),
        new TickColumnDelegate([this](int row, bool ticked) { tick(row, ticked); }, GridTis));
    // Both limit columns depend on the same row's period, so the delegate is told where that
    // column is and asks again each time an editor is opened.
    const int period = QTisTanim->fieldIndex(QStringLiteral("TISDONEM"));
    for (const char *field : {"FIILIGUN_USTLIMIT", "YUZDEFAZLASI"})
        GridTis->setItemDelegateForColumn(
            QTisTanim->fieldIndex(QLatin1String(field)),
            new PeriodLimitDelegate(QLatin1String(field), period, GridTis));
    FitGridColumns(GridTis);
    // Double click is left out in select mode, because there it triggers acSec and would otherwise
    // open an editor as well.
    GridTis->setEditTriggers(
        select_ ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                      QAbstractItemView::AnyKeyPressed);
    AskBeforeDiscardingRows(this, {QTisTanim});
}

// Runs on the dataset's stateChanged signal. The captions must follow the same isEditing test that
// acYeniExecute and acDuzeltExecute branch on, so that a button does what it says.
void TFrmTisSendikalYardimlar::followState()
{
    const bool editing = QTisTanim->isEditing();
    acYeni->setText(editing ? QStringLiteral("Kaydet") : QStringLiteral("Yeni"));
    acDuzelt->setText(editing ? QStringLiteral("Vazgeç") : QStringLiteral("Düzelt"));
}

// Returns true when nothing is pending, so callers can use it as a plain "no unsaved row remains"
// step. When posting fails it shows the message and returns false without reloading, and callers
// must then stop.
bool TFrmTisSendikalYardimlar::postRow()
{
    if (!QTisTanim->isEditing())
        return true;
    const QVariant key = QTisTanim->value(QStringLiteral("TISID"));
    try {
        QTisTanim->post();
    } catch (const AppError &e) {
        DlgError(e.message());
        return false;
    }
    // A new row has no TISID before it is posted, so its key is read afterwards; an existing row
    // keeps the one read above.
    const QVariant posted = key.isNull() ? QTisTanim->value(QStringLiteral("TISID")) : key;
    QTisTanim->refresh();
    // The reload may change the row order or the current row, so the posted row is made current
    // again by its key. tick() relies on this when the ticked row was the pending one.
    QTisTanim->locate(QStringLiteral("TISID"), posted);
    return true;
}

// The action saves while a row is being edited and appends otherwise. The new row's name cell
// becomes current, so that typing starts there.
void TFrmTisSendikalYardimlar::acYeniExecute()
{
    if (QTisTanim->isEditing()) {
        postRow();
        return;
    }
    QTisTanim->append();
    GridTis->setCurrentIndex(GridTis->model()->index(
        QTisTanim->currentRow(), QTisTanim->fieldIndex(QStringLiteral("TISTANIM"))));
    GridTis->setFocus();
}

// The counterpart of acYeniExecute: it drops the pending changes while editing and starts an edit
// otherwise, provided there is a row.
void TFrmTisSendikalYardimlar::acDuzeltExecute()
{
    if (QTisTanim->isEditing()) {
        QTisTanim->cancel();
        return;
    }
    if (!QTisTanim->isEmpty())
        QTisTanim->edit();
}

void TFrmTisSendikalYardimlar::acSilExecute()
{
    // A pending row has to be saved or cancelled first; a new one would not have a TISID to delete
    // by.
    if (QTisTanim->isEmpty() || QTisTanim->isEditing())
        return;
    const int tisId = QTisTanim->asInt(QStringLiteral("TISID"));
    // Asked before the confirmation, so that the user is not made to confirm a deletion that is
    // then refused.
    const QString refusal = TisDeleteRefusal(tisId);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kayıt Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    DeleteTisDefinition(tisId);
    // The deletion is made by key through DeleteTisDefinition and not through the dataset, so the
    // list has to be queried again to drop the row.
    RequeryDataSet(*QTisTanim);
}

// Called by the tick column's delegate with the grid row and the wanted state. The tick is posted
// at once, because acSecExecute counts ticks in the database and not in the grid.
void TFrmTisSendikalYardimlar::tick(int row, bool ticked)
{
    RunGuarded([this, row, ticked] {
        // Posting a pending row refreshes the list: the ticked row is found
        // again by its key, or is the posted row itself.
        const bool pendingRow = row == QTisTanim->currentRow();
        const QVariant key =
            QTisTanim->valueAt(row, QTisTanim->fieldIndex(QStringLiteral("TISID")));
        if (!postRow())
            return;
        // The ticked definition may be gone after the reload; then nothing is changed.
        if (!pendingRow && !QTisTanim->locate(QStringLiteral("TISID"), key))
            return;
        QTisTanim->edit();
        QTisTanim->setValue(QStringLiteral("SEC"), ticked ? 1 : 0);
        postRow();
    });
}

void TFrmTisSendikalYardimlar::acSecExecute()
{
    // A pending row is saved first, so that the count below sees its values and accept() does not
    // close over unsaved changes.
    if (!postRow())
        return;
    // Counts over the whole table, not just the rows listed for this context.
    if (CountRecords(QStringLiteral("TISTANIM WHERE SEC = 1")) == 0) {
        DlgWarning(QStringLiteral("Lütfen seçim yapınız !"));
        return;
    }
    // Set just before accept(); ShowTisSendikalYardimlar reads it after exec() and keeps the
    // selection only if it is true.
    selectionMade_ = true;
    accept();
}

void ShowTisSendikalYardimlar(bool select, int context)
{
    // Cleared before the form is built, because the constructor already loads the rows, ticks
    // included.
    ClearTisSelection();
    TFrmTisSendikalYardimlar form(select, context);
    form.exec();
    if (!form.selectionMade())
        ClearTisSelection();
}

void PickTisSendikalYardimlar()
{
    ShowTisSendikalYardimlar(true, 1);
}
