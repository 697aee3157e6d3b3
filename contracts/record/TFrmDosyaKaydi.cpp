/*
 * Builds and runs the dialog that creates or edits a contract file, either modal or embedded in
 * the ongoing-work wizard. The constructor stacks ten pages, loads the values into values_ and
 * lets show() fill the editors; read() goes the other way, laying the editors over a copy of
 * values_. Edits run through markChanged() and refreshRules(), which derives what is visible,
 * enabled or forced from read(). While loading_ is up both stay idle, so code may set editors
 * without counting as the user. Moving between pages ends in PCChange(), and AcKaydetExecute()
 * checks the values and saves them with the pages' own writes.
 */
#include "TFrmDosyaKaydi.h"

#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "ContractFileLookups.h"
#include "ContractFileWizardDock.h"
#include "DateEdit.h"
#include "DelayPenalty.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "DmDosyaServices.h"
#include "FileOptionsPush.h"
#include "FormRows.h"
#include "GbElkFon.h"
#include "GbMesaiSaati.h"
#include "GrYemekYol.h"
#include "Madde5Pickers.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "NumberFormatRules.h"
#include "RowVersion.h"
#include "Session.h"
#include "SignatureLists.h"
#include "TsOzelDurumlar2Page.h"
#include "TsSosyalYardimlarPage.h"
#include "TsTopluIsSozlesmesiPage.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QStyle>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Null until another part of the program registers a picker; pickFirm() then does nothing.
ContractFilePickFirm firmPicker = nullptr;
void (*profitCalculator)() = nullptr;
// The form created last. The QPointer turns null by itself when that form is destroyed, so no
// destructor has to clear it.
QPointer<TFrmDosyaKaydi> openForm;
QDate dateOf(const DateEdit *edit) { return edit->date(); }
void setDate(DateEdit *edit, const QDate &date) { edit->setDate(date); }

