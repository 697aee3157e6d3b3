/*
 * Builds and runs the dialog that works out a payment's price difference, with one form slot per
 * ServiceVariant. ShowFiyatFarkiHizmet gets the form and calls Open, which reads the payment into
 * payment_ and file_, plans the tabs and runs FiyatFarkiHesapla. That method gathers the article
 * amounts through the hooks of CurrentServiceArticles, combines them into totals_ and passes them
 * to the show methods; FormClose writes the result back. Mode 0 also starts a modal loop unless
 * one is already running for the variant, while other modes just compute and leave the form in its
 * slot. The current payment, its lock and its method come from session globals, so these must be
 * set before Open.
 */
#include "TFrmFiyatFarkiHizmet.h"

#include "ActionButton.h"
#include "AdditionalRows2022.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "April2026Meal.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "FormHelpers.h"
#include "MainWindowGlobals.h"
#include "NumberFormat.h"
#include "ProductHelpers.h"
#include "ReportCall.h"
#include "ServiceArticles.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMissingIndex =
    QStringLiteral("Eksik Endeks Mevcuttur..!\nFiyat Farkı Verileri->Fiyat Farkı Endeksleri İle "
                   "Açılan Ekranda \"Endeks Düzenle\" İle Eksik Endeksleri Giriniz..");
// Stands on the placeholder page of a tab for which the page hook returns nothing.
const QString kNotYet =
    QStringLiteral("Bu bölümün hesabı bu sürümde henüz yapılmıyor; tutarı 0 alınır.");
const QString kMoney = QStringLiteral("0,.00 TL");
const QString kSignedMoney = QStringLiteral("0,.00;-0,.00 TL");

struct TabSpec
{
    const char *name;
    const char *caption;
};
// Indexed by the tab constants, so the rows must stay in the order of those constants. The
// captions also serve as the Madde 5 label in MaddeOzetiGoster.
const TabSpec kTabs[ServiceTabCount] = {{"TSMadde5a", "Madde 5a"},
                                        {"tsMadde5b", "Madde 5b"},
                                        {"tsMadde5c", "Madde 5c"},
                                        {"TabMadde6", "Madde 6 "},
                                        {"tsOTV", "ÖTV"},
                                        {"tsEmekliPrimKesintisi", "Emekli Prim Kesintisi"},
                                        {"tsTopluIsSozlesmesi", "Toplu İş Sözleşmesi"},
                                        {"tsEkFF2022", "2022 Ek FF"}};

// The bar's buttons by caption, with the quick number of the screen each names.
struct QuickSpec
{
    const char *action;
    const char *caption;
    int quickNumber;
};
const QuickSpec kQuick[] = {{"AcSozlesmeKalemleri", "Sözleşme Kalemleri", 10},
                            {"AcYesilDefter", "Yeşil Defter", 30},
                            {"AcYapilanIsler", "Yapılan İşler Listesi", 40},
                            {"AcHakedisKapaklari", "Hakediş Kapakları", 60},
                            {"AcHakedisOzeti", "Hakediş Özeti", 70}};

// Indexed by the integer value of ServiceVariant, like kFormNames in the constructor, so a new
// variant needs room in both. A QPointer turns null by itself when its form is destroyed.
QPointer<TFrmFiyatFarkiHizmet> gForms[4];
// Variants 1 and 2 get the same guard: a recompute from their shown screen
// must not start a second modal loop either.
bool gFFHizmet1Modal = false;
bool gFFHizmet2Modal = false;

// Hands out a reference, so callers both test and change the flag. The flags of V3 and V3a are
// defined outside the unnamed namespace and can be reached from other units. V3a leaves the switch
// to the last return, which also gives the function a result on every path.
bool &modalGuard(ServiceVariant variant)
{
    switch (variant) {
    case ServiceVariant::V1:
        return gFFHizmet1Modal;
    case ServiceVariant::V2:
        return gFFHizmet2Modal;
    case ServiceVariant::V3:
        return gFFHizmet3Modal;
    case ServiceVariant::V3a:
        break;
    }
    return FFModalAcik;
}

QPointer<TFrmFiyatFarkiHizmet> &formVar(ServiceVariant variant)
{
    return gForms[static_cast<int>(variant)];
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The field name doubles as the visible label: buildLayout creates the labels of the three main
// result boxes from fieldName().
AmountEdit *amountBox(const char *name, const QString &field, QWidget *parent)
{
    auto *box = new AmountEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFieldName(field);
    box->setSuffix(QStringLiteral(" TL"));
    box->setAllowNegative(true);
    return box;
}

} // namespace

bool gFFHizmet3Modal = false;
bool FFModalAcik = false;

