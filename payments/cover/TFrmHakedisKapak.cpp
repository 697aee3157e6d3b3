/*
 * Runs the cover dialog of one payment on top of an open CoverSheet, which holds the figures while
 * the widgets display them. An edit on the back cover goes through RunCoverStep, which changes the
 * sheet or the stored deduction rows; refresh then refills the back cover, the summary and the
 * deductions from the sheet. filling_ is on during that refill, so the edit handlers can tell
 * values set by code from typed ones. applyWritable and fillBackCover together decide what may be
 * edited, starting from the sheet's mayWrite. Closing ends in done, which has the sheet write its
 * totals once.
 */
#include "TFrmHakedisKapak.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "BandedGrid.h"
#include "CoverContractLimit.h"
#include "CoverDeductionEdits.h"
#include "CoverDocumentIndex.h"
#include "CoverDocumentIndexPage.h"
#include "CoverFrontPage.h"
#include "CoverPrint.h"
#include "CoverRateRows.h"
#include "CoverSheet.h"
#include "CoverSummaryPage.h"
#include "CoverSummaryRows.h"
#include "CoverWidgets.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "ElectricityFundsPage.h"
#include "FormRows.h"
#include "HakedisKapak.h"
#include "MainWindowGlobals.h"
#include "NumberFormat.h"
#include "PaymentLockAction.h"
#include "Session.h"
#include "SessionHost.h"
#include "TFrmHakedisKapakKatsayiAyari.h"
#include "TdmStyles.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAmountMask = QStringLiteral(",0.00");
const QString kTotalMask = QStringLiteral(",0.00 TL");

// What the caption label says while a page is shown.
const char *const kPageCaptions[] = {"Hakediş Ön Kapak", "Dizi Pusulası", "Hakediş İcmalı",
                                     "Hakediş Arka Kapak", "Dağıtım Bedeli ve Fonlar"};

// The main window's quick actions by number.
constexpr int kQuickItems = 10;
constexpr int kQuickGreenBook = 30;
constexpr int kQuickWorkDone = 40;
constexpr int kQuickPriceDifference = 50;
constexpr int kQuickSummary = 70;
constexpr int kQuickPayroll = 80;
constexpr int kQuickSupplements = 90;

// Value of teminTuru that offers changing line E by hand and turns the last quick button into the
// supplementary applications instead of the payroll.
constexpr int kGoods = 2;
constexpr int kGuaranteePage = 7; // of the supplementary applications

// Value of teminTuru for which the constructor builds a document index when the payment has none.
constexpr int kServices = 3;

// Deduction columns.
constexpr int kColNo = 0;
constexpr int kColText = 1;
constexpr int kColFormula = 2;
constexpr int kColAmount = 3;

} // namespace

