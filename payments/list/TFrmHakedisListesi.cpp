/*
 * Shows the payments of the open file and runs the work on them: create, edit, delete, lock,
 * recompute, print and select. The rows live in a dataset shared through TdmDosya, and the active
 * payment lives in session globals, so most actions remember the active id, do their work, then
 * use reopenOn to read the list again and restore the selection. updateActions follows the current
 * row and sets what is enabled. As a modal picker the form ends by selecting a payment, while as a
 * plain window it stays open.
 */
#include "TFrmHakedisListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EmptyGridText.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "MainWindowGlobals.h"
#include "NumberDisplay.h"
#include "PaymentList.h"
#include "PaymentLockAction.h"
#include "PaymentRecord.h"
#include "Permissions.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "ReportCall.h"
#include "SessionHost.h"
#include "TFrmBirimKaydi.h"
#include "TFrmHakedisKaydi.h"
#include "TFrmYesilDefter.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Turns null by itself when the form is destroyed, so a closed form leaves no dangling pointer.
QPointer<TFrmHakedisListesi> gFrmHakedisListesi;

constexpr int kPermissionNewPayment = 7;
constexpr int kPermissionEditPayment = 9;
constexpr int kPermissionDeletePayment = 8;
constexpr int kQuickButtonGreenBook = 30;

const QList<GridField> kGridFields = {
    {QStringLiteral("KILITLI"), QStringLiteral("Kilitli")},
    {QStringLiteral("HAKEDIS_NO"), QStringLiteral("Hakediş No")},
    {QStringLiteral("BAS_TARIHI"), QStringLiteral("Başlama Tarihi")},
    {QStringLiteral("BIT_TARIHI"), QStringLiteral("Bitiş Tarihi")},
    {QStringLiteral("AciklamaStr"), QStringLiteral("Açıklama")}};

} // namespace

