/*
 * Shows the items of the contract file in two grids with footers and a total, and runs the actions
 * on them. Three datasets hold the same query: qDosyaPozUst and qDosyaPozAlt feed the grids, while
 * QDosyaPoz is the record the actions read. Focus or the context menu notes the grid in
 * gKalemGridSecimi, locateCurrent moves QDosyaPoz to that grid's row, and the action ends in
 * refreshItems, which rereads the rows, footers and panes. The item form shares its state with the
 * list through gKalemFormu. Closing goes through done, which compares the last total with the
 * contract.
 */
#include "TFrmDosyaSozlesmePozlari.h"

#include "ActionButton.h"
#include "AppError.h"
#include "ContractFileWizardDock.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FormHelpers.h"
#include "FrmMesaj.h"
#include "GridFields.h"
#include "ItemFormOpeners.h"
#include "ItemFormState.h"
#include "ItemGridDelegate.h"
#include "ItemRecord.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmDosyaPozKaydi.h"
#include "TdmStyles.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Written by summarize and read by done. It holds a sum of amounts or of percentages, depending on
// gSozlesmeTipi, so it means nothing without that type.
Decimal gKalemlerToplami;

namespace {

QPointer<TFrmDosyaSozlesmePozlari> frmDosyaSozlesmePozlari;
// Empty until SetItemsBulkVatEditor is called. The constructor looks at it once to enable acKdv,
// so an editor set later does not enable the action of a form already built.
std::function<void()> gItemsBulkVatEditor;

const QString kId = QStringLiteral("DOSYA_POZ_ID");
const QString kArsivdeEkle = QStringLiteral(
    "Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız gerekmektedir.");

QString captionFor(int sozlesmeTipi)
{
    return sozlesmeTipi == 1 ? QStringLiteral("Sözleşme Kalemleri ve Pursantajlar")
                             : QStringLiteral("Sözleşme Kalemleri ve Birim Fiyatlar");
}

QList<GridField> gridFields(int sozlesmeTipi)
{
    QList<GridField> fields = {{QStringLiteral("KODU"), QStringLiteral(" Kalem No")},
                               {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
                               {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
                               {QStringLiteral("MIKTAR"), QStringLiteral("Miktarı")}};
    // Type 2 gets price and amount; any other type gets the percentage column. footerText makes
    // the same split, so the two have to change together.
    if (sozlesmeTipi == 2) {
        fields.append({QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Sözleşme Birim Fiyatı")});
        fields.append({QStringLiteral("TUTAR"), QStringLiteral("Tutar")});
    } else {
        fields.append({QStringLiteral("PURSANTAJ"), QStringLiteral("Sözleşme Pursantaj %")});
    }
    return fields;
}

QString footerText(const GridFooter &footer, int sozlesmeTipi)
{
    QString text = QString::number(footer.count) + QStringLiteral(" Kalem");
    if (sozlesmeTipi == 2)
        text += QStringLiteral("    ") + FormatNumber(QStringLiteral(",0.00"), footer.amount) +
                QStringLiteral(" TL");
    else
        text += QStringLiteral("    ") + FormatNumber(QStringLiteral(",0.000000"), footer.percentage);
    return text;
}

} // namespace

// Builds in dependency order: datasets, grids on top of them, actions, layout, and then the data.
// The filter, the summary and the layout come last because each works on the result of the one
// before.
TFrmDosyaSozlesmePozlari::TFrmDosyaSozlesmePozlari(int mode) : mode_(mode)
{
    setObjectName(QStringLiteral("FrmDosyaSozlesmePozlari"));
    setWindowTitle(captionFor(gSozlesmeTipi));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 10);
    // Mode 0 is the one ShowDosyaSozlesmePozlari can embed in the wizard, so the form goes without
    // its own caption there.
    PnlCapt->setVisible(mode != 0);
    resize(980, 620);
    // Tells the item form that it works on a mode 2 list; the destructor takes it back.
    gKalemFormu.ekSozlesmeKalemi = mode == 2;

    QDosyaPoz = itemQuery("QDosyaPoz");
    qDosyaPozUst = itemQuery("qDosyaPozUst");
    qDosyaPozAlt = itemQuery("qDosyaPozAlt");
    // Only the datasets behind the grids can receive typed cells, so QDosyaPoz gets no handler.
    for (SqlDataSet *rows : {qDosyaPozUst, qDosyaPozAlt})
        rows->on.fieldChanged = [this](SqlDataSet &set, const QString &field) {
            manualEdited(set, field);
        };

    GridUst = itemGrid("GridUst", qDosyaPozUst, true, DelegateUst);
    GridAlt = itemGrid("GridAlt", qDosyaPozAlt, false, DelegateAlt);
    LblFooterUst = new QLabel(this);
    LblFooterUst->setObjectName(QStringLiteral("LblFooterUst"));
    LblFooterAlt = new QLabel(this);
    LblFooterAlt->setObjectName(QStringLiteral("LblFooterAlt"));
    edToplam = new QLineEdit(this);
    edToplam->setObjectName(QStringLiteral("edToplam"));
    edToplam->setReadOnly(true);
    edToplam->setAlignment(Qt::AlignRight);
    cbAnaPoz = new QCheckBox(QStringLiteral("Alt Kalemleri Göster"), this);
    cbAnaPoz->setObjectName(QStringLiteral("cbAnaPoz"));
    cbAnaPoz->setVisible(gTeminTuru != 2);
    // The order counts: the footers cover the rows that pass the filter, and the panes are shown
    // or hidden by whether such rows are left.
    connect(cbAnaPoz, &QCheckBox::toggled, this, [this] {
        applySubItemFilter();
        summarize();
        layoutGrids();
    });

    AcYeni = NamedAction(QStringLiteral("AcYeni"), QStringLiteral("&Ekle"), this);
    AcDuzelt = NamedAction(QStringLiteral("AcDuzelt"), QStringLiteral("&Düzelt"), this);
    AcSil = NamedAction(QStringLiteral("AcSil"), QStringLiteral("Sil"), this);
    AcPozCopy = NamedAction(QStringLiteral("AcPozCopy"), QStringLiteral("Kalem Kopyala"), this);
    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    AcElleGiris = NamedAction(QStringLiteral("AcElleGiris"), QStringLiteral("Elle Giriş"), this);
    AcElleGiris->setCheckable(true);
    acKdv = NamedAction(QStringLiteral("acKdv"), QStringLiteral("Toplu Kdv Düzenle"), this);
    acKdv->setVisible(gTeminTuru == 2);
    acKdv->setEnabled(bool(gItemsBulkVatEditor));
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    AcIlkSozlesmeBilgileriniOku = NamedAction(QStringLiteral("AcIlkSozlesmeBilgileriniOku"),
                                              QStringLiteral("İlk Sözleşme Bilgilerini Oku"), this);
    AcExceleGonder = NamedAction(QStringLiteral("AcExceleGonder"), QStringLiteral("Excel'e Aktar"), this);
    AcExceleGonder->setEnabled(false);
    addActions({AcYeni, AcDuzelt, AcSil, AcPozCopy, AcYazdir, AcElleGiris, AcKapat});
    // The actions run through guarded so that an AppError ends in a message box and does not
    // escape from a Qt slot.
    connect(AcYeni, &QAction::triggered, this, [this] { guarded([this] { AcYeniExecute(); }); });
    connect(AcDuzelt, &QAction::triggered, this, [this] { guarded([this] { AcDuzeltExecute(); }); });
    connect(AcSil, &QAction::triggered, this, [this] { guarded([this] { AcSilExecute(); }); });
    connect(AcPozCopy, &QAction::triggered, this, [this] { guarded([this] { AcPozCopyExecute(); }); });
    connect(AcYazdir, &QAction::triggered, this, [this] { guarded([this] { AcYazdirExecute(); }); });
    // The editor works outside this form's datasets, so the rows are read again afterwards.
    connect(acKdv, &QAction::triggered, this, [this] {
        guarded([this] {
            gItemsBulkVatEditor();
            refreshItems();
        });
    });
    connect(AcElleGiris, &QAction::toggled, this, &TFrmDosyaSozlesmePozlari::setManualEntry);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    for (auto [grid, footer] : {std::pair{GridUst, LblFooterUst}, std::pair{GridAlt, LblFooterAlt}}) {
        auto *pane = new QWidget(Splitter);
        auto *paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        paneLayout->addWidget(grid, 1);
        paneLayout->addWidget(footer);
        Splitter->addWidget(pane);
    }
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(cbAnaPoz);
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Toplam :"), this));
    totalRow->addWidget(edToplam);
    auto *buttons = ActionRow({AcYeni, AcDuzelt, AcSil, AcPozCopy, AcYazdir, AcElleGiris, acKdv},
                              {AcKapat}, this);
    BtnYazdir = findChild<QToolButton *>(QStringLiteral("BtnYazdir"));
    // The ongoing wizard's quick buttons: they come with the wizard.
    auto *quick = new QHBoxLayout;
    for (const char *caption : {"Hakediş No ve Tarihleri", "Yeşil Defter", "Fiyat Farkı"}) {
        if (!gFiyatFarkiVar && QLatin1String(caption) == QLatin1String("Fiyat Farkı"))
            continue;
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(caption));
        button->setEnabled(false);
        quick->addWidget(button);
    }
    quick->addStretch();
    auto *layout = new QVBoxLayout(clientArea());
    if (mode != 0)
        layout->addLayout(quick);
    layout->addWidget(Splitter, 1);
    layout->addLayout(totalRow);
    layout->addLayout(buttons);

    // With these two hooks the item form can ask for the current item and have the list reread
    // without knowing this class. They capture this, so they must not outlive the form.
    gKalemFormu.list.currentItem = [this] { return locateCurrent(true); };
    gKalemFormu.list.refresh = [this] { refreshItems(); };
    gKalemFormu.degisti = false;
    for (SqlDataSet *rows : {QDosyaPoz, qDosyaPozUst, qDosyaPozAlt})
        OpenChecked(*rows);
    const QList<GridField> fields = gridFields(gSozlesmeTipi);
    ShowOnlyFields(GridUst, fields, FieldOrder::AsListed);
    ShowOnlyFields(GridAlt, fields, FieldOrder::AsListed);
    applySubItemFilter();
    summarize();
    layoutGrids();
}

// Drops the hooks that point into this form before it goes, so that a later call through
// gKalemFormu cannot reach a destroyed object.
TFrmDosyaSozlesmePozlari::~TFrmDosyaSozlesmePozlari()
{
    gKalemFormu.list = {};
    gKalemFormu.ekSozlesmeKalemi = false;
}

// All three datasets are built here with the same query and file id, which is why a DOSYA_POZ_ID
// taken from a grid can be looked up in QDosyaPoz. TUTAR is worked out per row by ItemAmount and
// is not a stored column. Posted edits go to DOSYA_POZ, keyed by DOSYA_POZ_ID.
SqlDataSet *TFrmDosyaSozlesmePozlari::itemQuery(const char *name)
{
    auto *rows = new SqlDataSet(FileItemsQuery(), this);
    rows->setObjectName(QLatin1String(name));
    rows->setUpdateTable(QStringLiteral("DOSYA_POZ"), kId);
    rows->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    rows->addCalculatedField(QStringLiteral("TUTAR"), [](const DataRow &row) {
        return ItemAmount(row, gDosyaDecimalBirimFiyat);
    });
    return rows;
}

QTableView *TFrmDosyaSozlesmePozlari::itemGrid(const char *name, SqlDataSet *rows, bool upper,
                                               ItemGridDelegate *&delegate)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *model = SqlDataSetModel::attach(grid, rows);
    model->setDisplayFormat(QStringLiteral("TUTAR"), numberDisplay(QStringLiteral(",0.00")));
    model->setDisplayFormat(QStringLiteral("BIRIM_FIYATI"), numberDisplay(gMaskDosyaBirimFiyat));
    model->setDisplayFormat(QStringLiteral("PURSANTAJ"), numberDisplay(gMaskDosyaPursantaj));
    // AcElleGiris does not exist yet when the constructor builds the grids. The lambda asks for it
    // at the time of use, so the delegate follows the current state of the action.
    delegate = new ItemGridDelegate(rows, upper, [this] { return AcElleGiris->isChecked(); }, grid);
    grid->setItemDelegate(delegate);
    // Lets eventFilter see when this grid gets the focus.
    grid->installEventFilter(this);
    // In manual entry a double click opens the cell for typing, so the item form must stay away
    // then.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        if (!AcElleGiris->isChecked())
            AcDuzelt->trigger();
    });
    connect(grid, &QTableView::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { showItemsMenu(grid, at); });
    return grid;
}

