/*
 * Runs the form that adds or edits one contract item as a wizard of stacked pages. The constructor
 * only builds controls, datasets and hooks; prepare must follow, as it copies the file's values,
 * opens the item query and hands over to prepareRow, which appends or edits the row.
 * AcKaydetExecute then checks and stores the item and either closes the form or calls prepareRow
 * again. Closing goes through done, which cancels an unfinished row. The global gKalemFormu
 * carries the typing flag, the page Kaydet was pressed on and the remembered checkboxes between
 * these steps.
 */
#include "TifrmDosyaPozKaydi.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EnterMovesFocus.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "FileOptionsPush.h"
#include "FrmUyari.h"
#include "HolidayChoiceModel.h"
#include "MemTable.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Empty until SetItemPoolPicker is called; prepare and AcBulExecute test it first, because calling
// an empty std::function throws.
ItemPoolPicker gItemPoolPicker;

QLineEdit *boundLine(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    bindField(edit, rows, field);
    return edit;
}

} // namespace

void SetItemPoolPicker(ItemPoolPicker picker)
{
    gItemPoolPicker = std::move(picker);
}

// A pending re-save wins over the list: with gKaydedilecekPozID 12 and the list on item 7 the
// result is 12. With neither the result is 0, and an edit whose id matches no row ends in the
// AppError of prepare.
int ItemToEdit()
{
    if (gKaydedilecekPozID > 0)
        return gKaydedilecekPozID;
    return gKalemFormu.list.currentItem ? gKalemFormu.list.currentItem() : 0;
}

// Hands back a copy, so a form keeps the values as they were when its prepare ran; later changes
// of the globals reach it only through another prepare.
ItemFileContext CurrentItemFile()
{
    ItemFileContext file;
    file.dosyaId = gDosyaID;
    file.dosyaNo = gDosyaNo;
    file.teminTuru = gTeminTuru;
    file.sozlesmeTipi = gSozlesmeTipi;
    file.puantajCetvelTipi = gPuantajCetvelTipi;
    file.iseBaslama = gIseBaslamaTarihi.date();
    file.isBitis = gIsBitisTarihi.date();
    // Without an open payment the start date stays null, so a date still held in gHakedisBasTarihi
    // is not taken for a current one.
    file.hakedisBaslangic = gHakedisID > 0 ? gHakedisBasTarihi.date() : QDate();
    file.cokluKdv = gCokluKDV;
    file.cokluTevkifat = gCokluTevkifat;
    file.arsivde = gArsivde;
    file.kilitliHakedisVar = gKilitliHakedisVar;
    file.fiyatFarkiVar = gFiyatFarkiVar;
    file.ffMadde = gFFMadde;
    file.madde5Abc = gMadde5ABC;
    file.elektronikHaberlesme = gElektronikHaberlesme;
    return file;
}