// The cover must not be null: cover_ is bound to *owned_, which works because the header declares
// owned_ before cover_ and members are initialised in declaration order. The order of the body
// matters too. Missing rows are written before the pages are built, and all widgets and actions
// exist before applyWritable and refresh use them.
TFrmHakedisKapak::TFrmHakedisKapak(std::unique_ptr<CoverSheet> cover)
    : owned_(std::move(cover)), cover_(*owned_)
{
    setObjectName(QStringLiteral("FrmHakedisKapak"));
    setWindowTitle(QStringLiteral("Hakediş Kapakları"));
    InitFormResources(ImgCapt, 22);
    // Stays 0 unless a quick button closes the dialog. Those buttons put their number here just
    // before reject, so a plain close cannot carry over the choice of an earlier opening.
    gHizliButonNo = 0;

    // A service payment without its document index gets the service
    // template; a goods one only when asked for.
    if (cover_.context().teminTuru == kServices && cover_.mayWrite() &&
        !HasDocumentIndex(cover_.context().hakedisId))
        RunCoverStep([this] {
            RebuildDocumentIndex(cover_.context().hakedisId, cover_.context().teminTuru);
        });
    if (cover_.mayWrite())
        RunCoverStep([this] { PrepareSummaryRows(cover_.context(), cover_.record()); });

    PC = new QTabWidget(clientArea());
    PC->setObjectName(QStringLiteral("PC"));
    TSSayfa1 = new CoverFrontPage(cover_, this);
    TSSayfa2 = new CoverDocumentIndexPage(cover_, this);
    TSSayfa3 = new CoverSummaryPage(cover_, this);
    connect(TSSayfa3, &CoverSummaryPage::coverChanged, this, &TFrmHakedisKapak::refresh);
    connect(TSSayfa3, &CoverSummaryPage::priceDifferenceOutdated, this, &QDialog::reject);
    TSSayfa4 = buildBackCover();
    PC->addTab(TSSayfa1, QStringLiteral("Ön Kapak "));
    PC->addTab(TSSayfa2, QStringLiteral("Dizi Pusulası "));
    PC->addTab(TSSayfa3, QStringLiteral("Hakediş İcmali "));
    PC->addTab(TSSayfa4, QStringLiteral("Arka Kapak "));
    TSSayfa5 = nullptr;
    if (cover_.electricityMode()) {
        TSSayfa5 = new ElectricityFundsPage(cover_, this);
        TSSayfa5->setObjectName(QStringLiteral("TSSayfa5"));
        PC->addTab(TSSayfa5, QStringLiteral("Dağıtım Bedeli ve Fonlar"));
        // The user line changed line F: the back cover and the deductions follow.
        connect(TSSayfa5, &ElectricityFundsPage::fundsChanged, this, [this] {
            // The page has changed the line by itself, so the sheet has to be read again first;
            // refresh alone would fill the widgets from the figures held before the change.
            RunCoverStep([this] { cover_.Reload(); });
            refresh();
        });
    }
    PrintData = new CoverPrintData(cover_, this);

    AcGeri = NamedAction(QStringLiteral("AcGeri"), QStringLiteral("Geri"), this);
    AcIleri = NamedAction(QStringLiteral("AcIleri"), QStringLiteral("İleri"), this);
    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    AcKilitle = NamedAction(QStringLiteral("AcKilitle"), QStringLiteral("Hakedişi Kilitle"), this);
    AcKilitle->setCheckable(true);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    connect(AcGeri, &QAction::triggered, this,
            [this] { PC->setCurrentIndex(PC->currentIndex() - 1); });
    connect(AcIleri, &QAction::triggered, this,
            [this] { PC->setCurrentIndex(PC->currentIndex() + 1); });
    connect(AcYazdir, &QAction::triggered, this, &TFrmHakedisKapak::AcYazdirExecute);
    connect(AcKilitle, &QAction::triggered, this, &TFrmHakedisKapak::AcKilitleExecute);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    // Connected only now because adding the first tab already makes it current and emits the
    // signal, while pageShown uses AcGeri and AcIleri, which are not set until the lines above.
    connect(PC, &QTabWidget::currentChanged, this, &TFrmHakedisKapak::pageShown);

    imgKilit = new QLabel(clientArea());
    imgKilit->setObjectName(QStringLiteral("imgKilit"));
    imgKilit->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    imgKilit->setToolTip(QStringLiteral("Hakediş Kilitli"));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PC, 1);
    buildQuickBar(layout);
    auto *bottom = ActionRow({AcGeri, AcIleri}, {AcKilitle, AcYazdir, AcKapat}, this);
    bottom->insertWidget(bottom->count() - 3, imgKilit);
    layout->addLayout(bottom);

    applyWritable();
    refresh();
    PC->setCurrentWidget(TSSayfa4);
    // Moving to the back cover above already triggers pageShown when the index changes. The direct
    // call sets the caption and the Geri and İleri buttons even if it does not.
    pageShown(PC->currentIndex());
    resize(1000, 720);
}

// Applies the write state to the widgets whose state does not depend on the figures. The editors
// of D and E are left to fillBackCover, because they also depend on elleGiris, manuelGirildi and
// changingAmount_. When the lock changes, both this method and refresh must therefore run.
void TFrmHakedisKapak::applyWritable()
{
    const bool writable = cover_.mayWrite();
    for (QAction *action : {AcHKHesapla, AcHKYenile, AcHKEkle, AcHKSil})
        action->setEnabled(writable);
    const auto editTriggers = writable ? QAbstractItemView::DoubleClicked |
                                             QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers;
    TLHakedisKesinti->setEditTriggers(editTriggers);
    // Two conditions can close the rate editor: the payment is not writable, or the sheet itself
    // does not let the rate be typed. kdvOraniTyped checks the same read-only flag before it
    // stores anything.
    edKDVOrani->setReadOnly(!writable || cover_.rateEditorReadOnly());
    cbElleGiris->setEnabled(writable);
    acBuHakedisDegistir->setEnabled(writable);
    TSSayfa2->setWritable(writable);
    TSSayfa3->setWritable(writable);
    if (TSSayfa5)
        TSSayfa5->mDagitimBedeliveFonlar->setReadOnly(!writable);
    // Depends on the archive flag and not on mayWrite, so that a locked payment, which opens
    // read-only, can still be unlocked here.
    AcKilitle->setEnabled(!cover_.context().archived);
    {
        const QSignalBlocker quiet(AcKilitle);
        // A click has already flipped the check mark before AcKilitleExecute runs. Setting it from
        // the sheet puts it back when the lock was refused or failed.
        AcKilitle->setChecked(cover_.context().locked);
    }
    imgKilit->setVisible(cover_.context().locked);
}

// Defined here and not in the header because unique_ptr needs the complete CoverSheet type to
// delete it, and the header only forward declares that class.
TFrmHakedisKapak::~TFrmHakedisKapak() = default;

