/*
 * Lists the contract items a payment can still take and appends the ticked ones to a data set
 * given by the caller. The query result is copied into a memory table with a tick column in front,
 * and the grid works on that copy. A transfer walks the ticked rows, stores each with the
 * sub-items it brings, then refreshes the target and reads the list again, so stored items drop
 * out. The active file and payment must be set before the form is created, because its constructor
 * binds them and runs the query.
 */
#include "TFrmDosyaPozListe.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FormHelpers.h"
#include "MemTable.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns null by itself if the form is destroyed elsewhere, so DosyaPozListe() never hands out a
// dangling pointer.
QPointer<TFrmDosyaPozListe> gFrmDosyaPozListe;

const QString kSec = QStringLiteral("SEC");
const QStringList kShown = {kSec, QStringLiteral("KODU"), QStringLiteral("TANIMI"),
                            QStringLiteral("BIRIM")};
constexpr int kGroupedSheet = 21;

} // namespace

// The overtime, meal and transport flags are copied here, so a later change of the globals does
// not reach an open form. The target is kept as a plain pointer and has to outlive the form; it
// may be null.
TFrmDosyaPozListe::TFrmDosyaPozListe(int mode, SqlDataSet *target)
    : mode_(mode), target_(target), file_{gFazlaMesaiVar, gYemekBedeliVar, gYolBedeliVar}
{
    setObjectName(QStringLiteral("FrmDosyaPozListe"));
    setWindowTitle(PickListCaption(gSozlesmeTipi == 1));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(700, 500);

    // The wizard and the green book share one list; only spare parts have their own query.
    QDosyaPoz = new SqlDataSet(
        PickTarget(mode) == PickTarget::SpareParts ? SparePartsPickListSql() : PickListSql(), this);
    QDosyaPoz->setObjectName(QStringLiteral("QDosyaPoz"));
    QDosyaPoz->setReadOnly(true);
    // Bound once: reload() just closes and reopens the query, so the list stays with the payment
    // that was active at construction.
    QDosyaPoz->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    QDosyaPoz->setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    QDOSYA_POZ_POZID = new SqlDataSet(SubItemsSql(), this);
    QDOSYA_POZ_POZID->setObjectName(QStringLiteral("QDOSYA_POZ_POZID"));
    QDOSYA_POZ_POZID->setReadOnly(true);
    MDosyaPoz = new MemTable({}, this);
    MDosyaPoz->setObjectName(QStringLiteral("MDosyaPoz"));

    grDosyaPoz = new QTableView(this);
    grDosyaPoz->setObjectName(QStringLiteral("grDosyaPoz"));
    grDosyaPoz->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDosyaPoz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDosyaPoz->setModel(MDosyaPoz);
    connect(grDosyaPoz, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == 0)
            MDosyaPoz->setValue(index.row(), kSec, !MDosyaPoz->row(index.row()).asBool(kSec));
    });
    connect(grDosyaPoz, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { toggleAndTransfer(index.row()); });

    AcAktar =
        NamedAction(QStringLiteral("AcAktar"), QStringLiteral("Seçili Poz/Pozları Aktar"), this);
    AcSec = NamedAction(QStringLiteral("AcSec"), QStringLiteral("Tümünü Seç"), this);
    AcKaldir =
        NamedAction(QStringLiteral("AcKaldir"), QStringLiteral("Tüm Seçimleri Kaldır"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcAktar, &QAction::triggered, this, &TFrmDosyaPozListe::AcAktarExecute);
    connect(AcSec, &QAction::triggered, this, &TFrmDosyaPozListe::AcSecExecute);
    connect(AcKaldir, &QAction::triggered, this, &TFrmDosyaPozListe::AcKaldirExecute);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    // One button serves both actions in turn; setAllTicks swaps which one it holds.
    BtnSecim = ActionButton(AcSec, this);
    BtnSecim->setObjectName(QStringLiteral("BtnSecim"));

    auto *buttons = ActionRow({AcAktar}, {AcKapat}, this);
    buttons->insertWidget(1, BtnSecim);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(grDosyaPoz, 1);
    layout->addLayout(buttons);
    // Comes last, as it fills the model and then sets up the grid's columns, so both must exist.
    reload();
}

