/*
 * Edits, in one modal dialog, the inputs a payment's price difference is computed from: premium
 * rates, quantities, decimal places, pensioner deductions and the contractor's profit rate. An
 * opening mode picks one of five tab pages whose tab bar is hidden; the constructor builds all of
 * them, selects that one and loads its values. For the modes that work on an item, the id is taken
 * from the live price-difference screen and kept in a global, which must be set before the dialog
 * is constructed. Confirming stores the page's values and, except for the profit rate, makes the
 * live screen recompute; the profit rate goes to another form through registered callbacks.
 */
#include "TFrmSgkPrim.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "FormRows.h"
#include "MemTable.h"
#include "Session.h"
#include "SessionSettings.h"
#include "TFrmFiyatFarkiHizmet.h"
#include "TdmStyles.h"
#include "WholeNumberEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The values are tab indexes, so their order must match the order in which the constructor adds
// the pages. A page inserted in one place only would make a mode open, load and store the wrong
// page.
enum Page
{
    PageRates,
    PageQuantity,
    PageDecimals,
    PageProfit,
    PagePensioner
};

const QString kNoLiveItem =
    QStringLiteral("Fiyat Farkı Hesabı ekranında seçili bir kalem bulunamadı.");

// The static is built on first use, so the callbacks can be registered before any dialog exists.
// Until then they are empty, which is why each one is tested before it is called.
ProfitRateForms &profitForms()
{
    static ProfitRateForms forms;
    return forms;
}

// Modes 0, 1, 4, 5 and 6 edit one item, while 2 and 3 need none. A new item mode has to be added
// here too, because pageOf sends an unknown number to the pensioner page without any item being
// picked.
bool itemMode(int mode)
{
    return mode == 0 || mode == 1 || (mode >= 4 && mode <= 6);
}

// Modes 4, 5 and 6 share the pensioner page through the default branch. They differ there only in
// the caption of the count and in the extra group that mode 4 shows.
int pageOf(int mode)
{
    switch (mode) {
    case 0:
        return PageRates;
    case 1:
        return PageQuantity;
    case 2:
        return PageDecimals;
    case 3:
        return PageProfit;
    default:
        return PagePensioner;
    }
}

QString captionOf(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("SGK Prim Oranı Değişikliği");
    case 1:
        return QStringLiteral("Elle Miktar Girişi");
    case 2:
        return QStringLiteral("Pn Değeri Basamak Ayarları Değişikliği");
    case 3:
        return QStringLiteral("Yüklenici Kârı Hesaplama");
    default:
        return QStringLiteral("Emekli Prim Kesintisi - Elle Miktar Girişi");
    }
}

// The same box and the same stored field serve all three pensioner modes, so the caption is what
// tells the user the unit: persons in mode 4, days in mode 5 and hours in mode 6.
QString pensionerCountCaption(int mode)
{
    switch (mode) {
    case 4:
        return QStringLiteral("Kesintiye Esas Kişi Sayısı");
    case 5:
        return QStringLiteral("Kesinti Gün Sayısı");
    default:
        return QStringLiteral("Kesinti Yapılacak Toplam Saat");
    }
}

// The caption is kept as the box's field name, and several page builders read it back for the row
// label, so label and field name stay the same text.
AmountEdit *numberBox(const QString &name, const QString &caption, int decimals, QWidget *parent)
{
    auto *box = new AmountEdit(parent);
    box->setObjectName(name);
    box->setFieldName(caption);
    box->setDecimals(decimals);
    box->setAllowNegative(true);
    MakeShortEditor(box, 14);
    return box;
}

// The 2 is only a starting value: in mode 2 prepare replaces it with the file's digits, and in the
// other modes these boxes are never saved.
WholeNumberEdit *digitsBox(const char *name, QWidget *parent)
{
    auto *box = new WholeNumberEdit(0, 10, parent);
    box->setObjectName(QLatin1String(name));
    box->setNumber(2);
    MakeShortEditor(box, 4);
    return box;
}

// The page has no parent here; it gets one, and with it an owner, when the constructor adds it to
// the tab widget.
QWidget *page(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

// The focused item of the live screen's Madde 6 list; 0 without one.
int focusedItem(const TFrmFiyatFarkiHizmet &screen)
{
    // Both lookups go by object name, so renaming the grid or the table on the screen would make
    // this return 0, as if no item were focused.
    const auto *grid = screen.findChild<QTableView *>(QStringLiteral("grdDosyaPoz"));
    const auto *items = screen.findChild<MemTable *>(QStringLiteral("QDosyaPoz"));
    if (!grid || !items)
        return 0;
    // The row is -1 when nothing is current. The grid's row is used directly as the table's row,
    // which holds as long as the view shows the table in its own order.
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= items->rowCount())
        return 0;
    return items->value(row, QStringLiteral("DOSYA_POZ_ID")).toInt();
}