// Builds the back cover page with its lines and deductions but without figures; fillBackCover and
// fillDeductions put those in. The grid rows used here are shared with fillBackCover: A to E take
// rows 0 to 4, and the VAT line takes row 5, or row 6 for an electricity purchase. Changing one
// method's rows means changing the other's.
QWidget *TFrmHakedisKapak::buildBackCover()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TSSayfa4"));
    auto *lines = new QGroupBox(CoverDateText(cover_.record().bitisTarihi) +
                                    QStringLiteral(" Tarihine Kadar Yapılan"),
                                page);
    backLines_ = new QGridLayout(lines);
    int row = 0;
    // Adds one read-out line at the next grid row. The object name is the key by which
    // fillBackCover finds the editor again, so a renamed line has to be renamed there as well; the
    // lookup result is used without a null check.
    const auto line = [&](const char *name, const char *caption) {
        auto *edit = ShownAmount(lines, QString::fromLatin1(name));
        AddFormRow(backLines_, row++, QString::fromUtf8(caption), edit);
        return edit;
    };
    line("edIcmalToplamA", "A) Sözleşme Fiyatları İle Yapılan  Hizmet Tutarı");
    line("edToplamFiyatFarki", "B) Fiyat Farkı Tutarı");
    line("edToplamTutar", "C) Toplam Tutar   ( A + B )");
    edOncekiHakedis = line("edOncekiHakedis", "D) Bir Önceki Hakedişin Toplam Tutarı");
    edBuHakedis = line("edBuHakedis", "E) Bu Hakedişin Tutarı ( C - D )");
    cbElleGiris = new QCheckBox(QStringLiteral("Elle Giriş"), lines);
    cbElleGiris->setObjectName(QStringLiteral("cbElleGiris"));
    connect(cbElleGiris, &QCheckBox::toggled, this, &TFrmHakedisKapak::elleGirisToggled);
    connect(edOncekiHakedis, &AmountEdit::valueChanged, this,
            &TFrmHakedisKapak::previousTotalTyped);
    // Row 3 is line D, so the tick box stands beside the amount it opens for typing. The button
    // for line E goes to row 4 in the same column.
    backLines_->addWidget(cbElleGiris, 3, 2);
    acBuHakedisDegistir = NamedAction(QStringLiteral("acBuHakedisDegistir"),
                                      QStringLiteral("Bu Hakedişin Tutarını Değiştir"), this);
    acBuHakedisDegistir->setVisible(cover_.context().teminTuru == kGoods);
    connect(acBuHakedisDegistir, &QAction::triggered, this,
            &TFrmHakedisKapak::acBuHakedisDegistirExecute);
    connect(edBuHakedis, &AmountEdit::valueChanged, this, &TFrmHakedisKapak::changedAmountTyped);
    // Placed only for goods. For other payments the action still exists but stays hidden, so
    // applyWritable and fillBackCover can use it without a null check.
    if (acBuHakedisDegistir->isVisible())
        backLines_->addWidget(ActionButton(acBuHakedisDegistir, lines), 4, 2);

    // An electricity purchase's fees and funds stand as F above the VAT.
    if (cover_.electricityMode())
        ++row;
    // Accepts whole percentages from 0 to 100.
    edKDVOrani = new WholeNumberEdit(0, 100, lines);
    edKDVOrani->setObjectName(QStringLiteral("edKDVOrani"));
    edKDVOrani->setFieldName(QStringLiteral("KDV Oranı"));
    MakeShortEditor(edKDVOrani, 4);
    connect(edKDVOrani, &AmountEdit::valueChanged, this, &TFrmHakedisKapak::kdvOraniTyped);
    auto *vatRow = new QHBoxLayout;
    vatRow->addWidget(edKDVOrani);
    vatRow->addWidget(ShownAmount(lines, QStringLiteral("edKDVTutar")));
    vatRow->addStretch(1);
    auto *vatLabel = new QLabel(lines);
    vatLabel->setObjectName(QStringLiteral("LblKDV"));
    backLines_->addWidget(vatLabel, row, 0, Qt::AlignTop);
    backLines_->addLayout(vatRow, row++, 1, 1, 2);
    // The lines of several rates and of the communication tax follow, then
    // the accrual; they are filled at every refresh.
    backLines_->setRowStretch(row + 20, 1);

    AcHKHesapla = NamedAction(QStringLiteral("AcHKHesapla"), QStringLiteral("Hesapla"), this);
    connect(AcHKHesapla, &QAction::triggered, this, [this] {
        RunCoverStep([this] { cover_.ComputeDeductions(); });
        refresh();
    });

    TLHakedisKesinti = new QTableWidget(0, 4, page);
    TLHakedisKesinti->setObjectName(QStringLiteral("TLHakedisKesinti"));
    TLHakedisKesinti->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Açıklama"),
                                                 QStringLiteral("Formül"),
                                                 QStringLiteral("Tutar")});
    TLHakedisKesinti->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    TLHakedisKesinti->verticalHeader()->hide();
    TLHakedisKesinti->setItemDelegateForColumn(kColAmount,
                                               new AmountCellDelegate(TLHakedisKesinti));
    // Fires for changes made by code as well, so each cell put in by fillDeductions arrives at
    // deductionEdited, which drops it while filling_ is on.
    connect(TLHakedisKesinti, &QTableWidget::itemChanged, this, &TFrmHakedisKapak::deductionEdited);
    connect(TLHakedisKesinti, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == kColText)
            ShowKatsayiAyari(row);
    });
    AcHKYenile = NamedAction(QStringLiteral("AcHKYenile"), QStringLiteral("Yenile"), this);
    AcHKEkle = NamedAction(QStringLiteral("AcHKEkle"), QStringLiteral("Ekle"), this);
    AcHKSil = NamedAction(QStringLiteral("AcHKSil"), QStringLiteral("Sil"), this);
    connect(AcHKYenile, &QAction::triggered, this, &TFrmHakedisKapak::AcHKYenileExecute);
    connect(AcHKEkle, &QAction::triggered, this, &TFrmHakedisKapak::AcHKEkleExecute);
    connect(AcHKSil, &QAction::triggered, this, &TFrmHakedisKapak::AcHKSilExecute);
    AcEkTeminat = NamedAction(QStringLiteral("AcEkTeminat"), QStringLiteral("Ek Teminat"), this);
    connect(AcEkTeminat, &QAction::triggered, this, &TFrmHakedisKapak::AcEkTeminatExecute);
    auto *deductions = new QGroupBox(QStringLiteral("Kesintiler ve Mahsuplar"), page);
    auto *deductionLayout = new QVBoxLayout(deductions);
    deductionLayout->addWidget(TLHakedisKesinti, 1);
    auto *footer = new QHBoxLayout;
    for (QAction *action : {AcHKHesapla, AcHKYenile, AcHKEkle, AcHKSil, AcEkTeminat})
        footer->addWidget(ActionButton(action, deductions));
    footer->addStretch(1);
    footer->addWidget(new QLabel(cover_.deductionsCaption(), deductions));
    LblKesintiToplam = new QLabel(deductions);
    LblKesintiToplam->setObjectName(QStringLiteral("LblKesintiToplam"));
    footer->addWidget(LblKesintiToplam);
    deductionLayout->addLayout(footer);
    auto *net = new QHBoxLayout;
    net->addStretch(1);
    EDSonuc = ShownAmount(deductions, QStringLiteral("EDSonuc"));
    net->addWidget(new QLabel(cover_.netCaption(), deductions));
    net->addWidget(EDSonuc);
    deductionLayout->addLayout(net);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(lines, 0);
    layout->addWidget(deductions, 1);
    return page;
}