void TFrmDosyaPozListe::reload()
{
    QDosyaPoz->close();
    QDosyaPoz->open();
    // The field names are taken after the open and become the table's columns. SEC goes in front,
    // which is why the click handler tests for column 0.
    QStringList columns = QDosyaPoz->fieldNames();
    columns.prepend(kSec);
    MDosyaPoz->setColumns(columns);
    MDosyaPoz->loadFrom(*QDosyaPoz);
    // The query has no SEC column, so each row gets its tick here. Ticks therefore do not survive
    // a reload.
    for (int row = 0; row < MDosyaPoz->rowCount(); ++row)
        MDosyaPoz->setValue(row, kSec, false);
    // Only the display changes; the cell still holds a bool, which asBool reads during the
    // transfer.
    MDosyaPoz->setDisplayFormat(kSec, [](const QVariant &ticked) {
        return ticked.toBool() ? QStringLiteral("✓") : QString();
    });
    MDosyaPoz->setColumnTitle(kSec, QStringLiteral("Seç"));
    MDosyaPoz->setColumnTitle(QStringLiteral("KODU"), QStringLiteral("Poz No"));
    MDosyaPoz->setColumnTitle(QStringLiteral("TANIMI"), QStringLiteral("Tanımı"));
    MDosyaPoz->setColumnTitle(QStringLiteral("BIRIM"), QStringLiteral("Birimi"));
    // The other columns are hidden rather than left out, because transferItem reads the item's id,
    // kind, work group and flags from them.
    for (int column = 0; column < columns.size(); ++column)
        grDosyaPoz->setColumnHidden(column, !kShown.contains(columns[column], Qt::CaseInsensitive));
    grDosyaPoz->horizontalHeader()->setStretchLastSection(true);
}

void TFrmDosyaPozListe::setAllTicks(bool ticked)
{
    if (MDosyaPoz->rowCount() == 0)
        return;
    // The current cell is remembered and set again after the loop, so ticking everything does not
    // cost the user their place.
    const QModelIndex kept = grDosyaPoz->currentIndex();
    for (int row = 0; row < MDosyaPoz->rowCount(); ++row)
        MDosyaPoz->setValue(row, kSec, ticked);
    if (kept.isValid())
        grDosyaPoz->setCurrentIndex(kept);
    BtnSecim->setDefaultAction(ticked ? AcKaldir : AcSec);
}

void TFrmDosyaPozListe::AcSecExecute()
{
    setAllTicks(true);
}

void TFrmDosyaPozListe::AcKaldirExecute()
{
    setAllTicks(false);
}

// Transfers whatever is ticked after the toggle, not just this row. If rows 1 and 3 are ticked
// when it runs on row 3, row 3 loses its tick and only row 1 is transferred.
void TFrmDosyaPozListe::toggleAndTransfer(int row)
{
    MDosyaPoz->setValue(row, kSec, !MDosyaPoz->row(row).asBool(kSec));
    AcAktarExecute();
}

void TFrmDosyaPozListe::AcAktarExecute()
{
    if (target_)
        PozAktar(*target_);
}

// The query is closed first so that it runs anew for this item. An AppError is not caught here: it
// passes through transferItem to PozAktar, which shows it and stops the loop.
void TFrmDosyaPozListe::transferSubItems(SqlDataSet &target, int item)
{
    QDOSYA_POZ_POZID->close();
    QDOSYA_POZ_POZID->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    QDOSYA_POZ_POZID->setParam(QStringLiteral("PrmPOZ_ID"), item);
    QDOSYA_POZ_POZID->open();
    for (int row = 0; row < QDOSYA_POZ_POZID->recordCount(); ++row) {
        QDOSYA_POZ_POZID->moveTo(row);
        AppendSubItemQuantityRow(target, *QDOSYA_POZ_POZID);
    }
}