// The build steps depend on each other. buildAgreementResults configures AcKar and AcGenelGider,
// which buildActions creates, and buildLayout places widgets and actions from all the earlier
// steps, so it runs last.
TFrmFiyatFarkiHizmet::TFrmFiyatFarkiHizmet(ServiceVariant variant)
    : variant_(variant), rules_(RulesOf(variant))
{
    static const char *const kFormNames[] = {"frmFiyatFarkiHizmet_1", "FrmFiyatFarkiHizmet_2",
                                             "FrmFiyatFarkiHizmet_3", "FrmFiyatFarkiHizmet_3a"};
    setObjectName(QString::fromLatin1(kFormNames[static_cast<int>(variant)]));
    setWindowTitle(QStringLiteral("Fiyat Farkı Hesabı"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 21);
    resize(1100, 680);
    buildApril2026Actions();
    buildTabs();
    buildResults();
    buildActions();
    buildAgreementResults();
    buildLayout();
}

// Before the tabs: the Madde 6 pages put up the item buttons.
void TFrmFiyatFarkiHizmet::buildApril2026Actions()
{
    // The object names count from 1 while the array counts from 0, so entry 0 is
    // acNisan2026Hesap1. The actions stay hidden until SayfaAyarlari finds a variant 3a payment
    // that ends in April 2026.
    for (int button = 0; button < 4; ++button) {
        acNisan2026Hesap[button] = NamedAction(QStringLiteral("acNisan2026Hesap%1").arg(button + 1),
                                               April2026ItemButtonCaption(), this);
        acNisan2026Hesap[button]->setVisible(false);
    }
    acYemekIstisnaHesabi =
        NamedAction(QStringLiteral("acYemekIstisnaHesabi"), April2026PayrollButtonCaption(), this);
    acYemekIstisnaHesabi->setVisible(false);
    // YemekIstisnaHesabi can throw an AppError, and Qt does not support exceptions that leave a
    // slot. The slots here that do real work therefore run inside RunGuarded.
    connect(acYemekIstisnaHesabi, &QAction::triggered, this,
            [this] { RunGuarded([&] { YemekIstisnaHesabi(); }); });
}

// Asks the page hook for each tab and puts up a disabled placeholder where it gives none. Tabs are
// added in order and later just hidden, not removed, so a tab's index in PC stays equal to its
// constant.
void TFrmFiyatFarkiHizmet::buildTabs()
{
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    for (int tab = 0; tab < ServiceTabCount; ++tab) {
        QWidget *page = nullptr;
        if (const auto &pageHook = CurrentServiceArticles().page)
            page = pageHook(*this, tab);
        const bool built = page != nullptr;
        if (!built) {
            page = new QWidget;
            auto *layout = new QVBoxLayout(page);
            layout->addWidget(new QLabel(kNotYet, page));
            // The advance is typed, stored and printed even without a Madde 5a page, so the
            // placeholder page offers its box.
            if (tab == TabMadde5a) {
                auto *row = new QHBoxLayout;
                row->addWidget(new QLabel(QStringLiteral("Avans Mahsubu"), page));
                EDMAHSUP_AVANS = amountBox("EDMAHSUP_AVANS", QStringLiteral("Avans Mahsubu"), page);
                row->addWidget(EDMAHSUP_AVANS);
                row->addStretch(1);
                layout->addLayout(row);
            }
            // SayfaAyarlari sets the payroll period through this box, so the placeholder has to
            // provide it as well.
            if (tab == TabTopluIs) {
                auto *row = new QHBoxLayout;
                row->addWidget(namedLabel("lbDonem", QStringLiteral("Dönem"), page));
                dtDonem = new DateEdit(page);
                dtDonem->setObjectName(QStringLiteral("dtDonem"));
                dtDonem->setReadOnly(true);
                row->addWidget(dtDonem);
                row->addStretch(1);
                layout->addLayout(row);
            }
            layout->addStretch(1);
        }
        // Set for hook pages too, so a page answers to its fixed name whoever built it.
        page->setObjectName(QString::fromLatin1(kTabs[tab].name));
        pages_[tab] = page;
        PC->addTab(page, QString::fromUtf8(kTabs[tab].caption));
        // A placeholder tab can be seen but not selected, and firstUsableTab passes over it.
        PC->setTabEnabled(tab, built);
    }
    // A Madde 5a page from the hook may not have made the box. Open, FormClose and the print
    // action use the pointer without a null test, so a hidden box stands in and still carries the
    // stored advance.
    if (!EDMAHSUP_AVANS) {
        EDMAHSUP_AVANS = amountBox("EDMAHSUP_AVANS", QStringLiteral("Avans Mahsubu"), this);
        EDMAHSUP_AVANS->hide();
    }
    // The same fallback for the period box, which SayfaAyarlari uses without a null test.
    if (!dtDonem) {
        dtDonem = new DateEdit(this);
        dtDonem->setObjectName(QStringLiteral("dtDonem"));
        dtDonem->hide();
    }
}

void TFrmFiyatFarkiHizmet::buildResults()
{
    LblMadde6 = namedLabel("LblMadde6", {}, this);
    LBF1 = namedLabel("LBF1", {}, this);
    LBF2 = namedLabel("LBF2", {}, this);
    LBF3 = namedLabel("LBF3", {}, this);
    LBF4 = namedLabel("LBF4", {}, this);
    LBArti2 = namedLabel("LBArti2", QStringLiteral("+"), this);
    LBArti3 = namedLabel("LBArti3", QStringLiteral("+"), this);
    LBArti4 = namedLabel("LBArti4", QStringLiteral("-"), this);
    LBArti5 = namedLabel("LBArti5", QStringLiteral("+"), this);
    lblTIS = namedLabel("lblTIS", QStringLiteral("TİS"), this);
    // The order matches LBF1 to LBF5, since buildLayout and showTermNames pair names and amounts
    // by index. The last name is lblTIS itself, whose visibility is set separately.
    termNames_ = {namedLabel("LBF1Ad", QStringLiteral("F1"), this),
                  namedLabel("LBF2Ad", QStringLiteral("F2"), this),
                  namedLabel("LBF3Ad", QStringLiteral("Fö"), this),
                  namedLabel("LBF4Ad", QStringLiteral("FE"), this), lblTIS};
    lblMadde5 = namedLabel("lblMadde5", {}, this);
    txtMadde5 = namedLabel("txtMadde5", {}, this);
    lblMadde = namedLabel("lblMadde", QStringLiteral("Madde 6"), this);
    txtMadde = namedLabel("txtMadde", {}, this);
    lblEkranNo = namedLabel("lblEkranNo", {}, this);

    EDFFSonuc =
        amountBox("EDFFSonuc", QStringLiteral("Bu Hakedişle Ödenecek Fiyat Farkı Toplamı"), this);
    EDFFSonuc->setReadOnly(true);
    EdOncekiHakedisFF = amountBox(
        "EdOncekiHakedisFF", QStringLiteral("Önceki Hakediş Kümülatif Fiyat Farkı Toplamı"), this);
    EdOncekiHakedisFF->setReadOnly(true);
    cbElleGiris = new QCheckBox(QStringLiteral("Elle Giriş"), this);
    cbElleGiris->setObjectName(QStringLiteral("cbElleGiris"));
    cbElleGiris->setToolTip(QStringLiteral("Elle Giriş"));
    EdGenelToplam = amountBox("EdGenelToplam",
                              QStringLiteral("Bu Hakediş Kümülatif Fiyat Farkı Toplamı"), this);
    EdGenelToplam->setReadOnly(true);
    lblEkFFSonuc =
        namedLabel("lblEkFFSonuc", QStringLiteral("Ek ve Arttırımlı Fiyat Farkı Toplamı"), this);
    // Unlike the result boxes around it, this one takes typed input. Open decides whether it is
    // shown and whether it is read-only.
    EDEkFFSonuc = amountBox("EDEkFFSonuc", lblEkFFSonuc->text(), this);
    lblEkFF2022Arti = namedLabel("lblEkFF2022Arti", QStringLiteral("+"), this);
    lblEkFF2022 = namedLabel("lblEkFF2022", QStringLiteral("2022-Ek-FF"), this);
    EDEkFF2022 = amountBox("EDEkFF2022", lblEkFF2022->text(), this);
    EDEkFF2022->setReadOnly(true);

    // toggled also fires when code changes the box, not just on a click. FiyatFarkiHesapla and
    // oncekiEdited therefore block its signals while they set it.
    connect(cbElleGiris, &QCheckBox::toggled, this,
            [this](bool on) { RunGuarded([&] { elleGirisToggled(on); }); });
    connect(EdOncekiHakedisFF, &AmountEdit::valueChanged, this,
            [this] { RunGuarded([&] { oncekiEdited(); }); });
    // Changes are ignored until activated() ends the opening phase, because Open runs the
    // computation itself once everything is loaded.
    connect(EDEkFFSonuc, &AmountEdit::valueChanged, this, [this] {
        if (!aFormAciliyor)
            RunGuarded([&] { FiyatFarkiHesapla(); });
    });
}

void TFrmFiyatFarkiHizmet::buildActions()
{
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    // Closing through reject ends in the overridden done, so the Escape key writes the result back
    // just as other ways of closing do.
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);
    AcYazdir = NamedAction(QStringLiteral("AcYazdir"), QStringLiteral("Yazdır"), this);
    connect(AcYazdir, &QAction::triggered, this,
            [this] { RunGuarded([&] { AcYazdirExecute(); }); });
    buildPrintTables();
    acHesapYenile =
        NamedAction(QStringLiteral("acHesapYenile"), QStringLiteral("Hesabı Yenile"), this);
    acHesapYenile->setVisible(rules_.pensionerDeduction);
    // Mode 0 on a form that is already shown finds its modal guard set, so this reloads and
    // recomputes without starting a second loop. The else branch expects the action to be visible
    // in V3 and V3a alone.
    connect(acHesapYenile, &QAction::triggered, this, [this] {
        RunGuarded([&] {
            if (variant_ == ServiceVariant::V3)
                ShowFiyatFarkiHizmet_3(0);
            else
                ShowFiyatFarkiHizmet_3a(0);
        });
    });
    AcGeriyeDonukHesapla = NamedAction(QStringLiteral("AcGeriyeDonukHesapla"),
                                       QStringLiteral("Geriye Dönük ÖTV Hesabı"), this);
    AcGeriyeDonukIptal =
        NamedAction(QStringLiteral("AcGeriyeDonukIptal"),
                    variant_ == ServiceVariant::V2 ? QStringLiteral("Geriye Dönük ÖTV İptal")
                                                   : QStringLiteral("Geriye Dönük ÖTV İptal Et"),
                    this);
    // The argument tells the two directions apart: false runs the retroactive calculation, true
    // cancels it.
    connect(AcGeriyeDonukHesapla, &QAction::triggered, this,
            [this] { RunGuarded([&] { AcGeriyeDonukExecute(false); }); });
    connect(AcGeriyeDonukIptal, &QAction::triggered, this,
            [this] { RunGuarded([&] { AcGeriyeDonukExecute(true); }); });
    btnOTV = ActionButton(AcGeriyeDonukHesapla, this);
    btnOTV->setObjectName(QStringLiteral("btnOTV"));
    // Either action can be the button's default, so both are watched. Whichever one changes, the
    // button follows the action it carries at that moment.
    for (QAction *action : {AcGeriyeDonukHesapla, AcGeriyeDonukIptal})
        connect(action, &QAction::visibleChanged, btnOTV,
                [this] { btnOTV->setVisible(btnOTV->defaultAction()->isVisible()); });
    AcKVSKPHesapla = NamedAction(QStringLiteral("AcKVSKPHesapla"), QStringLiteral("KVSKP"), this);
    AcKVSKPHesapGeriAl =
        NamedAction(QStringLiteral("AcKVSKPHesapGeriAl"), QStringLiteral("Hesabı Geri Al"), this);
    AcKVSKPElileGiriseAc = NamedAction(QStringLiteral("AcKVSKPElileGiriseAc"),
                                       QStringLiteral("El İle Girişe Aç"), this);
    AcKar = NamedAction(QStringLiteral("AcKar"), QStringLiteral("Kar Ekle"), this);
    AcGenelGider =
        NamedAction(QStringLiteral("AcGenelGider"), QStringLiteral("Genel Gider Ekle"), this);
    // Their calculations are not part of this screen yet.
    for (QAction *later : {AcKVSKPHesapla, AcKVSKPHesapGeriAl, AcKVSKPElileGiriseAc})
        later->setEnabled(false);
}