// Shows a decimal with a comma: 0.85 becomes "0,85".
QString decimalText(const Decimal &value)
{
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void SetContractFileFirmPicker(ContractFilePickFirm picker) { firmPicker = picker; }

// Has to be registered before a form is built: buildPage2() looks at the pointer once to enable
// the calculate button, and a later call does not enable it on an open form.
void SetContractProfitCalculator(void (*open)())
{
    profitCalculator = open;
}

// Null when no form is open.
TFrmDosyaKaydi *OpenContractFileForm()
{
    return openForm.data();
}

// The price as it stands in the editor, saved or not; an empty editor gives a default Decimal.
Decimal TFrmDosyaKaydi::contractPrice() const
{
    return EDSOZLESME_BEDELI->value().value_or(Decimal());
}

void TFrmDosyaKaydi::setProfitRate(const Decimal &rate)
{
    grYemekYol_->setProfitRate(rate);
}

void OpenContractFile(int dosyaId, bool modal, int startPage)
{
    // The docked form outlives this call, so it lives on the heap and deletes itself once it
    // finishes. The modal one below can sit on the stack because exec() returns only after it
    // closes.
    if (!modal && OngoingWorkWizardDocked()) {
        auto *docked = new TFrmDosyaKaydi(dosyaId);
        QObject::connect(docked, &QDialog::finished, docked, &QObject::deleteLater);
        docked->dockInOngoingWorkWizard();
        // Start page 1 is not stack index 1 but index 8, the stamp page made by buildPage8().
        if (startPage == 1)
            docked->PC->setCurrentIndex(8);
        // Nothing is connected to the stack's own page signal, so whoever sets the index must call
        // PCChange() afterwards.
        docked->PCChange();
        OngoingWorkWizard().embed(docked);
        // The class has a show() of its own that takes file values and hides the inherited one,
        // hence the qualified call.
        docked->QDialog::show();
        return;
    }
    TFrmDosyaKaydi form(dosyaId);
    if (startPage == 1)
        form.PC->setCurrentIndex(8);
    form.PCChange();
    form.exec();
}

// An id of 0 means a new file. The order matters: build all pages, load the values, show them,
// apply the tender kind, and only then lower loading_ and run the rules for the first time.
TFrmDosyaKaydi::TFrmDosyaKaydi(int dosyaId, QWidget *parent)
    : TFormDxSkinModal1(ParentRule::ActiveWindow, parent), yeniKayit_(dosyaId == 0)
{
    setObjectName(QStringLiteral("FrmDosyaKaydi"));
    openForm = this;
    auto *layout = new QVBoxLayout(clientArea());
    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    layout->addWidget(PC);
    // The order in which pages are added fixes their indexes 0 to 9. PCChange(), priceLeft() and
    // OpenContractFile() use these numbers directly, so a page put in between shifts them all.
    buildPage0();
    buildPage1();
    buildPage2();
    ozelDurumlar2_ = new TsOzelDurumlar2Page(PC);
    PC->addWidget(ozelDurumlar2_);
    connect(ozelDurumlar2_, &TsOzelDurumlar2Page::changed, this, &TFrmDosyaKaydi::markChanged);
    buildPage4();
    sosyalYardimlar_ = new TsSosyalYardimlarPage(PC);
    PC->addWidget(sosyalYardimlar_);
    // This page works on the benefits object of the page before it, so sosyalYardimlar_ has to
    // exist first.
    topluIsSozlesmesi_ = new TsTopluIsSozlesmesiPage(sosyalYardimlar_->benefits(), PC);
    PC->addWidget(topluIsSozlesmesi_);
    connect(sosyalYardimlar_, &TsSosyalYardimlarPage::addedBenefitGranted, topluIsSozlesmesi_,
            &TsTopluIsSozlesmesiPage::refreshValues);
    buildPage7();
    buildPage8();
    buildPage9();

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this a dialog makes its push buttons answer Enter, which here is meant to move
        // to the next control.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    AcGeri = button(QStringLiteral("AcGeri"), QStringLiteral("Geri"));
    Acileri = button(QStringLiteral("Acileri"), QStringLiteral("İleri"));
    buttons->addStretch();
    AcKaydet = button(QStringLiteral("AcKaydet"), QStringLiteral("Kaydet"));
    AcVazgec = button(QStringLiteral("AcVazgec"), QStringLiteral("Vazgeç"));
    layout->addLayout(buttons);
    connect(AcGeri, &QPushButton::clicked, this, &TFrmDosyaKaydi::goBack);
    connect(Acileri, &QPushButton::clicked, this, &TFrmDosyaKaydi::goNext);
    connect(AcKaydet, &QPushButton::clicked, this, [this] {
        // A failed save leaves the form open; AcKaydetExecute() has already told the user why.
        if (!AcKaydetExecute())
            return;
        // The wizard is told before accept(), because finishing a docked form schedules its
        // deletion.
        if (docked_)
            OngoingWorkWizard().saved(WizardItemsPageCaption(gSozlesmeTipi), !yeniKayit_);
        accept();
    });
    connect(AcVazgec, &QPushButton::clicked, this, &TFrmDosyaKaydi::reject);

    if (yeniKayit_) {
        LblCapt->setText(QStringLiteral("Yeni Dosya"));
        values_ = NewContractFileDefaults();
    } else {
        LblCapt->setText(QStringLiteral("Dosya Düzelt"));
        values_ = LoadContractFile(dosyaId);
        ownStampLists_ = values_.kaseVar;
    }
    // Whether the file keeps lists of its own is decided here once; without
    // them the page edits copies of the unit's defaults until the save.
    if (ownStampLists_)
        kaseler_->openLive({values_.birimId, dosyaId, std::nullopt});
    else
        kaseler_->openCopies({values_.birimId, 0, std::nullopt});
    // Both pages get id 0 for a new file, so neither looks for stored rows. The benefits are
    // loaded before the agreement page that shares them.
    sosyalYardimlar_->load(yeniKayit_ ? 0 : dosyaId);
    topluIsSozlesmesi_->load(yeniKayit_ ? 0 : dosyaId, values_.teminTuru,
                             values_.tisVar && values_.teminTuru == 3);
    setWindowTitle(LblCapt->text());
    show(values_);
    applyTeminTuru(values_.teminTuru);
    BtnHizmet->setVisible(false);
    // Tender kind and contract type can be chosen only while the file is new; on a stored file
    // they stay as saved.
    for (QWidget *w : {static_cast<QWidget *>(BtnMalAlimi), static_cast<QWidget *>(Btn4D),
                       static_cast<QWidget *>(EDSOZLESME_TIPI)})
        w->setEnabled(yeniKayit_);
    loading_ = false;
    PC->setCurrentIndex(0);
    // refreshRules() did nothing during the steps above, so this call is what first brings
    // visibility and enabled states in line with the loaded values.
    PCChange();
    // What the opening rules set on the stored values is no edit of the user.
    changed_ = false;
    // An archived current file can be read but not edited. The disabled save button also matters
    // in reject(), which then closes without offering to save.
    if (!yeniKayit_ && gArsivde && gDosyaID == dosyaId) {
        PC->setEnabled(false);
        AcKaydet->setEnabled(false);
        DlgInfo(QStringLiteral("Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden "
                               "almanız gerekmektedir."));
    }
}

// The bold title takes grid row 0 across three columns, so the builders place their own rows from
// 1 on. The returned page has a QGridLayout, which the builders rely on when they cast its layout.
QWidget *TFrmDosyaKaydi::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget(PC);
    page->setObjectName(name);
    auto *grid = new QGridLayout(page);
    auto *title = new QLabel(caption, page);
    title->setObjectName(name + QStringLiteral("Baslik"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3, Qt::AlignTop);
    PC->addWidget(page);
    return page;
}

DateEdit *TFrmDosyaKaydi::dateEdit(const QString &name)
{
    auto *edit = new DateEdit(this);
    edit->setObjectName(name);
    // dateChanged also fires when code sets a date; markChanged() tells the two apart by loading_.
    connect(edit, &DateEdit::dateChanged, this, &TFrmDosyaKaydi::markChanged);
    return edit;
}

// The "Evet" radio of a yes/no question; its "Hayır" partner is named with
// the suffix "_HAYIR".
QRadioButton *TFrmDosyaKaydi::yesNo(QWidget *page, const QString &name, const QString &caption,
                                    int row)
{
    auto *grid = static_cast<QGridLayout *>(page->layout());
    // Radio buttons exclude each other among siblings of one parent. A box for each question keeps
    // the answers apart, and hiding or disabling the box, reached through parentWidget(), takes
    // the caption along.
    auto *box = new QWidget(page);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *yes = new QRadioButton(QStringLiteral("Evet"), box);
    auto *no = new QRadioButton(QStringLiteral("Hayır"), box);
    yes->setObjectName(name);
    no->setObjectName(name + QStringLiteral("_HAYIR"));
    // Checked before the connection below exists, so the starting answer sets off no rules.
    no->setChecked(true);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(yes);
    layout->addWidget(no);
    layout->addStretch();
    grid->addWidget(box, row, 0, 1, 2);
    // Watching "Evet" alone is enough: either choice flips it, so one change of answer gives one
    // call and not two.
    connect(yes, &QRadioButton::toggled, this, [this] {
        markChanged();
        refreshRules();
    });
    return yes;
}

void TFrmDosyaKaydi::buildPage0()
{
    QWidget *page = addPage(QStringLiteral("TSDosyaGenelBilgiler"),
                            QStringLiteral("Dosya Genel Bilgileri"));
    auto *grid = static_cast<QGridLayout *>(page->layout());
    EDDOSYA_NO = new QLineEdit(page);
    EDDOSYA_NO->setObjectName(QStringLiteral("EDDOSYA_NO"));
    EDDOSYA_NO->setMaxLength(50);
    EDDOSYA_NO->setToolTip(QStringLiteral("Dosya No / İhale Kayıt No"));
    EDISIN_ADI = new QPlainTextEdit(page);
    EDISIN_ADI->setObjectName(QStringLiteral("EDISIN_ADI"));
    EDISIN_ADI->setTabChangesFocus(true);
    SetMemoLines(EDISIN_ADI, 3);
    EDDUZLENME_TARIHI = dateEdit(QStringLiteral("EDDUZLENME_TARIHI"));
    EDSOZLESME_TIPI = new QComboBox(page);
    EDSOZLESME_TIPI->setObjectName(QStringLiteral("EDSOZLESME_TIPI"));
    // The number stored in the file is the item data, not the list position: 2 stands first and 1
    // second. Code therefore selects with findData().
    EDSOZLESME_TIPI->addItem(QStringLiteral("Teklif Birim Fiyat"), 2);
    EDSOZLESME_TIPI->addItem(QStringLiteral("Anahtar Teslimi Götürü Bedel"), 1);
    auto *kinds = new QWidget(page);
    auto *kindLayout = new QHBoxLayout(kinds);
    auto kindButton = [&](const QString &name, const QString &caption, int tag) {
        auto *b = new QPushButton(caption, kinds);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setAutoDefault(false);
        kindLayout->addWidget(b);
        // A click on a checkable button flips it, so clicking the active kind again would uncheck
        // it; applyTeminTuru() sets the checked states anew and undoes that.
        connect(b, &QPushButton::clicked, this, [this, tag] {
            // Tag 1 and tag 3 both end up as kind 3, while tag 2 stays 2. The file therefore holds
            // only kind 2 or 3 after a click.
            applyTeminTuru(tag == 1 ? 3 : tag);
            markChanged();
        });
        return b;
    };
    BtnHizmet = kindButton(QStringLiteral("BtnHizmet"), QStringLiteral("Hizmet"), 1);
    BtnMalAlimi = kindButton(QStringLiteral("BtnMalAlimi"), QStringLiteral("Mal Alımı"), 2);
    Btn4D = kindButton(QStringLiteral("Btn4D"), QStringLiteral("4D İşçi ve Hizmet Alım"), 3);
    gbElektrik = new QWidget(page);
    gbElektrik->setObjectName(QStringLiteral("gbElektrik"));
    auto *elektrik = new QHBoxLayout(gbElektrik);
    rbElektrikEvet = new QRadioButton(QStringLiteral("Evet"), gbElektrik);
    rbElektrikEvet->setObjectName(QStringLiteral("rbElektrikEvet"));
    rbElektrikHayir = new QRadioButton(QStringLiteral("Hayır"), gbElektrik);
    rbElektrikHayir->setObjectName(QStringLiteral("rbElektrikHayir"));
    elektrik->addWidget(rbElektrikEvet);
    elektrik->addWidget(rbElektrikHayir);
    edIhaleIlanTar = dateEdit(QStringLiteral("edIhaleIlanTar"));
    // The notice date decides whether the fuel row of the coefficient page applies, so a new date
    // must rerun the rules as well as mark the change.
    connect(edIhaleIlanTar, &DateEdit::dateChanged, this, &TFrmDosyaKaydi::refreshRules);

    MakeShortEditor(EDDOSYA_NO, 24);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    kindLayout->addStretch();
    elektrik->setContentsMargins(0, 0, 0, 0);
    elektrik->addStretch();
    // Row 0 holds the page title.
    int row = 1;
    auto add = [&](const QString &caption, QWidget *editor) { AddFormRow(grid, row++, caption, editor); };
    add(QStringLiteral("Dosya No / İKN"), EDDOSYA_NO);
    add(QStringLiteral("İşin Adı"), EDISIN_ADI);
    add(QStringLiteral("Düzenleme Tarihi"), EDDUZLENME_TARIHI);
    add(QStringLiteral("Sözleşme Tipi"), EDSOZLESME_TIPI);
    add(QStringLiteral("Temin Türü"), kinds);
    // This label is kept because applyTeminTuru() has to hide it together with its editor.
    lblElektrik = AddFormRow(grid, row++, QStringLiteral("Elektrik Alımı"), gbElektrik);
    gbElkFon_ = new GbElkFon(yeniKayit_, page);
    grid->addWidget(gbElkFon_, row++, 0, 1, 2);
    connect(gbElkFon_, &GbElkFon::changed, this, &TFrmDosyaKaydi::markChanged);
    add(QStringLiteral("İhale İlan Tarihi"), edIhaleIlanTar);
    // Shown by refreshRules() as long as a service file has its agreement switched on but no union
    // chosen.
    lblSendikaUyari = new QLabel(QStringLiteral("4D işçi ve hizmet alım dosyası bir sendika seçilmeden "
                                                "kaydedilemez: sendikayı \"Toplu İş Sözleşmesi\" "
                                                "sayfasında seçiniz."),
                                 page);
    lblSendikaUyari->setObjectName(QStringLiteral("lblSendikaUyari"));
    lblSendikaUyari->setWordWrap(true);
    lblSendikaUyari->setStyleSheet(QStringLiteral("color: #a33a00;"));
    grid->addWidget(lblSendikaUyari, row++, 0, 1, 2);
    CloseFormLayout(grid);
    // textEdited fires for typing only. The memo below offers just textChanged, which show() sets
    // off too, so it depends on the loading_ check.
    connect(EDDOSYA_NO, &QLineEdit::textEdited, this, &TFrmDosyaKaydi::markChanged);
    connect(EDISIN_ADI, &QPlainTextEdit::textChanged, this, &TFrmDosyaKaydi::markChanged);
    connect(EDSOZLESME_TIPI, &QComboBox::currentIndexChanged, this, [this] {
        markChanged();
        refreshRules();
    });
    connect(rbElektrikEvet, &QRadioButton::toggled, this, &TFrmDosyaKaydi::markChanged);
    // The fund box follows the answer directly, also while the form loads.
    connect(rbElektrikEvet, &QRadioButton::toggled, gbElkFon_, &GbElkFon::setElektrikAlim);
}

// The page of tender, contract and contractor data. Start, duration and end of the work depend on
// each other, and the handlers at the bottom keep the three in step.
void TFrmDosyaKaydi::buildPage1()
{
    QWidget *page = addPage(QStringLiteral("TSDosyaDetayBilgileri"),
                            QStringLiteral("Dosya Genel Bilgileri"));
    auto *grid = static_cast<QGridLayout *>(page->layout());
    auto line = [&](const QString &name, int length) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(name);
        edit->setMaxLength(length);
        connect(edit, &QLineEdit::textEdited, this, &TFrmDosyaKaydi::markChanged);
        return edit;
    };
    EDIHALE_TARIHI = dateEdit(QStringLiteral("EDIHALE_TARIHI"));
    EDIHALE_KARAR_TARIHI = dateEdit(QStringLiteral("EDIHALE_KARAR_TARIHI"));
    EDIHALE_KARAR_NO = line(QStringLiteral("EDIHALE_KARAR_NO"), 50);
    EDPROJE_NO = line(QStringLiteral("EDPROJE_NO"), 150);
    EDSOZLESME_TARIHI = dateEdit(QStringLiteral("EDSOZLESME_TARIHI"));
    EDSOZLESME_NO = line(QStringLiteral("EDSOZLESME_NO"), 50);
    EDSOZLESME_BEDELI = new AmountEdit(page);
    EDSOZLESME_BEDELI->setObjectName(QStringLiteral("EDSOZLESME_BEDELI"));
    ApplyCurrencyEditFormat(EDSOZLESME_BEDELI, 3);
    connect(EDSOZLESME_BEDELI, &QLineEdit::textEdited, this, &TFrmDosyaKaydi::markChanged);
    EDTESLIM_TARIHI = dateEdit(QStringLiteral("EDTESLIM_TARIHI"));
    EDISE_BASLAMA_TARIHI = dateEdit(QStringLiteral("EDISE_BASLAMA_TARIHI"));
    EDISIN_SURESI = line(QStringLiteral("EDISIN_SURESI"), 6);
    // Digits only, and at most six of them, so the largest entry is 999999 and fits an int. In
    // read() the conversion then fails just for an empty field, which means no duration.
    EDISIN_SURESI->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), EDISIN_SURESI));
    MakeShortEditor(EDISIN_SURESI, 6);
    MakeShortEditor(EDIHALE_KARAR_NO, 24);
    MakeShortEditor(EDSOZLESME_NO, 24);
    EDSURE_BIRIMI = new QComboBox(page);
    EDSURE_BIRIMI->setObjectName(QStringLiteral("EDSURE_BIRIMI"));
    // The empty first entry stands for a file without a duration unit.
    EDSURE_BIRIMI->addItems({QString(), QStringLiteral("Gün"), QStringLiteral("Ay"),
                             QStringLiteral("Yıl")});
    EDIS_BITIS_TARIHI = dateEdit(QStringLiteral("EDIS_BITIS_TARIHI"));
    // The contractor's name cannot be typed; it comes from the pick action below, so that name and
    // firm id change together.
    lcYuklenici = new QLineEdit(page);
    lcYuklenici->setObjectName(QStringLiteral("lcYuklenici"));
    lcYuklenici->setReadOnly(true);
    edFirmaAdres = line(QStringLiteral("edFirmaAdres"), 500);
    edFirmaAdres->setReadOnly(true);
    edFirmaYetkili = line(QStringLiteral("edFirmaYetkili"), 100);
    edFirmaYetkili->setReadOnly(true);
    auto *pick = lcYuklenici->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                        QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("lcYukleniciPick"));
    connect(pick, &QAction::triggered, this, &TFrmDosyaKaydi::pickFirm);

    int row = 1;
    auto add = [&](const QString &caption, QWidget *editor) {
        return AddFormRow(grid, row++, caption, editor);
    };
    add(QStringLiteral("İhale Tarihi"), EDIHALE_TARIHI);
    add(QStringLiteral("İhale Karar Tarihi"), EDIHALE_KARAR_TARIHI);
    add(QStringLiteral("İhale Karar No"), EDIHALE_KARAR_NO);
    add(QStringLiteral("Etüd Proje No"), EDPROJE_NO);
    add(QStringLiteral("Sözleşme Tarihi"), EDSOZLESME_TARIHI);
    add(QStringLiteral("Sözleşme No"), EDSOZLESME_NO);
    add(QStringLiteral("Sözleşme Bedeli"), EDSOZLESME_BEDELI);
    lblTeslim = add(QStringLiteral("Yer Teslim Tarihi"), EDTESLIM_TARIHI);
    add(QStringLiteral("İşe Başlama Tarihi"), EDISE_BASLAMA_TARIHI);
    auto *duration = new QWidget(page);
    auto *durationLayout = new QHBoxLayout(duration);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    durationLayout->addWidget(EDISIN_SURESI);
    durationLayout->addWidget(EDSURE_BIRIMI);
    durationLayout->addStretch();
    EDISIN_SURESI->setParent(duration);
    // The row's editor is the container, so the label's shortcut has to be pointed at the number
    // field by hand.
    add(QStringLiteral("İşin Süresi"), duration)->setBuddy(EDISIN_SURESI);
    add(QStringLiteral("İşin Bitiş Tarihi"), EDIS_BITIS_TARIHI);
    add(QStringLiteral("Yüklenici Ünvanı"), lcYuklenici);
    add(QStringLiteral("Yüklenici Adresi"), edFirmaAdres);
    add(QStringLiteral("Yüklenici Yetkilisi"), edFirmaYetkili);
    CloseFormLayout(grid);
    connect(EDSOZLESME_BEDELI, &AmountEdit::valueChanged, this, &TFrmDosyaKaydi::priceLeft);

    // Each handler names the value the user just entered, because ComputeDuration() needs to know
    // which side to keep and which to derive. Number and unit count as one entry.
    connect(EDISE_BASLAMA_TARIHI, &DateEdit::dateChanged, this,
            [this] { durationChanged(DurationEntry::Start); });
    connect(EDISIN_SURESI, &QLineEdit::textEdited, this,
            [this] { durationChanged(DurationEntry::Duration); });
    connect(EDSURE_BIRIMI, &QComboBox::currentIndexChanged, this,
            [this] { durationChanged(DurationEntry::Duration); });
    connect(EDIS_BITIS_TARIHI, &DateEdit::dateChanged, this,
            [this] { durationChanged(DurationEntry::End); });
    // On a new service file the start of work follows the site delivery date. Setting the start
    // fires its own dateChanged, so the duration is recomputed as if the user had typed it. An
    // empty delivery date leaves the start alone.
    connect(EDTESLIM_TARIHI, &DateEdit::dateChanged, this, [this] {
        if (!loading_ && yeniKayit_ && values_.teminTuru == 3 && dateOf(EDTESLIM_TARIHI).isValid())
            setDate(EDISE_BASLAMA_TARIHI, dateOf(EDTESLIM_TARIHI));
    });
}