// Adds the row of buttons that leave the dialog for another screen. Each one stores its number in
// gHizliButonNo and then rejects, so the payment totals still go through done before the dialog
// closes.
void TFrmHakedisKapak::buildQuickBar(QLayout *layout)
{
    auto *quick = new QHBoxLayout;
    const auto quickAction = [this, quick](const char *name, const QString &caption, int tag) {
        auto *action = NamedAction(QString::fromLatin1(name), caption, this);
        connect(action, &QAction::triggered, this, [this, tag] {
            gHizliButonNo = tag;
            reject();
        });
        quick->addWidget(ActionButton(action, this));
        return action;
    };
    quickAction("AcSozlesmeKalemleri", QStringLiteral("Sözleşme Kalemleri"), kQuickItems);
    quickAction("AcYesilDefter", QStringLiteral("Yeşil Defter"), kQuickGreenBook);
    quickAction("AcYapilanIsler", QStringLiteral("Yapılan İşler Listesi"), kQuickWorkDone);
    quickAction("AcFiyatFarki", QStringLiteral("Fiyat Farkı Hesabı"), kQuickPriceDifference)
        ->setVisible(gFiyatFarkiVar);
    quickAction("AcHakedisOzeti", QStringLiteral("Hakediş Özeti"), kQuickSummary);
    if (cover_.context().teminTuru == kGoods)
        quickAction("AcDegisken", QStringLiteral("Ek Uygulamalar"), kQuickSupplements);
    else
        quickAction("AcDegisken", QStringLiteral("Bordro"), kQuickPayroll);
    quick->addStretch(1);
    // The cast is valid because the constructor passes its QVBoxLayout; a caller with a layout
    // that is not a box layout would break it.
    static_cast<QBoxLayout *>(layout)->addLayout(quick);
}