TifrmDosyaPozKaydi::TifrmDosyaPozKaydi(int kind, const QString &title) : kind_(kind), title_(title)
{
    setObjectName(QStringLiteral("ifrmDosyaPozKaydi"));
    LblCapt->setText(title);
    InitFormResources(ImgCapt, 10);
    new EnterMovesFocus(this);

    qDosyaPoz = new SqlDataSet(FileItemsQuery(), this);
    qDosyaPoz->setObjectName(QStringLiteral("qDosyaPoz"));
    qDosyaPoz->setUpdateTable(QStringLiteral("DOSYA_POZ"), QStringLiteral("DOSYA_POZ_ID"));
    // The base's defaults go in first so that a kind's newRecord can replace them. file_ is read
    // when the hook runs, so prepare must have filled it by then.
    qDosyaPoz->on.newRecord = [this](SqlDataSet &q) {
        ApplyNewItemDefaults(q, file_, gKalemFormu.listOpen() && gKalemFormu.ekSozlesmeKalemi);
        newRecord(q);
    };
    // The original quantity is handled only while the items list is open; the kind's hook follows
    // and sees the result.
    qDosyaPoz->on.beforePost = [this](SqlDataSet &q) {
        if (gKalemFormu.listOpen())
            ApplyOriginalQuantity(q);
        beforeItemPost(q);
    };
    lqTevkifat = new SqlDataSet(TevkifatQuery(), this);
    lqTevkifat->setObjectName(QStringLiteral("lqTevkifat"));
    lqTevkifat->setReadOnly(true);
    MPozTatilGunleri = new MemTable({}, this);
    MPozTatilGunleri->setObjectName(QStringLiteral("MPozTatilGunleri"));
    mTekrarliKalemler = new MemTable({QStringLiteral("KODU"), QStringLiteral("TANIMI")}, this);
    mTekrarliKalemler->setObjectName(QStringLiteral("mTekrarliKalemler"));

    PCPozKaydi = new QStackedWidget(this);
    PCPozKaydi->setObjectName(QStringLiteral("PCPozKaydi"));
    PPozTanim = new QWidget(PCPozKaydi);
    PPozTanim->setObjectName(QStringLiteral("PPozTanim"));
    EDKodu = boundLine(PPozTanim, "EDKodu", qDosyaPoz, QStringLiteral("KODU"));
    EDTanimi = boundLine(PPozTanim, "EDTanimi", qDosyaPoz, QStringLiteral("TANIMI"));
    MakeShortEditor(EDKodu, 20);
    AcBul = NamedAction(QStringLiteral("AcBul"), QStringLiteral("Kalem Havuzundan &Seç"), this);
    auto *pageTitle = new QLabel(QStringLiteral("Poz Tanımlama"), PPozTanim);
    topFields_ = new QFormLayout;
    topFields_->addRow(QStringLiteral("Kalem No"), EDKodu);
    topFields_->addRow(QStringLiteral("Tanımı"), EDTanimi);
    auto *firstPage = new QVBoxLayout(PPozTanim);
    firstPage->addWidget(pageTitle);
    firstPage->addLayout(topFields_);
    firstPage->addWidget(ActionButton(AcBul, PPozTanim), 0, Qt::AlignLeft);
    firstPage->addStretch();
    PCPozKaydi->addWidget(PPozTanim);

    gbKdv = new QGroupBox(QStringLiteral("KDV"), this);
    gbKdv->setObjectName(QStringLiteral("gbKdv"));
    EDKDV = new AmountEdit(gbKdv);
    EDKDV->setObjectName(QStringLiteral("EDKDV"));
    EDKDV->setDecimals(2);
    bindField(EDKDV, qDosyaPoz, QStringLiteral("KDV"));
    (new QFormLayout(gbKdv))->addRow(QStringLiteral("KDV Oranı %"), EDKDV);
    gbTevkifat = new QGroupBox(QStringLiteral("Tevkifat"), this);
    gbTevkifat->setObjectName(QStringLiteral("gbTevkifat"));
    EDTEVKIFAT_ORAN_ID = new QComboBox(gbTevkifat);
    EDTEVKIFAT_ORAN_ID->setObjectName(QStringLiteral("EDTEVKIFAT_ORAN_ID"));
    // The base's own rate combo joins the list that addTevkifatEditor extends, so loadTevkifat
    // fills and binds them in one loop.
    tevkifatEditors_.append({EDTEVKIFAT_ORAN_ID, QStringLiteral("TEVKIFAT_ORAN_ID")});
    LblTevkifat = new QLabel(QStringLiteral("Tevkifat Oranı"), gbTevkifat);
    auto *tevkifat = new QGridLayout(gbTevkifat);
    tevkifat->addWidget(LblTevkifat, 0, 0);
    tevkifat->addWidget(EDTEVKIFAT_ORAN_ID, 0, 1);

    PnlTatil = new QWidget(this);
    PnlTatil->setObjectName(QStringLiteral("PnlTatil"));
    GridTatil = new QTableView(PnlTatil);
    GridTatil->setObjectName(QStringLiteral("GridTatil"));
    HolidayChoiceModel::attach(GridTatil, MPozTatilGunleri);
    (new QVBoxLayout(PnlTatil))->addWidget(GridTatil);

    EDKayitEkle = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    EDKayitEkle->setObjectName(QStringLiteral("EDKayitEkle"));
    EDKayitEkle->setToolTip(QStringLiteral("Poz kaydı tamamlandıktan sonra, yeni kayıt açar."));
    CBPozKayitEkle = new QCheckBox(QStringLiteral("Mal/Hizmet Kalem Havuzuna Kaydet"), this);
    CBPozKayitEkle->setObjectName(QStringLiteral("CBPozKayitEkle"));
    CBPozKayitEkle->setToolTip(QStringLiteral("Malzeme kaydı tamamlandıktan sonra, yeni kayıt açar."));

    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("&Vazgeç"), this);
    AcVazgec->setShortcut(Qt::Key_Escape);
    AcKaydet = NamedAction(QStringLiteral("AcKaydet"), QStringLiteral("&Kaydet"), this);
    AcGeri = NamedAction(QStringLiteral("AcGeri"), QStringLiteral("Geri"), this);
    AcIleri = NamedAction(QStringLiteral("AcIleri"), QStringLiteral("İleri"), this);
    addActions({AcVazgec, AcKaydet, AcGeri, AcIleri, AcBul});
    connect(AcKaydet, &QAction::triggered, this, &TifrmDosyaPozKaydi::AcKaydetExecute);
    connect(AcVazgec, &QAction::triggered, this, &TifrmDosyaPozKaydi::AcVazgecExecute);
    connect(AcGeri, &QAction::triggered, this, &TifrmDosyaPozKaydi::AcGeriExecute);
    connect(AcIleri, &QAction::triggered, this, &TifrmDosyaPozKaydi::AcIleriExecute);
    connect(AcBul, &QAction::triggered, this, &TifrmDosyaPozKaydi::AcBulExecute);
    // In add mode Geri stays usable on page 0, where it leaves the form; in edit mode it has
    // nowhere to go from there. The signal comes only when the index changes, which is why
    // prepareRow also sets the button itself.
    connect(PCPozKaydi, &QStackedWidget::currentChanged, this, [this](int page) {
        if (!addMode())
            AcGeri->setEnabled(page > 0);
    });

    auto *bar = new QHBoxLayout;
    bar->addWidget(EDKayitEkle);
    bar->addWidget(CBPozKayitEkle);
    bar->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton(AcVazgec, this));
    buttons->addStretch();
    buttons->addWidget(ActionButton(AcGeri, this));
    buttons->addWidget(ActionButton(AcIleri, this));
    BtnKaydet = ActionButton(AcKaydet, this);
    buttons->addWidget(BtnKaydet);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PCPozKaydi, 1);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    resize(640, 460);
}