void TFrmDosyaKaydi::buildPage2()
{
    QWidget *page = addPage(QStringLiteral("TSOzelDurumlar"), QStringLiteral("Dosya Özel Ayarları"));
    EDFIYAT_FARKI_VAR = yesNo(page, QStringLiteral("EDFIYAT_FARKI_VAR"),
                              QStringLiteral("Fiyat Farkı Verilecek mi ?"), 1);
    EDFIYAT_FARKI_VAR_HAYIR = page->findChild<QRadioButton *>(QStringLiteral("EDFIYAT_FARKI_VAR_HAYIR"));
    // Drops the handler yesNo() attached, since this question may need a confirmation first. The
    // clicked signals used instead come only from the user, so setChecked() in code never asks.
    disconnect(EDFIYAT_FARKI_VAR, &QRadioButton::toggled, this, nullptr);
    connect(EDFIYAT_FARKI_VAR, &QRadioButton::clicked, this, &TFrmDosyaKaydi::priceDifferenceClicked);
    connect(EDFIYAT_FARKI_VAR_HAYIR, &QRadioButton::clicked, this,
            &TFrmDosyaKaydi::priceDifferenceClicked);
    auto *grid = static_cast<QGridLayout *>(page->layout());
    // Makes a captioned combo box whose label is named "lbl" plus the box's name; refreshRules()
    // finds the labels by that name, so renaming a box here breaks the lookup there.
    auto combo = [&](const char *name, const QString &caption, int row) {
        auto *box = new QComboBox(page);
        box->setObjectName(QLatin1String(name));
        auto *label = new QLabel(caption, page);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
        label->setBuddy(box);
        MakeShortEditor(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, Qt::AlignLeft);
        // Adding the first entry to an empty box already fires this signal. loading_ must be up
        // while the pages are built, because refreshRules() reads editors that later builders
        // create.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            markChanged();
            refreshRules();
        });
        return box;
    };
    EDFIYAT_FARKI_MADDE = combo("EDFIYAT_FARKI_MADDE", QStringLiteral("Fiyat Farkı Türü"), 2);
    EDFIYAT_FARKI_MADDE->addItem(QStringLiteral("Madde 5"), 1);
    EDFIYAT_FARKI_MADDE->addItem(QStringLiteral("Madde 6"), 2);
    EDFIYAT_FARKI_MADDE->addItem(QStringLiteral("Madde 5 ve 6"), 3);
    // Service and goods files share one stored field for the price-difference type. This list
    // serves goods files, the one above service files, and the same number means a different thing
    // in each.
    EDFIYAT_FARKI_MAL = combo("EDFIYAT_FARKI_MAL", QStringLiteral("Fiyat Farkı Türü / Endeks"), 3);
    EDFIYAT_FARKI_MAL->addItem(QStringLiteral("Akaryakıt - LPG"), 1);
    EDFIYAT_FARKI_MAL->addItem(QStringLiteral("Elektrik"), 2);
    EDFIYAT_FARKI_MAL->addItem(QStringLiteral("Doğalgaz - LNG"), 3);
    EDFIYAT_FARKI_MAL->addItem(QStringLiteral("Diğer Mal Alımları"), 4);
    EDFIYAT_FARKI_ENDEKS = combo("EDFIYAT_FARKI_ENDEKS", QString(), 4);
    EDFIYAT_FARKI_ENDEKS->addItem(QStringLiteral("Yİ-ÜFE Genel"), 60);
    EDFIYAT_FARKI_ENDEKS->addItem(QStringLiteral("TÜFE Genel"), 2);
    for (const IndexChoice &index : GoodsIndexChoices())
        EDFIYAT_FARKI_ENDEKS->addItem(index.text, index.id);
    EDAVANS_VAR = yesNo(page, QStringLiteral("EDAVANS_VAR"), QStringLiteral("Avans Verilecek mi ?"), 5);
    EDFAZLA_MESAI_VAR = yesNo(page, QStringLiteral("EDFAZLA_MESAI_VAR"),
                              QStringLiteral("Fazla Mesai Verilecek mi?"), 6);
    // The meal and transport box gets a function rather than two dates, so it sees the start and
    // end of work as they are when it asks.
    grYemekYol_ = new GrYemekYol(
        yeniKayit_,
        [this] { return std::pair(dateOf(EDISE_BASLAMA_TARIHI), dateOf(EDIS_BITIS_TARIHI)); },
        page);
    // Row 20 lies well below the questions in rows 1 to 6; empty grid rows take no height.
    static_cast<QGridLayout *>(page->layout())->addWidget(grYemekYol_, 20, 0, 1, 2, Qt::AlignLeft);
    CloseFormLayout(static_cast<QGridLayout *>(page->layout()));
    connect(grYemekYol_, &GrYemekYol::changed, this, &TFrmDosyaKaydi::markChanged);
    // Decided once, when the page is built.
    grYemekYol_->btnYukleniciKariHesapla->setEnabled(profitCalculator != nullptr);
    connect(grYemekYol_->btnYukleniciKariHesapla, &QPushButton::clicked, this, [] {
        if (profitCalculator)
            RunGuarded(profitCalculator);
    });
    // Under an agreement the meal or transport payment is also a benefit flag. When the box
    // reports that one has to go, the flag is cleared in the benefits object the social benefits
    // page owns. Without an agreement nothing is touched.
    connect(grYemekYol_, &GrYemekYol::agreementBenefitsToClear, this,
            [this](bool meal, bool transport) {
                if (!read().tisVar)
                    return;
                SocialBenefits &benefits = sosyalYardimlar_->benefits();
                if (meal)
                    benefits.setFlag(QStringLiteral("S_FLG_YEMEK"), false);
                if (transport)
                    benefits.setFlag(QStringLiteral("S_FLG_YOL"), false);
            });
    // The second options page depends on whether meal or transport is paid at all, so it is told
    // at once and not only when it is opened.
    connect(grYemekYol_, &GrYemekYol::mealTransportToggled, this, [this] {
        ozelDurumlar2_->setMealOrTransport(read().options.mealOrTransport());
        refreshRules();
    });
}