// Page numbers follow the order of the addTab calls, and kPageCaptions must keep that same order.
// With the four usual tabs, page 3 enables Geri and disables İleri, since 3 is not below 4 - 1. An
// index of -1 leaves the caption alone.
void TFrmHakedisKapak::pageShown(int page)
{
    if (page >= 0 && page < int(std::size(kPageCaptions)))
        LblCapt->setText(QString::fromUtf8(kPageCaptions[page]));
    AcGeri->setEnabled(page > 0);
    AcIleri->setEnabled(page < PC->count() - 1);
    if (TSSayfa5 && PC->widget(page) == TSSayfa5) {
        // Puts the cursor on the first cell and gives the grid the focus, so that the keyboard
        // works in it as soon as the page opens.
        QTableView *grid = TSSayfa5->grElk->view();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        grid->setFocus();
    }
}

// Refills everything that shows figures of the sheet. It does not read the database itself, so a
// step that writes behind the sheet's back must call Reload first.
void TFrmHakedisKapak::refresh()
{
    // The rollback restores the earlier value on every way out, including an exception. If the
    // flag stayed on, later typing in D, E and the deductions would be ignored.
    const QScopedValueRollback filling(filling_, true);
    fillBackCover();
    TSSayfa3->Fill();
    fillDeductions();
}

// Puts the sheet's figures into the fixed lines, sets which of D and E may be typed, and then
// rebuilds the lines whose number varies. It has to run inside refresh: setting D, E and the tick
// box emits the same signals as typing does, and only filling_ stops their handlers from storing
// the values.
void TFrmHakedisKapak::fillBackCover()
{
    const CoverRecord &r = cover_.record();
    const auto set = [this](const char *name, const Decimal &value) {
        findChild<AmountEdit *>(QString::fromLatin1(name))->setValue(value);
    };
    set("edIcmalToplamA", r.icmalToplam);
    set("edToplamFiyatFarki", r.toplamFiyatFarki);
    set("edToplamTutar", r.toplamTutar);
    set("edOncekiHakedis", r.oncekiHakedisToplami);
    set("edBuHakedis", r.buHakedisTutari);
    set("edKDVTutar", cover_.kdvTutar());
    edBuHakedis->setStyleSheet(r.manuelGirildi ? QStringLiteral("color: red; font-weight: bold;")
                                               : QString());
    const bool writable = cover_.mayWrite();
    // E can be typed when the payment is writable and its amount is already entered by hand, or
    // when the button has just opened it. changingAmount_ keeps it open if a refresh comes between
    // the button and the typing.
    edBuHakedis->setReadOnly(!writable || !(r.manuelGirildi || changingAmount_));
    acBuHakedisDegistir->setText(r.manuelGirildi
                                     ? QStringLiteral("Bu Hakediişin Değişikliğini İptal Et")
                                     : QStringLiteral("Bu Hakedişin Tutarını Değiştir"));
    cbElleGiris->setChecked(r.elleGiris);
    edOncekiHakedis->setReadOnly(!writable || !r.elleGiris);
    findChild<QLabel *>(QStringLiteral("LblKDV"))->setText(cover_.vatCaption());
    edKDVOrani->setVisible(cover_.rateEditorVisible());
    {
        // kdvOraniTyped does not look at filling_, so the signal is blocked here instead.
        const QSignalBlocker quiet(edKDVOrani);
        edKDVOrani->setNumber(r.kdvOrani);
    }

    // Deleting the widgets also takes them out of the grid layout, which frees their rows for the
    // new lines. The list has to be cleared at once, as its pointers are no longer valid.
    qDeleteAll(backExtraLines_);
    backExtraLines_.clear();
    const int feeRow = 5;
    // First row below the VAT line: 7 for an electricity purchase, where row 5 is kept for the
    // fees and funds and the VAT stands on row 6, otherwise 6.
    int row = cover_.electricityMode() ? feeRow + 2 : feeRow + 1;
    const auto extra = [&](const QString &caption, const Decimal &value, bool boldRed) {
        auto *label = new QLabel(caption, backLines_->parentWidget());
        auto *edit = ShownAmount(backLines_->parentWidget(), QString());
        edit->setValue(value);
        if (boldRed)
            edit->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        backLines_->addWidget(label, row, 0, Qt::AlignTop);
        backLines_->addWidget(edit, row++, 1, Qt::AlignLeft | Qt::AlignTop);
        backExtraLines_ << label << edit;
        return edit;
    };
    for (const BackCoverLine &line : cover_.backCoverLines()) {
        if (line.field != QLatin1String("DAGITIM_BEDELI")) {
            extra(line.caption, line.value, line.boldRed);
            continue;
        }
        // This line goes above the VAT line whatever its place in the list. With row at 7, next
        // keeps 7, the line is put on row 5, extra moves row on to 6, and the assignment below
        // brings it back to 7 for the line after.
        const int next = row;
        row = feeRow;
        extra(line.caption, line.value, line.boldRed)
            ->setObjectName(QStringLiteral("edDagitimBedeli"));
        row = next;
    }
    extra(cover_.accrualCaption(), cover_.genelToplam(), false)
        ->setObjectName(QStringLiteral("edGenelToplam"));
}

