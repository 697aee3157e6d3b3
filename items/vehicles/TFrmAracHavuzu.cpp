/*
 * Shows the vehicle pool in a grid, either to maintain it (mode 0) or to tick vehicles and pass
 * them to a caller (other modes). The rows live in one dataset, qAracHavuzu, and checkRow runs
 * before each post; a refused row warns the user and raises SilentAbort, so code that posts must
 * expect that exception. Adding by key, ticking all, importing, exporting and closing post the row
 * being typed first. Ticked vehicles are collected and transferred into the caller's rows, after
 * which the form closes itself.
 */
#include "TFrmAracHavuzu.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FormHelpers.h"
#include "GridExport.h"
#include "GridFields.h"
#include "Session.h"
#include "SilentAbort.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "TFrmAracTanimi.h"
#include "TdmStyles.h"
#include "VehiclePool.h"
#include "VehiclePoolCaller.h"
#include "VehiclePoolGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The constructor sets this from its mode, and checkRow reads it, not mode_, to decide whether
// rows are checked.
bool gAracSecimModu = false;

namespace {

const QString kSec = QStringLiteral("SEC");
const QString kPlaka = QStringLiteral("PLAKA");
const QString kSiraNo = QStringLiteral("SIRA_NO");

const QList<GridField> kGridFields = {{kSec, QStringLiteral("Seç")},
                                      {kSiraNo, QStringLiteral("Sıra No")},
                                      {QStringLiteral("GRUP_ADI"), QStringLiteral("Grup Adı")},
                                      {kPlaka, QStringLiteral("Plaka")},
                                      {QStringLiteral("MODEL"), QStringLiteral("Model")},
                                      {QStringLiteral("MARKA"), QStringLiteral("Marka")},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};

} // namespace