// The deduction days the live screen's monthly calculation gave the item.
std::optional<Decimal> computedDeductionDays(const TFrmFiyatFarkiHizmet &screen)
{
    // Only the first row is read. A missing table, an empty one and a null value all give no
    // value, which keeps "not computed" apart from a computed 0.
    const auto *result = screen.findChild<MemTable *>(QStringLiteral("QDosyaFFMadde6Poz"));
    if (!result || result->rowCount() == 0)
        return std::nullopt;
    const QVariant value = result->value(0, QStringLiteral("FFKESINTI_GUN"));
    return value.isNull() ? std::nullopt : Decimal::fromVariant(value);
}

} // namespace

// Set by ShowSgkPrim for the item modes and read whenever the dialog loads, stores or resets an
// item's row. Modes 2 and 3 leave it as it was.
int SgkPrimDosyaPozId = 0;

// A visible 3a screen wins even if variant 3 is visible too. A hidden 3a counts only when variant
// 3 is absent or hidden as well, so with both alive but hidden the answer is still 3a.
bool SgkPrimEkran3aMi()
{
    const TFrmFiyatFarkiHizmet *v3a = FiyatFarkiHizmetScreen(ServiceVariant::V3a);
    const TFrmFiyatFarkiHizmet *v3 = FiyatFarkiHizmetScreen(ServiceVariant::V3);
    return v3a && (v3a->isVisible() || !v3 || !v3->isVisible());
}

// Screen number 3 stands for both variants 3 and 3a, so visibility has to decide between them. The
// result is null for any other number and when the chosen variant has no live screen.
TFrmFiyatFarkiHizmet *SgkPrimLiveScreen()
{
    switch (gFFEkranNo) {
    case 1:
        return FiyatFarkiHizmetScreen(ServiceVariant::V1);
    case 2:
        return FiyatFarkiHizmetScreen(ServiceVariant::V2);
    case 3:
        return SgkPrimEkran3aMi() ? FiyatFarkiHizmetScreen(ServiceVariant::V3a)
                                  : FiyatFarkiHizmetScreen(ServiceVariant::V3);
    default:
        return nullptr;
    }
}

// Replaces the whole set: a callback left empty in the new one is gone, not kept from the earlier
// registration.
void SetProfitRateForms(ProfitRateForms forms)
{
    profitForms() = std::move(forms);
}