// Rebuilds the grid from nothing, which drops the current cell and destroys the old items. Nothing
// may keep an item pointer or a row number across a refresh; the row id is what lasts.
void TFrmHakedisKapak::fillDeductions()
{
    TLHakedisKesinti->setRowCount(0);
    for (const DeductionRow &d : cover_.deductions()) {
        const int row = TLHakedisKesinti->rowCount();
        TLHakedisKesinti->insertRow(row);
        // The withholding's children carry negative numbers: shown blank.
        auto *number = ShownCell(d.siraNo > 0 ? QString::number(d.siraNo) : QString());
        // The id travels in the number cell, even when its text is blank, and deductionRowId reads
        // it from there.
        number->setData(Qt::UserRole, d.id);
        TLHakedisKesinti->setItem(row, kColNo, number);
        auto *text = ShownCell(d.aciklama);
        if (DeductionTextEditable(d.siraNo, d.parentId))
            text->setFlags(text->flags() | Qt::ItemIsEditable);
        TLHakedisKesinti->setItem(row, kColText, text);
        auto *formula = ShownCell(d.formul);
        auto *amount = ShownCell(QString(), true);
        amount->setData(Qt::EditRole, QVariant::fromValue(d.tutar));
        // Formula and amount can be typed only on numbered rows. A child with number -1, for
        // example, stays read-only in both columns.
        if (d.siraNo > 0) {
            formula->setFlags(formula->flags() | Qt::ItemIsEditable);
            amount->setFlags(amount->flags() | Qt::ItemIsEditable);
        }
        TLHakedisKesinti->setItem(row, kColFormula, formula);
        TLHakedisKesinti->setItem(row, kColAmount, amount);
    }
    TLHakedisKesinti->resizeColumnToContents(kColNo);
    TLHakedisKesinti->resizeColumnToContents(kColAmount);
    LblKesintiToplam->setText(FormatNumber(kTotalMask, cover_.deductionsTotal()));
    // The accrual less the deductions: 1,200.00 with deductions of 150.25 shows 1,049.75. More
    // deductions than accrual give a negative net, which is not cut off at zero.
    EDSonuc->setValue((cover_.genelToplam() - cover_.deductionsTotal()).rounded(2));
}

// Returns 0 when there is no such row, for example for the -1 that the table reports without a
// current cell. Callers take 0 as nothing to do.
int TFrmHakedisKapak::deductionRowId(int row) const
{
    const QTableWidgetItem *number = TLHakedisKesinti->item(row, kColNo);
    return number ? number->data(Qt::UserRole).toInt() : 0;
}

// Stores one typed cell of the deductions. The id, column and value are copied out first, because
// the refresh that follows destroys the item. The write itself is queued, so the table is not
// rebuilt while its own editor is still handing over the value.
void TFrmHakedisKapak::deductionEdited(QTableWidgetItem *item)
{
    if (filling_ || !cover_.mayWrite())
        return;
    const int id = deductionRowId(item->row());
    if (id <= 0)
        return;
    const int column = item->column();
    const QVariant value = item->data(Qt::EditRole);
    if (column == kColAmount) {
        const QString refusal = DeductionAmountRefusal(id, cover_.context().gecikmeCezasiOtomatik);
        if (!refusal.isEmpty()) {
            DlgWarning(refusal);
            // The cell still shows the refused amount; the refill puts the stored one back.
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
            return;
        }
    }
    // The grid is filled again once its editor has closed.
    QMetaObject::invokeMethod(
        this,
        [this, id, column, value] {
            // A value that cannot be read as a decimal is stored as a default Decimal. The
            // functions called here write past the sheet, so Reload runs in the same step; without
            // it refresh would bring the old row back.
            RunCoverStep([this, id, column, value] {
                if (column == kColAmount)
                    SetDeductionAmount(id, Decimal::fromVariant(value).value_or(Decimal()));
                else if (column == kColText)
                    SetDeductionText(id, value.toString());
                else if (column == kColFormula)
                    SetDeductionFormula(id, value.toString());
                cover_.Reload();
            });
            refresh();
        },
        Qt::QueuedConnection);
}