TFrmAracHavuzu::TFrmAracHavuzu(int mode, VehiclePoolCaller *caller) : mode_(mode), caller_(caller)
{
    setObjectName(QStringLiteral("FrmAracHavuzu"));
    setWindowTitle(QStringLiteral("Araç Havuzu"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 53);
    resize(820, 520);
    gAracSecimModu = mode_ != 0;
    const bool picking = gAracSecimModu;

    // The group list only supplies names for the lookup field and the grid's editor, so it is
    // read-only.
    lqAracGrupTanim = new SqlDataSet(
        QStringLiteral("SELECT * FROM ARAC_GRUP_TANIMLARI ORDER BY GRUP_ADI, ID"), this);
    lqAracGrupTanim->setObjectName(QStringLiteral("lqAracGrupTanim"));
    lqAracGrupTanim->setReadOnly(true);

    qAracHavuzu = new SqlDataSet(VehiclePoolSql(mode_), this);
    qAracHavuzu->setObjectName(QStringLiteral("qAracHavuzu"));
    qAracHavuzu->setUpdateTable(QStringLiteral("ARAC_HAVUZU"), QStringLiteral("ID"));
    // Only the query of mode 2 is given the payment; the parameter has to be set before the
    // dataset is opened below.
    if (mode_ == 2)
        qAracHavuzu->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    // "Seç" belongs to the screen: it is never written to the table.
    qAracHavuzu->addField(FieldInfo(kSec, FieldType::Boolean, FieldKind::Calculated));
    qAracHavuzu->addField(
        FieldInfo(QStringLiteral("GRUP_ADI"), FieldType::String, FieldKind::Lookup, 100));
    qAracHavuzu->setLookup(QStringLiteral("GRUP_ADI"), QStringLiteral("ARAC_GRUP_ID"),
                           lqAracGrupTanim, QStringLiteral("ID"), QStringLiteral("GRUP_ADI"));
    // A new row starts unticked and takes the next SIRA_NO at the moment it is appended, not when
    // it is posted.
    qAracHavuzu->on.newRecord = [](SqlDataSet &rows) {
        rows.setValue(kSec, false);
        rows.setValue(kSiraNo, NextId(QStringLiteral("ARAC_HAVUZU"), kSiraNo));
    };
    qAracHavuzu->on.beforePost = [this](SqlDataSet &rows) { checkRow(rows); };

    edAra = new QLineEdit(this);
    edAra->setObjectName(QStringLiteral("edAra"));
    GridArac = new QTableView(this);
    GridArac->setObjectName(QStringLiteral("GridArac"));
    GridArac->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridArac->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model gets postTyped as a callback, so a post started from the grid has its exceptions
    // handled there.
    model_ = new VehiclePoolModel(
        qAracHavuzu, picking, [this] { postTyped(); }, GridArac);
    GridArac->setModel(model_);
    SqlDataSetModel::keepCursorTogether(GridArac, qAracHavuzu);
    // Double click is left out of the edit triggers because it opens the vehicle's own form in the
    // maintained list.
    GridArac->setEditTriggers(picking ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed |
                                            QAbstractItemView::SelectedClicked);

    // The actions must exist before the buttons and the context menu below are built from them.
    buildActions();

    auto *search = new QHBoxLayout;
    search->addWidget(edAra, 1);
    search->addWidget(ActionButton(AcAra, this));
    AcTumunuSec->setVisible(picking);
    AcSeciliAraclariAktar->setVisible(picking);
    for (QAction *action : {AcYeni, AcDuzelt, AcSil})
        action->setVisible(mode_ != 1);
    auto *buttons = ActionRow({AcYeni, AcDuzelt, AcSil, AcSeciliAraclariAktar}, {AcKapat}, this);
    BtnSecim = ActionButton(AcTumunuSec, this);
    BtnSecim->setObjectName(QStringLiteral("BtnSecim"));
    BtnSecim->setVisible(picking);
    // Mode 1 hides the first three buttons, so the selection button goes to the front; otherwise
    // it follows them at index 3.
    buttons->insertWidget(mode_ == 1 ? 0 : 3, BtnSecim);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(search);
    layout->addWidget(GridArac, 1);
    layout->addLayout(buttons);

    // Import and export have no button and are reached from this context menu, so they are offered
    // only in the maintained list. The key handling in eventFilter is installed only here as well.
    if (!picking) {
        GridArac->setContextMenuPolicy(Qt::ActionsContextMenu);
        GridArac->addActions({AcYeni, AcDuzelt, AcSil, AcExceldenAl, AcExceleAktar});
        connect(GridArac, &QTableView::doubleClicked, AcDuzelt, &QAction::trigger);
        GridArac->installEventFilter(this);
    } else {
        GridArac->setContextMenuPolicy(Qt::NoContextMenu);
    }

    // The groups are opened first because each vehicle's GRUP_ADI is looked up in them.
    OpenChecked(*lqAracGrupTanim);
    OpenChecked(*qAracHavuzu);
    GridArac->setItemDelegateForColumn(
        qAracHavuzu->fieldIndex(QStringLiteral("GRUP_ADI")),
        new VehicleGroupDelegate(lqAracGrupTanim, qAracHavuzu, GridArac));
    ShowOnlyFields(GridArac, kGridFields, FieldOrder::AsListed);
    // Must follow ShowOnlyFields, whose list includes the tick column; it stays visible only for
    // picking.
    GridArac->setColumnHidden(qAracHavuzu->fieldIndex(kSec), !picking);
    GridArac->horizontalHeader()->setStretchLastSection(true);
}

void TFrmAracHavuzu::buildActions()
{
    // Handlers run through RunGuarded because posting inside them can throw, and the exception
    // should not travel on through Qt's signal delivery.
    const auto action = [this](const char *name, const QString &text, auto handler) {
        QAction *made = NamedAction(QLatin1String(name), text, this);
        connect(made, &QAction::triggered, this, [handler] { RunGuarded(handler); });
        return made;
    };
    AcAra = action("AcAra", QStringLiteral("Ara"), [this] { AcAraExecute(); });
    connect(edAra, &QLineEdit::returnPressed, AcAra, &QAction::trigger);
    AcYeni = action("AcYeni", QStringLiteral("&Yeni"), [this] { ShowAracTanimi(*this, true); });
    AcDuzelt = action("AcDuzelt", QStringLiteral("&Düzelt"), [this] {
        if (!qAracHavuzu->isEmpty())
            ShowAracTanimi(*this, false);
    });
    AcSil = action("AcSil", QStringLiteral("Sil"), [this] { AcSilExecute(); });
    AcTumunuSec =
        action("AcTumunuSec", QStringLiteral("Tümünü Seç"), [this] { setAllTicks(true); });
    AcSecimleriKaldir = action("AcSecimleriKaldir", QStringLiteral("Tüm Seçimleri Kaldır"),
                               [this] { setAllTicks(false); });
    AcSeciliAraclariAktar = action("AcSeciliAraclariAktar", QStringLiteral("Seçili Araçları Aktar"),
                                   [this] { AcSeciliAraclariAktarExecute(); });
    AcExceldenAl =
        action("AcExceldenAl", QStringLiteral("Excelden Al"), [this] { AcExceldenAlExecute(); });
    AcExceleAktar = action("AcExceleAktar", QStringLiteral("Excel'e Aktar"),
                           [this] { AcExceleAktarExecute(); });
    AcKapat = acClose;
    AcKapat->setText(QStringLiteral("Kapat"));
}

// With no current row the index falls back to row 0, so the model is never asked for row -1.
void TFrmAracHavuzu::focusPlate()
{
    const QModelIndex plate =
        model_->index(qMax(qAracHavuzu->currentRow(), 0), qAracHavuzu->fieldIndex(kPlaka));
    GridArac->setCurrentIndex(plate);
    GridArac->setFocus();
}

// The maintained list appends a row with Insert and drops a row being
// typed with Esc, as the users' grids do.
bool TFrmAracHavuzu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != GridArac || event->type() != QEvent::KeyPress)
        return TFormDxSkinModal1::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Insert) {
        // The row being typed is posted first; if it is refused, the exception skips the append
        // and the user stays on that row. The key counts as handled either way.
        RunGuarded([this] {
            PostChecked(*qAracHavuzu);
            qAracHavuzu->append();
            focusPlate();
        });
        return true;
    }
    // Esc is taken only while a row is being edited. Otherwise it goes on to the base, where it
    // keeps its usual meaning for the dialog.
    if (key == Qt::Key_Escape && qAracHavuzu->isEditing()) {
        qAracHavuzu->cancel();
        return true;
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// Runs before each post of the pool. It lets rows pass unchecked while picking and during an
// import, which clears rowCheckAttached_. For a problem it shows the text, returns the focus to
// the plate and throws, which keeps the row from being posted.
void TFrmAracHavuzu::checkRow(SqlDataSet &rows)
{
    if (gAracSecimModu || !rowCheckAttached_)
        return;
    const QString problem =
        VehicleRowProblem(rows.value(kPlaka).toString(), rows.state() == SqlDataSet::State::Insert);
    if (problem.isEmpty())
        return;
    DlgWarning(problem);
    focusPlate();
    throw SilentAbort();
}

// Nothing may escape into the grid code that calls this. SilentAbort is dropped without a message
// because checkRow has already shown one; other errors are shown here.
void TFrmAracHavuzu::postTyped()
{
    try {
        PostChecked(*qAracHavuzu);
    } catch (const SilentAbort &) {
    } catch (const AppError &error) {
        DlgError(error.message());
    }
}

void TFrmAracHavuzu::AcAraExecute()
{
    const QModelIndex focused = GridArac->currentIndex();
    // The column in focus is passed along to the search, or -1 when no cell has the focus. A text
    // that is not found leaves the cursor where it was.
    const int row = FindVehicleRow(*model_, qAracHavuzu->fieldIndex(kPlaka),
                                   focused.isValid() ? focused.column() : -1, edAra->text());
    if (row < 0)
        return;
    qAracHavuzu->moveTo(row);
    GridArac->setFocus();
}

void TFrmAracHavuzu::AcSilExecute()
{
    if (qAracHavuzu->isEmpty())
        return;
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"), VehicleDeleteQuestion()) != mrYes)
        return;
    // A row still being inserted is not in the table yet, so it is dropped without looking for
    // uses of its ID.
    if (qAracHavuzu->state() == SqlDataSet::State::Insert) {
        qAracHavuzu->cancel();
        return;
    }
    // A vehicle used in spare parts is kept, and the user is told why.
    if (VehicleUsedInSpareParts(qAracHavuzu->asInt(QStringLiteral("ID")))) {
        DlgInfo(VehicleUsedText());
        return;
    }
    qAracHavuzu->remove();
}

// Walks the cursor over the rows to set the tick in each, with the controls disabled so that the
// grid does not follow. The guard returns to the former row before it enables them again, also
// when a step throws; an empty pool has no row to return to.
void TFrmAracHavuzu::setAllTicks(bool ticked)
{
    PostChecked(*qAracHavuzu);
    const int current = qAracHavuzu->currentRow();
    qAracHavuzu->disableControls();
    const auto restore = qScopeGuard([this, current] {
        if (current >= 0)
            qAracHavuzu->moveTo(current);
        qAracHavuzu->enableControls();
    });
    for (int row = 0; row < qAracHavuzu->recordCount(); ++row) {
        qAracHavuzu->moveTo(row);
        qAracHavuzu->setValue(kSec, ticked);
    }
    // One button serves both directions: after ticking all it offers to clear, and after clearing
    // it offers to tick again.
    BtnSecim->setDefaultAction(ticked ? AcSecimleriKaldir : AcTumunuSec);
}

void TFrmAracHavuzu::AcExceleAktarExecute()
{
    PostChecked(*qAracHavuzu);
    const int siraNo = qAracHavuzu->fieldIndex(kSiraNo);
    GridArac->setColumnHidden(siraNo, true);
    // Sıra No is left out of the exported sheet; the guard brings the column back even if the
    // export throws.
    const auto show = qScopeGuard([this, siraNo] { GridArac->setColumnHidden(siraNo, false); });
    SaveGridAsExcel(*qAracHavuzu, *GridArac, true);
}

void TFrmAracHavuzu::AcExceldenAlExecute()
{
    PostChecked(*qAracHavuzu);
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (!path.isEmpty())
        importFrom(path);
}

// Reads the first sheet into the pool with the row check switched off, so that no warning about a
// plate stops the import half way. The guard turns check, controls and cursor back on however the
// block is left.
void TFrmAracHavuzu::importFrom(const QString &path)
{
    SetSqlWaitCursor();
    qAracHavuzu->disableControls();
    rowCheckAttached_ = false;
    const auto restore = qScopeGuard([this] {
        rowCheckAttached_ = true;
        qAracHavuzu->enableControls();
        SetDefaultCursor();
    });
    try {
        SpreadsheetReader book(path);
        ImportVehicles(book.sheet(0), *qAracHavuzu, *lqAracGrupTanim);
    } catch (const AppError &error) {
        // A row left half filled by the failure is cancelled before the message, so it cannot be
        // posted later.
        CancelIfEditing(*qAracHavuzu);
        DlgWarning(ImportFailedText() + error.message());
    }
}

void TFrmAracHavuzu::AcSeciliAraclariAktarExecute()
{
    if (!caller_)
        return;
    QList<PickedVehicle> picked;
    const int id = qAracHavuzu->fieldIndex(QStringLiteral("ID"));
    const int plate = qAracHavuzu->fieldIndex(kPlaka);
    const int sec = qAracHavuzu->fieldIndex(kSec);
    // Ticks are read by row number with valueAt, so the cursor does not move. If none is ticked,
    // the form stays open.
    for (int row = 0; row < qAracHavuzu->recordCount(); ++row)
        if (qAracHavuzu->valueAt(row, sec).toBool())
            picked.append({qAracHavuzu->valueAt(row, id).toInt(),
                           qAracHavuzu->valueAt(row, plate).toString()});
    if (picked.isEmpty())
        return;
    SqlDataSet &target = caller_->poolTargetRows();
    qAracHavuzu->disableControls();
    target.disableControls();
    const QString failure = TransferVehicles(*caller_, picked);
    target.enableControls();
    qAracHavuzu->enableControls();
    if (!failure.isEmpty())
        DlgError(TransferFailedText(failure));
    // The target is read again whether or not the transfer reported a failure, so the caller's
    // list shows what is stored.
    try {
        target.refresh();
    } catch (const AppError &error) {
        DlgError(error.message());
    }
    accept();
}

// Closing posts the row being typed. If the post is refused or fails, the form stays open so the
// input is not lost; only SilentAbort needs no further message.
void TFrmAracHavuzu::reject()
{
    try {
        PostChecked(*qAracHavuzu);
    } catch (const SilentAbort &) {
        return;
    } catch (const AppError &error) {
        DlgError(error.message());
        return;
    }
    TFormDxSkinModal1::reject();
}

void ShowAracHavuzu(int mode, VehiclePoolCaller *caller)
{
    // The form lives on the stack and exec blocks, so caller only has to outlive this call.
    TFrmAracHavuzu form(mode, caller);
    form.exec();
}