// Clears the pointer only if it still names this form, as another form may have registered itself
// in the meantime.
TifrmDosyaPozKaydi::~TifrmDosyaPozKaydi()
{
    if (gKalemFormu.aktifForm == this)
        gKalemFormu.aktifForm = nullptr;
}

void TifrmDosyaPozKaydi::addPage(QWidget *page)
{
    PCPozKaydi->addWidget(page);
}

// The cast is unchecked and holds because the constructor gives PPozTanim a QVBoxLayout; change
// the two together.
QVBoxLayout *TifrmDosyaPozKaydi::firstPageLayout() const
{
    return static_cast<QVBoxLayout *>(PPozTanim->layout());
}

// Rests on the QGridLayout made in the constructor. Row 0 is taken there, so a kind's own rows
// start at 1.
QGridLayout *TifrmDosyaPozKaydi::tevkifatRows() const
{
    return static_cast<QGridLayout *>(gbTevkifat->layout());
}

// Call it before prepare: loadTevkifat runs ahead of prepareKind, so an editor added in
// prepareKind misses the filling and the binding.
void TifrmDosyaPozKaydi::addTevkifatEditor(QComboBox *editor, const QString &field)
{
    tevkifatEditors_.append({editor, field});
}

void TifrmDosyaPozKaydi::prepare(bool addMode, int dosyaPozId)
{
    // Comes first because the group visibility, the date of the rates and the new-row defaults
    // read file_.
    file_ = CurrentItemFile();
    dosyaPozId_ = addMode ? 0 : dosyaPozId;
    importRunning_ = false;
    // The mode is the window's title; the caption panel keeps the kind.
    setWindowTitle(addMode ? QStringLiteral("Ekle") : QStringLiteral("Düzelt"));
    LblCapt->setText(title_);
    gbKdv->setVisible(file_.cokluKdv);
    gbTevkifat->setVisible(file_.cokluTevkifat);
    AcBul->setEnabled(addMode && bool(gItemPoolPicker));
    EDKayitEkle->setVisible(addMode);
    // The boxes take up the state that done saved from the last add form.
    if (addMode) {
        EDKayitEkle->setChecked(gKalemFormu.yeniKayitAc);
        CBPozKayitEkle->setChecked(gKalemFormu.havuzaKaydet);
    }
    // The rate combos get their entries before the item row is opened, so a stored rate has an
    // entry to select.
    loadTevkifat();
    prepareKind();

    qDosyaPoz->close();
    qDosyaPoz->setParam(QStringLiteral("PrmDosyaID"), file_.dosyaId);
    // Narrows the file's items to the one being edited. The lambda holds its own copy of the id
    // and does not reach back into the form.
    if (!addMode) {
        const int id = dosyaPozId_;
        qDosyaPoz->setFilter(
            [id](const DataRow &row) { return row.asInt(QStringLiteral("DOSYA_POZ_ID")) == id; });
    }
    OpenChecked(*qDosyaPoz);
    // An empty result is normal when adding to a new file, but an edit has nothing to show.
    // ShowItemForm catches the error, frees the form and passes it on.
    if (!addMode && qDosyaPoz->isEmpty())
        throw AppError(QStringLiteral("Düzeltilecek kalem bulunamadı."));
    prepareRow();
    watchTyping();
}

