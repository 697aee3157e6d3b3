/*
 * Hosts the pages for a contract's supplementary work and ties their lists, dialogs, printing and
 * deletion to one set of buttons. load() stores the payment, sets the query parameters and lets
 * loadPages() decide which pages show and open their data. The buttons act on the current tab:
 * list pages open a dialog, form pages are saved or cancelled in place. unsaved_ records edits on
 * a form page, and leaving it asks what to do with them. After a change to penalties the lists are
 * requeried first and the delay total is then offered to the cover sheet.
 */
#include "TFrmEkUygulamalar.h"
#include "UnsavedRows.h"

#include "AcceptancePapersTab.h"
#include "AllowanceTranchesTab.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaQuery.h"
#include "DocumentsTab.h"
#include "FinalAccountTab.h"
#include "GridFields.h"
#include "GuaranteesTab.h"
#include "HandoverTab.h"
#include "IncreasesTab.h"
#include "MainWindowGlobals.h"
#include "NumberDisplay.h"
#include "PaymentDelayPenalty.h"
#include "PenaltyDeductions.h"
#include "ReportCall.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SqlDataSetModel.h"
#include "TFrmCezaKesintisi.h"
#include "TFrmDosyaKaydi.h"
#include "TFrmGecikmeCezasi.h"
#include "TFrmSozlesmeArtislari.h"
#include "TFrmSureUzatimKararlari.h"
#include "TFrmYuklenenDokumanlar.h"
#include "TimeExtensions.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMoney = QStringLiteral(",0.00");
const QString kSaveQuestion =
    QStringLiteral("Yaptığınız Değişiklikleri Kaydetmek İstiyor Musunuz?");
const QString kAcceptanceCaption = QStringLiteral("Muayene ve Kabul İşlemleri");

QToolButton *barButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Read anew at each call, so the calculated penalty columns follow the file row as it stands,
// edited or not.
PenaltySettings fileRowSettings()
{
    return PenaltySettingsOf(*TdmDosya::instance()->QDosya);
}

} // namespace

// The queries come first because several tabs take them as arguments, and the tabs come before the
// pages that hold them.
TFrmEkUygulamalar::TFrmEkUygulamalar(QWidget *parent) : TFormDxSkinModal1(ParentRule::Given, parent)
{
    setObjectName(QStringLiteral("FrmEkUygulamalar"));
    setWindowTitle(QStringLiteral("Ek Sözleşme Uygulamaları"));
    LblCapt->setText(windowTitle());
    createQueries();

    PC = new QTabWidget(clientArea());
    PC->setObjectName(QStringLiteral("PC"));
    increases = new IncreasesTab(this, PC);
    guarantees = new GuaranteesTab(this, PC);
    AskBeforeDiscardingRows(this, {guarantees->qTeminatlar, guarantees->qKesintiler});
    tranches = new AllowanceTranchesTab(this, PC);
    documents = new DocumentsTab(this, PC);
    handover = new HandoverTab(QIsYeriTeslim, QKurumPers, PC);
    acceptance = new AcceptancePapersTab(this, QKurumPers, qKase, PC);
    acceptance->openStamps = [] { OpenContractFile(gDosyaID, true, 1); };
    finalAccount = new FinalAccountTab(this, PC);

    // The Page constants are compared with the tab index throughout, so the order of these
    // addPage() calls has to agree with them.
    tsSureUzatim = addPage(QStringLiteral("tsSureUzatim"), QStringLiteral("Süre Uzatım Kararları"),
                           QStringLiteral("QSureUzatim"));
    tsSozlesmeArtislari =
        addPage(QStringLiteral("tsSozlesmeArtislari"), QStringLiteral("Sözleşme Artışları"),
                QStringLiteral("QSozlesmeArtislari"));
    tsIsYeriTeslim = addPage(QStringLiteral("tsIsYeriTeslim"), QStringLiteral("İş Yeri Teslim"),
                             QStringLiteral("QIsyeriTeslim"));
    tsGecikmeCezasi = addPage(QStringLiteral("tsGecikmeCezasi"), QStringLiteral("Gecikme Cezası"),
                              QStringLiteral("QGecikmeCezasi"));
    tsCezaKesintisi = addPage(QStringLiteral("tsCezaKesintisi"), QStringLiteral("Ceza Kesintisi"),
                              QStringLiteral("qCezaKesintisi"));
    tsMuayeneVeKabulIslemleri =
        addPage(QStringLiteral("tsMuayeneVeKabulIslemleri"), kAcceptanceCaption, QString());
    tsYuklenenDokumanlar =
        addPage(QStringLiteral("tsYuklenenDokumanlar"), QStringLiteral("Yüklenen Dökümanlar"),
                QStringLiteral("qYuklenenDokumanlar"));
    tsTeminat = addPage(QStringLiteral("tsTeminat"), QStringLiteral("Teminatlar"),
                        QStringLiteral("qTeminat"));
    tsOdenekDilimleri = addPage(QStringLiteral("tsOdenekDilimleri"),
                                QStringLiteral("Ödenek Dilimleri ve İş Programı"), QString());
    tsKesinHesap =
        addPage(QStringLiteral("tsKesinHesap"), QStringLiteral("Kesin Hesap"), QString());

    // buildExtensionsPage() also connects the grids of the documents and increases tabs, which
    // therefore have to exist by now.
    auto *extensions = new QVBoxLayout(tsSureUzatim);
    extensions->addWidget(buildExtensionsPage());
    (new QVBoxLayout(tsSozlesmeArtislari))->addWidget(increases);
    (new QVBoxLayout(tsGecikmeCezasi))->addWidget(buildPenaltyPage());
    (new QVBoxLayout(tsCezaKesintisi))->addWidget(buildDeductionsPage());
    (new QVBoxLayout(tsTeminat))->addWidget(guarantees);
    (new QVBoxLayout(tsOdenekDilimleri))->addWidget(tranches);
    (new QVBoxLayout(tsYuklenenDokumanlar))->addWidget(documents);
    (new QVBoxLayout(tsIsYeriTeslim))->addWidget(handover);
    (new QVBoxLayout(tsMuayeneVeKabulIslemleri))->addWidget(acceptance);
    (new QVBoxLayout(tsKesinHesap))->addWidget(finalAccount);

    // Creates the buttons that the layout below places.
    buildToolbar();
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(dxBarManagerBar1);
    layout->addWidget(PC, 1);
    auto *buttons = new QHBoxLayout;
    for (QToolButton *button : {cxBtnYeni, cxBtnDuzelt, cxBtnSil, cxBtnYazdir})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QToolButton *button : {BtnGeri, BtnIleri, BtnKapat})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // loadPages() opens the delay list just for a payment with a delay, so a closed list is left
    // closed here.
    connect(increases, &IncreasesTab::listRefreshed, this, [this] {
        if (QGecikmeCezasi->isActive())
            GecikmeCezasiYenile();
    });
    connect(guarantees, &GuaranteesTab::edited, this, [this] { unsaved_ = true; });
    connect(handover, &HandoverTab::edited, this, [this] { unsaved_ = true; });
    connect(acceptance, &AcceptancePapersTab::edited, this, [this] { unsaved_ = true; });
    // Moving between papers inside the acceptance page does not change the outer tab, so the
    // question about unsaved edits is asked through this signal.
    connect(acceptance, &AcceptancePapersTab::leavingPaper, this,
            [this] { leavePage(PageMuayeneKabul); });
    connect(acceptance, &AcceptancePapersTab::paperShown, this,
            &TFrmEkUygulamalar::acceptancePaperShown);
    // Connected last: QTabWidget reports a current page as soon as the first tab is added, and
    // pageChanged() would then run on a half-built screen.
    connect(PC, &QTabWidget::currentChanged, this,
            [this](int index) { RunGuarded([this, index] { pageChanged(index); }); });
    resize(1000, 640);
}