// False when the item's own row cannot be stored: that ends the transfer.
bool TFrmDosyaPozListe::transferItem(SqlDataSet &target, int row)
{
    const MemRow picked = MDosyaPoz->row(row);
    const int item = picked.asInt(QStringLiteral("DOSYA_POZ_ID"));
    const int kind = picked.asInt(QStringLiteral("PUANTAJ_CETVEL_ID"));
    const bool sparePart = PickTarget(mode_) == PickTarget::SpareParts;
    try {
        target.append();
        target.setValue(QStringLiteral("DOSYA_POZ_ID"), item);
        // A spare-parts row takes the item's id alone; the quantity rows also carry its work
        // group.
        if (!sparePart)
            target.setValue(QStringLiteral("DOSYA_IS_GRUP_ID"),
                            picked.value(QStringLiteral("DOSYA_IS_GRUP_ID")));
        target.post();
    } catch (const AppError &e) {
        // Drops the unfinished append so the target is not left in the middle of an insert. The
        // progress window is closed before the message box opens.
        target.cancel();
        CloseProgress();
        DlgError(QStringLiteral("Tekrarlanan Mal/Hizmet Pozu..!\n Orjinal Hata Mesajı :") +
                 e.message());
        return false;
    }
    // A sheet row is all a spare part needs.
    if (sparePart)
        return true;
    const PickItem pick{kind, picked.asInt(QStringLiteral("FAZLA_MESAI_VAR")) == 1,
                        picked.asInt(QStringLiteral("AKARYAKIT_KESINTI_VAR")) == 1};
    // Comes before the procedure call below, so a grouped sheet's sub-items are already added when
    // the procedure runs.
    if (TransferBringsSubItems(file_, pick, PickTarget(mode_)))
        transferSubItems(target, item);
    // Both ids and the kind are the database's own integers; a call cannot be prepared.
    if (kind == kGroupedSheet)
        ExecSql(QStringLiteral("CALL SP_PUANTAJ_OLUSTUR(%1, %2, %3)")
                    .arg(gHakedisID)
                    .arg(item)
                    .arg(kind));
    return true;
}

// Stores the ticked rows in list order until one fails. Both kinds of failure, a false from
// transferItem and an AppError, end at the same closing steps, so the grid is repainted again and
// the progress window closed either way.
void TFrmDosyaPozListe::PozAktar(SqlDataSet &target)
{
    if (MDosyaPoz->rowCount() == 0)
        return;
    ShowProgress(QStringLiteral("Aktarılıyor"), QStringLiteral("Kalemler Aktarılıyor"),
                 QStringLiteral("İşlem şu anda Gerçekleştiriliyor.\nLütfen Bekleyiniz..."), false,
                 MDosyaPoz->rowCount());
    grDosyaPoz->setUpdatesEnabled(false);
    bool ended = false;
    try {
        for (int row = 0; row < MDosyaPoz->rowCount() && !ended; ++row) {
            if (MDosyaPoz->row(row).asBool(kSec))
                ended = !transferItem(target, row);
            // Unticked rows count too, since the progress maximum is the number of rows in the
            // list.
            StepProgress(1);
        }
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    grDosyaPoz->setUpdatesEnabled(true);
    // Runs after a failure as well, so both lists show what is actually in the database.
    target.refresh();
    reload();
    CloseProgress();
    closeWhenEmpty();
}

// The visibility test keeps a form that is not on screen from being accepted when PozAktar is
// called on it directly.
void TFrmDosyaPozListe::closeWhenEmpty()
{
    if (QDosyaPoz->isEmpty() && isVisible())
        accept();
}

// For the green book the form stays alive after the return and is released through
// FreeDosyaPozListe. For the other targets the call blocks until the dialog closes, then frees it.
void ShowDosyaPozListe(int mode, SqlDataSet *target)
{
    // The constructor already runs the list query, so a database error can surface here; the form
    // variable is then cleared before returning.
    try {
        OpenFormOnce(gFrmDosyaPozListe, mode, target);
    } catch (const AppError &e) {
        DlgError(e.message());
        FreeFormVar(gFrmDosyaPozListe);
        return;
    }
    if (mode == int(PickTarget::GreenBook))
        return;
    gFrmDosyaPozListe->exec();
    FreeFormVar(gFrmDosyaPozListe);
}

TFrmDosyaPozListe *DosyaPozListe()
{
    return gFrmDosyaPozListe.data();
}

void FreeDosyaPozListe()
{
    FreeFormVar(gFrmDosyaPozListe);
}