void TFrmFiyatFarkiHizmet::buildAgreementResults()
{
    LBF5 = amountBox("LBF5", QStringLiteral("TİS"), this);
    LBF5->setReadOnly(true);
    AcTISElleGiris =
        NamedAction(QStringLiteral("AcTISElleGiris"), QStringLiteral("TİS Elle Giriş Yap"), this);
    AcTISOtoHesapla = NamedAction(QStringLiteral("AcTISOtoHesapla"),
                                  QStringLiteral("TİS Otomatik Hesapla"), this);
    // The payroll's own TİS amount is not computed yet: there is nothing to
    // go back to from a typed one.
    AcTISOtoHesapla->setEnabled(false);
    LBF5->setContextMenuPolicy(Qt::ActionsContextMenu);
    LBF5->addActions({AcTISElleGiris, AcTISOtoHesapla});
    connect(AcTISElleGiris, &QAction::triggered, this,
            [this] { RunGuarded([&] { startTypedTis(); }); });
    // An amount counts as typed just when the box is open for input, so changes to a read-only box
    // do not store a manual TİS.
    connect(LBF5, &AmountEdit::valueChanged, this, [this] {
        if (!LBF5->isReadOnly())
            RunGuarded([&] { tisTyped(); });
    });

    lblKar = namedLabel("lblKar", QStringLiteral("Kar"), this);
    lblGenelGider = namedLabel("lblGenelGider", QStringLiteral("Genel Gider"), this);
    txtKar = amountBox("txtKar", lblKar->text(), this);
    txtGenelGider = amountBox("txtGenelGider", lblGenelGider->text(), this);
    txtToplam = amountBox("txtToplam", QStringLiteral("Toplam"), this);
    for (AmountEdit *box : {txtKar, txtGenelGider, txtToplam})
        box->setReadOnly(true);
    // Hidden from the start; showProfitOverhead brings up the parts whose switch is on.
    for (QWidget *part :
         std::initializer_list<QWidget *>{lblKar, txtKar, lblGenelGider, txtGenelGider, txtToplam})
        part->hide();
    AcKar->setVisible(rules_.pensionerDeduction);
    AcGenelGider->setVisible(rules_.pensionerDeduction);
    // triggered, unlike toggled, is not emitted by setChecked. Open can thus load the stored
    // switches without storing them again or starting an extra computation.
    for (QAction *toggle : {AcKar, AcGenelGider}) {
        toggle->setCheckable(true);
        connect(toggle, &QAction::triggered, this,
                [this] { RunGuarded([&] { profitOverheadToggled(); }); });
    }
}