// The "Hint" property holds the object name of the page's query, by which hintQuery() finds it for
// deletion. An empty hint leaves the page without such a query.
QWidget *TFrmEkUygulamalar::addPage(const QString &name, const QString &caption,
                                    const QString &hint)
{
    auto *page = new QWidget(PC);
    page->setObjectName(name);
    page->setProperty("Hint", hint);
    PC->addTab(page, caption);
    return page;
}

void TFrmEkUygulamalar::createQueries()
{
    QKurumPers =
        MakeDmQuery(this, "QKurumPers", QStringLiteral("SELECT * FROM KURUMPERS ORDER BY PERSADI"));
    qKase = MakeDmQuery(this, "qKase", QStringLiteral("SELECT * FROM KURUMPERS ORDER BY PERSADI"));
    QIsYeriTeslim =
        MakeDmQuery(this, "QIsyeriTeslim",
                    QStringLiteral("SELECT * FROM ISYERI_TESLIM WHERE DOSYA_ID = :PrmDosyaID"));
    QIsYeriTeslim->setUpdateTable(QStringLiteral("ISYERI_TESLIM"), QStringLiteral("ID"));
    QSureUzatim = MakeDmQuery(this, "QSureUzatim", TimeExtensionListSql());
    QSureUzatim->setUpdateTable(QStringLiteral("DOSYA_SURE_UZATIM"), QStringLiteral("ID"));
    QGecikmeCezasi = MakeDmQuery(this, "QGecikmeCezasi", DelayPenaltyListSql());
    QGecikmeCezasi->setUpdateTable(QStringLiteral("GECIKME_CEZASI"), QStringLiteral("ID"));
    // The daily penalty depends on the file and not on the row, so it is the same down the whole
    // column.
    const auto daily = [](const DataRow &) {
        return QVariant::fromValue(DailyPenalty(fileRowSettings()));
    };
    QGecikmeCezasi->addCalculatedField(
        QStringLiteral("CalcToplamSozlesmeBedeli"),
        [](const DataRow &) { return QVariant::fromValue(fileRowSettings().price); });
    QGecikmeCezasi->addCalculatedField(QStringLiteral("calcGUNLUK_GECIKME_CEZASI"), daily);
    // This column and the next use the same daily penalty with different day counts,
    // CEZALI_GUN_SAYISI here and TOPLAM_CEZALI_GUN_SAYISI there. At 120 a day, rows with 10 and 25
    // days give 1200 and 3000. The second is what currentDelayTotal() hands to the cover sheet.
    QGecikmeCezasi->addCalculatedField(
        QStringLiteral("calcGECIKME_CEZASI_TUTAR"), [](const DataRow &row) {
            return QVariant::fromValue(PenaltyForDays(
                DailyPenalty(fileRowSettings()), row.asInt(QStringLiteral("CEZALI_GUN_SAYISI"))));
        });
    QGecikmeCezasi->addCalculatedField(
        QStringLiteral("calcTOPLAM_GECIKME_CEZASI_TUTAR"), [](const DataRow &row) {
            return QVariant::fromValue(
                PenaltyForDays(DailyPenalty(fileRowSettings()),
                               row.asInt(QStringLiteral("TOPLAM_CEZALI_GUN_SAYISI"))));
        });
    createDeductionQueries();
}