// Opening step 4, also the fresh row after a save with "Kaydet' den sonra
// yeni kayıt aç".
void TifrmDosyaPozKaydi::prepareRow()
{
    PCPozKaydi->setCurrentIndex(0);
    if (addMode()) {
        qDosyaPoz->append();
        // Set after append, so the defaults from the new-record hook cannot leave another kind in
        // the row.
        qDosyaPoz->setValue(QStringLiteral("PUANTAJ_CETVEL_ID"), kind_);
    } else {
        qDosyaPoz->edit();
        // An item of an archived file can be viewed but not stored: the disabled AcKaydet also
        // stops direct calls, since AcKaydetExecute tests it.
        if (file_.arsivde) {
            PPozTanim->setEnabled(false);
            PnlTatil->setEnabled(false);
            AcKaydet->setEnabled(false);
        }
    }
    TatilGunleriDoldur();
    AcGeri->setEnabled(addMode());
    // With three pages İleri is on and Kaydet hidden; with the first page alone it is the reverse.
    AcIleri->setEnabled(PCPozKaydi->count() > 1);
    showKaydet(PCPozKaydi->count() == 1);
    // Runs after the buttons are set, so a kind can still change them for its row.
    rowReady();
    FocusIfCan(EDKodu);
}

void TifrmDosyaPozKaydi::restartNewRow()
{
    CancelIfEditing(*qDosyaPoz);
    prepareRow();
}

// Hides the button only. The action stays enabled, so a direct AcKaydetExecute saves from
// whichever page is showing.
void TifrmDosyaPozKaydi::showKaydet(bool shown)
{
    BtnKaydet->setVisible(shown);
}

void TifrmDosyaPozKaydi::loadTevkifat()
{
    if (!file_.cokluTevkifat)
        return;
    lqTevkifat->close();
    const QDate date = TevkifatDate(file_);
    // Without a valid date the parameter is passed as null instead of an invalid date-time.
    lqTevkifat->setParam(QStringLiteral("pTarih"),
                         date.isValid() ? QVariant(date.startOfDay()) : QVariant());
    OpenChecked(*lqTevkifat);
    // The query is read once and walked again for each combo. A rate of 50 named X becomes the
    // entry "50 - X" with its ID as data; clearing first keeps a repeated prepare from doubling
    // the entries.
    for (const auto &[editor, field] : tevkifatEditors_) {
        editor->clear();
        for (int row = 0; row < lqTevkifat->recordCount(); ++row) {
            lqTevkifat->moveTo(row);
            editor->addItem(lqTevkifat->asString(QStringLiteral("ORAN")) + QStringLiteral(" - ") +
                                lqTevkifat->asString(QStringLiteral("TANIM")),
                            lqTevkifat->value(QStringLiteral("ID")));
        }
        bindField(editor, qDosyaPoz, field);
    }
}