QWidget *TFrmFiyatFarkiHizmet::buildLayout()
{
    // The formula stands as a small table: each term's name over its amount,
    // the signs between the amounts. With Madde 6 alone the item amounts
    // make a line of their own above it.
    auto *formula = new QGridLayout;
    // A column span of -1 stretches the line to the right edge of the grid.
    formula->addWidget(LblMadde6, 0, 0, 1, -1);
    formula->addWidget(namedLabel("LblFEsittir", QStringLiteral("F ="), this), 2, 0);
    const QList<QLabel *> signs{nullptr, LBArti2, LBArti3, LBArti4, LBArti5};
    const QList<QWidget *> values{LBF1, LBF2, LBF3, LBF4, LBF5};
    // Each term takes two columns, its sign in 2 * term and its amount in 2 * term + 1. Term 2 has
    // its sign in column 4 and its amount in column 5. The first term has no sign, which leaves
    // column 0 to the "F =" label.
    for (int term = 0; term < values.size(); ++term) {
        if (signs[term])
            formula->addWidget(signs[term], 2, 2 * term);
        formula->addWidget(termNames_[term], 1, 2 * term + 1, Qt::AlignRight);
        formula->addWidget(values[term], 2, 2 * term + 1, Qt::AlignRight);
    }
    // Profit, overhead and their total with the TİS amount stand under it.
    const int tisColumn = 2 * int(values.size()) - 1;
    formula->addWidget(lblKar, 3, tisColumn - 1, Qt::AlignRight);
    formula->addWidget(txtKar, 3, tisColumn, Qt::AlignRight);
    formula->addWidget(lblGenelGider, 4, tisColumn - 1, Qt::AlignRight);
    formula->addWidget(txtGenelGider, 4, tisColumn, Qt::AlignRight);
    formula->addWidget(txtToplam, 5, tisColumn, Qt::AlignRight);
    // An empty column to the right of the last term takes the spare width and keeps the terms
    // together on the left.
    formula->setColumnStretch(2 * int(values.size()) + 1, 1);

    auto *results = new QGridLayout;
    results->addWidget(lblMadde5, 0, 0);
    results->addWidget(txtMadde5, 0, 1);
    results->addWidget(lblMadde, 1, 0);
    results->addWidget(txtMadde, 1, 1);
    results->addWidget(new QLabel(EDFFSonuc->fieldName(), this), 0, 2);
    results->addWidget(EDFFSonuc, 0, 3);
    results->addWidget(new QLabel(EdOncekiHakedisFF->fieldName(), this), 1, 2);
    results->addWidget(EdOncekiHakedisFF, 1, 3);
    results->addWidget(cbElleGiris, 1, 4);
    results->addWidget(new QLabel(EdGenelToplam->fieldName(), this), 2, 2);
    results->addWidget(EdGenelToplam, 2, 3);
    results->addWidget(lblEkFFSonuc, 3, 2);
    results->addWidget(EDEkFFSonuc, 3, 3);
    auto *ekFF2022 = new QHBoxLayout;
    ekFF2022->addWidget(lblEkFF2022Arti);
    ekFF2022->addWidget(lblEkFF2022);
    ekFF2022->addWidget(EDEkFF2022);
    ekFF2022->addStretch(1);
    results->addLayout(ekFF2022, 2, 0, 1, 2);
    results->setColumnStretch(1, 1);

    auto *quick = new QHBoxLayout;
    for (const QuickSpec &spec : kQuick) {
        QAction *action =
            NamedAction(QString::fromLatin1(spec.action), QString::fromUtf8(spec.caption), this);
        // The handler captures this copy by value, so each button keeps its own number after the
        // loop has moved on.
        const int number = spec.quickNumber;
        connect(action, &QAction::triggered, this, [this, number] { quickButton(number); });
        quick->addWidget(ActionButton(action, this));
    }
    quick->addStretch(1);
    quick->addWidget(lblEkranNo);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PC, 1);
    layout->addLayout(formula);
    layout->addLayout(results);
    auto *actions = new QHBoxLayout;
    actions->addWidget(FollowingActionButton(acHesapYenile, this));
    actions->addWidget(FollowingActionButton(AcYazdir, this));
    actions->addWidget(btnOTV);
    for (QAction *action :
         {AcKar, AcGenelGider, AcKVSKPHesapla, AcKVSKPHesapGeriAl, AcKVSKPElileGiriseAc}) {
        QToolButton *button = FollowingActionButton(action, this);
        // Dropping the first two letters turns AcKar into btnKar and AcGenelGider into
        // btnGenelGider.
        if (action == AcKar || action == AcGenelGider)
            button->setObjectName(QStringLiteral("btn") + action->objectName().mid(2));
        actions->addWidget(button);
    }
    QToolButton *mealExemption = FollowingActionButton(acYemekIstisnaHesabi, this);
    mealExemption->setObjectName(QStringLiteral("btnYemekIstisnaHesabi"));
    actions->addWidget(mealExemption);
    actions->addStretch(1);
    actions->addWidget(ActionButton(AcKapat, this));
    layout->addLayout(actions);
    layout->addLayout(quick);
    return clientArea();
}

// The gate for stores to the database: the payment is not locked, the file is not archived and a
// payment is selected. It reads the globals on each call, so a change of lock takes effect at
// once.
bool TFrmFiyatFarkiHizmet::mayWrite() const
{
    return !gHakedisKilitli && !gArsivde && gHakedisID > 0;
}

// Takes a snapshot of the session globals, so one run computes on one set of facts.
// extraPricePayment comes from payment_, which must therefore be read first. severalRates needs
// both flags.
ServiceFileCase TFrmFiyatFarkiHizmet::readCase() const
{
    ServiceFileCase c;
    c.method = gFFMadde;
    c.madde5Abc = gMadde5ABC;
    c.ecommunications = gElektronikHaberlesme;
    c.tisVar = gTisVar;
    c.fiyatFarkiVar = gFiyatFarkiVar;
    c.ihaleTarihi = gIhaleTarihi.date();
    c.ihaleIlanTarihi = gIhaleIlanTarihi.date();
    c.hakedisSira = gHakedisSira;
    c.extraPricePayment = payment_.extraPricePayment;
    c.severalRates = gCokluKDV && gCokluTevkifat;
    return c;
}