// Opens the rate dialog for a double-clicked description. Numbers such as 4 or -1 are passed over,
// and so is 3 when the withholding has several ratios.
void TFrmHakedisKapak::ShowKatsayiAyari(int row)
{
    const int id = deductionRowId(row);
    const auto &rows = cover_.deductions();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [id](const DeductionRow &d) { return d.id == id; });
    if (!cover_.mayWrite() || it == rows.end())
        return;
    // Rows 1 to 3; the withholding's own only while it has one ratio.
    if (it->siraNo < 1 || it->siraNo > 3 || (it->siraNo == 3 && cover_.context().cokluTevkifat))
        return;
    // The dialog does not block, and the grid may be refilled while it is open. The handler
    // therefore gets the id and the number by value, not the grid row or the iterator.
    const int siraNo = it->siraNo;
    FrmKatsayiAyari =
        new TFrmHakedisKapakKatsayiAyari(RateDialogLabel(siraNo, it->aciklama),
                                         RateRowTakesRatio(siraNo), it->oran1, it->oran2, this);
    FrmKatsayiAyari->setAttribute(Qt::WA_DeleteOnClose);
    connect(FrmKatsayiAyari, &QDialog::accepted, this,
            [this, id, siraNo] { rateDialogAccepted(id, siraNo); });
    FrmKatsayiAyari->open();
}

// Turns the accepted rates into a row change and stores it. The amounts it is based on, E and the
// VAT, are read at acceptance, so they are the sheet's current ones and not those from when the
// dialog opened. The rates are copied out because the dialog deletes itself after closing.
void TFrmHakedisKapak::rateDialogAccepted(int rowId, int siraNo)
{
    const Decimal rate1 = FrmKatsayiAyari->rate1();
    const Decimal rate2 = FrmKatsayiAyari->rate2();
    RateRowBases bases;
    bases.e = cover_.record().buHakedisTutari;
    bases.vat = cover_.kdvTutar();
    if (siraNo < 0 && std::size_t(-siraNo) <= cover_.vatRates().size())
        bases.childVat = cover_.vatRates()[std::size_t(-siraNo) - 1].tutar;
    const RateRowChange change = RateRowText(siraNo, rate1, rate2, bases);
    RunCoverStep([this, rowId, change, rate1, rate2] {
        StoreRateRow(rowId, change, rate1, rate2);
        cover_.Reload();
    });
    refresh();
}

// Adds a row and opens its description for typing. The refill rebuilds the grid, so the new row is
// looked up by the id that AddDeduction returned. Editing must start after refresh, which would
// otherwise destroy the open editor's cell.
void TFrmHakedisKapak::AcHKEkleExecute()
{
    int id = 0;
    RunCoverStep([this, &id] {
        id = AddDeduction(cover_.context().hakedisId);
        cover_.Reload();
    });
    refresh();
    for (int row = 0; row < TLHakedisKesinti->rowCount(); ++row)
        if (deductionRowId(row) == id) {
            TLHakedisKesinti->setFocus();
            TLHakedisKesinti->setCurrentCell(row, kColText);
            TLHakedisKesinti->editItem(TLHakedisKesinti->item(row, kColText));
        }
}

// The refusal is checked before the question, so the user is not asked to confirm a deletion that
// cannot be done.
void TFrmHakedisKapak::AcHKSilExecute()
{
    const int id = deductionRowId(TLHakedisKesinti->currentRow());
    if (id <= 0)
        return;
    const QString refusal = DeductionDeleteRefusal(id);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (DlgAsk(QStringLiteral("Kayıt Silme İşlemi"),
               QStringLiteral("Seçili Kayıt Bilgisi Silinecek.\nBu silme işlemi geri alınamaz, "
                              "ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    RunCoverStep([this, id] {
        DeleteDeduction(id);
        cover_.Reload();
    });
    refresh();
}

void TFrmHakedisKapak::AcHKYenileExecute()
{
    if (DlgAsk(QStringLiteral("Kesintiler ve Mahsuplar"),
               QStringLiteral("Kesintiler ve Mahsuplar Yenilenecek.\rGirmiş Olduğunuz Kayıtlar "
                              "Silinmek Üzere; Devam Etmek İstiyor Musunuz (Evet/Hayır)")) != mrYes)
        return;
    RunCoverStep([this] { cover_.ResetDeductions(); });
    refresh();
    // Resetting the deductions runs the contract limit check again, as the first showing does.
    CheckContractOverrun();
}

// Compares line A with the limit of the file; an empty warning means that there is nothing to
// report.
void TFrmHakedisKapak::CheckContractOverrun()
{
    const QString warning = ContractOverrunWarning(cover_.record().icmalToplam,
                                                   ContractLimit(cover_.context().dosyaId));
    if (warning.isEmpty())
        return;
    DlgWarning(warning);
    // The supplementary applications' contract-increase page.
    TdmDosya::instance()->host().openSupplementary(cover_.context().hakedisId, true, 1);
}

void TFrmHakedisKapak::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    // A dialog can get several show events, for instance when it is hidden and shown again. The
    // flag is set before the check, because the check opens other windows and must not be started
    // again meanwhile.
    if (activated_)
        return;
    activated_ = true;
    CheckContractOverrun();
}