void TFrmEkUygulamalar::createDeductionQueries()
{
    qCezaKesintisi = MakeDmQuery(this, "qCezaKesintisi", PenaltyDeductionListSql());
    qCezaKesintisi->setUpdateTable(QStringLiteral("DOSYA_CEZA_KESINTISI"), QStringLiteral("ID"));
    qCezaKesintisiPers = MakeDmQuery(this, "qCezaKesintisiPers", PenaltyDeductionPrintSql());
    qCezaKesintisiPers->setReadOnly(true);
    qCezaveGecikmeToplam = MakeDmQuery(this, "qCezaveGecikmeToplam", PenaltyTotalsSql());
    qCezaveGecikmeToplam->setReadOnly(true);
    // The extra "KurumPers" row repeats the first penalty, so its total stays null and a sum over
    // the column counts that penalty once. One function serves both queries, which keeps list and
    // print alike.
    const auto total = [](const DataRow &row) {
        if (row.asString(QStringLiteral("CEZABIRIMTIP")) == QLatin1String("KurumPers"))
            return QVariant();
        return QVariant::fromValue(
            PenaltyDeductionTotal(fieldToDecimal(row.value(QStringLiteral("CEZATUTAR"))),
                                  row.asInt(QStringLiteral("KATSAYI"))));
    };
    for (SqlDataSet *q : {qCezaKesintisi, qCezaKesintisiPers})
        q->addCalculatedField(QStringLiteral("calcCezaToplamTutar"), total);
}

QWidget *TFrmEkUygulamalar::buildExtensionsPage()
{
    grSureUzatim = ListGrid("grSureUzatim", this);
    SqlDataSetModel::attach(grSureUzatim, QSureUzatim);
    connect(grSureUzatim, &QTableView::doubleClicked, this,
            [this] { RunGuarded([this] { AcGrDbClick(grSureUzatim); }); });
    connect(documents->grdYuklenenDokumanlar, &QTableView::doubleClicked, this,
            [this] { RunGuarded([this] { AcGrDbClick(documents->grdYuklenenDokumanlar); }); });
    connect(increases->grSozlesmeArtislari, &QTableView::doubleClicked, this,
            [this] { RunGuarded([this] { AcGrDbClick(increases->grSozlesmeArtislari); }); });
    return grSureUzatim;
}