// Loads the current payment, sets up the screen and computes. It serves a first opening, a silent
// run and the refresh of a shown form alike, so it has to reset the state left by an earlier run.
void TFrmFiyatFarkiHizmet::Open(int mode)
{
    // A reused form may have been closed before. Without this reset FormClose would return at once
    // and write nothing.
    closed_ = false;
    aFormAciliyor = true;
    OtvYok = true;
    payment_ = ReadPaymentPriceValues(gHakedisID);
    file_ = readCase();
    // These three fills prepare stored rows for the computation below, so they come before it. A
    // locked or archived payment is computed on what is already stored.
    if (rules_.pensionerDeduction && mayWrite())
        FillBaseRates(gDosyaID, gHakedisID);
    if (rules_.fillsMadde6Quantities && mayWrite())
        FillMadde6Quantities(gHakedisID);
    if (rules_.pensionerDeduction && payment_.extraPricePayment && mayWrite())
        SeedAdditionalRows2022(gDosyaID, gHakedisID);
    // When the additional total does not apply, its box is set to zero as well as hidden, so no
    // amount from an earlier payment stays in it.
    const bool additional = rules_.pensionerDeduction && ShowsAdditionalTotal(file_.ihaleTarihi);
    {
        const QSignalBlocker quiet(EDEkFFSonuc);
        EDEkFFSonuc->setValue(additional ? payment_.additional : Decimal());
    }
    lblEkFFSonuc->setVisible(additional);
    EDEkFFSonuc->setVisible(additional);
    EDEkFFSonuc->setReadOnly(!mayWrite());
    profitOverheadRates_ = ReadProfitOverheadRates(gDosyaID);
    // Only a service file offers the contractor's profit and overhead.
    const bool profitOverhead = rules_.pensionerDeduction && gTeminTuru == 3;
    // Where profit and overhead are not offered, both switches are off whatever is stored, and the
    // actions below are disabled.
    const ProfitOverheadSwitches on =
        profitOverhead ? ReadProfitOverheadSwitches(gHakedisID) : ProfitOverheadSwitches{};
    AcKar->setChecked(on.profit);
    AcGenelGider->setChecked(on.overhead);
    AcKar->setEnabled(profitOverhead && mayWrite());
    AcGenelGider->setEnabled(AcKar->isEnabled());
    EDMAHSUP_AVANS->setValue(payment_.advance);
    EDMAHSUP_AVANS->setReadOnly(!mayWrite());
    // A retroactive run recomputes silently but still names a missing index.
    aEksikEndeksVar = mode == 1 && !aOtvGDIslem;
    noticePending_ = false;
    // Must come before the next two steps: it sets OtvYok, which retroactiveExciseActions reads,
    // and the premium base rate of the payroll period.
    SayfaAyarlari(mode);
    // Before the computation: an ÖTV-A run hides both retroactive actions.
    retroactiveExciseActions();
    FiyatFarkiHesapla();
    // Both work on the result of FiyatFarkiHesapla. FormulEtiketleri overrides visibilities that
    // showFormulaRow has just set, and MaddeOzetiGoster shows the new amounts.
    if (rules_.pensionerDeduction) {
        FormulEtiketleri();
        MaddeOzetiGoster();
    }
    // The payroll is queried last, after the variant, the agreement and the end date have all
    // matched.
    acYemekIstisnaHesabi->setVisible(variant_ == ServiceVariant::V3a && file_.tisVar &&
                                     EndsInApril2026(PaymentEndDate(gHakedisID)) &&
                                     PayrollFirstItemWithoutMealDays(gHakedisID));
    // A form that is already on screen gets no new show event, so the opening phase is ended here.
    // During a retroactive run it stays open and the notice stays pending.
    if (isVisible() && !aOtvGDIslem)
        activated();
}

// Without a registered dialog the user gets an error and nothing is recomputed. After the dialog,
// the screen is reopened in mode 0 so that its changes enter the totals.
void TFrmFiyatFarkiHizmet::Nisan2026Hesap(int dosyaPozId, bool retired)
{
    const auto &perItem = CurrentApril2026MealDialogs().perItem;
    if (!perItem)
        throw AppError(UnavailableScreenText(April2026ItemButtonCaption()));
    perItem(dosyaPozId, retired);
    ShowFiyatFarkiHizmet_3a(0);
}

void TFrmFiyatFarkiHizmet::YemekIstisnaHesabi()
{
    const auto &perPerson = CurrentApril2026MealDialogs().perPerson;
    if (!perPerson)
        throw AppError(UnavailableScreenText(April2026PayrollButtonCaption()));
    constexpr int kCollectiveAgreementPayroll = 1;
    perPerson(kCollectiveAgreementPayroll);
    // Mode 1 recomputes without the missing-index notice and leaves the quick button number alone,
    // unlike the per-item dialog, which reopens in mode 0.
    ShowFiyatFarkiHizmet_3a(1);
}

// Applies what depends on the payment but not on computed amounts: tab visibility, the payroll
// period and the actions tied to dates.
void TFrmFiyatFarkiHizmet::SayfaAyarlari(int mode)
{
    // A silent run keeps the quick button its caller was given.
    if (mode == 0)
        gHizliButonNo = 0;
    // The first payment has no predecessor, so it is not offered a typed previous total.
    cbElleGiris->setVisible(file_.hakedisSira > 1);
    cbElleGiris->setEnabled(mayWrite());
    lblEkranNo->setVisible(gSahibi == 0);
    lblEkranNo->setText(QStringLiteral("Ekran No : ") + QString::number(gFFEkranNo));

    const TabPlan plan = PlanTabs(variant_, file_);
    for (int tab = 0; tab < ServiceTabCount; ++tab)
        PC->setTabVisible(tab, plan.visible[tab]);
    OtvYok = plan.otvYok;

    // Stays false for variants without a payroll period, which hides the three KVSKP actions
    // there.
    bool kvskp = false;
    if (rules_.payrollPeriod) {
        const QDate period = PayrollPeriod(gHakedisID, file_.ihaleTarihi, mayWrite());
        dtDonem->setDate(period);
        dtDonem->setReadOnly(!mayWrite());
        premiumBaseRate_ = ReadPremiumBaseRate(period);
        kvskp = KvskpActionsVisible(period, gHakedisBasTarihi.date());
        // When the period no longer qualifies, the payment's KVSKP data is cleared, so that no
        // values stay behind for actions the user cannot reach.
        if (!kvskp && mayWrite())
            ClearKvskp(gHakedisID);
    }
    for (QAction *action : {AcKVSKPHesapla, AcKVSKPHesapGeriAl, AcKVSKPElileGiriseAc})
        action->setVisible(kvskp);
    const bool april2026 =
        variant_ == ServiceVariant::V3a && EndsInApril2026(PaymentEndDate(gHakedisID));
    for (QAction *action : acNisan2026Hesap)
        action->setVisible(april2026);
    PC->setCurrentIndex(firstUsableTab(plan.active));
}

// The planned tab when it can be used; a tab that is not built yet (the
// agreement tab, for one) gives way to the first one that is.
int TFrmFiyatFarkiHizmet::firstUsableTab(int planned) const
{
    // A tab must be both enabled and visible: placeholders are visible but disabled, and built
    // pages may be hidden by the plan.
    const auto usable = [this](int tab) { return PC->isTabEnabled(tab) && PC->isTabVisible(tab); };
    if (usable(planned))
        return planned;
    for (int tab = 0; tab < PC->count(); ++tab)
        if (usable(tab))
            return tab;
    // With no usable tab at all, the planned index is returned unchanged, so the caller still gets
    // a valid one.
    return planned;
}

