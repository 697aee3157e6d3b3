/*
 * Lists the item pool in a modal dialog that either maintains it or hands marked rows to an item
 * form. Two datasets run the same query: QPoz is writable and serves the maintenance actions,
 * while mPoz is read-only and carries the marks, and rows() chooses the one that grid, filter and
 * footer use. Typing or changing the procurement kind leads to PozSuz(), which renews the filter
 * and the count. The maintenance actions run through guarded(), which turns an AppError into a
 * message. AcSeciliPozuAktarExecute() first collects the marked rows and then drives the caller's
 * own form through one save per row.
 */
#include "TFrmPozTanim.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FormHelpers.h"
#include "GridExport.h"
#include "GridFields.h"
#include "ItemFormState.h"
#include "MemTable.h"
#include "Permissions.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmMalzemeListesiniExceldenCek.h"
#include "TFrmPozKaydi.h"
#include "TdmStyles.h"
#include "TifrmDosyaPozKaydi.h"
#include "TopluKdvDuzenle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmPozTanim> frmPozTanim;

const QString kSec = QStringLiteral("SEC");
// Checked at the start of each action that can change the pool; export and picking do not ask for
// it.
constexpr int kPoolPermission = 21;

// An invalid date becomes a null parameter instead of a meaningless year.
QVariant yearOf(const QDateTime &date)
{
    return date.isValid() ? QVariant(date.date().year()) : QVariant();
}

// Both datasets are built here so that they get the same query and the same year limits. The
// parent owns the result; opening it is left to the constructor.
SqlDataSet *poolQuery(const char *name, QObject *parent)
{
    auto *rows = new SqlDataSet(PoolListQuery(), parent);
    rows->setObjectName(QLatin1String(name));
    rows->setParam(QStringLiteral("pDosyaBasYil"), yearOf(gIseBaslamaTarihi));
    rows->setParam(QStringLiteral("pDosyaBitYil"), yearOf(gIsBitisTarihi));
    return rows;
}

QWidget *buttonPanel(const char *name, const QList<QAction *> &left, const QList<QAction *> &right,
                     QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *row = ActionRow(left, right, panel);
    row->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(row);
    return panel;
}

} // namespace