// Every page is built whatever the mode, because showQuantities fills boxes on both the quantity
// and the pensioner page and would otherwise meet null pointers.
TFrmSgkPrim::TFrmSgkPrim(int mode) : mode_(mode)
{
    setObjectName(QStringLiteral("FrmSgkPrim"));
    setWindowTitle(captionOf(mode));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 21);

    pcSgkPrim = new QTabWidget(clientArea());
    pcSgkPrim->setObjectName(QStringLiteral("pcSgkPrim"));
    pcSgkPrim->tabBar()->hide();
    pcSgkPrim->setDocumentMode(true);
    TsSgkPrim = buildRatesPage();
    TsMiktar = buildQuantityPage();
    tsBasamakAyarlari = buildDecimalsPage();
    tsYukleniciKari = buildProfitPage();
    tsEmekliKesinti = buildPensionerPage();
    for (QWidget *p : {TsSgkPrim, TsMiktar, tsBasamakAyarlari, tsYukleniciKari, tsEmekliKesinti})
        pcSgkPrim->addTab(p, p->objectName());

    acTamam = NamedAction(QStringLiteral("acTamam"), QStringLiteral("Tamam"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Vazgeç"), this);
    AcDegerleriSifirla = NamedAction(QStringLiteral("AcDegerleriSifirla"),
                                     QStringLiteral("Değerleri Sıfırla"), this);
    AcDegerleriSifirla->setToolTip(QStringLiteral("Orjinal değerlerin yüklenmesini sağlar"));
    connect(acTamam, &QAction::triggered, this, [this] { RunGuarded([this] { Tamam(); }); });
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    connect(AcDegerleriSifirla, &QAction::triggered, this,
            [this] { RunGuarded([this] { DegerleriSifirla(); }); });
    connect(pcSgkPrim, &QTabWidget::currentChanged, this, [this](int index) {
        AcDegerleriSifirla->setVisible(index == PageRates || index == PageQuantity);
    });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(pcSgkPrim, 1);
    // The row has to exist before the reset button is looked up by name below.
    layout->addLayout(ActionRow({AcDegerleriSifirla}, {acTamam, AcKapat}, clientArea()));
    // The reset has no meaning on the other pages: its button goes with it.
    QToolButton *reset = findChild<QToolButton *>(QStringLiteral("BtnDegerleriSifirla"));
    // This connection must be in place before the visibility is first set further down, or the
    // button would stay visible on pages without a reset.
    connect(AcDegerleriSifirla, &QAction::visibleChanged, reset,
            [this, reset] { reset->setVisible(AcDegerleriSifirla->isVisible()); });

    pcSgkPrim->setCurrentIndex(pageOf(mode));
    // Set explicitly because the tab widget signals only a change of page: in mode 0 the first tab
    // is already current, so the handler above would not run.
    AcDegerleriSifirla->setVisible(pageOf(mode) == PageRates || pageOf(mode) == PageQuantity);
    // Loading comes before the resize because it may hide the group on the pensioner page, which
    // changes the size the dialog needs.
    prepare();
    adjustSize();
}

// Each premium line gets two boxes, T_ in the "Temel" column and G_ in the "Güncel" column. A
// column named X gives the keys T_X and G_X and the boxes edT_X and edG_X; the same keys index the
// rates, so showRates and Tamam copy by key alone.
QWidget *TFrmSgkPrim::buildRatesPage()
{
    QWidget *p = page("TsSgkPrim");
    auto *grid = new QGridLayout(p);
    grid->addWidget(new QLabel(QStringLiteral("Temel"), p), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Güncel"), p), 0, 2);
    int row = 1;
    for (const PremiumRateLine &line : PremiumRateLines()) {
        const QString caption = QString::fromUtf8(line.caption);
        grid->addWidget(new QLabel(caption + QStringLiteral(" (%)"), p), row, 0);
        int column = 1;
        for (const QString &prefix : {QStringLiteral("T_"), QStringLiteral("G_")}) {
            const QString name = prefix + QLatin1String(line.column);
            AmountEdit *box = numberBox(QStringLiteral("ed") + name, caption, 2, p);
            rateBoxes_.insert(name, box);
            grid->addWidget(box, row, column++);
        }
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    return p;
}

QWidget *TFrmSgkPrim::buildQuantityPage()
{
    QWidget *p = page("TsMiktar");
    auto *grid = new QGridLayout(p);
    edMIKTAR_MADDE6 = numberBox(QStringLiteral("edMIKTAR_MADDE6"),
                                QStringLiteral("Fiyat Farkına Esas Kişi Sayısı"), 2, p);
    edFFKESINTI_GUN = numberBox(QStringLiteral("edFFKESINTI_GUN"),
                                QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Gün Sayısı"), 2, p);
    edISTISNAYA_ESAS_GUN = numberBox(QStringLiteral("edISTISNAYA_ESAS_GUN"),
                                     QStringLiteral("İstisnaya Esas Gün Sayısı"), 2, p);
    int row = 0;
    for (AmountEdit *box : {edMIKTAR_MADDE6, edFFKESINTI_GUN, edISTISNAYA_ESAS_GUN})
        AddFormRow(grid, row++, box->fieldName(), box);
    CloseFormLayout(grid);
    // A typed day count is the user's: the Madde 6 calculation keeps it.
    connect(edFFKESINTI_GUN, &AmountEdit::valueChanged, this,
            [this] { TypeDeductionDays(quantities_, edFFKESINTI_GUN->value()); });
    // Both day counts enter quantities_ while they are typed, so Tamam does not read these two
    // boxes again.
    connect(edISTISNAYA_ESAS_GUN, &AmountEdit::valueChanged, this,
            [this] { TypeExemptionDays(quantities_, edISTISNAYA_ESAS_GUN->value()); });
    return p;
}

QWidget *TFrmSgkPrim::buildDecimalsPage()
{
    QWidget *p = page("tsBasamakAyarlari");
    auto *group = new QGroupBox(QStringLiteral("Basamak Bilgileri"), p);
    auto *grid = new QGridLayout(group);
    edDecimalOnBas = digitsBox("edDecimalOnBas", group);
    edDecimalBirimFiyat = digitsBox("edDecimalBirimFiyat", group);
    edDecimalFFKat = digitsBox("edDecimalFFKat", group);
    edDecimalPursantaj = digitsBox("edDecimalPursantaj", group);
    edDecimalTediye = digitsBox("edDecimalTediye", group);
    edDecimalIkramiye = digitsBox("edDecimalIkramiye", group);
    const std::pair<const char *, WholeNumberEdit *> rows[] = {
        {"Miktarlarda Kullanılacak Ondalık Basamak Sayısı", edDecimalOnBas},
        {"Birim Fiyatlarda Kullanılacak Ondalık Basamak Sayısı", edDecimalBirimFiyat},
        {"Fiyat Farkı Hesabı Pn Değeri Ondalık Basamak Sayısı", edDecimalFFKat},
        {"Pursantaj Hesaplarında Kullanılacak Ondalık Basamak Sayısı", edDecimalPursantaj},
        {"Tediye Miktar Hesabında Kullanılacak Ondalık Basamak Sayısı", edDecimalTediye},
        {"İkramiye Miktar Hesabında Kullanılacak Ondalık Basamak Sayısı", edDecimalIkramiye}};
    int row = 0;
    for (const auto &[caption, box] : rows)
        AddFormRow(grid, row++, QString::fromUtf8(caption), box);
    CloseFormLayout(grid);
    auto *layout = new QVBoxLayout(p);
    layout->addWidget(group);
    layout->addStretch(1);
    return p;
}

QWidget *TFrmSgkPrim::buildProfitPage()
{
    QWidget *p = page("tsYukleniciKari");
    auto *grid = new QGridLayout(p);
    edSozlesmeBedeli =
        numberBox(QStringLiteral("edSozlesmeBedeli"), QStringLiteral("Sözleşme Bedeli"), 2, p);
    edSozlesmeBedeli->setSuffix(QStringLiteral(" TL"));
    edSozlesmeBedeli->setReadOnly(true);
    edYaklasikMaliyet = numberBox(QStringLiteral("edYaklasikMaliyet"),
                                  QStringLiteral("Yaklaşık Maliyet Tutarı"), 2, p);
    edYaklasikMaliyet->setSuffix(QStringLiteral(" TL"));
    // The rate is filled in from the cost but stays editable, and Tamam hands over whatever the
    // box holds at that moment.
    edYukleniciKari =
        numberBox(QStringLiteral("edYukleniciKari"), QStringLiteral("Yüklenici Kârı %"), 5, p);
    int row = 0;
    for (AmountEdit *box : {edSozlesmeBedeli, edYaklasikMaliyet, edYukleniciKari})
        AddFormRow(grid, row++, box->fieldName(), box);
    CloseFormLayout(grid);
    connect(edYaklasikMaliyet, &AmountEdit::valueChanged, this,
            [this] { RunGuarded([this] { costValidated(); }); });
    return p;
}

QWidget *TFrmSgkPrim::buildPensionerPage()
{
    QWidget *p = page("tsEmekliKesinti");
    auto *grid = new QGridLayout(p);
    edEMEKLI_KESINTI_SAYI = numberBox(QStringLiteral("edEMEKLI_KESINTI_SAYI"), {}, 2, p);
    lblEmekliKesintiSayi = AddFormRow(grid, 0, pensionerCountCaption(mode_), edEMEKLI_KESINTI_SAYI);
    lblEmekliKesintiSayi->setObjectName(QStringLiteral("lblEmekliKesintiSayi"));
    edEMEKLI_KESINTI_SAYI->setFieldName(lblEmekliKesintiSayi->text());
    grpEksikKesinti = new QGroupBox(p);
    grpEksikKesinti->setObjectName(QStringLiteral("grpEksikKesinti"));
    auto *group = new QGridLayout(grpEksikKesinti);
    edEMEKLI_EKSIK_KESINTI_SAYI =
        numberBox(QStringLiteral("edEMEKLI_EKSIK_KESINTI_SAYI"),
                  QStringLiteral("Kesinti Yapılmayacak Gün Sayısı"), 2, grpEksikKesinti);
    AddFormRow(group, 0, edEMEKLI_EKSIK_KESINTI_SAYI->fieldName(), edEMEKLI_EKSIK_KESINTI_SAYI);
    grid->addWidget(grpEksikKesinti, 1, 0, 1, 2);
    CloseFormLayout(grid);
    return p;
}

// Takes the name with its prefix, T_ or G_, and returns null for a name that has no box.
AmountEdit *TFrmSgkPrim::rateBox(const QString &prefixedColumn) const
{
    return rateBoxes_.value(prefixedColumn);
}

void TFrmSgkPrim::prepare()
{
    switch (pageOf(mode_)) {
    case PageRates:
        rates_ = ReadPremiumRateRow(gHakedisID, SgkPrimDosyaPozId);
        showRates();
        break;
    case PageQuantity:
    case PagePensioner:
        quantities_ = ReadQuantityRow(gHakedisID, SgkPrimDosyaPozId);
        // Only mode 1 passes in the days the live screen computed. It has to happen after the
        // stored row is read and before showQuantities, so that the boxes show the outcome.
        if (mode_ == 1)
            if (TFrmFiyatFarkiHizmet *live = SgkPrimLiveScreen())
                StartFromComputedDeductionDays(quantities_, computedDeductionDays(*live));
        grpEksikKesinti->setVisible(mode_ == 4);
        showQuantities();
        break;
    case PageDecimals: {
        const DecimalDigits shown = ShownDecimalDigits(
            {gDosyaDecimalOnBas, gDosyaDecimalBirimFiyat, gDosyaDecimalFFKat,
             gDosyaDecimalPursantaj, gDosyaDecimalTediye, gDosyaDecimalIkramiye});
        edDecimalOnBas->setNumber(shown.onBas);
        edDecimalBirimFiyat->setNumber(shown.birimFiyat);
        edDecimalFFKat->setNumber(shown.ffKat);
        edDecimalPursantaj->setNumber(shown.pursantaj);
        edDecimalTediye->setNumber(shown.tediye);
        edDecimalIkramiye->setNumber(shown.ikramiye);
        // Only the price-difference digits belong to this screen.
        for (WholeNumberEdit *box : {edDecimalOnBas, edDecimalBirimFiyat, edDecimalPursantaj})
            box->setEnabled(false);
        break;
    }
    case PageProfit: {
        const ProfitRateForms &forms = profitForms();
        std::optional<Decimal> price;
        if (forms.contractFormPrice)
            price = forms.contractFormPrice();
        // An open contract form's price takes precedence over the session's contract price. Tamam
        // makes the same check to decide which form receives the rate.
        edSozlesmeBedeli->setValue(price ? *price : gSozlesmeBedeli);
        break;
    }
    }
}

void TFrmSgkPrim::showRates()
{
    for (auto it = rateBoxes_.cbegin(); it != rateBoxes_.cend(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setValue(rates_.rates.value(it.key()));
    }
}

// Signals are blocked while the boxes are filled; otherwise the change handlers would record
// loaded day counts as typed by the user. Without a stored row the boxes are read-only.
void TFrmSgkPrim::showQuantities()
{
    const std::pair<AmountEdit *, std::optional<Decimal>> shown[] = {
        {edMIKTAR_MADDE6, quantities_.miktarMadde6},
        {edFFKESINTI_GUN, quantities_.ffKesintiGun},
        {edISTISNAYA_ESAS_GUN, quantities_.istisnayaEsasGun},
        {edEMEKLI_KESINTI_SAYI, quantities_.emekliKesintiSayi},
        {edEMEKLI_EKSIK_KESINTI_SAYI, quantities_.emekliEksikKesintiSayi}};
    for (const auto &[box, value] : shown) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
        box->setReadOnly(!quantities_.exists);
    }
}

// A locked payment or an archived file keeps its item inputs; the file's
// decimal places may change in a locked payment, not in an archived file.
bool TFrmSgkPrim::refused() const
{
    // The profit page passes because it stores nothing in the payment. In mode 2 a locked payment
    // of an unarchived file passes as well, while an archived file goes on to the check below,
    // which falls back to the session flags when there is no data module.
    const int page = pageOf(mode_);
    if (page == PageProfit)
        return false;
    if (page == PageDecimals && !gArsivde)
        return false;
    TdmDosya *dm = TdmDosya::instance();
    return dm ? dm->WarnIfLockedOrArchived() : (gHakedisKilitli || gArsivde);
}

// A refusal returns before anything is stored and leaves the dialog open. The order is store,
// recompute, close: the live screen must find the new values, and an exception while storing skips
// the closing, so the input is still there.
void TFrmSgkPrim::Tamam()
{
    if (refused())
        return;
    switch (pageOf(mode_)) {
    case PageRates:
        for (auto it = rateBoxes_.cbegin(); it != rateBoxes_.cend(); ++it)
            rates_.rates.insert(it.key(), it.value()->value());
        rates_ = StorePremiumRateRow(gDosyaID, gHakedisID, SgkPrimDosyaPozId, rates_);
        break;
    case PageQuantity:
    case PagePensioner:
        quantities_.miktarMadde6 = edMIKTAR_MADDE6->value();
        quantities_.emekliKesintiSayi = edEMEKLI_KESINTI_SAYI->value();
        quantities_.emekliEksikKesintiSayi = edEMEKLI_EKSIK_KESINTI_SAYI->value();
        StoreQuantityRow(quantities_);
        break;
    case PageDecimals:
        // The arguments do not follow the order used in prepare: Pursantaj comes last, after
        // Tediye and İkramiye. All six are read from the same kind of box, so the compiler would
        // not notice a swap. The disabled boxes send back what they show.
        SaveDecimalSettings(edDecimalOnBas->number(), edDecimalBirimFiyat->number(),
                            edDecimalFFKat->number(), edDecimalTediye->number(),
                            edDecimalIkramiye->number(), edDecimalPursantaj->number());
        break;
    case PageProfit: {
        const std::optional<Decimal> rate = edYukleniciKari->value();
        const ProfitRateForms &forms = profitForms();
        // An empty rate is handed to no form, yet the dialog still closes. Otherwise the contract
        // form gets it if it supplies a price and can take the rate, and the item form is the
        // fallback.
        if (rate) {
            if (forms.contractFormPrice && forms.contractFormPrice() && forms.toContractForm)
                forms.toContractForm(*rate);
            else if (forms.toItemForm)
                forms.toItemForm(*rate);
        }
        break;
    }
    }
    if (pageOf(mode_) != PageProfit)
        recomputeLiveScreen();
    accept();
}

// The reset is stored at once, so "Vazgeç" afterwards does not bring the old values back. The
// quantity reset is given the payment and no item, after which the current item's row is read
// again for display.
void TFrmSgkPrim::DegerleriSifirla()
{
    if (refused())
        return;
    if (pageOf(mode_) == PageRates) {
        rates_ = StorePremiumRateRow(
            gDosyaID, gHakedisID, SgkPrimDosyaPozId,
            DefaultPremiumRates(gDosyaID, gHakedisID, SgkPrimDosyaPozId, rates_));
        showRates();
        return;
    }
    ResetPaymentQuantities(gHakedisID);
    quantities_ = ReadQuantityRow(gHakedisID, SgkPrimDosyaPozId);
    showQuantities();
    recomputeLiveScreen();
}

// An empty cost leaves the rate alone, and a missing price counts as zero. The rate box is written
// even when no rate results, so a percentage from an earlier cost does not remain beside the
// message.
void TFrmSgkPrim::costValidated()
{
    const std::optional<Decimal> cost = edYaklasikMaliyet->value();
    if (!cost)
        return;
    const std::optional<Decimal> rate =
        ContractorProfitRate(edSozlesmeBedeli->value().value_or(Decimal()), *cost);
    edYukleniciKari->setValue(rate);
    if (!rate)
        DlgInfo(kNoProfitWithoutPrice);
}

// Triggers the screen's own calculate action, found by name, so the recompute takes the same path
// as the user's command. With no live screen there is nothing to refresh.
void TFrmSgkPrim::recomputeLiveScreen()
{
    TFrmFiyatFarkiHizmet *live = SgkPrimLiveScreen();
    if (!live)
        return;
    if (auto *hesapla = live->findChild<QAction *>(QStringLiteral("AcHesapla")))
        hesapla->trigger();
}

void ShowSgkPrim(int mode)
{
    if (itemMode(mode)) {
        // Without the live screen's item the dialog would edit whatever item
        // an earlier opening left behind.
        TFrmFiyatFarkiHizmet *live = SgkPrimLiveScreen();
        const int item = live ? focusedItem(*live) : 0;
        if (item == 0) {
            DlgInfo(kNoLiveItem);
            return;
        }
        // Must precede the opening, because the constructor already loads the row of this item.
        SgkPrimDosyaPozId = item;
    }
    // The guarded pointer turns null if the form is destroyed while it runs, so the freeing below
    // never gets a dangling address.
    QPointer<TFrmSgkPrim> form;
    OpenFormOnce(form, mode);
    form->exec();
    FreeFormVar(form);
}