// The one place where the totals are computed, called by Open and again after each edit that
// affects them. Each article fills its own field of ArticleAmounts, and a missing hook leaves that
// field at its default. ComputeServiceTotals combines them, and the rest brings the screen into
// line with the result.
void TFrmFiyatFarkiHizmet::FiyatFarkiHesapla()
{
    const ServiceArticles &articles = CurrentServiceArticles();
    ArticleAmounts a;
    // isVisibleTo looks at the box's own hidden state and works before the form is on screen.
    // isVisible would be false during Open and in silent runs, and the typed amount would be lost.
    if (EDEkFFSonuc->isVisibleTo(this))
        a.additional = EDEkFFSonuc->value().value_or(Decimal()).rounded(2);
    if (rules_.pensionerDeduction && payment_.extraPricePayment)
        a.ekFF2022Rows = AdditionalRows2022Amount(gDosyaID, gHakedisID, file_.ihaleTarihi);
    const bool ekFF2022 =
        rules_.pensionerDeduction && !AdditionalRows2022Ignored(file_.ihaleTarihi);
    for (QWidget *w : std::initializer_list<QWidget *>{lblEkFF2022Arti, lblEkFF2022, EDEkFF2022})
        w->setVisible(ekFF2022);
    // The amount of the 2022 rows depends on extraPricePayment, while the visibility above depends
    // on the tender date, so a visible box can show zero.
    EDEkFF2022->setValue(a.ekFF2022Rows);
    const int kind = EffectiveMadde5Kind(variant_, file_);
    // Cleared first, so that a payment without Madde 5 does not keep the amount and indices of the
    // previous run.
    madde5_ = {};
    if (kind > 0 && articles.madde5)
        madde5_ = articles.madde5(*this, kind);
    // 5b and 5c are money too: to the kuruş, whatever the on-account decimals.
    a.f1 = madde5_.f1.rounded(2);
    // The order matters: ReadMadde6Sums gets nothing but the file and payment ids, so the Madde 6
    // hook must have finished its pass before the sums are read.
    if (file_.method == 2 || file_.method == 3) {
        if (articles.madde6)
            articles.madde6(*this);
        const Madde6Sums sums = ReadMadde6Sums(gDosyaID, gHakedisID);
        a.f2 = sums.f2;
        a.fe = sums.fe;
    }
    // A typed TİS takes precedence, and the payroll hook is then not called at all. Both sources
    // are rounded to two decimals, so 1500.128 enters as 1500.13.
    if (file_.tisVar) {
        if (payment_.tisManual)
            a.tis = payment_.tis.rounded(2);
        else if (articles.payroll)
            a.tis = articles.payroll(*this).rounded(2);
    }
    if ((file_.method == 1 || file_.method == 3) && articles.excise)
        a.fo = articles.excise(*this);
    // On the TİS amount as it stands now, so a typed or recomputed TİS
    // carries its profit and overhead along.
    const bool agreement = rules_.pensionerDeduction && file_.tisVar;
    // Without a collective agreement the base is zero, whatever the two switches say.
    profitOverhead_ = ComputeProfitOverhead(agreement ? a.tis : Decimal(), profitOverheadRates_,
                                            {AcKar->isChecked(), AcGenelGider->isChecked()});
    a.profitOverhead = profitOverhead_.sum;
    totals_ = ComputeServiceTotals(variant_, file_, a);
    // Kept for MaddeOzetiGoster, which shows the Madde 6 sum on its own.
    madde6Sum_ = a.f2;
    // Overrides the tab plan: the deduction tab appears for an amount above zero and goes away
    // again when a recompute brings it to zero.
    if (rules_.pensionerDeduction && (file_.method == 2 || file_.method == 3))
        PC->setTabVisible(TabEmekliPrim, totals_.fe > Decimal());
    showFormulaRow();
    showProfitOverhead();
    EDFFSonuc->setValue(totals_.payable);

    // The typed and the computed previous total are both read anew on each run, and
    // ChoosePreviousTotal decides between them and says which kind it chose.
    const PreviousTotal previous = ChoosePreviousTotal(
        ReadStoredManualPrevious(gDosyaID, gHakedisID), ReadComputedPrevious(gDosyaID, gHakedisID));
    {
        // Without the blocker, clearing the tick here would run elleGirisToggled, which deletes
        // the stored manual amount.
        const QSignalBlocker quiet(cbElleGiris);
        cbElleGiris->setChecked(previous.manual);
    }
    EdOncekiHakedisFF->setReadOnly(!previous.manual || !mayWrite());
    previous_ = previous.amount;
    // Needs both previous_ and totals_, so it closes the computation.
    showCumulative();
}

// Spreads the totals over the fixed boxes by method. Method 1 shows F and Fö in the first two,
// method 2 puts the Madde 6 amount alone in the first, and method 3 shows F1, F2 and Fö. Method 0
// shows none of these, which leaves room for a TİS amount alone.
void TFrmFiyatFarkiHizmet::showFormulaRow()
{
    const ServiceTotals &t = totals_;
    const int method = file_.method;
    // With Madde 6 alone the labour items' pass writes the line, one amount
    // per item; otherwise the line holds the terms, which the table shows
    // over their amounts.
    if (method != 2)
        LblMadde6->setText(t.formula);
    LblMadde6->setVisible(method == 2);
    termNames_[0]->setText(method == 1 || method == 2 ? QStringLiteral("F") : QStringLiteral("F1"));
    termNames_[1]->setText(method == 1 ? QStringLiteral("Fö") : QStringLiteral("F2"));
    LBF1->setText(FormatNumber(kMoney, method == 2 ? t.f2 : t.f1));
    LBF1->setVisible(method != 0);
    const bool second = method == 1 || method == 3;
    LBF2->setText(FormatNumber(method == 1 ? kSignedMoney : kMoney, method == 1 ? t.fo : t.f2));
    LBF2->setVisible(second);
    LBArti2->setVisible(second);
    LBF3->setText(FormatNumber(kSignedMoney, t.fo));
    LBF3->setVisible(method == 3);
    LBArti3->setVisible(method == 3);
    LBF4->setText(FormatNumber(kMoney, t.fe));
    LBF4->setVisible(t.showFe);
    LBArti4->setVisible(t.showFe);
    {
        // A box open for typing would otherwise report this change to tisTyped, which stores it
        // and recomputes, and so comes back here.
        const QSignalBlocker quiet(LBF5);
        LBF5->setValue(t.tis);
    }
    // Stays editable while the stored TİS is a typed one. A recompute before anything was typed
    // closes a box that startTypedTis had opened.
    LBF5->setReadOnly(!(payment_.tisManual && mayWrite()));
    LBF5->setVisible(t.showTis);
    // The plus sign needs a term to its left, so method 0 shows the TİS amount without it.
    LBArti5->setVisible(t.showTis && method != 0);
    lblTIS->setVisible(t.showTis);
    showTermNames();
}

// The amounts are filled in even when hidden. Visibility tells the print action whether to use the
// total in place of the plain TİS.
void TFrmFiyatFarkiHizmet::showProfitOverhead()
{
    const bool profit = AcKar->isChecked();
    const bool overhead = AcGenelGider->isChecked();
    lblKar->setVisible(profit);
    txtKar->setVisible(profit);
    lblGenelGider->setVisible(overhead);
    txtGenelGider->setVisible(overhead);
    txtToplam->setVisible(profit || overhead);
    txtKar->setValue(profitOverhead_.profit);
    txtGenelGider->setValue(profitOverhead_.overhead);
    txtToplam->setValue(profitOverhead_.total);
}

// The switches are stored before the recompute, so the next Open, which reads them from the
// payment, finds the same state.
void TFrmFiyatFarkiHizmet::profitOverheadToggled()
{
    StoreProfitOverheadSwitches(gHakedisID, {AcKar->isChecked(), AcGenelGider->isChecked()});
    FiyatFarkiHesapla();
}