void TFrmDosyaKaydi::buildPage4()
{
    QWidget *page = addPage(QStringLiteral("tsOzelDurumlar3"), QStringLiteral("Dosya Özel Ayarları 3"));
    rgCokluKDV = yesNo(page, QStringLiteral("rgCokluKDV"),
                       QStringLiteral("Birden Fazla KDV Oranı Uygulanacak mı?"), 1);
    rgCokluTevkifat = yesNo(page, QStringLiteral("rgCokluTevkifat"),
                            QStringLiteral("Birden Fazla Tevkifat Oranı Uygulanacak mı?"), 2);
    rgElektronikHaberlesme = yesNo(page, QStringLiteral("rgElektronikHaberlesme"),
                                   QStringLiteral("Elektronik Haberleşme Hizmet Alımı :"), 3);
    rgOIVBirimFiyataDahil = yesNo(page, QStringLiteral("rgOIVBirimFiyataDahil"),
                                  QStringLiteral("Birim Fiyata Özel İletişim Vergisi (ÖİV) Dahil mi?"), 4);
    auto *oivInfo = new QPushButton(QStringLiteral("?"), rgOIVBirimFiyataDahil->parentWidget());
    oivInfo->setObjectName(QStringLiteral("btnOIVBilgi"));
    oivInfo->setAutoDefault(false);
    // The box holds caption, "Evet", "Hayır" and a stretch at positions 0 to 3; inserting at 3
    // puts the button right after "Hayır" and before the stretch.
    static_cast<QHBoxLayout *>(rgOIVBirimFiyataDahil->parentWidget()->layout())->insertWidget(3, oivInfo);
    connect(oivInfo, &QPushButton::clicked, this, [this] {
        DlgInfo(rgOIVBirimFiyataDahil->isChecked()
                    ? QStringLiteral("Fiyat farkı, Özel İletişim Vergisi düşüldükten sonra "
                                     "hesaplanır. Hakediş arka kapağında ayrıca ÖİV hesabı "
                                     "yapılmaz; KDV ve damga vergisi matrahlarından hesaplanan "
                                     "ÖİV kesilir.")
                    : QStringLiteral("Fiyat farkı hesabında ÖİV düşülmez. ÖİV, hakediş arka "
                                     "kapağında hesaplanır."));
    });
    RGKaseVar = yesNo(page, QStringLiteral("RGKaseVar"),
                      QStringLiteral("Raporlar İçin Kaşe Düzenlenecek mi?"), 5);
    RGBasamakVar = yesNo(page, QStringLiteral("RGBasamakVar"),
                         QStringLiteral("Virgülden Sonra Basamak Ayarları Yapılacak Mı?"), 6);
    rgTopluSozlesmeVar = yesNo(page, QStringLiteral("rgTopluSozlesmeVar"),
                               QStringLiteral("Toplu İş Sözleşmesi Uygulamaları Var Mı?"), 7);
    // Comes on top of the handler yesNo() attached. The guard keeps show() from switching the
    // agreement when it merely displays the stored answer.
    connect(rgTopluSozlesmeVar, &QRadioButton::toggled, this, [this] {
        if (!loading_)
            agreementSwitched();
    });
    gbMesaiSaati_ = new GbMesaiSaati(page);
    static_cast<QGridLayout *>(page->layout())->addWidget(gbMesaiSaati_, 20, 0, 1, 2, Qt::AlignLeft);
    CloseFormLayout(static_cast<QGridLayout *>(page->layout()));
    connect(gbMesaiSaati_, &GbMesaiSaati::changed, this, &TFrmDosyaKaydi::markChanged);
}

// The page of the weights used for the price difference. Rows 2 to 7 hold the six weights, row 8
// their sum and row 9 the warning that the sum has to be 1.
void TFrmDosyaKaydi::buildPage7()
{
    QWidget *page = addPage(QStringLiteral("TSFiyatFarkiMadde7"),
                            QStringLiteral("Fiyat Farkı Uygulama Şekli ve Katsayıları"));
    auto *grid = static_cast<QGridLayout *>(page->layout());
    RdMadde5 = new QComboBox(page);
    RdMadde5->setObjectName(QStringLiteral("RdMadde5"));
    RdMadde5->addItem(QStringLiteral("A- Diğer Hizmet Alımları"), 1);
    RdMadde5->addItem(QStringLiteral("B- Elektronik Haberleşme   Hizmet Alımları"), 2);
    RdMadde5->addItem(QStringLiteral("C- Teşhis ve Tedaviye Yönelik"), 3);
    MakeShortEditor(RdMadde5);
    grid->addWidget(RdMadde5, 1, 0, 1, 2, Qt::AlignLeft);
    connect(RdMadde5, &QComboBox::currentIndexChanged, this, [this] {
        markChanged();
        refreshRules();
    });
    // B3 stands before B2 on purpose: the field named B3 carries the caption b2 and the field
    // named B2 the caption b3. show() and read() list the weights in this same order (a1, a2, b1,
    // b3, b2, c), so the three lists must change together.
    const QStringList names{QStringLiteral("EDFIYAT_FARKI_A1"), QStringLiteral("EDFIYAT_FARKI_A2"),
                            QStringLiteral("EDFIYAT_FARKI_B1"), QStringLiteral("EDFIYAT_FARKI_B3"),
                            QStringLiteral("EDFIYAT_FARKI_B2"), QStringLiteral("EDFIYAT_FARKI_C")};
    const QStringList captions{
        QStringLiteral("a1 : Haftalık Çalışma Saatinin Tamamı İdarede Kullanılan İşçiliklerin Oranı"),
        QStringLiteral("a2 : Haftalık Çalışma Saatinin Tamamı İdarede Kullanılmayan İşçiliklerin Oranı"),
        QStringLiteral("b1 : Akaryakıt Ağırlık Oranı"),
        QStringLiteral("b2 : Diğer Katı veya Sıvı Yakıtların Ağırlık Oranı"),
        QStringLiteral("b3 : Malzeme ve Diğer Hizmetlerin Ağırlık Oranı"),
        QStringLiteral("c    : Makine ve Ekipman Amortismanına İlişkin Ağırlık Oranı")};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(captions[i], page);
        label->setObjectName(QStringLiteral("lbl") + names[i]);
        // A weight is a fraction of at least 0, shown with the decimals it holds.
        coefficient_[i] = new AmountEdit(page);
        coefficient_[i]->setObjectName(names[i]);
        coefficient_[i]->setDecimals(0);
        label->setBuddy(coefficient_[i]);
        grid->addWidget(label, i + 2, 0, Qt::AlignTop);
        grid->addWidget(coefficient_[i], i + 2, 1, Qt::AlignTop | Qt::AlignLeft);
        connect(coefficient_[i], &QLineEdit::textEdited, this, &TFrmDosyaKaydi::markChanged);
        // Each new weight changes the sum and perhaps its warning, which refreshRules() works out
        // again.
        connect(coefficient_[i], &AmountEdit::valueChanged, this, &TFrmDosyaKaydi::refreshRules);
    }
    madde5Pickers_ = new Madde5Pickers(page, grid, 2);
    connect(madde5Pickers_, &Madde5Pickers::edited, this, [this] {
        markChanged();
        refreshRules();
    });
    lblKatsayiToplam = new QLabel(page);
    lblKatsayiToplam->setObjectName(QStringLiteral("lblKatsayiToplam"));
    lblKatsayiUyari = new QLabel(QStringLiteral("Katsayıların Toplamı = 1 Olmalı"), page);
    lblKatsayiUyari->setObjectName(QStringLiteral("lblKatsayiUyari"));
    grid->addWidget(new QLabel(QStringLiteral("TOPLAM"), page), 8, 0);
    grid->addWidget(lblKatsayiToplam, 8, 1);
    grid->addWidget(lblKatsayiUyari, 9, 0, 1, 2);
    CloseFormLayout(grid);
}