QWidget *TFrmEkUygulamalar::buildPenaltyPage()
{
    auto *page = new QWidget(this);
    grGecikmeCezasi = ListGrid("grGecikmeCezasi", page);
    SqlDataSetModel *model = SqlDataSetModel::attach(grGecikmeCezasi, QGecikmeCezasi);
    for (const char *field : {"calcGUNLUK_GECIKME_CEZASI", "calcGECIKME_CEZASI_TUTAR"})
        model->setDisplayFormat(QString::fromLatin1(field), numberDisplay(kMoney));
    connect(grGecikmeCezasi, &QTableView::doubleClicked, this,
            [this] { RunGuarded([this] { AcGrDbClick(grGecikmeCezasi); }); });
    cbGecikmeCezasi = new QCheckBox(QStringLiteral("Gecikme Cezası Otomatik Aktarılsın"), page);
    cbGecikmeCezasi->setObjectName(QStringLiteral("cbGecikmeCezasi"));
    // Listens to clicked and not toggled, so that the setChecked() in loadPages() does not write
    // the setting or touch the cover sheet.
    connect(cbGecikmeCezasi, &QCheckBox::clicked, this,
            [this](bool on) { RunGuarded([this, on] { penaltyTransferToggled(on); }); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(cbGecikmeCezasi);
    layout->addWidget(grGecikmeCezasi, 1);
    return page;
}

QWidget *TFrmEkUygulamalar::buildDeductionsPage()
{
    grCezaKesintisi = ListGrid("grCezaKesintisi", this);
    SqlDataSetModel *model = SqlDataSetModel::attach(grCezaKesintisi, qCezaKesintisi);
    for (const char *field : {"CEZATUTAR", "calcCezaToplamTutar"})
        model->setDisplayFormat(QString::fromLatin1(field), numberDisplay(kMoney));
    model->setDisplayFormat(QStringLiteral("CEZAYUZDE"),
                            numberDisplay(QStringLiteral(",0.0000000")));
    connect(grCezaKesintisi, &QTableView::doubleClicked, this,
            [this] { RunGuarded([this] { AcGrDbClick(grCezaKesintisi); }); });
    return grCezaKesintisi;
}

void TFrmEkUygulamalar::buildToolbar()
{
    // Gives each of the six working actions the same wiring: the member function runs under
    // RunGuarded(). The three navigation actions below are made by hand because two of them pass a
    // direction.
    const auto action = [this](const char *name, const QString &text, auto handler) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a);
        connect(a, &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    AcYeni = action("AcYeni", QStringLiteral("&Yeni"), &TFrmEkUygulamalar::AcYeniExecute);
    AcDuzelt = action("AcDuzelt", QStringLiteral("&Düzelt"), &TFrmEkUygulamalar::AcDuzeltExecute);
    AcSil = action("AcSil", QStringLiteral("&Sil"), &TFrmEkUygulamalar::AcSilExecute);
    AcKaydet = action("AcKaydet", QStringLiteral("&Kaydet"), &TFrmEkUygulamalar::AcKaydetExecute);
    AcVazgec = action("AcVazgec", QStringLiteral("&Vazgeç"), &TFrmEkUygulamalar::AcVazgecExecute);
    AcYazdir = action("AcYazdir", QStringLiteral("Yazdır"), &TFrmEkUygulamalar::AcYazdirExecute);
    AcIleri = new QAction(QStringLiteral("İleri"), this);
    AcIleri->setObjectName(QStringLiteral("AcIleri"));
    AcGeri = new QAction(QStringLiteral("Geri"), this);
    AcGeri->setObjectName(QStringLiteral("AcGeri"));
    AcKapat = new QAction(QStringLiteral("Kapat"), this);
    AcKapat->setObjectName(QStringLiteral("AcKapat"));
    connect(AcIleri, &QAction::triggered, this, [this] { movePage(1); });
    connect(AcGeri, &QAction::triggered, this, [this] { movePage(-1); });
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    cxBtnYeni = barButton("cxBtnYeni", this);
    cxBtnDuzelt = barButton("cxBtnDuzelt", this);
    cxBtnSil = barButton("cxBtnSil", this);
    cxBtnYazdir = barButton("cxBtnYazdir", this);
    BtnIleri = barButton("BtnIleri", this);
    BtnGeri = barButton("BtnGeri", this);
    BtnKapat = barButton("BtnKapat", this);
    // The buttons take text and enabled state from their default action. pageChanged() relies on
    // this when it swaps the actions of the first two.
    cxBtnYeni->setDefaultAction(AcYeni);
    cxBtnDuzelt->setDefaultAction(AcDuzelt);
    cxBtnSil->setDefaultAction(AcSil);
    cxBtnYazdir->setDefaultAction(AcYazdir);
    BtnIleri->setDefaultAction(AcIleri);
    BtnGeri->setDefaultAction(AcGeri);
    BtnKapat->setDefaultAction(AcKapat);

    dxBarManagerBar1 = new QToolBar(QStringLiteral("HizliMenü"), this);
    dxBarManagerBar1->setObjectName(QStringLiteral("dxBarManagerBar1"));
    BtnDegisken = barButton("BtnDegisken", dxBarManagerBar1);
    BtnDegisken->setText(QStringLiteral("Bordro"));
    // quickButton() receives this tag; load() replaces it, along with the text, for some files.
    BtnDegisken->setProperty("tag", 80);
    dxBarLargeButton4 = barButton("dxBarLargeButton4", dxBarManagerBar1);
    dxBarLargeButton4->setText(QStringLiteral("Raporlar"));
    dxBarLargeButton4->setProperty("tag", 100);
    dxBarManagerBar1->addWidget(BtnDegisken);
    dxBarManagerBar1->addWidget(dxBarLargeButton4);
    for (QToolButton *button : {BtnDegisken, dxBarLargeButton4})
        connect(button, &QToolButton::clicked, this,
                [this, button] { quickButton(button->property("tag").toInt()); });
}

// Without a payment, or when it has no end date, there is no date to give and the result is not a
// valid one.
QDate TFrmEkUygulamalar::paymentEnd() const
{
    if (hakedisId_ < 1)
        return {};
    return fieldToDate(QueryScalar(
        QStringLiteral("SELECT BIT_TARIHI FROM DOSYA_HAKEDIS WHERE HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmHakedisID"), hakedisId_}}));
}

// Call it before the screen is shown, as showEvent() acts on the requested page. A negative page
// means that no page was asked for: the current tab then stays and no add dialog opens.
void TFrmEkUygulamalar::load(int hakedisId, int page, bool fromPaymentRecord)
{
    gHizliButonNo = 0;
    hakedisId_ = hakedisId;
    fromPaymentRecord_ = fromPaymentRecord;
    if (gTeminTuru != 1 && gTeminTuru != 3) {
        BtnDegisken->setProperty("tag", 70);
        BtnDegisken->setText(QStringLiteral("Hakediş Özeti"));
    }
    // The quick buttons are offered for the active payment alone; the screen can also be loaded
    // for another one.
    dxBarManagerBar1->setVisible(hakedisId == gHakedisID);
    if (gArsivde) {
        for (QWidget *tab : {tsSureUzatim, tsSozlesmeArtislari, tsIsYeriTeslim, tsGecikmeCezasi,
                             tsCezaKesintisi, tsMuayeneVeKabulIslemleri, tsYuklenenDokumanlar})
            PC->setTabEnabled(PC->indexOf(tab), false);
        for (QAction *action : {AcKaydet, AcDuzelt, AcSil, AcVazgec})
            action->setEnabled(false);
    }
    // Set before loadPages(), which has the last word: when the guarantees page itself is
    // requested, it is shown even if this line hid it.
    PC->setTabVisible(PageTeminat, gFiyatFarkiVar);
    if (gArsivde)
        PC->setTabEnabled(PageTeminat, false);
    QKurumPers->open();
    // Just sets the parameters. The delay and deduction lists are opened from loadPages(), and
    // qCezaKesintisiPers waits until AcYazdirExecute() prints.
    for (SqlDataSet *q :
         {QGecikmeCezasi, qCezaKesintisi, qCezaKesintisiPers, qCezaveGecikmeToplam}) {
        q->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
        q->setParam(QStringLiteral("PrmHakedisID"), hakedisId);
    }
    QIsYeriTeslim->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    ReopenDataSet(*QIsYeriTeslim);
    loadPages(page);
    if (page >= 0)
        PC->setCurrentIndex(page);
    // showEvent() reads this to open the add dialog of the requested page.
    requestedPage_ = page;
    ReopenDataSet(*qKase);
}

