/*
 * Runs the wizard that leads from choosing a file through its record, items and payments to
 * quantities and amounts. Each step is a page of the stack PC: the first four take in a separate
 * dialog through dock, the last two are the wizard's own widgets. Acileri and AcGeri switch on the
 * current page and move on once a dialog there has agreed to close. The set walked_ links the
 * steps: walkPayments fills it, the last two pages decide by it what may be typed, and lockWalked
 * locks and empties it on going back from the quantities or on closing.
 */
#include "TFrmDevamEden.h"

#include "ActionButton.h"
#include "AppError.h"
#include "ContractFileWizardDock.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FileListHooks.h"
#include "FormHelpers.h"
#include "OngoingAmountsPage.h"
#include "OngoingPaymentWalk.h"
#include "OngoingQuantitiesPage.h"
#include "Permissions.h"
#include "ReportedErrors.h"
#include "Session.h"
#include "SessionHost.h"
#include "SqlDataSet.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmDosyaListesi.h"
#include "TFrmDosyaPozListe.h"
#include "TFrmHakedisListesi.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmDevamEden> gFrmDevamEden;

constexpr int kPermissionNewFile = 2;

const QString kFilesCaption = QStringLiteral("Devam Eden İş Olarak Tanımlanmış Dosyalar");
const QString kQuantitiesCaption = QStringLiteral("Hakedişlere Göre Poz Miktar Girişi");
const QString kAmountsCaption = QStringLiteral("Hakediş Tutar Girişi");

QWidget *page(QStackedWidget *stack, const char *name)
{
    auto *widget = new QWidget(stack);
    widget->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(widget);
    return widget;
}

TdmDosya &dm()
{
    return *TdmDosya::instance();
}

} // namespace