// Stores a rate only when it differs from the record. With 20 on record, typing 20 again ends here
// without a transaction or a refill.
void TFrmHakedisKapak::kdvOraniTyped()
{
    if (!cover_.mayWrite() || edKDVOrani->isReadOnly())
        return;
    const int rate = edKDVOrani->number();
    if (rate == cover_.record().kdvOrani)
        return;
    RunCoverStep([this, rate] { cover_.SetKdvOrani(rate); });
    refresh();
}

// Ticking the box only opens D; nothing is stored until an amount is typed. Until then the record
// does not know of the tick, so a refresh in between takes it off again. Clearing the box passes
// no amount, which ends the manual entry.
void TFrmHakedisKapak::elleGirisToggled(bool checked)
{
    if (filling_)
        return;
    if (checked) {
        edOncekiHakedis->setReadOnly(false);
        return;
    }
    RunCoverStep([this] { cover_.SetPreviousTotal(std::nullopt); });
    refresh();
}

// An emptied editor passes no value, just as clearing the tick box does.
void TFrmHakedisKapak::previousTotalTyped()
{
    if (filling_ || !cbElleGiris->isChecked() || edOncekiHakedis->isReadOnly())
        return;
    const std::optional<Decimal> typed = edOncekiHakedis->value();
    RunCoverStep([this, typed] { cover_.SetPreviousTotal(typed); });
    refresh();
}

// An empty editor is ignored and E stays open. Otherwise changingAmount_ is cleared before the
// step, so after the refresh E stays typable only if the record says that its amount was entered
// by hand.
void TFrmHakedisKapak::changedAmountTyped()
{
    if (filling_ || edBuHakedis->isReadOnly())
        return;
    const std::optional<Decimal> typed = edBuHakedis->value();
    if (!typed)
        return;
    changingAmount_ = false;
    RunCoverStep([this, typed] { cover_.SetChangedAmount(*typed); });
    refresh();
}

// Works as a switch. Without a manual amount it only opens E, and changedAmountTyped does the
// storing. With one, it passes a default Decimal to withdraw it.
void TFrmHakedisKapak::acBuHakedisDegistirExecute()
{
    if (!cover_.record().manuelGirildi) {
        changingAmount_ = true;
        edBuHakedis->setReadOnly(false);
        edBuHakedis->setFocus();
        return;
    }
    changingAmount_ = false;
    RunCoverStep([this] { cover_.SetChangedAmount(Decimal()); });
    refresh();
}

// accept, reject, Escape and the quick buttons all come through here. closed_ is set before the
// step, so a second call while the first is still running does not write the totals again.
void TFrmHakedisKapak::done(int result)
{
    if (!closed_) {
        closed_ = true;
        RunCoverStep([this] { cover_.CloseWrite(); });
    }
    TFormDxSkinModal1::done(result);
}

void TFrmHakedisKapak::AcEkTeminatExecute()
{
    // The guarantee page of the supplementary applications; what was given
    // there may cover this payment's guarantee deduction.
    TdmDosya::instance()->host().openSupplementary(cover_.context().hakedisId, true,
                                                   kGuaranteePage);
    RunCoverStep([this] {
        // The totals are loaded before Reload so that the reloaded deductions can take the new
        // guarantees into account.
        cover_.LoadGuaranteeTotals();
        cover_.Reload();
    });
    refresh();
}

// Locks or unlocks the payment, where lock is the state the button already shows. When storing the
// totals fails, the payment is not locked, and applyWritable sets the button back. After a change,
// refresh updates D and E and the final applyWritable the remaining widgets; that last call also
// runs after a refusal or an error.
void TFrmHakedisKapak::AcKilitleExecute(bool lock)
{
    try {
        // A payment is locked with the totals its cover shows: the close
        // will not write them any more.
        if (lock && cover_.mayWrite() && !RunCoverStep([this] { cover_.CloseWrite(); })) {
            applyWritable();
            return;
        }
        if (SetListedPaymentLock(cover_.context().hakedisId, lock, objectName())) {
            RunCoverStep([this] {
                // Takes the state that was really stored and not the requested one, so the sheet's
                // mayWrite and the lock icon follow the payment itself.
                cover_.SetLocked(ListedPaymentLocked());
                cover_.Reload();
            });
            refresh();
        }
    } catch (const AppError &e) {
        DlgWarning(e.message());
    }
    applyWritable();
}

void TFrmHakedisKapak::AcYazdirExecute()
{
    try {
        // Prints from the sheet as it stands; an AppError ends in a warning and leaves the dialog
        // open.
        PrintCover(*PrintData, cover_);
    } catch (const AppError &e) {
        DlgWarning(e.message());
    }
}
