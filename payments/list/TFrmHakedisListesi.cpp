#include "TFrmHakedisListesi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EmptyGridText.h"
#include "FormHelpers.h"
#include "GridFields.h"
#include "MainWindowGlobals.h"
#include "NumberDisplay.h"
#include "PaymentList.h"
#include "Permissions.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmHakedisKaydi.h"
#include "TdmStyles.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<TFrmHakedisListesi> gFrmHakedisListesi;

constexpr int kPermissionNewPayment = 7;
constexpr int kPermissionEditPayment = 9;
constexpr int kQuickButtonGreenBook = 30;

const QList<GridField> kGridFields = {
    {QStringLiteral("KILITLI"), QStringLiteral("Kilitli")},
    {QStringLiteral("HAKEDIS_NO"), QStringLiteral("Hakediş No")},
    {QStringLiteral("BAS_TARIHI"), QStringLiteral("Başlama Tarihi")},
    {QStringLiteral("BIT_TARIHI"), QStringLiteral("Bitiş Tarihi")},
    {QStringLiteral("AciklamaStr"), QStringLiteral("Açıklama")}};

} // namespace

TFrmHakedisListesi::TFrmHakedisListesi(int standalone) : standalone_(standalone == 1)
{
    setObjectName(QStringLiteral("FrmHakedisListesi"));
    setWindowTitle(QStringLiteral("Hakediş Listesi"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);
    resize(760, 480);
    ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET TEDIYE = 0 WHERE TEDIYE IS NULL"));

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
    model->setDisplayFormat(QStringLiteral("KILITLI"), [](const QVariant &value) {
        return value.toInt() == 1 ? QStringLiteral("Kilitli") : QString();
    });
    ShowEmptyGridText(grHakedisListesi, &list(), QStringLiteral("LblBosTablo"));

    AcYeni = NamedAction(QStringLiteral("AcYeni"), QStringLiteral("Yeni"), this);
    AcDuzelt = NamedAction(QStringLiteral("AcDuzelt"), QStringLiteral("&Düzelt"), this);
    acHakSec = NamedAction(QStringLiteral("acHakSec"), QStringLiteral("&Seç"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    acHakSec->setVisible(standalone_);
    connect(AcYeni, &QAction::triggered, this, [this] { guarded([this] { AcYeniExecute(); }); });
    connect(AcDuzelt, &QAction::triggered, this,
            [this] { guarded([this] { AcDuzeltExecute(); }); });
    connect(acHakSec, &QAction::triggered, this,
            [this] { guarded([this] { acHakSecExecute(); }); });
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    if (standalone_)
        connect(grHakedisListesi, &QTableView::doubleClicked, acHakSec, &QAction::trigger);
    connect(&list(), &SqlDataSet::currentChanged, this, &TFrmHakedisListesi::updateActions);
    connect(&list(), &SqlDataSet::reset, this, &TFrmHakedisListesi::updateActions);

    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Dosya No :"), LblDosyaNo);
    header->addRow(QStringLiteral("İşin Adı :"), LblIsinAdi);
    header->addRow(QStringLiteral("Sözleşme Tarihi :"), LblSozlesmeTarihi);
    header->addRow(QStringLiteral("Sözleşme Bedeli :"), LblSozlesmeBedeli);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(header);
    layout->addWidget(grHakedisListesi, 1);
    layout->addWidget(LblHakedisSayisi);
    layout->addLayout(ActionRow({AcYeni, AcDuzelt, acHakSec}, {AcKapat}, this));

    if (!list().isActive())
        list().open();
    ShowOnlyFields(grHakedisListesi, kGridFields);
    grHakedisListesi->horizontalHeader()->setStretchLastSection(true);
    if (gHakedisID > 0)
        list().locate(QStringLiteral("HAKEDIS_ID"), gHakedisID);
    showHeader();
    updateActions();
}

SqlDataSet &TFrmHakedisListesi::list() const
{
    return *TdmDosya::instance()->QHakedisListesi;
}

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
        autoNewDone_ = true;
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

void TFrmHakedisListesi::updateActions()
{
    const bool hasRows = list().isActive() && !list().isEmpty();
    AcYeni->setEnabled(!gArsivde);
    AcDuzelt->setEnabled(hasRows && !gArsivde && !list().asBool(QStringLiteral("KILITLI")));
    acHakSec->setEnabled(hasRows);
    LblHakedisSayisi->setText(QString::number(list().isActive() ? list().recordCount() : 0) +
                              QStringLiteral(" Hakediş"));
}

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
    CheckPermission(kPermissionNewPayment, true);
    if (gDosyaID <= 0)
        return;
    const int activeBefore = gHakedisID;
    const int saved = ShowHakedisKaydi(0);
    if (saved == 0) {
        reopenOn(activeBefore);
        return;
    }
    if (!standalone_) {
        reopenOn(saved);
        return;
    }
    const bool onlyPayment = list().recordCount() == 1;
    if (!onlyPayment &&
        DlgAsk(QStringLiteral("Hakediş Seçme İşlemi"),
               QStringLiteral("Açılan Hakediş Üzerinde Çalışacak mısınız?")) != mrYes) {
        // No: the user goes on with the payment active before, nothing is locked.
        reopenOn(activeBefore);
        return;
    }
    LockOtherPayments(gDosyaID, saved);
    reopenOn(saved);
    acHakSecExecute();
}

void TFrmHakedisListesi::AcDuzeltExecute()
{
    CheckPermission(kPermissionEditPayment, true);
    if (list().isEmpty() || !AcDuzelt->isEnabled())
        return;
    const int activeBefore = gHakedisID;
    const int edited = list().asInt(QStringLiteral("HAKEDIS_ID"));
    ShowHakedisKaydi(edited);
    reopenOn(activeBefore);
    list().locate(QStringLiteral("HAKEDIS_ID"), edited);
}

void TFrmHakedisListesi::askScreenMethodChange()
{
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
    list().locate(QStringLiteral("HAKEDIS_ID"), hakedisId);
}

void TFrmHakedisListesi::acHakSecExecute()
{
    TdmDosya *dm = TdmDosya::instance();
    if (list().isEmpty()) {
        ClearHakedisGlobals();
        dm->SetFileActionsEnabled();
        return;
    }
    askScreenMethodChange();
    dm->LoadHakedisGlobals();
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

void ShowHakedisListesi(int standalone)
{
    try {
        OpenFormOnce(gFrmHakedisListesi, standalone);
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    gFrmHakedisListesi->exec();
    FreeFormVar(gFrmHakedisListesi);
    TdmDosya *dm = TdmDosya::instance();
    if (dm->QHakedisListesi->isActive() && dm->QHakedisListesi->isEmpty()) {
        gHizliButonNo = 0;
        ClearHakedisGlobals();
        dm->SetFileActionsEnabled();
    }
}