// Takes one of three ways: the handover page alone when there is no active payment, the guarantees
// page alone when it is requested, or the full set of pages with their data. The first two return
// early and leave the other queries unopened.
void TFrmEkUygulamalar::loadPages(int page)
{
    const auto onlyPage = [this](int kept) {
        // Hiding tabs moves the current index along, and without the blocker each move would run
        // pageChanged() and could start editing on a page about to be hidden.
        const QSignalBlocker quiet(PC);
        for (int i = 0; i < PC->count(); ++i)
            PC->setTabVisible(i, i == kept);
        PC->setCurrentIndex(kept);
        BtnIleri->hide();
        BtnGeri->hide();
    };
    if (page == PageIsYeriTeslim && gHakedisID <= 0) {
        onlyPage(PageIsYeriTeslim);
        return;
    }
    if (page == PageTeminat) {
        onlyPage(PageTeminat);
        guarantees->open();
        // onlyPage() changed the tab with signals blocked, so the work of a page change is run by
        // hand. It follows open(), because pageChanged() starts editing just when qTeminat is
        // active.
        pageChanged(PageTeminat);
        return;
    }
    const bool service = gTeminTuru == 1 || gTeminTuru == 3;
    // Both conditions have to hold to hide the increases: gTeminTuru 1 with gSozlesmeTipi 1 hides
    // the tab, gTeminTuru 2 with gSozlesmeTipi 1 keeps it.
    PC->setTabVisible(PageSozlesmeArtislari, !(service && gSozlesmeTipi == 1));
    QSureUzatim->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    ReopenDataSet(*QSureUzatim);
    ShowOnlyFields(
        grSureUzatim,
        {{QStringLiteral("EK_SURE_NO"), QStringLiteral("Ek Süre No")},
         {QStringLiteral("YUKLENICI_BASVURU_TARIHI"), QStringLiteral("Yüklenici Başvuru Tarihi")},
         {QStringLiteral("ISIN_BITIM_TARIHI"), QStringLiteral("Sözleşmeye Göre İşin Bitim Tarihi")},
         {QStringLiteral("VERILEN_SURE"), QStringLiteral("Verilen Süre (Gün)")},
         {QStringLiteral("YENITARIH"), QStringLiteral("İşin Yeni Bitim Tarihi")},
         {QStringLiteral("OLURUN_TARIHI"), QStringLiteral("Olurun Tarihi")},
         {QStringLiteral("OLURUN_SAYISI"), QStringLiteral("Olurun Sayısı")},
         {QStringLiteral("EK_SURE_GEREKCESI"), QStringLiteral("Ek Süre Gerekçesi")}},
        FieldOrder::AsListed);
    increases->open();
    const SqlDataSet &payment = *TdmDosya::instance()->QHakedis;
    // The payment query has to be open before its field is read, which the order of the tests
    // ensures. When this is false the delay list is not opened here, and transferCurrentDelay()
    // goes by that state.
    const bool delay =
        !gHakedisKilitli && payment.isActive() && payment.asBool(QStringLiteral("GECIKMEVAR"));
    PC->setTabVisible(PageGecikmeCezasi, delay);
    if (delay) {
        ReopenDataSet(*QGecikmeCezasi);
        ShowOnlyFields(
            grGecikmeCezasi,
            {{QStringLiteral("L_HAKEDISNO"), QStringLiteral("Hakediş No")},
             {QStringLiteral("ISIN_BITIM_TARIHI"), QStringLiteral("Sözleşme Bitiş Tarihi")},
             {QStringLiteral("ISIN_SON_BITIM_TARIHI"),
              QStringLiteral("Süre Uzatımlarıyla İşin Bitiş Tarihi")},
             {QStringLiteral("HAKEDIS_BITIS_TARIHI"), QStringLiteral("Hakediş Bitiş Tarihi")},
             {QStringLiteral("CEZALI_GUN_SAYISI"), QStringLiteral("Cezalı Gün Sayısı")},
             {QStringLiteral("calcGUNLUK_GECIKME_CEZASI"),
              QStringLiteral("Günlük Gecikme Cezası Tutarı")},
             {QStringLiteral("calcGECIKME_CEZASI_TUTAR"), QStringLiteral("Gecikme Cezası Tutarı")},
             {QStringLiteral("DUZENLEME_TARIHI"), QStringLiteral("Düzenleme Tarihi")}},
            FieldOrder::AsListed);
    }
    cbGecikmeCezasi->setChecked(gGecikmeCezasiOtomatik);
    openDeductions();
    acceptance->open({gDosyaID, gIsinAdi, gIsBitisTarihi.date()}, hakedisId_);
    guarantees->open();
    tranches->open(gDosyaID, gIseBaslamaTarihi.date(), gIsBitisTarihi.date());
    documents->open(gDosyaID, gHakedisID);
}

void TFrmEkUygulamalar::openDeductions()
{
    ReopenDataSet(*qCezaKesintisi);
    ReopenDataSet(*qCezaveGecikmeToplam);
    ShowOnlyFields(grCezaKesintisi,
                   {{QStringLiteral("CEZA_GEREKCESI"), QStringLiteral("Ceza Gerekçesi")},
                    {QStringLiteral("CEZABIRIMTIP"), QStringLiteral("Ceza Birimi")},
                    {QStringLiteral("CEZATUTAR"), QStringLiteral("Ceza Tutarı")},
                    {QStringLiteral("CEZAYUZDE"), QStringLiteral("Ceza Oranı")},
                    {QStringLiteral("KATSAYI"), QStringLiteral("Katsayı")},
                    {QStringLiteral("calcCezaToplamTutar"), QStringLiteral("Ceza Toplam Tutarı")},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih")}},
                   FieldOrder::AsListed);
}

// Qt sends a show event each time the window appears again, so the add dialog is tied to the first
// one. The flag is set before the dialog opens, because its modal loop can bring further show
// events. On a form page AcYeniExecute() has no case and nothing opens.
void TFrmEkUygulamalar::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    if (firstActivationDone_)
        return;
    firstActivationDone_ = true;
    if (requestedPage_ >= 0)
        RunGuarded([this] { AcYeniExecute(); });
}