// A locked payment or an archived file keeps its TİS amount.
void TFrmFiyatFarkiHizmet::startTypedTis()
{
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->WarnIfLockedOrArchived())
        return;
    // Also stops the edit when no payment is selected or no data module exists to give the
    // warning.
    if (!mayWrite())
        return;
    // Opening the box is what lets its changes reach tisTyped. Nothing is stored until the amount
    // actually changes.
    LBF5->setReadOnly(false);
    LBF5->setFocus();
    LBF5->selectAll();
}

void TFrmFiyatFarkiHizmet::tisTyped()
{
    if (!mayWrite())
        return;
    // An emptied box counts as a typed zero, not as a return to the payroll amount.
    const Decimal typed = LBF5->value().value_or(Decimal()).rounded(2);
    StoreTypedTis(gHakedisID, typed);
    // payment_ is updated along with the database because the recompute below reads these fields
    // and not the stored row. Without tisManual the payroll hook's amount would replace the typed
    // one.
    payment_.tis = typed;
    payment_.tisManual = true;
    FiyatFarkiHesapla();
}

// isHidden reports a widget's own state even before the form is shown, when isVisible would be
// false for every amount. The fifth name, lblTIS, is left to its callers.
void TFrmFiyatFarkiHizmet::showTermNames()
{
    const QList<QLabel *> values{LBF1, LBF2, LBF3, LBF4};
    for (int term = 0; term < values.size(); ++term)
        termNames_[term]->setVisible(!values[term]->isHidden());
}

void TFrmFiyatFarkiHizmet::showCumulative()
{
    // Previous total plus this payment's payable amount: 1000.00 and 250.50 give 1250.50.
    const Decimal cumulative = (previous_ + totals_.payable).rounded(2);
    {
        // With the manual box ticked, an unblocked change would reach oncekiEdited, which stores
        // the amount as typed and calls this method again.
        const QSignalBlocker quiet(EdOncekiHakedisFF);
        EdOncekiHakedisFF->setValue(previous_);
    }
    EdGenelToplam->setValue(cumulative);
    QVariantMap &left = gReportValues.LeftValues;
    // The report receives totals_.buHakedis here, while the cumulative sum is built on
    // totals_.payable.
    left.insert(QStringLiteral("BuHakedisFFToplami"), QVariant::fromValue(totals_.buHakedis));
    left.insert(QStringLiteral("OncekiKumulatifFFToplami"), QVariant::fromValue(previous_));
    left.insert(QStringLiteral("KumulatifFFToplami"), QVariant::fromValue(cumulative));
}

// Offers at most one of the two retroactive actions and keeps the button, its default action and
// the visibilities in step.
void TFrmFiyatFarkiHizmet::retroactiveExciseActions()
{
    RetroactiveExcise shown = RetroactiveExcise::None;
    // Methods without excise leave the choice at None. Other payments are searched just when this
    // one has not had a retroactive run itself, since the && stops early.
    if (file_.method == 1 || file_.method == 3)
        shown = RetroactiveExciseAction(payment_.retroactiveExcise,
                                        !payment_.retroactiveExcise &&
                                            OtherPaymentRanRetroactiveExcise(gDosyaID, gHakedisID),
                                        OtvYok);
    // The button holds the one action: a second would give it a menu.
    QAction *carried =
        shown == RetroactiveExcise::Cancel ? AcGeriyeDonukIptal : AcGeriyeDonukHesapla;
    // actions() returns a list of its own, so removing from the button does not disturb the loop.
    for (QAction *held : btnOTV->actions())
        if (held != carried)
            btnOTV->removeAction(held);
    // Set before the visibilities change, because each change makes the button look at its default
    // action.
    btnOTV->setDefaultAction(carried);
    AcGeriyeDonukHesapla->setVisible(shown == RetroactiveExcise::Run);
    AcGeriyeDonukIptal->setVisible(shown == RetroactiveExcise::Cancel);
    // Needed as well as the visibleChanged connection, which stays quiet when neither action
    // changes its visibility.
    btnOTV->setVisible(shown != RetroactiveExcise::None);
}

// For a service file the terms and signs disappear and just the TİS part stays, together with the
// profit and overhead actions. LBF5 is not in the list, so it keeps the visibility given by
// showFormulaRow.
void TFrmFiyatFarkiHizmet::FormulEtiketleri()
{
    const bool service = gTeminTuru == 3;
    for (QWidget *part :
         {static_cast<QWidget *>(LblMadde6), static_cast<QWidget *>(LBF1),
          static_cast<QWidget *>(LBF2), static_cast<QWidget *>(LBF3), static_cast<QWidget *>(LBF4),
          static_cast<QWidget *>(LBArti2), static_cast<QWidget *>(LBArti3),
          static_cast<QWidget *>(LBArti4), static_cast<QWidget *>(LBArti5)})
        part->setVisible(!service);
    lblTIS->setVisible(service && file_.tisVar);
    showTermNames();
    AcKar->setVisible(service);
    AcGenelGider->setVisible(service);
}

// For a service file, whose formula terms are hidden, this shows the Madde 5 and Madde 6 amounts
// as two labelled lines. It reads tab visibility, so the tabs must be settled first.
void TFrmFiyatFarkiHizmet::MaddeOzetiGoster()
{
    const bool service = gTeminTuru == 3;
    int madde5Tab = -1;
    // There is no break, so the last visible tab wins: with 5a and 5b both visible, 5b is
    // summarised.
    for (int tab : {TabMadde5a, TabMadde5b, TabMadde5c})
        if (PC->isTabVisible(tab))
            madde5Tab = tab;
    const bool madde6 = PC->isTabVisible(TabMadde6);
    lblMadde5->setVisible(service && madde5Tab >= 0);
    txtMadde5->setVisible(service && madde5Tab >= 0);
    lblMadde->setVisible(service && madde6);
    txtMadde->setVisible(service && madde6);
    if (madde5Tab >= 0) {
        lblMadde5->setText(QString::fromUtf8(kTabs[madde5Tab].caption));
        txtMadde5->setText(FormatNumber(kMoney, madde5Tab == TabMadde5a ? totals_.f1 : madde5_.f1));
    }
    txtMadde->setText(FormatNumber(kMoney, madde6Sum_));
}

// Ticking just opens the box, and nothing is stored until an amount is typed. Unticking removes
// the stored manual amount, goes back to the computed one and closes the box.
void TFrmFiyatFarkiHizmet::elleGirisToggled(bool checked)
{
    if (checked) {
        EdOncekiHakedisFF->setReadOnly(false);
        return;
    }
    StoreManualPrevious(gHakedisID, std::nullopt);
    previous_ = ReadComputedPrevious(gDosyaID, gHakedisID).rounded(2);
    showCumulative();
    EdOncekiHakedisFF->setReadOnly(true);
}