// Catches AppError and nothing else; other exceptions pass through. Sil and Kalem Kopyala also
// catch AppError themselves to show a fixed text of their own.
template <class Action> void TFrmDosyaSozlesmePozlari::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

bool TFrmDosyaSozlesmePozlari::eventFilter(QObject *watched, QEvent *event)
{
    // Only entering a grid changes the value. When the focus moves on to a button, the last grid
    // stays noted, and the button's action works on that grid's row.
    if (event->type() == QEvent::FocusIn) {
        if (watched == GridUst)
            gKalemGridSecimi = 1;
        else if (watched == GridAlt)
            gKalemGridSecimi = 2;
    }
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// The two grid filters split on IsUpperGridRow, so a row can appear in one grid at most. QDosyaPoz
// drops hidden upper sub-items but keeps the fuel-deduction ones of the lower grid, even while
// that grid hides them.
void TFrmDosyaSozlesmePozlari::applySubItemFilter()
{
    const bool all = cbAnaPoz->isChecked();
    QDosyaPoz->setFilter([all](const DataRow &row) { return all || !IsHiddenUpperSubItem(row); });
    qDosyaPozUst->setFilter([all](const DataRow &row) {
        return IsUpperGridRow(row) && (all || !IsHiddenUpperSubItem(row));
    });
    qDosyaPozAlt->setFilter([all](const DataRow &row) {
        return !IsUpperGridRow(row) && (all || !IsHiddenLowerSubItem(row));
    });
}

// Counts what the filters let through, so it has to run after any change of rows or filter. The
// stored footers are used again by percentageOfOthers, and the total by done.
void TFrmDosyaSozlesmePozlari::summarize()
{
    footerUst_ = FooterOf(*qDosyaPozUst);
    footerAlt_ = FooterOf(*qDosyaPozAlt);
    LblFooterUst->setText(footerText(footerUst_, gSozlesmeTipi));
    LblFooterAlt->setText(footerText(footerAlt_, gSozlesmeTipi));
    gKalemlerToplami = ItemsTotal(footerUst_, footerAlt_, gSozlesmeTipi, gDosyaDecimalPursantaj);
    edToplam->setText(gSozlesmeTipi == 1
                          ? FormatNumber(gMaskDosyaPursantaj, gKalemlerToplami)
                          : FormatNumber(QStringLiteral(",0.00"), gKalemlerToplami) +
                                QStringLiteral(" TL"));
}

void TFrmDosyaSozlesmePozlari::layoutGrids()
{
    QWidget *upperPane = GridUst->parentWidget();
    QWidget *lowerPane = GridAlt->parentWidget();
    // A file without items shows the lower grid alone and no total, so there is still a grid to
    // right-click for "Ekle".
    if (QDosyaPoz->isEmpty()) {
        upperPane->hide();
        edToplam->hide();
        lowerPane->show();
        return;
    }
    edToplam->show();
    upperPane->setVisible(!qDosyaPozUst->isEmpty());
    lowerPane->setVisible(!qDosyaPozAlt->isEmpty());
    // Before the first layout the splitter may have hardly any height; with at least 2, each half
    // still gets 1.
    const int height = std::max(Splitter->height(), 2);
    // An empty lower grid gives its space to the upper one. In the opposite case the halves do no
    // harm, because a splitter gives a hidden pane no room.
    if (qDosyaPozAlt->isEmpty())
        Splitter->setSizes({height, 0});
    else
        Splitter->setSizes({height / 2, height / 2});
}

// Throws away an edit still open before reopening, so a typed value not yet posted is lost here.
// The file id is set again because gDosyaID may have changed since the form was built. The filter
// is not set again; toggling cbAnaPoz does that.
void TFrmDosyaSozlesmePozlari::refreshItems()
{
    for (SqlDataSet *rows : {QDosyaPoz, qDosyaPozUst, qDosyaPozAlt}) {
        CancelIfEditing(*rows);
        rows->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
        ReopenDataSet(*rows);
    }
    summarize();
    layoutGrids();
}

void SetItemsBulkVatEditor(std::function<void()> editor)
{
    gItemsBulkVatEditor = std::move(editor);
}

// Returns the DOSYA_POZ_ID of the current item and leaves QDosyaPoz standing on it, which callers
// rely on when they read its fields; 0 means there is none. If neither grid was entered, QDosyaPoz
// stays where it is. With fallBackToParent, a sub-item that cannot be found gives its parent: row
// 52 with POZ_ID 40 returns 40, and without the fallback 0.
int TFrmDosyaSozlesmePozlari::locateCurrent(bool fallBackToParent)
{
    SqlDataSet *entered = gKalemGridSecimi == 1   ? qDosyaPozUst
                          : gKalemGridSecimi == 2 ? qDosyaPozAlt
                                                  : nullptr;
    if (entered) {
        if (entered->isEmpty())
            return 0;
        if (!QDosyaPoz->locate(kId, entered->value(kId)) &&
            !(fallBackToParent && QDosyaPoz->locate(kId, entered->value(QStringLiteral("POZ_ID")))))
            return 0;
    }
    return QDosyaPoz->isEmpty() ? 0 : QDosyaPoz->asInt(kId);
}

// What the other items already take of the contract, from the footers of the last summarize. With
// a total of 100 and an own share of 30 the result is 70; a new item passes zero and gets the
// whole total. Contracts other than type 1 get a default Decimal.
Decimal TFrmDosyaSozlesmePozlari::percentageOfOthers(const Decimal &own) const
{
    if (gSozlesmeTipi != 1 || QDosyaPoz->isEmpty())
        return {};
    return ItemsTotal(footerUst_, footerAlt_, 1, gDosyaDecimalPursantaj) - own;
}

void TFrmDosyaSozlesmePozlari::AcYeniExecute()
{
    if (gArsivde) {
        DlgInfo(kArsivdeEkle);
        return;
    }
    const auto itemCount = [] {
        return CountRecords(QStringLiteral("DOSYA_POZ WHERE DOSYA_ID = :PrmDosyaID"),
                            {{QStringLiteral(":PrmDosyaID"), gDosyaID}});
    };
    // The number of items is compared again after the loop, so an added item arms the warning even
    // if degisti was not set.
    const int before = itemCount();
    // One round is the choice of a kind followed by the item form. It repeats when the form asks
    // to go back to the choice, or when the user wants another new item. "Vazgeç" leaves kind at 0
    // and the box unticked, so both conditions are false and the loop ends.
    do {
        gKalemFormu.digerKalemlerPursantaj = percentageOfOthers(Decimal());
        int kind = 0;
        ShowDosyaPozKaydi(kind, newAfterSave_);
        // Both flags are set before OpenItemForm because the form may change them, and the loop
        // condition reads them afterwards.
        gKalemFormu.geriDonuldu = false;
        gKalemFormu.yeniKayitAc = newAfterSave_;
        if (kind > 0)
            OpenItemForm(kind, true);
        // Another new item needs the tick, the form's consent in yeniKayitAc, and a recorded
        // change; without the last, a form left without saving would open again.
        newAfterSave_ = newAfterSave_ && gKalemFormu.yeniKayitAc && gKalemFormu.degisti;
    } while (gKalemFormu.geriDonuldu || newAfterSave_);
    if (gKalemFormu.degisti || itemCount() != before)
        ArmDikkatMesaji();
    refreshItems();
}

void TFrmDosyaSozlesmePozlari::AcDuzeltExecute()
{
    if (QDosyaPoz->isEmpty())
        return;
    gKalemFormu.puantajYenile = false;
    // With the fallback, a sub-item missing from QDosyaPoz opens its parent, which is where it is
    // edited anyway.
    const int id = locateCurrent(true);
    if (id <= 0)
        return;
    // A filled POZ_ID marks a generated sub-item. The user is told which parent to edit, and no
    // form opens.
    if (!QDosyaPoz->value(QStringLiteral("POZ_ID")).isNull()) {
        const auto parent = CreateParamQuery(
            QStringLiteral("SELECT KODU, TANIMI FROM DOSYA_POZ WHERE DOSYA_POZ_ID = :PrmPozID"),
            {{QStringLiteral(":PrmPozID"), QDosyaPoz->value(QStringLiteral("POZ_ID"))}}, true);
        DlgInfo(SubItemEditText(QDosyaPoz->asString(QStringLiteral("KODU")),
                                QDosyaPoz->asString(QStringLiteral("TANIMI")),
                                parent->asString(QStringLiteral("KODU")),
                                parent->asString(QStringLiteral("TANIMI"))));
        return;
    }
    // The item's own percentage is taken out, so the form can add the newly typed one without
    // counting the item twice.
    gKalemFormu.digerKalemlerPursantaj =
        percentageOfOthers(QDosyaPoz->asDecimal(QStringLiteral("PURSANTAJ")));
    gKalemFormu.degisti = false;
    // Read before the form opens: editing may change the code, and the refresh hook can reopen
    // QDosyaPoz. ReconfigureKalem therefore gets the code from before the edit.
    const QString kodu = QDosyaPoz->asString(QStringLiteral("KODU"));
    CloseHakedisForms();
    OpenItemForm(QDosyaPoz->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")), false);
    // An archived item can still be opened, but nothing is reconfigured for it.
    if (gKalemFormu.degisti && !gArsivde) {
        ArmDikkatMesaji();
        ReconfigureKalem(id, kodu);
    }
    gKalemFormu.puantajYenile = false;
    refreshItems();
}

// The checks go from cheap to final: archive state, the refusals of DeleteRefusal, the user's
// confirmation, then the delete. The user is not asked about an item that would be refused anyway.
void TFrmDosyaSozlesmePozlari::AcSilExecute()
{
    if (QDosyaPoz->isEmpty())
        return;
    if (gArsivde) {
        DlgInfo(QStringLiteral("Dosyanız Arşivde..! Pozu silmek istiyorsanız dosyanızı arşivden "
                               "almanız gerekmektedir."));
        return;
    }
    // No fallback to the parent here: a sub-item that cannot be found gives 0, and its main item
    // is not deleted in its place.
    const int id = locateCurrent();
    if (id <= 0)
        return;
    const QString refusal = DeleteRefusal(id, gHakedisID);
    if (!refusal.isEmpty()) {
        DlgInfo(refusal);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kalem Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // DeleteItem works in one transaction, so after an AppError the item is still complete. The
    // box gives a general reason in place of the error's own text, and the list is reread in both
    // cases.
    try {
        DeleteItem(id, gDosyaNo, objectName());
    } catch (const AppError &) {
        DlgError(QStringLiteral("Bu Kayıt Silinemez. İlişkili Kayıtlar Bulunmaktadır. \r(Yeşil "
                                "Defter, Puantaj Cetvelleri vb..)"));
    }
    refreshItems();
    ArmDikkatMesaji();
}

void TFrmDosyaSozlesmePozlari::AcPozCopyExecute()
{
    // As with deleting, no fallback: a sub-item must not lead to a copy of its parent without
    // notice.
    const int id = locateCurrent();
    if (id <= 0)
        return;
    // Sub-items are copied along with their main item by CopyItem, so one alone is refused.
    if (!QDosyaPoz->value(QStringLiteral("POZ_ID")).isNull()) {
        DlgInfo(QStringLiteral("Fazla Mesai Kalemidir. Tek Başına Kopyalanamaz..!"));
        return;
    }
    try {
        CopyItem(id, gDosyaNo, objectName());
    } catch (const AppError &) {
        // The same text appears whichever part of the copy failed; the transaction leaves no
        // partial copy.
        DlgError(QStringLiteral("Tekrarlanan Kalem No"));
    }
    refreshItems();
}

void TFrmDosyaSozlesmePozlari::AcYazdirExecute()
{
    AcYazdir->setEnabled(false);
    // A cell may still be open in manual entry. The refresh drops that edit, so the grids go back
    // to the stored rows before the report is called.
    if (AcElleGiris->isChecked())
        refreshItems();
    PrintReport(objectName());
    AcYazdir->setEnabled(true);
}

void TFrmDosyaSozlesmePozlari::showItemsMenu(QTableView *grid, const QPoint &at)
{
    // Noted by hand so that locateCurrent uses the grid under the mouse, whatever had the focus
    // before.
    gKalemGridSecimi = grid == GridUst ? 1 : 2;
    QMenu menu(this);
    menu.addActions({AcYeni, AcDuzelt, AcSil});
    // Also moves QDosyaPoz to the clicked grid's row, so the kind read next belongs to that row.
    // Copying is not offered for kind 10.
    const int id = locateCurrent();
    if (id > 0 && QDosyaPoz->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")) != 10)
        menu.addAction(AcPozCopy);
    menu.addAction(AcYazdir);
    // A table view reports the position relative to its viewport, not to the whole widget with its
    // headers, so the viewport has to map it.
    menu.exec(grid->viewport()->mapToGlobal(at));
}

// Turns cell editing on and selects single cells, so that a typed key goes to one field; off
// brings back whole-row selection. The delegate follows the same action.
void TFrmDosyaSozlesmePozlari::setManualEntry(bool on)
{
    for (QTableView *grid : {GridUst, GridAlt}) {
        grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    }
}

// A typed cell is stored at once, once the grid has handed it over; both
// grids and the totals then show the stored rows.
void TFrmDosyaSozlesmePozlari::manualEdited(SqlDataSet &rows, const QString &field)
{
    // Outside manual entry a changed field has no consequences here: nothing is derived from it
    // and nothing is posted.
    if (!AcElleGiris->isChecked())
        return;
    if (field.compare(QLatin1String("MIKTAR"), Qt::CaseInsensitive) == 0)
        ApplyManualQuantity(rows);
    else if (field.compare(QLatin1String("PURSANTAJ"), Qt::CaseInsensitive) == 0 && gSozlesmeTipi == 1)
        ApplyManualPercentage(rows, gSozlesmeBedeli, gDosyaDecimalBirimFiyat);
    // This handler runs while the dataset is still inside the field change. Posting and reopening
    // here would replace the rows under the running call, so both wait for the next turn of the
    // event loop. With this as context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this, set = &rows] { postManualEdit(set); });
}

void TFrmDosyaSozlesmePozlari::postManualEdit(SqlDataSet *rows)
{
    // Several changed fields can queue several calls. The first one posts the row, and the later
    // ones find no open edit and leave.
    if (!rows->isEditing())
        return;
    try {
        PostChecked(*rows);
    } catch (const AppError &e) {
        DlgError(e.message());
        // A row that could not be stored must not stay in edit mode; the refresh below then shows
        // the stored values again.
        CancelIfEditing(*rows);
    }
    refreshItems();
}

// QDialog sends both accept and reject through here, so each of these closings gets the same
// checks. The warnings inform and do not stop the form from closing.
void TFrmDosyaSozlesmePozlari::done(int result)
{
    // A typed value not yet posted is given up on closing.
    for (SqlDataSet *rows : {qDosyaPozUst, qDosyaPozAlt})
        CancelIfEditing(*rows);
    switch (CloseWarningFor(!QDosyaPoz->isEmpty(), gSozlesmeTipi, gSozlesmeBedeli, gKalemlerToplami,
                            gDosyaDecimalPursantaj, ReadDikkatAyari())) {
    case CloseWarning::AmountsDiffer:
        ShowDikkatMesaji();
        break;
    case CloseWarning::PercentageNot100:
        WarningBox(QStringLiteral("Toplam Pursantaj 100 Değildir!!!"));
        break;
    case CloseWarning::None:
        break;
    }
    CloseHakedisForms();
    TFormDxSkinModal1::done(result);
    // A form shown without exec has no caller waiting to free it, so it releases itself. A modal
    // one is freed after exec in ShowDosyaSozlesmePozlari, and in mode 2 the form is left to
    // whoever received it.
    if (!isModal() && mode_ != 2)
        ReleaseOnClose(this, frmDosyaSozlesmePozlari);
}

// The returned pointer tells how the form was opened. Mode 2 gives it back without showing it, for
// the caller to place; the embedded and the non-modal form come back already shown. After a modal
// run the form is freed, so the result is null.
TFrmDosyaSozlesmePozlari *ShowDosyaSozlesmePozlari(bool NoModal, int Mode)
{
    TFrmDosyaSozlesmePozlari *form = OpenFormOnce(frmDosyaSozlesmePozlari, Mode);
    if (Mode == 2)
        return form;
    // Comes before the NoModal test: with the wizard docked, a mode 0 list is embedded there even
    // if the caller asked for a modal one.
    if (Mode == 0 && OngoingWorkWizardDocked()) {
        OngoingWorkWizard().embed(form);
        form->show();
        return form;
    }
    if (NoModal) {
        form->show();
        return form;
    }
    form->exec();
    FreeFormVar(frmDosyaSozlesmePozlari);
    return nullptr;
}

// Null while no list is open, since the QPointer clears itself when the form is destroyed.
TFrmDosyaSozlesmePozlari *OpenDosyaSozlesmePozlari()
{
    return frmDosyaSozlesmePozlari.data();
}