// Any key typed into an editor marks the item as changed by the user.
void TifrmDosyaPozKaydi::watchTyping()
{
    for (QWidget *editor : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(editor) || qobject_cast<QAbstractSpinBox *>(editor) ||
            qobject_cast<QComboBox *>(editor) || qobject_cast<QPlainTextEdit *>(editor))
            editor->installEventFilter(this);
    }
}

// A key counts when it yields text: "a" does, an arrow key or Shift alone does not. Values set by
// code send no key events and so leave degisti alone. The event is passed on, so typing works as
// usual.
bool TifrmDosyaPozKaydi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
        gKalemFormu.degisti = true;
    return TFormDxSkinModal1::eventFilter(watched, event);
}

// True means the save has to stop, the opposite sense of kindChecks, so a kind must turn the
// result round.
bool TifrmDosyaPozKaydi::BosAlanKontrol(QWidget *aEdit, const QString &aMsg, int aIndex)
{
    if (!EditorIsEmpty(aEdit))
        return false;
    DlgWarning(aMsg);
    showFailedField(aIndex, aEdit);
    return true;
}

// Example: Kaydet pressed on page 1 and the field on page 0 gives 0 < 1, so İleri comes back and
// Kaydet hides, as after a step back. A field on page 1 itself leaves the buttons alone.
void TifrmDosyaPozKaydi::showFailedField(int page, QWidget *editor)
{
    PCPozKaydi->setCurrentIndex(page);
    if (page < gKalemFormu.kayitSayfasi) {
        AcIleri->setEnabled(true);
        showKaydet(false);
    }
    // Forgets the page of this save, so a later check made outside a save does not switch the
    // buttons.
    gKalemFormu.kayitSayfasi = 0;
    FocusIfCan(editor);
}

void TifrmDosyaPozKaydi::failRule(const QString &text, QWidget *editor)
{
    DlgError(text);
    showFailedField(0, editor);
}

// An edited item is not checked, or it would collide with its own number.
bool TifrmDosyaPozKaydi::AyniKodVarKontrol(bool aExcel)
{
    if (aExcel || !addMode())
        return false;
    if (!ItemNumberTaken(file_.dosyaId, EDKodu->text()))
        return false;
    DlgWarning(QStringLiteral("Aynı Kalem Kodlu Kayıt Mevcuttur! Lütfen Yeni Bir Kalem Kodu Giriniz."));
    showFailedField(0, EDKodu);
    return true;
}

// Runs after the item is stored; a refusal is only reported and does not undo the item.
void TifrmDosyaPozKaydi::PozuHavuzaEkle()
{
    const QString refusal = AddItemToPool(*qDosyaPoz, file_.teminTuru);
    if (!refusal.isEmpty())
        DlgError(refusal);
}

void TifrmDosyaPozKaydi::TatilGunleriDoldur()
{
    LoadItemHolidays(*MPozTatilGunleri, dosyaPozId_, holidayKinds());
}