bool TFrmEkUygulamalar::isFormPage(int index) const
{
    return index == PageIsYeriTeslim || index == PageMuayeneKabul || index == PageTeminat;
}

// Runs after the tab has already changed, while saving and cancelling act on PC's current page. It
// therefore puts the old page back, asks, and then returns to the new one. Going from the
// guarantees to the final account, the guarantees are current again while the question is
// answered.
void TFrmEkUygulamalar::leavePage(int index)
{
    if (!unsaved_ || !isVisible() || !isFormPage(index))
        return;
    const QString header = index == PageMuayeneKabul ? kAcceptanceCaption : QStringLiteral("Uyarı");
    const int shown = PC->currentIndex();
    {
        // Blocked so that going back does not run pageChanged(), which would call this method
        // again and clear unsaved_. The block ends before the question, and the return below has a
        // blocker of its own.
        const QSignalBlocker quiet(PC);
        PC->setCurrentIndex(index);
    }
    saveOrDiscard(header);
    const QSignalBlocker quiet(PC);
    PC->setCurrentIndex(shown);
}

// Closing the question without an answer counts as no, so the edits are dropped.
void TFrmEkUygulamalar::saveOrDiscard(const QString &header)
{
    if (DlgAsk(header, kSaveQuestion) == mrYes)
        AcKaydetExecute();
    else
        AcVazgecExecute();
}

// The old page is settled first, while shownPage_ and unsaved_ still describe it. A negative
// shownPage_ means that no page has been shown yet.
void TFrmEkUygulamalar::pageChanged(int index)
{
    if (shownPage_ >= 0 && shownPage_ != index)
        leavePage(shownPage_);
    shownPage_ = index;
    unsaved_ = false;
    const bool form = isFormPage(index);
    // On form pages the same two buttons save and cancel, on list pages they add and edit. The
    // actions themselves stay as they are.
    cxBtnYeni->setDefaultAction(form ? AcKaydet : AcYeni);
    cxBtnDuzelt->setDefaultAction(form ? AcVazgec : AcDuzelt);
    cxBtnSil->setVisible(index != PageIsYeriTeslim);
    // Form pages are put into editing as soon as they are entered, since they have no dialog to do
    // it. In the archive this is left out.
    if (index == PageTeminat && guarantees->qTeminat->isActive() && !gArsivde)
        guarantees->editHeader();
    if (index == PageIsYeriTeslim && !gArsivde)
        handover->enter();
    if (index == PageMuayeneKabul && !gArsivde)
        acceptance->enter();
    // Opened again at each visit, so the final account is read after changes made on other pages.
    if (index == PageKesinHesap)
        finalAccount->open(gDosyaID, gTeminTuru == 2);
}

// Does for a change of paper what pageChanged() does for a change of page: the new paper starts
// without unsaved edits and, outside the archive, is entered.
void TFrmEkUygulamalar::acceptancePaperShown()
{
    unsaved_ = false;
    if (!gArsivde)
        acceptance->enter();
}

// Passes over hidden and disabled tabs and stops at the ends without wrapping. From tab 2 with tab
// 3 hidden, a step of 1 lands on tab 4; with no tab left in that direction the page stays.
void TFrmEkUygulamalar::movePage(int step)
{
    for (int i = PC->currentIndex() + step; i >= 0 && i < PC->count(); i += step)
        if (PC->isTabVisible(i) && PC->isTabEnabled(i)) {
            PC->setCurrentIndex(i);
            return;
        }
}

// The choice outlives the screen in gHizliButonNo. load() resets it to 0, so a value of 0 after
// closing means that no quick button was used.
void TFrmEkUygulamalar::quickButton(int tag)
{
    gHizliButonNo = tag;
    close();
}

// The acceptance page has inner tabs, so there the hint comes from the paper being shown. The
// search covers all descendants and thus also finds queries owned by the tabs; names are compared
// without regard to case. Null means no hint or no query of that name.
SqlDataSet *TFrmEkUygulamalar::hintQuery(int index) const
{
    const QWidget *page = index == PageMuayeneKabul
                              ? acceptance->pcMuayeneVeKabulIslemleri->currentWidget()
                              : PC->widget(index);
    const QString hint = page->property("Hint").toString();
    if (hint.isEmpty())
        return nullptr;
    for (SqlDataSet *q : findChildren<SqlDataSet *>())
        if (q->objectName().compare(hint, Qt::CaseInsensitive) == 0)
            return q;
    return nullptr;
}

// Pages without a case here are form pages or have nothing to add, and the call does nothing on
// them.
void TFrmEkUygulamalar::AcYeniExecute()
{
    switch (PC->currentIndex()) {
    case PageSureUzatim:
        ShowSureUzatimKararlari(true);
        break;
    case PageSozlesmeArtislari:
        if (increases->mayAddIncrease())
            ShowSozlesmeArtislari(true);
        break;
    case PageGecikmeCezasi:
        ShowGecikmeCezasi(true);
        break;
    case PageCezaKesintisi:
        // Asked before the dialog is built, because its constructor appends a row at once and
        // checks the lock just for existing rows.
        if (!TdmDosya::instance()->WarnIfLockedOrArchived())
            ShowCezaKesintisi(true);
        break;
    case PageDokumanlar:
        ShowYuklenenDokumanlar(true);
        break;
    default:
        break;
    }
}