void TFrmDosyaKaydi::buildPage8()
{
    QWidget *page = addPage(QStringLiteral("TSKaseler"), QStringLiteral("Kaşeler"));
    rgYukleniciKaseVar = yesNo(page, QStringLiteral("rgYukleniciKaseVar"),
                               QStringLiteral("Yüklenici Adı Raporlarda Basılsın mı?"), 1);
    // Left empty here; PCChange() writes the contractor's name or a hint into it.
    lblYuklenici = new QLabel(page);
    lblYuklenici->setObjectName(QStringLiteral("lblYuklenici"));
    static_cast<QGridLayout *>(page->layout())->addWidget(lblYuklenici, 2, 0, 1, 2);
    kaseler_ = new SignatureLists(page);
    auto *grid = static_cast<QGridLayout *>(page->layout());
    grid->addWidget(kaseler_, 3, 0, 1, 2);
    // The signature lists take all spare height, so this page sets its stretches itself where the
    // others call CloseFormLayout().
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

void TFrmDosyaKaydi::buildPage9()
{
    QWidget *page = addPage(QStringLiteral("TSBasamaklar"), QStringLiteral("Basamak Ayarları"));
    auto *grid = static_cast<QGridLayout *>(page->layout());
    struct Row
    {
        const char *name;
        const char *caption;
        int minimum;
    };
    // The position of a row is its index in decimal_, and show() and read() rely on the same
    // order. Quantities may be shown without decimals; the other five need at least 2.
    const Row rows[6] = {
        {"seOnBasDec1", "Miktarlarda Kullanılacak Ondalık Basamak Sayısı", 0},
        {"sefinancialDec1", "Birim Fiyatlarda Kullanılacak Ondalık Basamak Sayısı", 2},
        {"seFFDec1", "Fiyat Farkı Hesabı Pn Değeri Ondalık Basamak Sayısı", 2},
        {"sePursantajDec1", "Pursantaj Hesaplarında Kullanılacak Ondalık Basamak Sayısı", 2},
        {"seTediye", "Tediye Miktar Hesabında Kullanılacak Ondalık Basamak Sayısı", 2},
        {"seIkramiye", "İkramiye Miktar Hesabında Kullanılacak Ondalık Basamak Sayısı", 2},
    };
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(QString::fromUtf8(rows[i].caption), page);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(rows[i].name));
        decimal_[i] = new WholeNumberEdit(rows[i].minimum, 1000, page);
        decimal_[i]->setObjectName(QLatin1String(rows[i].name));
        label->setBuddy(decimal_[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(decimal_[i], i + 1, 1, Qt::AlignLeft);
        connect(decimal_[i], &AmountEdit::valueChanged, this, &TFrmDosyaKaydi::markChanged);
    }
    CloseFormLayout(grid);
}

// Fills the editors from the given values. Callers keep loading_ up around it, as many of the
// setters fire the same signals as a user's edit.
void TFrmDosyaKaydi::show(const ContractFileValues &v)
{
    EDDOSYA_NO->setText(v.dosyaNo);
    EDISIN_ADI->setPlainText(v.isinAdi);
    // A file without an issue date shows today's, and read() then returns that date.
    setDate(EDDUZLENME_TARIHI, v.duzenlemeTarihi.isValid() ? v.duzenlemeTarihi : QDate::currentDate());
    // A type that is not in the list gives index -1, the same as no type: nothing is selected.
    EDSOZLESME_TIPI->setCurrentIndex(v.sozlesmeTipi ? EDSOZLESME_TIPI->findData(*v.sozlesmeTipi) : -1);
    (v.elektrikAlim ? rbElektrikEvet : rbElektrikHayir)->setChecked(true);
    gbElkFon_->showValues(v.options);
    gbElkFon_->setElektrikAlim(v.elektrikAlim);
    grYemekYol_->showValues(v);
    ozelDurumlar2_->showValues(v.options);
    gbMesaiSaati_->showValues(v.options);
    setDate(edIhaleIlanTar, v.ihaleIlanTarihi);
    setDate(EDIHALE_TARIHI, v.ihaleTarihi);
    setDate(EDIHALE_KARAR_TARIHI, v.ihaleKararTarihi);
    EDIHALE_KARAR_NO->setText(v.ihaleKararNo);
    EDPROJE_NO->setText(v.projeNo);
    setDate(EDSOZLESME_TARIHI, v.sozlesmeTarihi);
    EDSOZLESME_NO->setText(v.sozlesmeNo);
    EDSOZLESME_BEDELI->setValue(v.sozlesmeBedeli);
    setDate(EDTESLIM_TARIHI, v.teslimTarihi);
    setDate(EDISE_BASLAMA_TARIHI, v.iseBaslamaTarihi);
    EDISIN_SURESI->setText(v.isinSuresi ? QString::number(*v.isinSuresi) : QString());
    EDSURE_BIRIMI->setCurrentText(v.sureBirimi);
    setDate(EDIS_BITIS_TARIHI, v.isBitisTarihi);
    lcYuklenici->setText(v.yukleniciUnvani);
    showContractor();
    (v.fiyatFarkiVar ? EDFIYAT_FARKI_VAR : EDFIYAT_FARKI_VAR_HAYIR)->setChecked(true);
    // One stored number is offered to both lists, and read() later picks the list that fits the
    // tender kind. A 4 selects "Diğer Mal Alımları" in the goods list and finds nothing in the
    // service list, which ends at 3.
    EDFIYAT_FARKI_MADDE->setCurrentIndex(EDFIYAT_FARKI_MADDE->findData(v.fiyatFarkiMadde.value_or(1)));
    EDFIYAT_FARKI_MAL->setCurrentIndex(EDFIYAT_FARKI_MAL->findData(v.fiyatFarkiMadde.value_or(1)));
    EDFIYAT_FARKI_ENDEKS->setCurrentIndex(
        v.fiyatFarkiEndeks ? EDFIYAT_FARKI_ENDEKS->findData(*v.fiyatFarkiEndeks) : -1);
    // The checked button of an exclusive pair cannot be unchecked, so a "no" has to be shown by
    // checking the "_HAYIR" partner.
    auto setYesNo = [this](QRadioButton *yes, bool value) {
        (value ? yes : findChild<QRadioButton *>(yes->objectName() + QStringLiteral("_HAYIR")))
            ->setChecked(true);
    };
    setYesNo(EDAVANS_VAR, v.avansVar);
    setYesNo(EDFAZLA_MESAI_VAR, v.fazlaMesaiVar);
    setYesNo(rgCokluKDV, v.cokluKdv);
    setYesNo(rgCokluTevkifat, v.cokluTevkifat);
    setYesNo(rgElektronikHaberlesme, v.elektronikHaberlesme);
    setYesNo(rgOIVBirimFiyataDahil, v.oivBirimFiyataDahil);
    setYesNo(RGKaseVar, v.kaseVar);
    setYesNo(RGBasamakVar, v.basamakVar);
    setYesNo(rgTopluSozlesmeVar, v.tisVar);
    setYesNo(rgYukleniciKaseVar, v.yukleniciKaseVar);
    RdMadde5->setCurrentIndex(RdMadde5->findData(v.madde5Abc));
    // Same order as the names in buildPage7(), with b3 before b2.
    const Decimal coefficients[6]{v.a1, v.a2, v.b1, v.b3, v.b2, v.c};
    for (int i = 0; i < 6; ++i)
        coefficient_[i]->setValue(coefficients[i]);
    madde5Pickers_->show(v);
    const DecimalPlaces &d = v.decimals;
    // Same order as the rows of buildPage9().
    const int places[6]{d.onBas, d.birimFiyat, d.ffKat, d.pursantaj, d.tediye, d.ikramiye};
    for (int i = 0; i < 6; ++i)
        decimal_[i]->setNumber(places[i]);
}

// Another user's save stands: the form shows the stored file again, and the
// user's own edits go, as the message says.
void TFrmDosyaKaydi::reloadStoredFile()
{
    // Raised so that refilling the editors marks nothing as changed. values_ is replaced as well,
    // since read() starts from it and would otherwise bring back old fields that have no editor.
    loading_ = true;
    values_ = LoadContractFile(values_.dosyaId);
    show(values_);
    applyTeminTuru(values_.teminTuru);
    loading_ = false;
    changed_ = false;
}

// Gives the file as it stands in the form without changing anything. Fields without an editor
// here, such as the file id, the firm, the tender kind and the penalty amounts, come along from
// values_.
ContractFileValues TFrmDosyaKaydi::read() const
{
    ContractFileValues v = values_;
    v.dosyaNo = EDDOSYA_NO->text().trimmed();
    v.isinAdi = EDISIN_ADI->toPlainText().trimmed();
    v.duzenlemeTarihi = dateOf(EDDUZLENME_TARIHI);
    v.sozlesmeTipi = EDSOZLESME_TIPI->currentIndex() < 0
                         ? std::nullopt
                         : std::optional<int>(EDSOZLESME_TIPI->currentData().toInt());
    v.elektrikAlim = rbElektrikEvet->isChecked();
    gbElkFon_->readValues(v.options);
    grYemekYol_->readValues(v);
    ozelDurumlar2_->readValues(v.options);
    gbMesaiSaati_->readValues(v.options);
    v.ihaleIlanTarihi = dateOf(edIhaleIlanTar);
    v.ihaleTarihi = dateOf(EDIHALE_TARIHI);
    v.ihaleKararTarihi = dateOf(EDIHALE_KARAR_TARIHI);
    v.ihaleKararNo = EDIHALE_KARAR_NO->text();
    v.projeNo = EDPROJE_NO->text();
    v.sozlesmeTarihi = dateOf(EDSOZLESME_TARIHI);
    v.sozlesmeNo = EDSOZLESME_NO->text();
    v.sozlesmeBedeli = EDSOZLESME_BEDELI->value();
    v.teslimTarihi = dateOf(EDTESLIM_TARIHI);
    v.iseBaslamaTarihi = dateOf(EDISE_BASLAMA_TARIHI);
    bool ok = false;
    const int sure = EDISIN_SURESI->text().trimmed().toInt(&ok);
    // An empty field becomes "no duration" rather than 0.
    v.isinSuresi = ok ? std::optional<int>(sure) : std::nullopt;
    v.sureBirimi = EDSURE_BIRIMI->currentText();
    v.isBitisTarihi = dateOf(EDIS_BITIS_TARIHI);
    v.fiyatFarkiVar = EDFIYAT_FARKI_VAR->isChecked();
    // The tender kind picks the list to read. With nothing selected the data converts to 0, which
    // the next step turns into 1 when a price difference is given; without one the 0 stays.
    v.fiyatFarkiMadde = (v.teminTuru == 2 ? EDFIYAT_FARKI_MAL : EDFIYAT_FARKI_MADDE)->currentData().toInt();
    if (v.fiyatFarkiVar && v.fiyatFarkiMadde.value_or(0) <= 0)
        v.fiyatFarkiMadde = 1;
    v.fiyatFarkiEndeks = EDFIYAT_FARKI_ENDEKS->currentIndex() < 0
                             ? std::nullopt
                             : std::optional<int>(EDFIYAT_FARKI_ENDEKS->currentData().toInt());
    v.avansVar = EDAVANS_VAR->isChecked();
    v.fazlaMesaiVar = EDFAZLA_MESAI_VAR->isChecked();
    v.cokluKdv = rgCokluKDV->isChecked();
    v.cokluTevkifat = rgCokluTevkifat->isChecked();
    v.elektronikHaberlesme = rgElektronikHaberlesme->isChecked();
    v.oivBirimFiyataDahil = rgOIVBirimFiyataDahil->isChecked();
    v.kaseVar = RGKaseVar->isChecked();
    v.tisVar = rgTopluSozlesmeVar->isChecked();
    v.basamakVar = RGBasamakVar->isChecked();
    v.yukleniciKaseVar = rgYukleniciKaseVar->isChecked();
    v.madde5Abc = RdMadde5->currentData().toInt();
    Decimal *targets[6]{&v.a1, &v.a2, &v.b1, &v.b3, &v.b2, &v.c};
    // An empty weight counts as a default Decimal, so the sum can always be formed.
    for (int i = 0; i < 6; ++i)
        *targets[i] = coefficient_[i]->value().value_or(Decimal());
    madde5Pickers_->read(v);
    // Positional like the rows of buildPage9(): quantity, unit price, price-difference factor,
    // percentage, tediye, ikramiye.
    v.decimals = {decimal_[0]->number(), decimal_[1]->number(), decimal_[2]->number(),
                  decimal_[3]->number(), decimal_[4]->number(), decimal_[5]->number()};
    return v;
}

// Switches the form between goods (2) and service (3). It runs when a file is opened or reloaded
// and on a click on a kind button, and presets answers only where no stored ones would be lost.
void TFrmDosyaKaydi::applyTeminTuru(int kind)
{
    // Set first, because read() takes the kind from values_ and everything below may call it.
    values_.teminTuru = kind;
    BtnMalAlimi->setChecked(kind == 2);
    Btn4D->setChecked(kind == 3);
    gbElektrik->setVisible(kind == 2);
    lblElektrik->setVisible(kind == 2);
    gbElkFon_->setVisible(kind == 2 && rbElektrikEvet->isChecked());
    grYemekYol_->setVisible(kind == 3);
    gbMesaiSaati_->setVisible(kind == 3);
    lblTeslim->setVisible(kind == 3);
    // The parent is the question's box, so caption and both answers go together.
    rgTopluSozlesmeVar->parentWidget()->setVisible(kind == 3);
    topluIsSozlesmesi_->setTeminTuru(kind);
    EDTESLIM_TARIHI->setVisible(kind == 3);
    if (kind == 3) {
        // A service file is put on contract type 2, "Teklif Birim Fiyat".
        EDSOZLESME_TIPI->setCurrentIndex(EDSOZLESME_TIPI->findData(2));
        // Only a new file gets the presets; a stored one keeps its own answers.
        // ApplyServicePresets() must fill sozlesmeGideri, since the next line reads it without a
        // check.
        if (yeniKayit_) {
            ApplyServicePresets(values_);
            grYemekYol_->presetSozlesmeGideri(*values_.sozlesmeGideri);
            EDFIYAT_FARKI_VAR->setChecked(true);
            EDFAZLA_MESAI_VAR->setChecked(true);
            EDFIYAT_FARKI_MADDE->setCurrentIndex(EDFIYAT_FARKI_MADDE->findData(2));
            rgTopluSozlesmeVar->setChecked(true);
            // Called outright, because the toggled signal set off by the line above does nothing
            // while loading_ is up and does not fire at all if "Evet" was checked already.
            agreementSwitched();
        }
    } else if (!loading_ || yeniKayit_) {
        // These two questions are for service files only, so goods files fall back to "Hayır".
        // While a stored file is being loaded the answers are left as they were saved.
        findChild<QRadioButton *>(QStringLiteral("rgElektronikHaberlesme_HAYIR"))->setChecked(true);
        findChild<QRadioButton *>(QStringLiteral("rgOIVBirimFiyataDahil_HAYIR"))->setChecked(true);
    }
    refreshRules();
}

// The enable and show rules of the options that follow the tender kind,
// the price-difference answers, the notice date and the rate questions.
void TFrmDosyaKaydi::refreshRules()
{
    // The setters below fire signals that call this method again. That ends by itself, because a
    // value that is already set fires nothing; v remains the state from before the forced changes.
    if (loading_)
        return;
    const ContractFileValues v = read();
    const bool service = v.teminTuru == 3;
    // Service files show the article list and the overtime question; goods files show the goods
    // type, the index and the advance question instead.
    for (QWidget *w : {static_cast<QWidget *>(EDFIYAT_FARKI_MADDE),
                       findChild<QWidget *>(QStringLiteral("lblEDFIYAT_FARKI_MADDE")),
                       EDFAZLA_MESAI_VAR->parentWidget()})
        w->setVisible(service);
    for (QWidget *w : {static_cast<QWidget *>(EDFIYAT_FARKI_MAL), static_cast<QWidget *>(EDFIYAT_FARKI_ENDEKS),
                       findChild<QWidget *>(QStringLiteral("lblEDFIYAT_FARKI_MAL")),
                       findChild<QWidget *>(QStringLiteral("lblEDFIYAT_FARKI_ENDEKS")),
                       EDAVANS_VAR->parentWidget()})
        w->setVisible(!service);
    EDFIYAT_FARKI_MADDE->setEnabled(v.fiyatFarkiVar);
    EDFIYAT_FARKI_MAL->setEnabled(v.fiyatFarkiVar);
    // An index can be picked only for goods type 4, "Diğer Mal Alımları", and only when a price
    // difference is given.
    EDFIYAT_FARKI_ENDEKS->setEnabled(v.fiyatFarkiVar && EDFIYAT_FARKI_MAL->currentData() == 4);
    EDFAZLA_MESAI_VAR->parentWidget()->setEnabled(service && v.sozlesmeTipi == 2);
    // A lump-sum contract (type 1) allows no overtime, so an earlier "Evet" is taken back and does
    // not stay behind in the disabled box. With no type chosen the box is disabled but the answer
    // stays.
    if (v.sozlesmeTipi == 1 && EDFAZLA_MESAI_VAR->isChecked())
        findChild<QRadioButton *>(QStringLiteral("EDFAZLA_MESAI_VAR_HAYIR"))->setChecked(true);
    rgElektronikHaberlesme->parentWidget()->setVisible(service);
    rgOIVBirimFiyataDahil->parentWidget()->setVisible(service);
    // Electronic communication services fix three answers: coefficient group B (2), a single VAT
    // rate and a single withholding rate. Both rate questions are locked further down.
    if (service && v.elektronikHaberlesme) {
        RdMadde5->setCurrentIndex(RdMadde5->findData(2));
        findChild<QRadioButton *>(QStringLiteral("rgCokluKDV_HAYIR"))->setChecked(true);
        findChild<QRadioButton *>(QStringLiteral("rgCokluTevkifat_HAYIR"))->setChecked(true);
    } else if (!v.elektronikHaberlesme) {
        // Whether unit prices include the communication tax matters only for such services, so the
        // answer falls back to "Hayır" without them.
        findChild<QRadioButton *>(QStringLiteral("rgOIVBirimFiyataDahil_HAYIR"))->setChecked(true);
    }
    rgOIVBirimFiyataDahil->parentWidget()->setEnabled(service && v.elektronikHaberlesme);
    rgCokluTevkifat->parentWidget()->setEnabled(!(service && v.elektronikHaberlesme));
    // Several withholding rates imply several VAT rates: the VAT answer is forced to "Evet" and
    // locked until the withholding answer is "Hayır" again.
    if (rgCokluTevkifat->isChecked())
        rgCokluKDV->setChecked(true);
    rgCokluKDV->parentWidget()->setEnabled(!(service && v.elektronikHaberlesme)
                                           && !rgCokluTevkifat->isChecked());

    // The extra fuel weight depends on the tender notice date. Where it applies, the row needs
    // group A (1) as well, as the other weights do.
    const bool fuelRow = FuelRowApplies(v.ihaleIlanTarihi);
    for (const char *name : {"EDFIYAT_FARKI_B3", "lblEDFIYAT_FARKI_B3"})
        findChild<QWidget *>(QLatin1String(name))->setEnabled(fuelRow && v.madde5Abc == 1);
    // Without the fuel row the material weight moves up one number, so its caption reads b2 and
    // not b3.
    findChild<QLabel *>(QStringLiteral("lblEDFIYAT_FARKI_B2"))
        ->setText(fuelRow ? QStringLiteral("b3 : Malzeme ve Diğer Hizmetlerin Ağırlık Oranı")
                          : QStringLiteral("b2 : Malzeme ve Diğer Hizmetlerin Ağırlık Oranı"));
    for (AmountEdit *edit : coefficient_)
        if (edit->objectName() != QLatin1String("EDFIYAT_FARKI_B3"))
            edit->setEnabled(v.madde5Abc == 1);
    lblKatsayiToplam->setText(decimalText(v.coefficientSum()));
    lblKatsayiToplam->setEnabled(v.madde5Abc == 1);
    madde5Pickers_->refresh(v);
    // True also while no contract type is chosen, as an empty optional differs from 2.
    const bool pursantaj = v.sozlesmeTipi != 2;
    for (const char *name : {"sePursantajDec1", "lblsePursantajDec1"})
        findChild<QWidget *>(QLatin1String(name))->setVisible(pursantaj);
    for (const char *name : {"seTediye", "lblseTediye", "seIkramiye", "lblseIkramiye"})
        findChild<QWidget *>(QLatin1String(name))->setVisible(service);
    lblKatsayiUyari->setVisible(CoefficientWarningShown(v));
    lblSendikaUyari->setVisible(service && v.tisVar && !topluIsSozlesmesi_->unionChosen());
    // Which page comes next depends on the answers, so every change of them may open or close the
    // way forward.
    Acileri->setEnabled(NextPage(v, PC->currentIndex()) >= 0);
}

// Keeps start, duration and end of work in agreement after one of them was entered.
// ComputeDuration() gets all of them by name and what it leaves in them is written back to the
// editors.
void TFrmDosyaKaydi::durationChanged(DurationEntry entry)
{
    if (loading_)
        return;
    markChanged();
    QDate start = dateOf(EDISE_BASLAMA_TARIHI), end = dateOf(EDIS_BITIS_TARIHI);
    ContractFileValues v = read();
    std::optional<int> duration = v.isinSuresi;
    QString unit = v.sureBirimi;
    ComputeDuration(entry, start, duration, unit, end);
    // Writing back would fire the same signals and come straight back here, each time with another
    // side as the entry.
    loading_ = true;
    setDate(EDISE_BASLAMA_TARIHI, start);
    setDate(EDIS_BITIS_TARIHI, end);
    EDISIN_SURESI->setText(duration ? QString::number(*duration) : QString());
    EDSURE_BIRIMI->setCurrentText(unit);
    loading_ = false;
    // A payment period is open on this stored file, and its own start date does not follow the new
    // start of work; the user is told to change it.
    if (entry == DurationEntry::Start && gHakedisID > 0 && !yeniKayit_)
        DlgWarning(QStringLiteral("Dosyaya Ait Hakedişiniz Bulunmaktadır.Hakedişinizin Başlangıç "
                                  "Tarihini Değiştirmeniz Gerekmektedir."));
}

void TFrmDosyaKaydi::priceDifferenceClicked()
{
    markChanged();
    // Each click first withdraws an earlier consent, so going to "Hayır" and back to "Evet"
    // deletes nothing at the save.
    resetPriceDifference_ = false;
    // The question is needed only if the file was loaded with a price difference; a new file has
    // no computed amounts to lose. The deletion itself waits for the save, which gets the flag in
    // its request.
    if (!yeniKayit_ && values_.fiyatFarkiVar && EDFIYAT_FARKI_VAR_HAYIR->isChecked()) {
        if (DlgAsk(QStringLiteral("Fiyat Farkı Sıfırla"),
                   QStringLiteral("Hesaplanmış Olan Fiyat Farkı Tutarları Silinecek Devam Etmek "
                                  "İstiyor musunuz?"))
            == 6)
            resetPriceDifference_ = true;
        else
            EDFIYAT_FARKI_VAR->setChecked(true);
    }
    refreshRules();
}

void TFrmDosyaKaydi::pickFirm()
{
    if (!firmPicker)
        return;
    const int firmaId = firmPicker();
    // An id of 0 or less means that no firm was picked; the old one stays.
    if (firmaId <= 0)
        return;
    // The firm's data goes into values_ and not just into the fields, because read() does not read
    // the contractor's editors.
    values_.firmaId = firmaId;
    if (const std::optional<Contractor> firm = LoadContractor(firmaId)) {
        values_.yukleniciUnvani = firm->ad;
        values_.yukleniciYetkili = firm->yetkili;
        values_.sigortaSicilNo = firm->sigortaSicilNo;
    }
    lcYuklenici->setText(values_.yukleniciUnvani);
    showContractor();
    markChanged();
}

void TFrmDosyaKaydi::showContractor()
{
    // Address and official come from the firm's own record, not from values_, and are display
    // only. Without a firm both fields are emptied.
    const std::optional<Contractor> firm = LoadContractor(values_.firmaId);
    edFirmaAdres->setText(firm ? firm->adres : QString());
    edFirmaYetkili->setText(firm ? firm->yetkili : QString());
}

// Recomputes the delay penalty when the contract price changes.
void TFrmDosyaKaydi::priceLeft()
{
    if (loading_)
        return;
    ContractFileValues v = read();
    const std::optional<QString> message = RecomputeDelayPenalty(v);
    // The penalty has no editor in this class, so the results are kept in values_, from where
    // read() hands them on to the save.
    values_.gecikmeCezasiOrani = v.gecikmeCezasiOrani;
    values_.gecikmeCezasiTutari = v.gecikmeCezasiTutari;
    // A message sends the user back to page 1, where the price is entered.
    if (message) {
        DlgInfo(*message);
        PC->setCurrentIndex(1);
        PCChange();
    }
}

void TFrmDosyaKaydi::dockInOngoingWorkWizard()
{
    docked_ = true;
    PnlCapt->hide();
    // Turns the dialog from a window into a plain child widget. Changing the flags hides a widget,
    // so the caller shows the form after embedding it.
    setWindowFlags(Qt::Widget);
    // The wizard's own buttons carry arrows, not words; these match them.
    AcGeri->setText(QString());
    AcGeri->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Acileri->setText(QString());
    Acileri->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    // On the first page Back is normally off; docked it leads to the wizard's previous step, which
    // goBack() handles.
    AcGeri->setEnabled(true);
}

// The flag decides whether closing asks about saving and whether options are pushed to the items,
// so edits made by code while loading must not set it.
void TFrmDosyaKaydi::markChanged()
{
    if (!loading_)
        changed_ = true;
}

void TFrmDosyaKaydi::agreementSwitched()
{
    // The delivery and end dates are read from the editors, so the agreement starts with what the
    // user sees and not with what was stored.
    const ContractFileValues v = read();
    topluIsSozlesmesi_->switchAgreement(v.tisVar, v.teslimTarihi, v.isBitisTarihi);
    // Comes after the switch, because switching may change the benefits this page lists.
    sosyalYardimlar_->rebuild();
    refreshRules();
}

// Prepares the page now showing. It has to follow each change of the stack's index, as the pages
// depend on answers given on others.
void TFrmDosyaKaydi::PCChange()
{
    if (PC->currentIndex() == 5) {
        // Meal and transport are locked as benefits when they are paid in cash and not through
        // items. With a meal allowance on and item based payment off, the first lock is true; with
        // both on it is false.
        const FileOptions o = read().options;
        sosyalYardimlar_->setCashLocks(o.yemBedelVarMi && !o.yemYolPozBazVarMi,
                                       o.yolBedelVarMi && !o.yemYolPozBazVarMi);
        sosyalYardimlar_->showPage(values_.teminTuru);
    }
    if (PC->currentIndex() == 6) {
        // The dates may have been changed on page 1 since the last visit. Only a new file follows
        // them; a stored agreement keeps its own.
        if (yeniKayit_)
            topluIsSozlesmesi_->followFileDates(dateOf(EDTESLIM_TARIHI), dateOf(EDIS_BITIS_TARIHI));
        topluIsSozlesmesi_->refreshAgreementPage();
    }
    if (PC->currentIndex() == 2)
        grYemekYol_->AcYemekYolVarExecute();
    if (PC->currentIndex() == 4)
        shiftPageShown_ = true;
    // Done on each page change, so the stamp page shows a firm picked a moment ago.
    lblYuklenici->setText(values_.firmaId > 0
                              ? values_.yukleniciUnvani
                              : QStringLiteral("Dosya Genel Bilgilerinde Yüklenici Firma "
                                               "Tanımlanmamış!"));
    AcGeri->setEnabled(PC->currentIndex() > 0 || docked_);
    refreshRules();
    if (PC->currentIndex() == 0)
        EDDOSYA_NO->setFocus();
}

void TFrmDosyaKaydi::goNext()
{
    // Works on values_ directly, so it has to run before read() copies them for the page choice.
    if (PC->currentIndex() == 0)
        NormalisePenaltyUnit(values_);
    // The answers decide which pages are skipped. A negative result means there is no further page
    // and the form stays where it is.
    const int next = NextPage(read(), PC->currentIndex());
    if (next >= 0)
        PC->setCurrentIndex(next);
    PCChange();
}

void TFrmDosyaKaydi::goBack()
{
    // From the first page of a docked form the wizard takes over; this form's own pages are not
    // touched.
    if (docked_ && PC->currentIndex() == 0) {
        OngoingWorkWizard().back();
        return;
    }
    const int previous = PreviousPage(read(), PC->currentIndex());
    if (previous >= 0)
        PC->setCurrentIndex(previous);
    PCChange();
}

// Checks, saves and reloads the current file. Returns true only when the file is stored; the
// caller then closes the form. On false the user has been told the reason and the form stays open
// with the cursor on a field to continue from.
bool TFrmDosyaKaydi::AcKaydetExecute()
{
    ContractFileValues v = read();
    CheckResult check = CheckContractFile(v);
    // The agreement page takes part before the result is looked at, so that its part of the form
    // is covered by the same check.
    topluIsSozlesmesi_->prepareSave(v, yeniKayit_, check);
    // Warnings are shown only if the save can go on; with a failure the user sees that one message
    // alone.
    for (const QString &warning : check.warnings)
        if (!check.failure)
            DlgWarning(warning);
    if (check.failure) {
        DlgWarning(check.failure->message);
        // The failure names its page and its editor by object name, so renaming an editor also
        // affects this jump.
        PC->setCurrentIndex(check.failure->page);
        PCChange();
        if (auto *editor = findChild<QWidget *>(check.failure->editor))
            editor->setFocus();
        return false;
    }
    try {
        SaveRequest request;
        request.changed = changed_;
        request.resetPriceDifference = resetPriceDifference_;
        request.ownStampListsAtOpening = ownStampLists_;
        request.formName = objectName();
        // The page writes are functions that receive the file id, because a new file has no id
        // until its row is inserted.
        request.pageWrites.push_back(
            topluIsSozlesmesi_->pageWrite(yeniKayit_, v.tisVar && v.teminTuru == 3, gHakedisID));
        // Shift rows go when shift work is off, but only if the page was opened in this session;
        // otherwise they are left alone.
        if (shiftPageShown_ && !v.vardiyaliCalismaVar)
            request.pageWrites.push_back(DeleteShiftRows);
        if (!yeniKayit_ && changed_) {
            // Compares with values_, which still holds the state before the save, so this has to
            // be worked out before values_ is touched.
            const bool pozBazli = grYemekYol_->pozBazliAyarDegisti()
                                  || v.options.yemBedelVarMi != values_.options.yemBedelVarMi
                                  || v.options.yolBedelVarMi != values_.options.yolBedelVarMi;
            request.pageWrites.push_back(
                [&v, pozBazli](int) { PushOptionsToItems({v, pozBazli}); });
        }
        if (v.kaseVar)
            request.pageWrites.push_back([this](int dosyaId) {
                if (ownStampLists_)
                    kaseler_->postPending();
                else
                    kaseler_->writeCopies({kaseler_->scope().birimId, dosyaId, std::nullopt});
            });
        savedId_ = SaveContractFile(v, request);
        // Takes over the version v holds after the save, so that a further save from this form is
        // not mistaken for a conflict with another user.
        values_.rowVersion = v.rowVersion;
        changed_ = false;
        // The saved file now has its own lists or none, as if opened again.
        if (v.kaseVar != ownStampLists_) {
            ownStampLists_ = v.kaseVar;
            if (ownStampLists_)
                kaseler_->openLive({kaseler_->scope().birimId, savedId_, std::nullopt});
            else
                kaseler_->openCopies({kaseler_->scope().birimId, 0, std::nullopt});
        }
        // The rest of the program works on the file held by the data module, which is reopened to
        // show the saved state. Stamps of the payments are synchronised only for a file that
        // existed before.
        if (TdmDosya *dm = TdmDosya::instance()) {
            dm->OpenDosya(savedId_);
            if (!yeniKayit_)
                SyncHakedisKaseleri();
        }
        return true;
    } catch (const DuplicateFileNumber &error) {
        DlgWarning(error.message());
    } catch (const RowChangedError &error) {
        DlgError(error.message());
        // A deleted file has nothing left to load, so the form then keeps what the user typed.
        if (!error.deleted())
            reloadStoredFile();
    } catch (const AppError &error) {
        DlgError(QStringLiteral("Dosya Kaydı Yapılamadı..!\nHata Mesajı: ") + error.message());
    }
    // Reached after each of the errors above. The first page is shown because it holds the file
    // number, the field a duplicate has to be corrected in.
    PC->setCurrentIndex(0);
    PCChange();
    Acileri->setEnabled(true);
    EDDOSYA_NO->setFocus();
    return false;
}

// Enter that an editor leaves unused moves on to the next control, as the
// users of this form type through it.
void TFrmDosyaKaydi::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning here also keeps Enter from reaching the dialog's default handling.
        focusNextChild();
        return;
    }
    TFormDxSkinModal1::keyPressEvent(event);
}

void TFrmDosyaKaydi::reject()
{
    // Asks only if there are edits and the save button is usable, so an archived file closes
    // without a question.
    if (changed_ && AcKaydet->isEnabled()
        && DlgConfirm(QStringLiteral("Yaptığınız değişiklikler henüz kayıt edilmemiştir.\nKayıt "
                                     "Edilsin Mi ?"))
               == 6) {
        // If the save fails the form stays open and nothing typed is lost; the return below skips
        // the closing steps in either case.
        if (AcKaydetExecute())
            accept();
        return;
    }
    // Reached only when the form is left without saving; monthly fees this user has pending are
    // then given up along with the edits.
    DropPendingMonthlyFees(gUserID);
    TFormDxSkinModal1::reject();
}