void TifrmDosyaPozKaydi::AcKaydetExecute()
{
    // ShowItemFormOrSave calls this method directly, past the action, so the disabled state has to
    // be tested here.
    if (!AcKaydet->isEnabled())
        return;
    ItemSave::beginSave(gKalemFormu, *qDosyaPoz,
                        [](const QString &question) { return DlgConfirm(question) == mrYes; });
    if (!gKalemFormu.kaydetIzni) {
        // Noted before reject, because done reads it there to clear the typing flag.
        refusedAfterTyping_ = !addMode() && gKalemFormu.degisti;
        reject();
        return;
    }
    // Kept for showFailedField, which compares it with the failing field's page.
    gKalemFormu.kayitSayfasi = PCPozKaydi->currentIndex();
    // The first failing check ends the chain, so the user gets one message at a time. A pool
    // transfer skips the checks; its numbers are refused by the store below.
    if (!gKalemFormu.havuzAktarimi &&
        (!kindChecks() || AyniKodVarKontrol(importRunning_) || !checksAfterNumber()))
        return;
    beforeStore();
    try {
        // kindWrites goes in as a callback so that it runs inside the store: if it fails, the item
        // is undone with it.
        ItemSave::store(*qDosyaPoz, storesHolidays() ? MPozTatilGunleri : nullptr, addMode(),
                        {file_.dosyaNo, objectName()},
                        [this](SqlDataSet &item) { kindWrites(item); });
        if (CBPozKayitEkle->isChecked())
            PozuHavuzaEkle();
    } catch (const AppError &e) {
        // The import has to see the failure itself, so no box is shown and the page stays put.
        if (importRunning_)
            throw;
        PCPozKaydi->setCurrentIndex(0);
        FocusIfCan(EDKodu);
        // A pool transfer gathers the refused items without a box for each; AcBulExecute offers
        // the list once at the end.
        if (gKalemFormu.havuzAktarimi)
            mTekrarliKalemler->appendRow({{QStringLiteral("KODU"), EDKodu->text()},
                                          {QStringLiteral("TANIMI"), EDTanimi->text()}});
        else
            DlgWarning(ItemSave::failedText(e.message()));
        return;
    }
    // The typing flag is reset because it belonged to the stored item and would otherwise count
    // for the fresh row.
    if (EDKayitEkle->isChecked() && addMode()) {
        gKalemFormu.degisti = false;
        if (gKalemFormu.listOpen())
            gKalemFormu.list.refresh();
        prepareRow();
        return;
    }
    if (importRunning_) {
        prepareRow();
        return;
    }
    accept();
}

void TifrmDosyaPozKaydi::AcVazgecExecute()
{
    CancelIfEditing(*qDosyaPoz);
    gKalemFormu.degisti = false;
    reject();
}

// On page 0 an add sets geriDonuldu before closing, which tells this apart from Vazgeç; an edit
// does nothing there. From a later page it steps back one, where a page always follows, so İleri
// is on and Kaydet hidden.
void TifrmDosyaPozKaydi::AcGeriExecute()
{
    const int page = PCPozKaydi->currentIndex();
    if (page == 0) {
        if (addMode()) {
            gKalemFormu.geriDonuldu = true;
            CancelIfEditing(*qDosyaPoz);
            reject();
        }
        return;
    }
    PCPozKaydi->setCurrentIndex(page - 1);
    AcIleri->setEnabled(true);
    showKaydet(false);
}

// With three pages, going from 0 to 1 gives 2 < 3, so İleri stays on; going on to 2 gives 3 < 3,
// so İleri goes off and Kaydet appears.
void TifrmDosyaPozKaydi::AcIleriExecute()
{
    const int next = PCPozKaydi->currentIndex() + 1;
    if (next >= PCPozKaydi->count())
        return;
    PCPozKaydi->setCurrentIndex(next);
    AcIleri->setEnabled(next + 1 < PCPozKaydi->count());
    showKaydet(!AcIleri->isEnabled());
}

void TifrmDosyaPozKaydi::AcBulExecute()
{
    if (!gItemPoolPicker)
        return;
    // Emptied first so that the list holds only the items refused in this run.
    mTekrarliKalemler->clear();
    gItemPoolPicker(this);
    if (mTekrarliKalemler->rowCount() == 0)
        return;
    if (DlgConfirm(QStringLiteral("Bazı kalemler zaten kayıtlı olduğu için kaydedilmemiştir.\r"
                                  "Kaydedilmeyen kalem listesini görmek ister misiniz?")) == mrYes)
        ShowUyariListesi(2, *mTekrarliKalemler);
    // Closes the form whichever answer was given, once some items were refused.
    reject();
}

void TifrmDosyaPozKaydi::done(int result)
{
    // An import stores its rows through this form: it is not closed under it.
    if (importRunning_ && result != QDialog::Accepted)
        return;
    if (refusedAfterTyping_)
        gKalemFormu.degisti = false;
    // Saved on each way out of an add, cancelled ones included, for the next prepare to restore.
    if (addMode()) {
        gKalemFormu.yeniKayitAc = EDKayitEkle->isChecked();
        gKalemFormu.havuzaKaydet = CBPozKayitEkle->isChecked();
    }
    CancelIfEditing(*qDosyaPoz);
    TFormDxSkinModal1::done(result);
    // Refreshed after the base has closed the dialog, whatever the result.
    if (gKalemFormu.listOpen())
        gKalemFormu.list.refresh();
}