// An empty list is passed over silently, as the dialogs open the current row for editing and need
// one.
void TFrmEkUygulamalar::AcDuzeltExecute()
{
    switch (PC->currentIndex()) {
    case PageSureUzatim:
        if (!QSureUzatim->isEmpty())
            ShowSureUzatimKararlari(false);
        break;
    case PageSozlesmeArtislari:
        if (!increases->QSozlesmeArtislari->isEmpty())
            ShowSozlesmeArtislari(false);
        break;
    case PageGecikmeCezasi:
        if (!QGecikmeCezasi->isEmpty())
            ShowGecikmeCezasi(false);
        break;
    case PageCezaKesintisi:
        if (!qCezaKesintisi->isEmpty())
            ShowCezaKesintisi(false);
        break;
    case PageDokumanlar:
        if (documents->hasDocuments())
            ShowYuklenenDokumanlar(false);
        break;
    default:
        break;
    }
}

// A double click on the documents grid opens the document itself. On other grids it edits the
// current row, or adds one when the list is empty; both go through the current page, so the grid
// has to be on it.
void TFrmEkUygulamalar::AcGrDbClick(QTableView *grid)
{
    if (grid == documents->grdYuklenenDokumanlar && documents->hasDocuments()) {
        documents->openCurrent();
        return;
    }
    const auto *model = qobject_cast<SqlDataSetModel *>(grid->model());
    if (model && model->dataSet()->isActive() && !model->dataSet()->isEmpty())
        AcDuzeltExecute();
    else
        AcYeniExecute();
}

// Works in three steps: silent refusals, the question, then the deletion. Three pages delete
// through their own tab; the rest remove the current row of the query that hintQuery() finds.
void TFrmEkUygulamalar::AcSilExecute()
{
    const int index = PC->currentIndex();
    if (index == PageIsYeriTeslim || (index == PageCezaKesintisi && gHakedisKilitli))
        return;
    SqlDataSet *q = hintQuery(index);
    if (!q || !q->isActive() || q->isEmpty() ||
        (index == PageMuayeneKabul && !acceptance->hasStoredPaper()))
        return;
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kayıt Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // These tabs do the deletion themselves. The two form pages also reset unsaved_, since edits
    // to a deleted record must not raise the question on leaving.
    if (index == PageSozlesmeArtislari) {
        increases->deleteCurrent();
        return;
    }
    if (index == PageTeminat) {
        guarantees->deleteHeader();
        unsaved_ = false;
        return;
    }
    if (index == PageMuayeneKabul) {
        acceptance->deleteCurrent();
        unsaved_ = false;
        return;
    }
    CancelIfEditing(*q);
    // Has to come before remove(): the cover-sheet line is found by the ids of the current row,
    // which are no longer at hand once it is gone.
    if (q == qCezaKesintisi)
        ClearCezaKesintisiKapak();
    q->remove();
    // The two penalty lists have refresh methods of their own, which also requery the totals and
    // pass the delay amount on. A plain requery would leave both behind.
    if (q == QGecikmeCezasi)
        GecikmeCezasiYenile();
    else if (q == qCezaKesintisi)
        CezaKesintisiYenile();
    else
        RequeryDataSet(*q);
}

// Saves the form page that is current, which is why leavePage() brings its page back first.
// unsaved_ is cleared last, so a save that throws leaves it set and the question comes up again.
void TFrmEkUygulamalar::AcKaydetExecute()
{
    if (PC->currentIndex() == PageTeminat)
        guarantees->save();
    if (PC->currentIndex() == PageIsYeriTeslim && QIsYeriTeslim->isActive()) {
        PostChecked(*QIsYeriTeslim);
        // Reads the stored row back, and enter() then prepares the page as on a first visit,
        // because the user stays on it.
        RequeryDataSet(*QIsYeriTeslim);
        handover->enter();
    }
    if (PC->currentIndex() == PageMuayeneKabul)
        acceptance->save();
    unsaved_ = false;
}

// Mirrors AcKaydetExecute() page by page. The handover row is read again after the cancel, so the
// page shows what is stored.
void TFrmEkUygulamalar::AcVazgecExecute()
{
    if (PC->currentIndex() == PageTeminat)
        guarantees->cancel();
    if (PC->currentIndex() == PageIsYeriTeslim && QIsYeriTeslim->isActive()) {
        CancelIfEditing(*QIsYeriTeslim);
        RequeryDataSet(*QIsYeriTeslim);
        handover->enter();
    }
    if (PC->currentIndex() == PageMuayeneKabul)
        acceptance->cancel();
    unsaved_ = false;
}