void TFrmFiyatFarkiHizmet::oncekiEdited()
{
    const std::optional<Decimal> typed = EdOncekiHakedisFF->value();
    if (!typed) {
        // The handler is called directly on the next lines. Without the blocker, clearing the tick
        // would run it a second time.
        const QSignalBlocker quiet(cbElleGiris);
        cbElleGiris->setChecked(false);
        elleGirisToggled(false);
        return;
    }
    if (!cbElleGiris->isChecked())
        return;
    // Stored as typed, without rounding; showCumulative rounds the sum it forms from it.
    StoreManualPrevious(gHakedisID, typed);
    previous_ = *typed;
    showCumulative();
}

// Can be called for each index found missing, but reports once per run, because the flag stays set
// until the next Open. The notice is either shown at once or held for activated().
void TFrmFiyatFarkiHizmet::ReportMissingIndex()
{
    if (aEksikEndeksVar)
        return;
    aEksikEndeksVar = true;
    // A retroactive run names it once its transaction has ended.
    if ((aFormAciliyor && rules_.noticeAtActivation) || aOtvGDIslem)
        noticePending_ = true;
    else
        DlgInfo(kMissingIndex);
}

void TFrmFiyatFarkiHizmet::activated()
{
    // Both flags are read and cleared before the dialog opens, so another activation while it is
    // up does not show the notice again.
    const bool notice = aFormAciliyor && noticePending_;
    aFormAciliyor = false;
    noticePending_ = false;
    if (notice)
        DlgInfo(kMissingIndex);
}

// Ends the opening phase for a form shown for the first time. A later show event finds the flags
// cleared and does nothing more.
void TFrmFiyatFarkiHizmet::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    activated();
}

// Leaves the chosen screen's number in the global for whoever opened this form, then closes the
// normal way, so the result is still written back.
void TFrmFiyatFarkiHizmet::quickButton(int number)
{
    gHizliButonNo = number;
    reject();
}

// Writes the result back once per Open. Both done and CloseFiyatFarkiHizmetScreens can call it,
// and closed_ stops a second write.
void TFrmFiyatFarkiHizmet::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    // Clears the modal guard on each way out from here, including the early return and an
    // exception from the write. A guard left set would keep the variant from opening modally
    // again.
    struct ReleaseGuard
    {
        ServiceVariant variant;
        ~ReleaseGuard() { modalGuard(variant) = false; }
    } release{variant_};
    if (!mayWrite())
        return;
    if (!EDMAHSUP_AVANS->value())
        EDMAHSUP_AVANS->setValue(Decimal());
    WriteBackValues v;
    v.variant = variant_;
    v.dosyaId = gDosyaID;
    v.hakedisId = gHakedisID;
    v.hakedisNo = gHakedisNo;
    v.ffEkranNo = gFFEkranNo;
    v.payable = totals_.payable;
    // A hidden box means the additional total does not apply, so zero is written.
    v.additional =
        EDEkFFSonuc->isVisibleTo(this) ? EDEkFFSonuc->value().value_or(Decimal()) : Decimal();
    v.advance = EDMAHSUP_AVANS->value().value_or(Decimal());
    v.f1 = totals_.f1;
    v.f2 = totals_.f2;
    v.fe = totals_.fe;
    v.tis = totals_.tis;
    v.pn = madde5_.pn;
    v.ecommunications = file_.ecommunications;
    // A variant with indicesOnlyWhenTyped passes the indices on just when they were typed;
    // otherwise the three fields keep their defaults.
    if (madde5_.typedIndices || !rules_.indicesOnlyWhenTyped) {
        v.yEndeks = madde5_.yn;
        v.gEndeks = madde5_.gn;
        v.mEndeks = madde5_.mn;
    }
    // Left empty when the box is not ticked, which tells a computed previous total from a typed
    // one, even a typed zero.
    if (cbElleGiris->isChecked())
        v.manualPrevious = previous_;
    WriteBackServicePriceDifference(v);
    if (TdmDosya *dm = TdmDosya::instance(); dm && dm->QHakedis->isActive())
        dm->QHakedis->refresh();
}

// QDialog leads accept and reject through here, so this one override covers them. The write comes
// before the base call ends the modal loop, so the opener finds the stored result when exec
// returns.
void TFrmFiyatFarkiHizmet::done(int result)
{
    RunGuarded([&] { FormClose(); });
    TFormDxSkinModal1::done(result);
}

// Reuses the variant's form if it exists and always reloads it through Open. A call in another
// mode, or from within the shown screen, ends there and leaves the form in its slot for
// FiyatFarkiHizmetScreen to hand out.
void ShowFiyatFarkiHizmet(ServiceVariant variant, int mode)
{
    QPointer<TFrmFiyatFarkiHizmet> &form = formVar(variant);
    OpenFormOnce(form, variant);
    form->Open(mode);
    bool &guard = modalGuard(variant);
    if (mode != 0 || guard)
        return;
    // Set before exec, so that a recompute started from the shown screen sees it and returns after
    // Open.
    guard = true;
    if (RulesOf(variant).pensionerDeduction) {
        // Overrides the tab chosen by SayfaAyarlari with the first visible one in this order,
        // which puts the agreement tab ahead of the articles. This happens at a modal opening, not
        // on a recompute.
        for (int tab : {TabTopluIs, TabMadde5a, TabMadde5b, TabMadde5c, TabMadde6}) {
            if (form->PC->isTabVisible(tab)) {
                form->PC->setCurrentIndex(tab);
                break;
            }
        }
    }
    form->exec();
    // FormClose has normally cleared the guard already. This covers a close in which it returned
    // early because closed_ was set.
    guard = false;
    FreeFormVar(form);
}

void ShowFiyatFarkiHizmet_1(int mode)
{
    ShowFiyatFarkiHizmet(ServiceVariant::V1, mode);
}

void ShowFiyatFarkiHizmet_2(int mode)
{
    ShowFiyatFarkiHizmet(ServiceVariant::V2, mode);
}

void ShowFiyatFarkiHizmet_3(int mode)
{
    ShowFiyatFarkiHizmet(ServiceVariant::V3, mode);
}

void ShowFiyatFarkiHizmet_3a(int mode)
{
    ShowFiyatFarkiHizmet(ServiceVariant::V3a, mode);
}

// Null until the variant has been opened and again once its form has been freed, so callers must
// test the result.
TFrmFiyatFarkiHizmet *FiyatFarkiHizmetScreen(ServiceVariant variant)
{
    return formVar(variant).data();
}

// Deals with forms left behind by silent runs: each is written back through FormClose and then
// freed, since no modal loop would do it.
void CloseFiyatFarkiHizmetScreens()
{
    for (QPointer<TFrmFiyatFarkiHizmet> &form : gForms) {
        if (!form)
            continue;
        // A shown screen closes through its modal loop, whose opener frees it.
        if (form->isVisible()) {
            // exec is still on the stack for this form. Freeing it here would pull it from under
            // ShowFiyatFarkiHizmet, which frees it after the loop ends.
            form->reject();
            continue;
        }
        RunGuarded([&] { form->FormClose(); });
        FreeFormVar(form);
    }
}