TFrmDevamEden::TFrmDevamEden()
{
    setObjectName(QStringLiteral("FrmDevamEden"));
    setWindowTitle(QStringLiteral("Devam Eden İş Olarak Tanımları"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(1180, 720);

    LblCapt4 = new QLabel(this);
    LblCapt4->setObjectName(QStringLiteral("LblCapt4"));
    QFont bold = LblCapt4->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LblCapt4->setFont(bold);

    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    // showPage uses Page values as stack indexes, so the pages must be added in the order of that
    // enum.
    TsIslemSec = page(PC, "TsIslemSec");
    TsDosya = page(PC, "TsDosya");
    TsPoz = page(PC, "TsPoz");
    TSHakedis = page(PC, "TSHakedis");
    TsPozMiktar = new OngoingQuantitiesPage(PC);
    PC->addWidget(TsPozMiktar);
    TsHakedisTutar = new OngoingAmountsPage(PC);
    PC->addWidget(TsHakedisTutar);

    buildActions();
    BtnGeri = ActionButton(AcGeri, this);
    BtnGeri->setObjectName(QStringLiteral("BtnGeri"));
    BtnIleri = ActionButton(Acileri, this);
    BtnIleri->setObjectName(QStringLiteral("BtnIleri"));
    for (QToolButton *button : {BtnGeri, BtnIleri})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto *head = new QHBoxLayout;
    head->addWidget(LblCapt4, 1);
    head->addWidget(BtnGeri);
    head->addWidget(BtnIleri);

    PnlAlt = new QWidget(this);
    PnlAlt->setObjectName(QStringLiteral("PnlAlt"));
    auto *bottom = new QHBoxLayout(PnlAlt);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (QAction *action : {AcDosya, AcDosyaSec, AcDuzelt})
        bottom->addWidget(ActionButton(action, PnlAlt));
    bottom->addStretch(1);
    bottom->addWidget(ActionButton(AcKapat, PnlAlt));

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(head);
    layout->addWidget(PC, 1);
    layout->addWidget(PnlAlt);

    // The docked dialogs reach the wizard through these callbacks: one takes a dialog in, one goes
    // back a step, one follows a save.
    SetOngoingWorkWizardDock({[this](QWidget *docked) { Embed(docked); }, [this] { RecordBack(); },
                              [this](const QString &caption, bool) { RecordSaved(caption); }});
    gOngoingWorkFileChoice = [] {
        if (gFrmDevamEden)
            ReportErrors([] { gFrmDevamEden->AcDosyaSecExecute(); });
    };
}

TFrmDevamEden::~TFrmDevamEden()
{
    // The callbacks hold a pointer to this form and would otherwise outlive it.
    SetOngoingWorkWizardDock({});
    gOngoingWorkFileChoice = nullptr;
}

void TFrmDevamEden::buildActions()
{
    auto action = [this](QAction *&slot, const char *name, const QString &text,
                         void (TFrmDevamEden::*run)()) {
        slot = NamedAction(QString::fromLatin1(name), text, this);
        connect(slot, &QAction::triggered, this,
                [this, run] { ReportErrors([this, run] { (this->*run)(); }); });
    };
    action(Acileri, "Acileri", QStringLiteral("İleri"), &TFrmDevamEden::AcileriExecute);
    action(AcGeri, "AcGeri", QStringLiteral("Geri"), &TFrmDevamEden::AcGeriExecute);
    action(AcDosya, "AcDosya", QStringLiteral("Yeni Dosya"), &TFrmDevamEden::AcDosyaExecute);
    action(AcDosyaSec, "AcDosyaSec", QStringLiteral("Dosya Seç"),
           &TFrmDevamEden::AcDosyaSecExecute);
    action(AcDuzelt, "AcDuzelt", QStringLiteral("Düzelt"), &TFrmDevamEden::AcDuzeltExecute);
    action(AcKapat, "AcKapat", QStringLiteral("Kapat"), &TFrmDevamEden::AcKapatExecute);
    Acileri->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    AcGeri->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
}

void TFrmDevamEden::updateButtons()
{
    const int index = PC->currentIndex();
    // The docked record has its own buttons and bar while it is open.
    const bool ownBar = index != Dosya;
    // The comparisons rest on the order of Page: going back is off on the first page, going on is
    // off on the last.
    AcGeri->setEnabled(index >= Dosya);
    Acileri->setEnabled(index <= PozMiktar);
    BtnGeri->setVisible(ownBar);
    BtnIleri->setVisible(ownBar);
    PnlAlt->setVisible(ownBar);
    for (QAction *pageZero : {AcDosya, AcDosyaSec, AcDuzelt})
        pageZero->setVisible(index == IslemSec);
    AcKapat->setVisible(index == IslemSec || index == HakedisTutar);
    // A tool button does not hide with its default action, so the visibility is copied over. Every
    // button in PnlAlt needs a default action, or this dereferences null.
    for (QToolButton *button : PnlAlt->findChildren<QToolButton *>())
        button->setVisible(button->defaultAction()->isVisible());
}

void TFrmDevamEden::showPage(Page index, const QString &caption)
{
    PC->setCurrentIndex(index);
    LblCapt4->setText(caption);
    updateButtons();
}

void TFrmDevamEden::dock(QWidget *target, QDialog *form)
{
    if (auto *skinned = qobject_cast<TFormDxSkinModal1 *>(form))
        skinned->PnlCapt->hide();
    // Done on the first docking only: a second connect would run dockedFinished twice for one
    // closing.
    if (form->parentWidget() != target) {
        form->setParent(target, Qt::Widget);
        target->layout()->addWidget(form);
        connect(form, &QDialog::finished, this, [this, form] { dockedFinished(form); });
    }
    form->show();
}

bool TFrmDevamEden::closeDocked(QDialog *form)
{
    if (!form)
        return true;
    // reject emits finished; the flag keeps dockedFinished from taking this for the user's own
    // closing and leading elsewhere.
    closingDocked_ = true;
    form->reject();
    closingDocked_ = false;
    // A dialog that refuses to close is still visible, and the caller must then stay on its page.
    if (form->isVisible())
        return false;
    // Deleted later because the call may come from a signal of this very dialog.
    form->deleteLater();
    return true;
}

// A docked screen closed by its own button or Esc: the record and the items
// list lead back to the file list; the file list and the payment list end
// the wizard.
void TFrmDevamEden::dockedFinished(QDialog *form)
{
    if (closingDocked_)
        return;
    if (form == payments_ || form == fileList_) {
        ReportErrors([this] { AcKapatExecute(); });
        return;
    }
    // The page is compared as well, because after a save the wizard can already be on the items
    // page when the record closes itself; without the test the user would be thrown back to the
    // file list.
    if ((form == record_ && PC->currentIndex() == Dosya) ||
        (form == items_ && PC->currentIndex() == Poz))
        ReportErrors([this] { fileListPage(); });
}

void TFrmDevamEden::ShowPage(Page index)
{
    switch (index) {
    case IslemSec:
        fileListPage();
        break;
    case Poz:
        itemsPage();
        break;
    case Hakedis:
        paymentsPage();
        break;
    case PozMiktar:
        quantitiesPage();
        break;
    case HakedisTutar:
        TsHakedisTutar->open(gFiyatFarkiVar, walked_);
        showPage(HakedisTutar, kAmountsCaption);
        break;
    // The record page comes up through Embed when a record is opened, not from here.
    case Dosya:
        break;
    }
}

void TFrmDevamEden::fileListPage()
{
    fileList_ = ShowFileList(0);
    dock(TsIslemSec, fileList_);
    showPage(IslemSec, kFilesCaption);
}

void TFrmDevamEden::Embed(QWidget *form)
{
    auto *dialog = qobject_cast<QDialog *>(form);
    if (!dialog)
        return;
    if (qobject_cast<TFrmDosyaKaydi *>(form)) {
        record_ = dialog;
        dock(TsDosya, dialog);
        showPage(Dosya, {});
        connect(static_cast<TFrmDosyaKaydi *>(form)->PC, &QStackedWidget::currentChanged, this,
                &TFrmDevamEden::followRecordCaption, Qt::UniqueConnection);
        followRecordCaption();
        return;
    }
    items_ = dialog;
    dock(TsPoz, dialog);
    showPage(Poz, WizardItemsPageCaption(gSozlesmeTipi));
}

// The record's current page names the step.
void TFrmDevamEden::followRecordCaption()
{
    auto *record = qobject_cast<TFrmDosyaKaydi *>(record_.data());
    if (!record || PC->currentIndex() != Dosya)
        return;
    QWidget *current = record->PC->currentWidget();
    // The title label is found by name: the page's object name with Baslik appended. Without such
    // a label the window title is used.
    const auto *title =
        current ? current->findChild<QLabel *>(current->objectName() + QStringLiteral("Baslik"))
                : nullptr;
    LblCapt4->setText(title ? title->text() : record->windowTitle());
}

void TFrmDevamEden::RecordBack()
{
    AcGeriExecute();
}

void TFrmDevamEden::RecordSaved(const QString &itemsPageCaption)
{
    // The record closes itself after its save; the file it saved is active.
    if (itemsPage())
        LblCapt4->setText(itemsPageCaption);
}

bool TFrmDevamEden::itemsPage()
{
    // The main window's action checks the user's right and docks the list
    // (Embed); a refusal leaves the wizard where it was.
    if (gDosyaID > 0)
        dm().host().runContractItemsAction();
    // Embed sets both during the action above, so this tells whether the list really came up. With
    // no active file no action is run.
    return items_ && PC->currentIndex() == Poz;
}

void TFrmDevamEden::paymentsPage()
{
    TFrmHakedisListesi *list = ShowHakedisListesi(0);
    if (!list)
        return;
    payments_ = list;
    list->acHakSec->setVisible(false);
    dock(TSHakedis, list);
    showPage(Hakedis, list->windowTitle());
}

void TFrmDevamEden::quantitiesPage()
{
    TsPozMiktar->open(walked_);
    showPage(PozMiktar, kQuantitiesCaption);
}

void TFrmDevamEden::AcDosyaSecExecute()
{
    if (!fileList_ || fileList_->ChosenDosyaId() <= 0) {
        DlgInfo(QStringLiteral("Dosya Listesinden Proje Seçmelisiniz."));
        return;
    }
    if (!fileList_->ChosenFileAllowed())
        return;
    gDosyaID = fileList_->ChosenDosyaId();
    dm().OpenDosya(gDosyaID);
    // The file list goes once the items page stands; after a refusal it is still there to choose
    // from.
    if (itemsPage())
        closeDocked(fileList_);
}

void TFrmDevamEden::AcDosyaExecute()
{
    CheckPermission(kPermissionNewFile);
    dm().CloseDosya();
    OpenContractFile(0, false, 0);
    closeDocked(fileList_);
}

void TFrmDevamEden::AcDuzeltExecute()
{
    if (fileList_)
        fileList_->AcDuzelt->trigger();
}

void TFrmDevamEden::AcileriExecute()
{
    switch (PC->currentIndex()) {
    case IslemSec:
        AcDosyaSecExecute();
        break;
    case Dosya:
        // A record that will not close keeps the wizard here. If it closes but the items page does
        // not come up, the file list is the fallback, so the user is not left on an empty page.
        if (closeDocked(record_) && !itemsPage())
            fileListPage();
        break;
    case Poz:
        if (closeDocked(items_))
            paymentsPage();
        break;
    case Hakedis:
        if (closeDocked(payments_))
            quantitiesPage();
        break;
    case PozMiktar:
        walkPayments();
        break;
    default:
        break;
    }
}

void TFrmDevamEden::AcGeriExecute()
{
    switch (PC->currentIndex()) {
    case Dosya:
        if (closeDocked(record_))
            fileListPage();
        break;
    case Poz:
        if (closeDocked(items_))
            fileListPage();
        break;
    case Hakedis:
        // Here the new page comes first: itemsPage can be refused, and the payment list must then
        // still be in place.
        if (itemsPage())
            closeDocked(payments_);
        break;
    case PozMiktar:
        TsPozMiktar->close();
        // The walked payments are locked before the payment list is shown, so that it reads them
        // as locked. The set is empty afterwards.
        lockWalked();
        paymentsPage();
        break;
    case HakedisTutar:
        // The typed amount is stored but nothing is locked: walked_ stays, so the quantities page
        // keeps those payments read-only and the next walk passes them over.
        TsHakedisTutar->PostRow();
        quantitiesPage();
        break;
    default:
        break;
    }
}

void TFrmDevamEden::walkPayments()
{
    TsPozMiktar->close();
    SqlDataSet &list = *dm().QHakedisListesi;
    ShowProgress(applicationTitle(), QStringLiteral("Hakediş Düzenleme İşlemi..."),
                 QStringLiteral("Lütfen Bekleyiniz,Hakedişler Tek tek kontrol ediliyor..."), false,
                 OngoingWalkSteps(gDosyaID, walked_));
    if (FrmProgress)
        FrmProgress->setStayOnTop(false);
    // The walk makes one payment after another active; the grids are not to follow until it is
    // over.
    list.disableControls();
    try {
        WalkOngoingPayments(gDosyaID, walked_, [] { StepProgress(1); });
    } catch (const AppError &) {
        // Controls and progress are restored before the error goes on. The payments committed so
        // far remain in walked_, so the reopened quantities page shows them read-only and another
        // walk passes them over.
        list.enableControls();
        CloseProgress();
        dm().RefreshHakedisListesi();
        quantitiesPage();
        throw;
    }
    list.enableControls();
    // The list is read again before the amounts page opens, since the walk changed the rows in the
    // database.
    dm().RefreshHakedisListesi();
    CloseProgress();
    ShowPage(HakedisTutar);
}

void TFrmDevamEden::lockWalked()
{
    if (walked_.isEmpty())
        return;
    LockWalkedPayments(walked_, objectName());
    // Cleared after the locking succeeds; an error leaves the set whole for another try.
    walked_.clear();
    // The list, the active payment's lock and the file's lock mark follow.
    if (dm().QHakedisListesi->isActive())
        dm().RefreshHakedisListesi();
    else
        dm().RefreshKilitliHakedisVar();
}

void TFrmDevamEden::AcKapatExecute()
{
    // Open edits are posted first, as the rows are locked right after.
    TsHakedisTutar->PostRow();
    if (PC->currentIndex() == PozMiktar)
        TsPozMiktar->close();
    lockWalked();
    // The file's last payment becomes the active one.
    if (gDosyaID > 0) {
        dm().QHakedisListesi->close();
        dm().QHakedisListesi->open();
    }
    for (QDialog *docked : {static_cast<QDialog *>(fileList_.data()), record_.data(), items_.data(),
                            payments_.data()})
        closeDocked(docked);
    // The base version is called by name: reject of this class comes back to this method and would
    // recurse without end.
    TFormDxSkinModal1::reject();
}

void TFrmDevamEden::reject()
{
    // Closing the window comes through here too, so the walked payments get locked that way as
    // well. If AcKapatExecute throws, the error is shown and the wizard stays open.
    ReportErrors([this] { AcKapatExecute(); });
}

void TFrmDevamEden::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc from any page. Here Esc closes the wizard on the first page and
    // is swallowed on the others.
    if (event->key() == Qt::Key_Escape) {
        if (PC->currentIndex() == IslemSec)
            reject();
        return;
    }
    TFormDxSkinModal1::keyPressEvent(event);
}

void ShowDevamEden()
{
    TFrmDevamEden *form = OpenFormOnce(gFrmDevamEden);
    // An error while showing the file list is reported, and the form still opens.
    ReportErrors([form] { form->ShowPage(TFrmDevamEden::IslemSec); });
    form->exec();
    FreeDosyaPozListe();
    FreeFormVar(gFrmDevamEden);
}

bool DevamEdenOpen()
{
    return !gFrmDevamEden.isNull();
}

TFrmDevamEden *FrmDevamEden()
{
    return gFrmDevamEden.data();
}