// Prepares the data of the current page and picks the report by number. A mode of 0 means nothing
// to print, which is how empty lists end without a report.
void TFrmEkUygulamalar::AcYazdirExecute()
{
    int mode = 0;
    switch (PC->currentIndex()) {
    case PageSureUzatim:
        mode = QSureUzatim->isEmpty() ? 0 : 1;
        break;
    case PageSozlesmeArtislari:
        // Refreshed before the test for rows, so that the decision and the printed data rest on
        // the same state.
        increases->refresh();
        if (!increases->QSozlesmeArtislari->isEmpty()) {
            increases->openPrintQueries();
            mode = 2;
        }
        break;
    case PageIsYeriTeslim:
        // Saved without asking, so that the paper shows what is on the screen. The guarantees do
        // the same; the acceptance page asks, and a no prints the stored state.
        AcKaydetExecute();
        mode = 3;
        break;
    case PageGecikmeCezasi:
        mode = QGecikmeCezasi->isEmpty() ? 0 : 4;
        break;
    case PageCezaKesintisi:
        if (!qCezaKesintisi->isEmpty()) {
            // This query is opened at print time and not kept in step with the list, so it has to
            // be read again for each print.
            ReopenDataSet(*qCezaKesintisiPers);
            mode = 5;
        }
        break;
    case PageMuayeneKabul:
        if (unsaved_)
            saveOrDiscard(kAcceptanceCaption);
        mode = 6;
        break;
    case PageTeminat:
        AcKaydetExecute();
        guarantees->openPrintQueries();
        mode = 7;
        break;
    case PageDokumanlar:
        // The documents tab prints by itself, so mode stays 0 and no report follows.
        documents->printCurrent();
        break;
    case PageOdenekDilimleri:
        tranches->fillReport(gIsinAdi);
        mode = 8;
        break;
    case PageKesinHesap:
        finalAccount->fillTotals();
        mode = 9;
        break;
    default:
        break;
    }
    if (mode == 0)
        return;
    // Has to be set before the call, as PrintReport() is given just the screen's name.
    gReportValues.ReportSelection = mode;
    PrintReport(objectName());
}

void TFrmEkUygulamalar::SozlesmeArtislariYenile()
{
    increases->refresh();
}

// The requery comes before the transfer, because the amount passed on is read from the refreshed
// list.
void TFrmEkUygulamalar::GecikmeCezasiYenile()
{
    RequeryDataSet(*QGecikmeCezasi);
    RequeryDataSet(*qCezaveGecikmeToplam);
    transferCurrentDelay();
}

// Also called by the deduction dialog after its save. The delay list is not requeried, as a
// deduction is stored in another table, but its total is passed on again.
void TFrmEkUygulamalar::CezaKesintisiYenile()
{
    RequeryDataSet(*qCezaKesintisi);
    RequeryDataSet(*qCezaveGecikmeToplam);
    transferCurrentDelay();
}

// Reads the current row of qCezaKesintisi, so the penalty has to be selected and still present.
void TFrmEkUygulamalar::ClearCezaKesintisiKapak()
{
    ClearPenaltyFromCover(qCezaKesintisi->asInt(QStringLiteral("HAKEDIS_ID")),
                          qCezaKesintisi->asInt(QStringLiteral("ID")));
}

void TFrmEkUygulamalar::transferCurrentDelay()
{
    // Without its list open the screen knows no delay total to write.
    if (!QGecikmeCezasi->isActive())
        return;
    TransferGecikmeCezasi(currentDelayTotal());
}

// Takes the running total from the current row of the delay list. An empty list gives zero, and
// that zero is passed on, so the amount follows when the last delay row is deleted.
Decimal TFrmEkUygulamalar::currentDelayTotal() const
{
    if (!QGecikmeCezasi->isActive() || QGecikmeCezasi->isEmpty())
        return {};
    return QGecikmeCezasi->asDecimal(QStringLiteral("calcTOPLAM_GECIKME_CEZASI_TUTAR"));
}

// The values are matched to DelayTransferContext by position. Two neighbours are both payment ids,
// the screen's and then the active one, and swapping them would still compile. Whether anything is
// written is left to TransferDelayPenalty().
void TFrmEkUygulamalar::TransferGecikmeCezasi(const Decimal &amount)
{
    TransferDelayPenalty(
        {gGecikmeCezasiOtomatik, gArsivde, hakedisId_, gHakedisID, gHakedisKilitli}, amount);
}

// The setting is stored for this user and this file. The global has to change before the transfer,
// which reads it: switching on can thus write the amount at once, while switching off passes
// automatic as false.
void TFrmEkUygulamalar::penaltyTransferToggled(bool on)
{
    WriteSettingBool(QStringLiteral("GECIKMECEZASIOTOMATIKAKTARIM"), on, ScopeUserFile, gUserID,
                     gDosyaID);
    gGecikmeCezasiOtomatik = on;
    TransferGecikmeCezasi(currentDelayTotal());
}

// This and the methods below share a pattern: the dialog lives on the stack, its constructor
// prepares the row, and run() returns with no edit of that row left open.
void TFrmEkUygulamalar::ShowSureUzatimKararlari(bool add)
{
    TFrmSureUzatimKararlari dialog(this, add);
    dialog.run();
}

void TFrmEkUygulamalar::ShowSozlesmeArtislari(bool add)
{
    TFrmSozlesmeArtislari dialog(this, add);
    dialog.run();
}

void TFrmEkUygulamalar::ShowGecikmeCezasi(bool add)
{
    TFrmGecikmeCezasi dialog(this, add);
    dialog.run();
}

// The documents query belongs to its tab and not to this screen, so it is handed to the dialog
// separately.
void TFrmEkUygulamalar::ShowYuklenenDokumanlar(bool add)
{
    TFrmYuklenenDokumanlar dialog(this, documents->qYuklenenDokumanlar, add);
    dialog.run();
}

// Works on the current row of qCezaKesintisi or appends to it. The dialog calls
// CezaKesintisiYenile() itself after a save, so nothing is refreshed here.
void TFrmEkUygulamalar::ShowCezaKesintisi(bool add)
{
    TFrmCezaKesintisi dialog(this, add);
    dialog.run();
}