TFrmPozTanim::TFrmPozTanim(int mode, TifrmDosyaPozKaydi *caller) : mode_(mode), caller_(caller)
{
    setObjectName(QStringLiteral("FrmPozTanim"));
    setWindowTitle(QStringLiteral("Mal/Hizmet Kalem Tanımları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 30);

    QPoz = poolQuery("QPoz", this);
    QPoz->setUpdateTable(QStringLiteral("POZ"), QStringLiteral("POZ_ID"));
    // SEC is not a column of the query but a calculated field added here, so marking a row
    // concerns this dataset only and not the POZ table.
    mPoz = poolQuery("mPoz", this);
    mPoz->setReadOnly(true);
    FieldInfo sec(kSec, FieldType::Boolean, FieldKind::Calculated);
    sec.displayLabel = QStringLiteral("Seç");
    mPoz->addField(sec);

    EDTeminTuru = new QComboBox(this);
    EDTeminTuru->setObjectName(QStringLiteral("EDTeminTuru"));
    EDTeminTuru->addItem(QStringLiteral("TÜMÜ..."), 0);
    EDTeminTuru->addItem(QStringLiteral("Hizmet"), int(PoolHizmet));
    EDTeminTuru->addItem(QStringLiteral("Mal Alımı"), int(PoolMal));
    EDAra = new QLineEdit(this);
    EDAra->setObjectName(QStringLiteral("EDAra"));
    EDAra->setPlaceholderText(QStringLiteral("Aranacak Kelime"));
    // Lets eventFilter() see the arrow and page keys before the search box does.
    EDAra->installEventFilter(this);

    GridPoz = new QTableView(this);
    GridPoz->setObjectName(QStringLiteral("GridPoz"));
    GridPoz->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPoz->setSelectionMode(QAbstractItemView::SingleSelection);
    GridPoz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPoz->verticalHeader()->hide();
    GridPoz->horizontalHeader()->setStretchLastSection(true);
    GridPoz->installEventFilter(this);
    // The grid's context menu is made of the actions added to the grid further down.
    GridPoz->setContextMenuPolicy(Qt::ActionsContextMenu);
    LblKayit = new QLabel(this);
    LblKayit->setObjectName(QStringLiteral("LblKayit"));

    AcYeni = NamedAction(QStringLiteral("AcYeni"), QStringLiteral("&Yeni"), this);
    AcDuzelt = NamedAction(QStringLiteral("AcDuzelt"), QStringLiteral("&Düzelt"), this);
    AcSil = NamedAction(QStringLiteral("AcSil"), QStringLiteral("Sil"), this);
    AcTopluKdv =
        NamedAction(QStringLiteral("AcTopluKdv"), QStringLiteral("Toplu Kdv Düzenle"), this);
    AcExceldenAl = NamedAction(QStringLiteral("AcExceldenAl"), QStringLiteral("Excelden Al"), this);
    AcExceleAktar =
        NamedAction(QStringLiteral("AcExceleAktar"), QStringLiteral("Excel'e Aktar"), this);
    AcSeciliPozuAktar =
        NamedAction(QStringLiteral("AcSeciliPozuAktar"), QStringLiteral("Seçili Pozu Aktar"), this);
    AcTumunuSec = NamedAction(QStringLiteral("AcTumunuSec"), QStringLiteral("Tümünü Seç"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // An action's shortcut works only once the action belongs to a widget, so the form itself
    // takes it for Escape.
    addAction(AcKapat);
    // The actions are wrapped in guarded() because an exception must not travel out of a slot into
    // Qt's event loop.
    connect(AcYeni, &QAction::triggered, this, [this] { guarded([this] { AcYeniExecute(); }); });
    connect(AcDuzelt, &QAction::triggered, this,
            [this] { guarded([this] { AcDuzeltExecute(); }); });
    connect(AcSil, &QAction::triggered, this, [this] { guarded([this] { AcSilExecute(); }); });
    connect(AcTopluKdv, &QAction::triggered, this,
            [this] { guarded([this] { AcTopluKdvExecute(); }); });
    connect(AcExceldenAl, &QAction::triggered, this,
            [this] { guarded([this] { AcExceldenAlExecute(); }); });
    connect(AcExceleAktar, &QAction::triggered, this,
            [this] { guarded([this] { AcExceleAktarExecute(); }); });
    connect(AcSeciliPozuAktar, &QAction::triggered, this,
            [this] { guarded([this] { AcSeciliPozuAktarExecute(); }); });
    connect(AcTumunuSec, &QAction::triggered, this,
            [this] { guarded([this] { AcTumunuSecExecute(); }); });
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    connect(GridPoz, &QTableView::doubleClicked, this, [this] { rowActivated(); });

    PNMalzeme = buttonPanel("PNMalzeme", {AcYeni, AcDuzelt, AcSil, AcTopluKdv}, {AcKapat}, this);
    PNSecim = buttonPanel("PNSecim", {AcSeciliPozuAktar, AcTumunuSec}, {AcKapat}, this);
    const bool pick = mode == 2;
    PNMalzeme->setVisible(!pick);
    PNSecim->setVisible(pick);
    AcSeciliPozuAktar->setVisible(pick);
    // Import and export are offered in this menu and not on the button panel.
    const QList<QAction *> menu =
        pick ? QList<QAction *>{AcSeciliPozuAktar}
             : QList<QAction *>{AcYeni, AcDuzelt, AcSil, AcExceldenAl, AcExceleAktar};
    GridPoz->addActions(menu);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Temin Türü"), this));
    filters->addWidget(EDTeminTuru);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Ara"), this));
    filters->addWidget(EDAra, 1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(filters);
    layout->addWidget(GridPoz, 1);
    layout->addWidget(LblKayit);
    layout->addWidget(PNMalzeme);
    layout->addWidget(PNSecim);
    resize(860, pick ? 560 : 525);

    OpenChecked(*QPoz);
    if (pick) {
        OpenChecked(*mPoz);
        // Every row gets an explicit false before the first filter is set. The walk moves the
        // cursor, hence the return to the first row.
        for (int row = 0; row < mPoz->recordCount(); ++row) {
            mPoz->moveTo(row);
            mPoz->setValue(kSec, false);
        }
        mPoz->first();
        // The kind of the item being edited in the caller narrows the list. Without a caller,
        // filter_.kind keeps its initial value.
        if (caller_)
            filter_.kind = caller_->qDosyaPoz->asInt(QStringLiteral("PUANTAJ_CETVEL_ID"));
    }
    SqlDataSetModel *model = SqlDataSetModel::attach(GridPoz, rows());
    if (pick)
        model->setDisplayFormat(kSec, CheckMarkText);
    QList<GridField> fields = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                               {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
                               {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
                               {QStringLiteral("PUANTAJ_KODU"), QStringLiteral("Puantaj Cetveli")},
                               {QStringLiteral("KDV_ORANI"), QStringLiteral("KDV Oranı")}};
    if (pick)
        fields.prepend({kSec, QStringLiteral("Seç")});
    ShowOnlyFields(GridPoz, fields, FieldOrder::AsListed);
    GridPoz->resizeColumnsToContents();

    connect(EDTeminTuru, &QComboBox::currentIndexChanged, this, [this] {
        showBulkVat(EDTeminTuru->currentData().toInt() == PoolMal);
        PozSuz();
    });
    connect(EDAra, &QLineEdit::textChanged, this, [this] { PozSuz(); });
    // Picking starts with the procurement kind that belongs to the file; maintenance starts with
    // 0, the entry for all rows.
    const int teminTuru = pick ? PoolTeminTuruOfFile(gTeminTuru) : 0;
    EDTeminTuru->setCurrentIndex(EDTeminTuru->findData(teminTuru));
    // In maintenance mode index 0 is already current, so setCurrentIndex() emits nothing and the
    // handler above does not run. These two calls make sure the button state, filter and count are
    // set in either case.
    showBulkVat(teminTuru == PoolMal);
    PozSuz();
}

// The pool's bulk VAT change is for goods rows: it is offered while they are listed.
void TFrmPozTanim::showBulkVat(bool shown)
{
    // The button is looked up by object name and switched along with the action; if no button has
    // that name, only the action changes.
    AcTopluKdv->setVisible(shown);
    if (auto *button = PNMalzeme->findChild<QToolButton *>(QStringLiteral("BtnTopluKdv")))
        button->setVisible(shown);
}

// Catches AppError only; other exceptions pass through. A failing action is abandoned at the point
// of the throw, so steps after it, such as reopenPool(), are skipped.
template <class Action> void TFrmPozTanim::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

// Brings the filter in line with the two inputs. The new search text is worked out from the
// previous one and the typed text, so filter_ has to survive between calls.
void TFrmPozTanim::PozSuz()
{
    filter_.teminTuru = EDTeminTuru->currentData().toInt();
    filter_.search = PoolFilter::searchAfterTyping(filter_.search, EDAra->text());
    // The predicate holds its own copy, so a later change to filter_ has no effect until PozSuz()
    // runs again.
    const PoolFilter filter = filter_;
    rows()->setFilter([filter](const DataRow &row) {
        return filter.matches(
            row.asInt(QStringLiteral("TEMIN_TURU")), row.asInt(QStringLiteral("PUANTAJ_CETVEL_ID")),
            row.asString(QStringLiteral("KODU")), row.asString(QStringLiteral("TANIMI")),
            row.asString(QStringLiteral("BIRIM")));
    });
    updateFooter();
}

void TFrmPozTanim::updateFooter()
{
    LblKayit->setText(QString::number(rows()->recordCount()) + QStringLiteral(" Kayıt"));
}

// Reads QPoz only; mPoz is not refreshed here, and the actions that call this belong to
// maintenance mode.
void TFrmPozTanim::reopenPool()
{
    QPoz->refresh();
    PozSuz();
}

// Returns true when the action must stop, after telling the user why. It looks at the current row,
// so callers test for an empty dataset first.
bool TFrmPozTanim::refuseShippedRow()
{
    if (!IsShippedPoolRow(QPoz->value(QStringLiteral("SAHIBI"))))
        return false;
    WarnOriginalData(ShippedPoolRowText());
    return true;
}

void TFrmPozTanim::AcYeniExecute()
{
    CheckPermission(kPoolPermission);
    // The dialog works on QPoz itself, so the new row is already in the list afterwards and only
    // the count needs renewing.
    ShowPozKaydi(true, *QPoz);
    updateFooter();
}

void TFrmPozTanim::AcDuzeltExecute()
{
    CheckPermission(kPoolPermission);
    // The order matters: refuseShippedRow() must not be reached without a current row.
    if (QPoz->isEmpty() || refuseShippedRow())
        return;
    ShowPozKaydi(false, *QPoz);
    updateFooter();
}

void TFrmPozTanim::AcSilExecute()
{
    CheckPermission(kPoolPermission);
    if (QPoz->isEmpty() || refuseShippedRow())
        return;
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kalem Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // The row is deleted by its id and not through QPoz, so the list has to be read again to lose
    // it.
    DeletePoolRow(QPoz->asInt(QStringLiteral("POZ_ID")));
    reopenPool();
}

void TFrmPozTanim::AcExceldenAlExecute()
{
    CheckPermission(kPoolPermission);
    // A false result means that nothing was stored, and the list is left as it is.
    if (ShowMalzemeListesiniExceldenCek())
        reopenPool();
}

void TFrmPozTanim::AcExceleAktarExecute()
{
    SaveGridAsExcel(*QPoz, *GridPoz, false);
}

void TFrmPozTanim::AcTopluKdvExecute()
{
    CheckPermission(kPoolPermission);
    ShowKalemHavuzuKdvDuzenle();
    // The bulk dialog reports no result here, so the list is read again whether or not rates were
    // changed.
    reopenPool();
}

void TFrmPozTanim::AcTumunuSecExecute()
{
    // The action's text is the state of this switch: "Tümünü Seç" means the next click marks, the
    // other text means it clears. Changing the caption in only one place would break the toggle.
    const bool select = AcTumunuSec->text() == QStringLiteral("Tümünü Seç");
    // The walk moves the cursor through the rows, so the current row is remembered by id and
    // located again. With no current row the id is null and the search is skipped.
    const QVariant current = mPoz->value(QStringLiteral("POZ_ID"));
    mPoz->disableControls();
    for (int row = 0; row < mPoz->recordCount(); ++row) {
        mPoz->moveTo(row);
        mPoz->setValue(kSec, select);
    }
    if (!current.isNull())
        mPoz->locate(QStringLiteral("POZ_ID"), current);
    mPoz->enableControls();
    AcTumunuSec->setText(select ? QStringLiteral("Tüm Seçimleri Kaldır")
                                : QStringLiteral("Tümünü Seç"));
}

void TFrmPozTanim::toggleCurrent()
{
    if (mPoz->isEmpty())
        return;
    mPoz->setValue(kSec, !mPoz->asBool(kSec));
}

// Shared by double click and the keys in eventFilter(). In pick mode it flips the mark; otherwise
// it edits, guarded here because neither route does that itself.
void TFrmPozTanim::rowActivated()
{
    if (mode_ == 2)
        toggleCurrent();
    else
        guarded([this] { AcDuzeltExecute(); });
}

void TFrmPozTanim::AcSeciliPozuAktarExecute()
{
    // caller_ is a QPointer and turns null if the item form is destroyed, so it is tested before
    // use.
    if (mPoz->isEmpty() || !caller_)
        return;
    // The values are copied out before the first save, so the transfer does not depend on the
    // cursor of mPoz. If nothing is marked, the transfer loop does not run and the dialog just
    // closes.
    QList<QVariantMap> picked;
    for (int row = 0; row < mPoz->recordCount(); ++row) {
        mPoz->moveTo(row);
        if (!mPoz->asBool(kSec))
            continue;
        QVariantMap values;
        for (const QString &field :
             {QStringLiteral("TEMIN_TURU"), QStringLiteral("KODU"), QStringLiteral("TANIMI"),
              QStringLiteral("BIRIM"), QStringLiteral("PUANTAJ_CETVEL_ID"),
              QStringLiteral("AKARYAKIT_ID"), QStringLiteral("ENDEKS_ID"),
              QStringLiteral("KDV_ORANI")})
            values.insert(field, mPoz->value(field));
        picked.append(values);
    }
    TifrmDosyaPozKaydi &form = *caller_;
    SqlDataSet &item = *form.qDosyaPoz;
    // While the box is ticked, a save in the item form goes on to a further row. With three picked
    // rows, the first two are saved that way; the box is cleared before the third, so its save is
    // the final one.
    form.EDKayitEkle->setChecked(true);
    // The flag is shared through gKalemFormu, so its former value is kept and put back after the
    // loop.
    const bool before = gKalemFormu.havuzAktarimi;
    gKalemFormu.havuzAktarimi = true;
    for (int i = 0; i < picked.size(); ++i) {
        const QVariantMap &pool = picked.at(i);
        const bool last = i == picked.size() - 1;
        // A refusal shows up as growth of this list and not as an exception: with 2 rows before
        // the save and 3 after it, the item was refused.
        const int refusedBefore = form.mTekrarliKalemler->rowCount();
        try {
            // A save may already have opened the next new row; appending is needed only when none
            // is pending.
            if (item.state() == SqlDataSet::State::Browse)
                item.append();
            item.setValue(QStringLiteral("TEMIN_TURU"), pool.value(QStringLiteral("TEMIN_TURU")));
            // The pool's code fills both STOKKODU and KODU of the item, and KDV_ORANI goes to the
            // item's KDV.
            item.setValue(QStringLiteral("STOKKODU"), pool.value(QStringLiteral("KODU")));
            item.setValue(QStringLiteral("KODU"), pool.value(QStringLiteral("KODU")));
            item.setValue(QStringLiteral("TANIMI"), pool.value(QStringLiteral("TANIMI")));
            item.setValue(QStringLiteral("BIRIM"), pool.value(QStringLiteral("BIRIM")));
            for (const QString &field :
                 {QStringLiteral("PUANTAJ_CETVEL_ID"), QStringLiteral("AKARYAKIT_ID"),
                  QStringLiteral("ENDEKS_ID")})
                item.setValue(field, pool.value(field).toInt());
            item.setValue(QStringLiteral("KDV"), pool.value(QStringLiteral("KDV_ORANI")));
            if (last)
                form.EDKayitEkle->setChecked(false);
            form.AcKaydetExecute();
        } catch (const AppError &) {
            // Drops the half-filled row so that its values do not run into the next item; the loop
            // goes on with the remaining ones.
            CancelIfEditing(item);
        }
        // A refused item leaves its values in the form: the next one starts afresh.
        if (!last && form.mTekrarliKalemler->rowCount() > refusedBefore)
            form.restartNewRow();
    }
    gKalemFormu.havuzAktarimi = before;
    accept();
}

bool TFrmPozTanim::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        if (watched == EDAra && (code == Qt::Key_Up || code == Qt::Key_Down ||
                                 code == Qt::Key_PageUp || code == Qt::Key_PageDown)) {
            // Moves through the grid while the cursor stays in the search box. sendEvent()
            // delivers at once, so a local event is enough. The copy passes this filter again as a
            // grid event, where these keys are not handled, and so reaches the grid.
            QKeyEvent copy(key->type(), code, key->modifiers());
            QCoreApplication::sendEvent(GridPoz, &copy);
            return true;
        }
        if (watched == GridPoz && (code == Qt::Key_Return || code == Qt::Key_Enter ||
                                   (mode_ == 2 && code == Qt::Key_Space))) {
            // Returning true consumes the key, so Enter does not also reach the dialog's own
            // handling. Space counts only in pick mode, where it flips the mark.
            rowActivated();
            return true;
        }
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// Runs the list modally and frees the form on the normal and on the throwing path, so no form is
// left behind in frmPozTanim.
void ShowPozTanim(int mode, TifrmDosyaPozKaydi *caller)
{
    TFrmPozTanim *form = OpenFormOnce(frmPozTanim, mode, caller);
    try {
        form->exec();
    } catch (...) {
        FreeFormVar(frmPozTanim);
        throw;
    }
    FreeFormVar(frmPozTanim);
}