// Only the value 1 turns on the picker behaviour: the select action, double click, the first
// payment offered on an empty list, and closing after a choice.
TFrmHakedisListesi::TFrmHakedisListesi(int standalone) : standalone_(standalone == 1)
{
    setObjectName(QStringLiteral("FrmHakedisListesi"));
    setWindowTitle(QStringLiteral("Hakediş Listesi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(760, 480);
    NormaliseTediye();

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LblDosyaNo = label("LblDosyaNo");
    LblIsinAdi = label("LblIsinAdi");
    LblSozlesmeTarihi = label("LblSozlesmeTarihi");
    LblSozlesmeBedeli = label("LblSozlesmeBedeli");
    LblHakedisSayisi = label("LblHakedisSayisi");

    grHakedisListesi = new QTableView(this);
    grHakedisListesi->setObjectName(QStringLiteral("grHakedisListesi"));
    grHakedisListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grHakedisListesi->setSelectionMode(QAbstractItemView::SingleSelection);
    grHakedisListesi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grHakedisListesi->setSortingEnabled(false);
    grHakedisListesi->horizontalHeader()->setSectionsMovable(false);
    SqlDataSetModel *model = SqlDataSetModel::attach(grHakedisListesi, &list());
    // Shows the word for 1 and leaves other values, null included, as a blank cell.
    model->setDisplayFormat(QStringLiteral("KILITLI"), [](const QVariant &value) {
        return value.toInt() == 1 ? QStringLiteral("Kilitli") : QString();
    });
    ShowEmptyGridText(grHakedisListesi, &list(), QStringLiteral("LblBosTablo"));

    // Has to stand between the labels and the layout. The list signals connected in it lead to
    // updateActions, which writes LblHakedisSayisi, and the layout below needs cbKilitli and the
    // actions.
    buildActions();

    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Dosya No :"), LblDosyaNo);
    header->addRow(QStringLiteral("İşin Adı :"), LblIsinAdi);
    header->addRow(QStringLiteral("Sözleşme Tarihi :"), LblSozlesmeTarihi);
    header->addRow(QStringLiteral("Sözleşme Bedeli :"), LblSozlesmeBedeli);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(header);
    layout->addWidget(grHakedisListesi, 1);
    layout->addWidget(LblHakedisSayisi);
    auto *lockRow = new QHBoxLayout;
    lockRow->addWidget(cbKilitli);
    lockRow->addStretch(1);
    layout->addLayout(lockRow);
    layout->addLayout(ActionRow({AcYeni, AcDuzelt, AcSil, AcHakedisGuncelle, acEkFF2022, acHakSec,
                                 AcKaseCagir, AcHakedisTalebi},
                                {AcKapat}, this));

    // The list is shared and may already be open, in which case its rows are used as they are.
    if (!list().isActive())
        list().open();
    ShowOnlyFields(grHakedisListesi, kGridFields);
    SetGridSpareColumn(grHakedisListesi, list().fieldIndex(QStringLiteral("AciklamaStr")));
    // Starts on the active payment; with none active the list keeps its own current row.
    if (gHakedisID > 0)
        list().locate(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    showHeader();
    RefreshEkFF2022Action();
    updateActions();
}

void TFrmHakedisListesi::buildActions()
{
    // Makes a named action and connects it to a method through guarded, so an AppError ends as a
    // message. With a null method nothing is connected, which AcKilitle and AcKapat use to make
    // their own connection.
    auto action = [this](const char *name, const QString &text, void (TFrmHakedisListesi::*run)()) {
        QAction *a = NamedAction(QString::fromLatin1(name), text, this);
        if (run)
            connect(a, &QAction::triggered, this, [this, run] { guarded([this, run] { (this->*run)(); }); });
        return a;
    };
    AcYeni = action("AcYeni", QStringLiteral("Yeni"), &TFrmHakedisListesi::AcYeniExecute);
    AcDuzelt = action("AcDuzelt", QStringLiteral("&Düzelt"), &TFrmHakedisListesi::AcDuzeltExecute);
    acHakSec = action("acHakSec", QStringLiteral("&Seç"), &TFrmHakedisListesi::acHakSecExecute);
    AcSil = action("AcSil", QStringLiteral("Sil"), &TFrmHakedisListesi::AcSilExecute);
    AcKilitle = action("AcKilitle", QStringLiteral("Hakedişi Kilitle"), nullptr);
    AcKilitle->setCheckable(true);
    // Passes on the new check mark as the wanted lock state, which the plain handlers made above
    // cannot receive.
    connect(AcKilitle, &QAction::triggered, this,
            [this](bool checked) { guarded([this, checked] { AcKilitleExecute(checked); }); });
    AcHakedisGuncelle = action("AcHakedisGuncelle", QStringLiteral("Hakediş Güncelle"),
                               &TFrmHakedisListesi::AcHakedisGuncelleExecute);
    acEkFF2022 = action("acEkFF2022", QStringLiteral("2022 Ek FF Hakedişi"),
                        &TFrmHakedisListesi::acEkFF2022Execute);
    AcHakedisTalebi = action("AcHakedisTalebi", QStringLiteral("Hakediş Talebi Yazdır"),
                             &TFrmHakedisListesi::AcHakedisTalebiExecute);
    AcKaseCagir = action("AcKaseCagir", QStringLiteral("Kaşeler"),
                         &TFrmHakedisListesi::AcKaseCagirExecute);
    AcGVMatrahYaz = action("AcGVMatrahYaz", QStringLiteral("Devreden GV Matrahı Yaz"),
                           &TFrmHakedisListesi::AcGVMatrahYazExecute);
    AcGVMatrahYaz->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    AcGVMatrahYaz->setShortcutContext(Qt::WindowShortcut);
    // The action is on neither the button row nor the popup menu. Adding it to the window is what
    // lets its shortcut work.
    addAction(AcGVMatrahYaz);
    AcKapat = action("AcKapat", QStringLiteral("Kapat"), nullptr);
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    acHakSec->setVisible(standalone_);
    AcKaseCagir->setVisible(gKaseVar);

    cbKilitli = new QCheckBox(QStringLiteral("Kilitli"), this);
    cbKilitli->setObjectName(QStringLiteral("cbKilitli"));
    // The clicked signal comes from the user's click and not from setChecked, so updateActions can
    // set the box without starting a lock change.
    connect(cbKilitli, &QCheckBox::clicked, this,
            [this](bool checked) { guarded([this, checked] { AcKilitleExecute(checked); }); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    acHakSec->setText(standalone_ ? QStringLiteral("&Seç") : acHakSec->text());
    PopupMenu->addActions({acHakSec, AcYeni, AcDuzelt, AcSil, AcKilitle, AcHakedisGuncelle,
                           AcHakedisTalebi});
    grHakedisListesi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grHakedisListesi, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                updateActions();
                PopupMenu->popup(grHakedisListesi->viewport()->mapToGlobal(at));
            });
    // Goes through the action instead of the method, so a double click does nothing while the
    // action is disabled and errors still pass through guarded.
    if (standalone_)
        connect(grHakedisListesi, &QTableView::doubleClicked, acHakSec, &QAction::trigger);
    // Both signals are needed: one for a move to another row, the other for a list that was loaded
    // anew.
    connect(&list(), &SqlDataSet::currentChanged, this, &TFrmHakedisListesi::updateActions);
    connect(&list(), &SqlDataSet::reset, this, &TFrmHakedisListesi::updateActions);
}

SqlDataSet &TFrmHakedisListesi::list() const
{
    return *TdmDosya::instance()->QHakedisListesi;
}

// Runs an action and shows an AppError as a message instead of letting it leave the slot. Other
// exceptions pass through. The rest of the action is skipped after a throw, which is how a refused
// permission stops it.
template <class Action> void TFrmHakedisListesi::guarded(Action action)
{
    try {
        action();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmHakedisListesi::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    // A file without payments starts with its first one.
    if (standalone_ && !autoNewDone_ && list().isEmpty()) {
        // A window can be shown more than once, so the flag is set before the timer starts and the
        // new payment is offered a single time.
        autoNewDone_ = true;
        // The short delay lets the picker appear before the modal payment form covers it. With
        // this form as the timer's context, nothing runs if it is gone by then.
        QTimer::singleShot(100, this, [this] { AcYeni->trigger(); });
    }
}

void TFrmHakedisListesi::showHeader()
{
    const SqlDataSet &file = *TdmDosya::instance()->QDosya;
    LblDosyaNo->setText(file.asString(QStringLiteral("DOSYA_NO")));
    LblIsinAdi->setText(file.asString(QStringLiteral("ISIN_ADI")));
    LblSozlesmeTarihi->setText(defaultDisplayText(file.value(QStringLiteral("SOZLESME_TARIHI"))));
    LblSozlesmeBedeli->setText(
        numberDisplay(gMaskParaTL)(file.value(QStringLiteral("SOZLESME_BEDELI"))));
}

bool TFrmHakedisListesi::currentLocked() const
{
    return ListedPaymentLocked();
}

// The one place that sets what can be used, from three facts: there is a row, the file is not
// archived, and the row is not locked. It runs on each change of the current row and after the
// actions that reread the list, so a new condition belongs here and not in the single handlers.
void TFrmHakedisListesi::updateActions()
{
    const bool hasRows = list().isActive() && !list().isEmpty();
    const bool editable = hasRows && !gArsivde && !currentLocked();
    AcYeni->setEnabled(!gArsivde);
    AcDuzelt->setEnabled(editable);
    AcHakedisGuncelle->setEnabled(editable);
    AcKaseCagir->setEnabled(editable);
    AcSil->setEnabled(hasRows && !gArsivde);
    // Unlike the edit action, the lock switches stay enabled on a locked row, since they are also
    // the way to unlock it.
    AcKilitle->setEnabled(hasRows && !gArsivde);
    cbKilitli->setEnabled(hasRows && !gArsivde);
    {
        // A click has already flipped one switch before the change is decided. Setting both from
        // the row brings them back together, also after a refusal, and the blockers keep their
        // signals silent meanwhile.
        const QSignalBlocker lockAction(AcKilitle);
        const QSignalBlocker lockBox(cbKilitli);
        AcKilitle->setChecked(currentLocked());
        cbKilitli->setChecked(currentLocked());
    }
    AcHakedisTalebi->setEnabled(hasRows);
    acHakSec->setEnabled(hasRows);
    // Gives the main window the same condition that the edit action uses here.
    TdmDosya::instance()->host().setPaymentListEditable(editable);
    LblHakedisSayisi->setText(QString::number(list().isActive() ? list().recordCount() : 0) +
                              QStringLiteral(" Hakediş"));
}

// Closes and opens the list so that it shows what other forms have stored, then makes the given
// payment the active one. With 0, or with the id that is already active, it only reads the list
// again and does not select, so callers that need a certain row locate it themselves.
void TFrmHakedisListesi::reopenOn(int hakedisId)
{
    TdmDosya *dm = TdmDosya::instance();
    list().close();
    list().open();
    if (hakedisId > 0 && hakedisId != gHakedisID)
        dm->SelectHakedis(hakedisId);
    updateActions();
}

void TFrmHakedisListesi::AcYeniExecute()
{
    newPayment(0);
}

void TFrmHakedisListesi::acEkFF2022Execute()
{
    newPayment(-1);
    // A saved extra payment ends the offer, so the action has to be checked again.
    RefreshEkFF2022Action();
}

// Opens the payment form in the given mode and decides which payment is active afterwards. As a
// plain window the new payment is simply taken over. As a picker the user is asked first, and a
// yes locks the other payments, selects the new one and closes the list.
void TFrmHakedisListesi::newPayment(int mode)
{
    CheckPermission(kPermissionNewPayment, true);
    if (gDosyaID <= 0)
        return;
    // Remembered before the payment form opens, since working there may change the active payment.
    const int activeBefore = gHakedisID;
    const int saved = ShowHakedisKaydi(mode);
    // 0 means that nothing was saved, and the earlier payment becomes active again.
    if (saved == 0) {
        reopenOn(activeBefore);
        return;
    }
    if (!standalone_) {
        reopenOn(saved);
        return;
    }
    const bool onlyPayment = list().recordCount() == 1;
    // Only a clear yes moves on to the new payment; closing the question counts as a no. A single
    // payment needs no question.
    if (!onlyPayment &&
        DlgAsk(QStringLiteral("Hakediş Seçme İşlemi"),
               QStringLiteral("Açılan Hakediş Üzerinde Çalışacak mısınız?")) != mrYes) {
        // No: the user goes on with the payment active before, nothing is locked.
        reopenOn(activeBefore);
        return;
    }
    // Locks first and reads the list afterwards, so the new locks are already in the rows that are
    // shown.
    LockOtherPayments(gDosyaID, saved);
    reopenOn(saved);
    acHakSecExecute();
}

void TFrmHakedisListesi::AcDuzeltExecute()
{
    CheckPermission(kPermissionEditPayment, true);
    // The action's own state covers the archive and lock rules, which updateActions has already
    // worked out for this row.
    if (list().isEmpty() || !AcDuzelt->isEnabled())
        return;
    const int activeBefore = gHakedisID;
    const int edited = list().asInt(QStringLiteral("HAKEDIS_ID"));
    ShowHakedisKaydi(edited);
    // Makes the earlier payment active again, while the next line puts the cursor on the edited
    // row. The two may be different payments.
    reopenOn(activeBefore);
    list().locate(QStringLiteral("HAKEDIS_ID"), edited);
}

// Offers to move a payment to the price-difference screen that is valid for its start date. It
// asks only if the payment is unlocked, the file has price difference, the payment is not the last
// in the list and the stored number differs. Any answer but yes keeps the stored number.
void TFrmHakedisListesi::askScreenMethodChange()
{
    // Row numbers start at 0, so with three payments the last one is row 2.
    const bool isLast = list().currentRow() == list().recordCount() - 1;
    if (list().asBool(QStringLiteral("KILITLI")) || !gFiyatFarkiVar || isLast)
        return;
    const int hakedisId = list().asInt(QStringLiteral("HAKEDIS_ID"));
    const int valid = GetFFEkranNo(list().asDateTime(QStringLiteral("BAS_TARIHI")).date());
    if (valid == list().asInt(QStringLiteral("FF_EKRAN_NO")))
        return;
    if (DlgAsk(QStringLiteral("Fiyat Farkı Hesap Yöntemi Değişikliği"),
               QStringLiteral(
                   "Hakediş Döneminde Kullanılmış Olan Fiyat Farkı Hesap Yöntemi ile Mevcut Yöntem "
                   "Farklıdır. Yeni Yönteme Göre Hesaplarınızı Değiştirmek İstiyor Musunuz?")) !=
        mrYes)
        return;
    StorePaymentScreenNumber(hakedisId, valid);
    list().refresh();
    // The refresh may move the cursor, and the caller goes on with the current row.
    list().locate(QStringLiteral("HAKEDIS_ID"), hakedisId);
}

// Makes the current row the session's active payment. An empty list clears the payment globals
// instead. As a picker it then notes the green book as the next screen and closes with accept.
void TFrmHakedisListesi::acHakSecExecute()
{
    TdmDosya *dm = TdmDosya::instance();
    if (list().isEmpty()) {
        ClearHakedisGlobals();
        dm->SetFileActionsEnabled();
        return;
    }
    // Comes before the globals are loaded, because it may store another screen number in the
    // payment.
    askScreenMethodChange();
    dm->LoadHakedisGlobals();
    // The start date is a session global, so this check has to follow the load to speak of the
    // payment just selected.
    if (LaterPaymentsExist(gDosyaID, gHakedisBasTarihi))
        DlgWarning(QStringLiteral(
            "Herhangi bir değişiklik yaparsanız, sonraki hakedişlere yansıması için "
            "işlemleriniz bittikten sonra burada bulunan \"Hakediş Güncelle\" düğmesine "
            "basmanız gerekmektedir..!"));
    if (standalone_) {
        gHizliButonNo = kQuickButtonGreenBook;
        accept();
    }
}

// Reads the payment number from the current row, so it has to be called while the list still
// stands on the payment concerned.
PaymentAudit TFrmHakedisListesi::audit() const
{
    return {gDosyaNo, list().asString(QStringLiteral("HAKEDIS_NO")), objectName()};
}

void TFrmHakedisListesi::RefreshEkFF2022Action()
{
    acEkFF2022->setVisible(EkFF2022Offered(gDosyaID));
}

void TFrmHakedisListesi::AcSilExecute()
{
    CheckPermission(kPermissionDeletePayment, true);
    if (list().isEmpty() || gArsivde)
        return;
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Hakediş Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    const int deleted = list().asInt(QStringLiteral("HAKEDIS_ID"));
    // The id and the audit data are taken from the row before the list is read again, as the row
    // is gone after that.
    DeletePayment(deleted, audit());
    TdmDosya *dm = TdmDosya::instance();
    // Deleting the active payment leaves the session without one, so the globals and the file
    // actions are reset before the list is reopened.
    if (deleted == gHakedisID) {
        ClearHakedisGlobals();
        dm->SetFileActionsEnabled();
    }
    // Passes the id that is already active, so this only reads the list again; the cursor is set
    // by the next lines.
    reopenOn(gHakedisID);
    if (gHakedisID > 0)
        list().locate(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    dm->RefreshKilitliHakedisVar();
    // Deleting the extra price-difference payment can make the 2022 action available again.
    RefreshEkFF2022Action();
}

void TFrmHakedisListesi::AcKilitleExecute(bool lock)
{
    // Runs on each way out, also when the right is missing and an AppError is thrown. Without it a
    // refused click would leave the switch showing a lock that was not stored.
    const auto restore = qScopeGuard([this] { updateActions(); });
    if (!list().isEmpty())
        SetListedPaymentLock(list().asInt(QStringLiteral("HAKEDIS_ID")), lock, objectName());
}

void TFrmHakedisListesi::AcHakedisGuncelleExecute()
{
    if (list().isEmpty() || gArsivde)
        return;
    // The ids are collected first, because selecting payments and opening the green book inside
    // the loop can move or reload the shared list.
    QList<int> payments;
    for (int row = 0; row < list().recordCount(); ++row)
        payments << list().valueAt(row, list().fieldIndex(QStringLiteral("HAKEDIS_ID"))).toInt();
    const int activeBefore = gHakedisID;
    TdmDosya *dm = TdmDosya::instance();
    {
        // Keeps the grid from sending its own signals while the loop changes payments. The block
        // ends with the inner scope, before the list is reopened.
        const QSignalBlocker detached(grHakedisListesi);
        for (int hakedisId : payments) {
            // The green book works on the active payment, so each one is selected before its book
            // is opened. The payments run in list order, and each book is closed before the next
            // is selected.
            dm->SelectHakedis(hakedisId);
            ShowYesilDefter(true);
            CloseYesilDefter();
        }
    }
    // The user goes on with the payment that was active before the run.
    reopenOn(activeBefore);
    list().locate(QStringLiteral("HAKEDIS_ID"), activeBefore);
}

void TFrmHakedisListesi::AcHakedisTalebiExecute()
{
    if (!list().isEmpty())
        PrintReport(QStringLiteral("FrmHakedisKaydi"));
}

void TFrmHakedisListesi::AcKaseCagirExecute()
{
    // Repeats the conditions of the enabled state, so a trigger from elsewhere does not open the
    // form for a locked payment.
    if (list().isEmpty() || gArsivde || currentLocked())
        return;
    ShowBirimKaydi(false, true);
}

void TFrmHakedisListesi::AcGVMatrahYazExecute()
{
    // It writes the persons' files for good: the edit right, and never for a
    // locked payment or an archived file.
    CheckPermission(kPermissionEditPayment, true);
    if (list().isEmpty())
        return;
    // The lock is tested before the archive, so a locked payment in an archived file gives the
    // lock message.
    if (currentLocked()) {
        DlgInfo(QStringLiteral("Kilitli Hakedişte İşlem Yapamazsınız..!"));
        return;
    }
    if (gArsivde) {
        DlgInfo(QStringLiteral("Arşivdeki Dosyada İşlem Yapamazsınız..!"));
        return;
    }
    const QString confirm = QStringLiteral("\n\nONAYLIYOR MUSUN?");
    if (DlgConfirm(QStringLiteral("Seçtiğiniz Hakedişe ait Bordrodaki Kümülatif Gelir Vergisi "
                                  "Matrahı değerleri Seçili Hakedişe Ait Puantajdaki Kişilerin "
                                  "özlük dosyalarına Devreden Gelir Vergisi Matrahı olarak "
                                  "yazılacaktır !") +
                   confirm) != mrYes)
        return;
    // Both questions need a yes; any other answer ends here, before anything is written.
    if (DlgConfirm(QStringLiteral("DİKKAT ! Bu işlemin GERİ DÖNÜŞÜ YOKTUR !!!") + confirm) !=
        mrYes)
        return;
    CarryTaxBaseToPersons(list().asInt(QStringLiteral("HAKEDIS_ID")));
    DlgInfo(QStringLiteral("Seçilen Hakedişe ait Bordrodaki GV.Matrahı değerleri Personel özlük "
                           "dosyalarına yazıldı."));
}

// Opens the list as a window for 0 and as a modal picker otherwise. The form is returned only in
// the first case: null comes back after an error and also after the picker has closed and been
// freed, so it does not mean failure by itself.
TFrmHakedisListesi *ShowHakedisListesi(int standalone)
{
    try {
        OpenFormOnce(gFrmHakedisListesi, standalone);
    } catch (const AppError &e) {
        DlgError(e.message());
        return nullptr;
    }
    if (standalone == 0)
        return gFrmHakedisListesi.data();
    gFrmHakedisListesi->exec();
    FreeFormVar(gFrmHakedisListesi);
    TdmDosya *dm = TdmDosya::instance();
    // Leaving the picker with no payment in the file clears the payment globals and the noted next
    // screen, so the session does not go on with a payment that is not there.
    if (dm->QHakedisListesi->isActive() && dm->QHakedisListesi->isEmpty()) {
        gHizliButonNo = 0;
        ClearHakedisGlobals();
        dm->SetFileActionsEnabled();
    }
    return nullptr;
}
