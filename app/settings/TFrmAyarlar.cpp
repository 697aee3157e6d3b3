/*
 * Builds the modal settings dialog, loads the stored settings into its controls and hands edited
 * groups back for saving. The constructor creates the actions and five tab pages before it calls
 * fill(), which writes straight into their controls. Edits reach markChanged(), which flags one of
 * four groups and enables the save action; filling_ holds that back during loading. save()
 * collects the flagged groups into one SettingsChanges for SaveProgramSettings(), and
 * ShowAyarlar() reloads the session once the dialog has closed.
 */
#include "TFrmAyarlar.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "WholeNumberEdit.h"
#include "AppError.h"
#include "Dialogs.h"
#include "FrmAciklama.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SkinGlobals.h"
#include "Skins.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Change groups counted from 1; changed_ is indexed with group - 1, so LookGroup uses element 1.
// The general and deduction pages share GeneralGroup and are saved together. A fifth group needs a
// larger changed_ array.
enum Group
{
    GeneralGroup = 1,
    LookGroup = 2,
    AidsGroup = 3,
    InstitutionGroup = 4,
};

WholeNumberEdit *Spin(const QString &name, int minimum, int maximum, QWidget *parent)
{
    auto *spin = new WholeNumberEdit(minimum, maximum, parent);
    spin->setObjectName(name);
    return spin;
}

// Makes an edit that can hold fractions. The 0 given to setDecimals() does not cut typed ones: the
// settings tests enter 4,5 and 0,948 and get both back in full.
AmountEdit *Amount(const QString &name, const QString &fieldName, QWidget *parent)
{
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(0);
    edit->setFieldName(fieldName);
    return edit;
}

// A choice of fixed answers, each with the value it stores.
QComboBox *Choice(const QString &name, const QList<std::pair<QString, int>> &items,
                  QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The value to store travels as item data, so the display order is free. The first item still
    // matters, because SetChoice() falls back to it.
    for (const auto &[text, value] : items)
        combo->addItem(text, value);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QComboBox *YesNo(const QString &name, QWidget *parent)
{
    return Choice(name, {{QStringLiteral("Evet"), 1}, {QStringLiteral("Hayır"), 0}}, parent);
}

// Gives the stored value behind the selected text, not its row. With no row selected currentData()
// is invalid and the result is 0.
int ChoiceValue(const QComboBox *combo)
{
    return combo->currentData().toInt();
}
// Selects by stored value. findData() gives -1 for an unknown value and max() turns that into row
// 0: a 7 given to rgPuantajHesapYontemi would show its first entry, whose value is 2.
void SetChoice(QComboBox *combo, int value)
{
    combo->setCurrentIndex(std::max(0, combo->findData(value)));
}

QToolButton *InfoButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("?"));
    return button;
}

QString ShownText(const AmountEdit *edit)
{
    return edit->displayText(edit->value());
}

} // namespace

TFrmAyarlar::TFrmAyarlar(int userId) : userId_(userId)
{
    setObjectName(QStringLiteral("FrmAyarlar"));
    LblCapt->setText(QStringLiteral("Ayarlar"));

    // The actions come before the pages because markChanged() and clearChanged() switch acKaydet.
    // Cancelling needs no undo, as edits stay in the controls until save() runs.
    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("&Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("&Vazgec"), this);
    connect(acKaydet, &QAction::triggered, this, &TFrmAyarlar::save);
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    PageAyarlar = new QTabWidget(this);
    PageAyarlar->setObjectName(QStringLiteral("PageAyarlar"));
    // The order of these calls fixes the page indexes 0 to 4, which the tree entries below use as
    // plain numbers. Moving or inserting a page means changing the entries as well.
    PageAyarlar->addTab(buildGeneralPage(), QStringLiteral("Genel"));
    PageAyarlar->addTab(buildDeductionPage(), QStringLiteral("Kesinti Hesap Ayarları"));
    PageAyarlar->addTab(buildLookPage(), QStringLiteral("Kullanıcı Tercihleri"));
    PageAyarlar->addTab(buildAidsPage(), QStringLiteral("Sosyal Yardımlar"));
    PageAyarlar->addTab(buildSpecialPage(), QStringLiteral("Özel Ayarlar"));
    // Only the built-in account reaches the deduction methods and the
    // institution name; the others move through the tree alone.
    PageAyarlar->tabBar()->setVisible(gSahibi == 0);

    TreeAyarlar = new QTreeWidget(this);
    TreeAyarlar->setObjectName(QStringLiteral("TreeAyarlar"));
    TreeAyarlar->setHeaderHidden(true);
    const std::pair<QString, int> entries[] = {{QStringLiteral("Genel"), 0},
                                               {QStringLiteral("Kullanıcı Tercihleri"), 2},
                                               {QStringLiteral("Sosyal Yardımlar"), 3}};
    for (const auto &[text, page] : entries) {
        auto *item = new QTreeWidgetItem(TreeAyarlar, {text});
        item->setData(0, Qt::UserRole, page);
    }
    TreeAyarlar->setFixedWidth(
        TreeAyarlar->fontMetrics().horizontalAdvance(QStringLiteral("Kullanıcı Tercihleri")) + 48);
    // The link runs one way: picking an entry switches the page, but switching by tab leaves the
    // tree's selection alone. The signal can carry a null item when no entry is current, hence the
    // check.
    connect(TreeAyarlar, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            PageAyarlar->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    auto *body = new QHBoxLayout;
    body->addWidget(TreeAyarlar);
    body->addWidget(PageAyarlar, 1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(body, 1);
    layout->addLayout(ActionRow({}, {acKaydet, acVazgec}, this));

    fill();
    resize(sizeHint().expandedTo(QSize(820, 560)));
}

QWidget *TFrmAyarlar::buildGeneralPage()
{
    auto *page = new QWidget(this);
    seOnBasDec = Spin(QStringLiteral("seOnBasDec"), 0, 8, page);
    sefinancialDec = Spin(QStringLiteral("sefinancialDec"), 2, 8, page);
    seFFDec = Spin(QStringLiteral("seFFDec"), 2, 8, page);
    sePursantajDec = Spin(QStringLiteral("sePursantajDec"), 2, 8, page);
    auto *decimals = new QGroupBox(QStringLiteral("Ondalık Basamaklar"), page);
    auto *decimalForm = new QFormLayout(decimals);
    decimalForm->addRow(QStringLiteral("Miktarlarda Kullanılacak Ondalık Basamak Sayısı"),
                        seOnBasDec);
    decimalForm->addRow(QStringLiteral("Birim Fiyatlarda Kullanılacak Ondalık Basamak Sayısı"),
                        sefinancialDec);
    decimalForm->addRow(
        QStringLiteral("Fiyat Farkı Hesabında Kullanılacak Pn İçin Ondalık Basamak Sayısı"), seFFDec);
    decimalForm->addRow(QStringLiteral("Pursantaj Hesabında Kullanılacak Ondalık Basamak Sayısı"),
                        sePursantajDec);
    auto *decimalsInfo = InfoButton(QStringLiteral("BtnBilgiOndalik"), decimals);
    decimalForm->addRow(QString(), decimalsInfo);
    connect(decimalsInfo, &QToolButton::clicked, this, [] { ShowAciklama(4); });

    EpdkVergiOran = new QRadioButton(QStringLiteral("Evet"), page);
    EpdkVergiOran->setObjectName(QStringLiteral("EpdkVergiOran"));
    EpdkVergiOranHayir = new QRadioButton(QStringLiteral("Hayır"), page);
    EpdkVergiOranHayir->setObjectName(QStringLiteral("EpdkVergiOranHayir"));
    auto *fuelInfo = InfoButton(QStringLiteral("BtnBilgiAkaryakit"), page);
    connect(fuelInfo, &QToolButton::clicked, this, [] {
        WarningBox(QStringLiteral("10.07.2023 Tarihi itibari ile akaryakıt KDV oranı %20 olarak "
                                  "değiştirildiğinden fiyat farkı hesabının doğru olması için KDV "
                                  "siz rakamların kullanılması gerekir."));
    });
    // Once this row joins the form of the hours box, both radio buttons become children of that
    // box. As its only radio buttons they exclude each other without a QButtonGroup.
    auto *fuel = new QHBoxLayout;
    fuel->addWidget(EpdkVergiOran);
    fuel->addWidget(EpdkVergiOranHayir);
    fuel->addWidget(fuelInfo);
    fuel->addStretch();

    EDNORMAL_MESAI = Amount(QStringLiteral("EDNORMAL_MESAI"),
                            QStringLiteral("Günlük Normal Mesai Saati"), page);
    EDYARIM_MESAI = Amount(QStringLiteral("EDYARIM_MESAI"),
                           QStringLiteral("Yarım Günlük Çalışma Mesai Saati"), page);
    EDAZAMI_MESAI = Spin(QStringLiteral("EDAZAMI_MESAI"), 0, 9999, page);
    ED_AylikCalismaSaati = Spin(QStringLiteral("ED_AylikCalismaSaati"), 0, 9999, page);
    ED_HaftalikCalismaSaati = Spin(QStringLiteral("ED_HaftalikCalismaSaati"), 0, 9999, page);
    EDNORMAL_FAZLA_MESAI = Spin(QStringLiteral("EDNORMAL_FAZLA_MESAI"), 0, 9999, page);
    EDFAZLA_SURELERDE_CALISMA = Spin(QStringLiteral("EDFAZLA_SURELERDE_CALISMA"), 0, 9999, page);
    EDTATIL_FAZLA_MESAI = Spin(QStringLiteral("EDTATIL_FAZLA_MESAI"), 0, 9999, page);
    // Edited in minutes but stored in seconds, so fill() and generalFromControls() convert. It
    // takes fractions: 1,5 minutes is stored as 90.
    edKapanmaSuresi = Amount(
        QStringLiteral("edKapanmaSuresi"),
        QStringLiteral("Programın Otomatik Kapanması İçin İşlem Yapılmama Süresi (dk)"), page);
    auto *hours = new QGroupBox(QStringLiteral("Çalışma Süreleri"), page);
    auto *hourForm = new QFormLayout(hours);
    hourForm->addRow(QStringLiteral("EPDK Akaryakıt Bayi Satış Fiyatları Vergi Hariç Kullanılsın"),
                     fuel);
    hourForm->addRow(QStringLiteral("Günlük Normal Mesai Saati"), EDNORMAL_MESAI);
    hourForm->addRow(QStringLiteral("Yarım Günlük Çalışma Mesai Saati"), EDYARIM_MESAI);
    hourForm->addRow(QStringLiteral("Günlük Azami Mesai Saati"), EDAZAMI_MESAI);
    hourForm->addRow(QStringLiteral("Aylık Çalışma Saati"), ED_AylikCalismaSaati);
    hourForm->addRow(QStringLiteral("Haftalık Çalışma Saati"), ED_HaftalikCalismaSaati);
    hourForm->addRow(QStringLiteral("Haftalık 45 Saati Aşan Çalışma Ücreti (%)"),
                     EDNORMAL_FAZLA_MESAI);
    hourForm->addRow(QStringLiteral("Fazla Sürelerle Çalışma Ücreti (45 Saate Kadar - %)"),
                     EDFAZLA_SURELERDE_CALISMA);
    hourForm->addRow(QStringLiteral("Tatil Günü Fazla Mesai Ücreti (%)"), EDTATIL_FAZLA_MESAI);
    hourForm->addRow(
        QStringLiteral("Programın Otomatik Kapanması İçin İşlem Yapılmama Süresi (dk)"),
        edKapanmaSuresi);

    ED_GKVergi = Amount(QStringLiteral("ED_GKVergi"), QStringLiteral("Gelir / Kurumlar Vergisi (%)"),
                        page);
    ED_DVergi = Amount(QStringLiteral("ED_DVergi"), QStringLiteral("Damga Vergisi (%)"), page);
    ED_KdvVergi1 = Amount(QStringLiteral("ED_KdvVergi1"), QStringLiteral("KDV Tevkifatı Oranı"), page);
    ED_KdvVergi2 = Amount(QStringLiteral("ED_KdvVergi2"), QStringLiteral("KDV Tevkifatı Oranı"), page);
    auto *vat = new QHBoxLayout;
    vat->addWidget(ED_KdvVergi1);
    vat->addWidget(new QLabel(QStringLiteral("/"), page));
    vat->addWidget(ED_KdvVergi2);
    vat->addStretch();
    auto *rates = new QGroupBox(QStringLiteral("Hakediş İcmali Katsayıları"), page);
    auto *rateForm = new QFormLayout(rates);
    rateForm->addRow(QStringLiteral("Gelir / Kurumlar Vergisi (%)"), ED_GKVergi);
    rateForm->addRow(QStringLiteral("Damga Vergisi (%)"), ED_DVergi);
    rateForm->addRow(QStringLiteral("KDV Tevkifatı Oranı"), vat);

    auto *layout = new QGridLayout(page);
    layout->addWidget(decimals, 0, 0);
    layout->addWidget(rates, 1, 0);
    layout->addWidget(hours, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);

    // Runs after the edits above exist, so a new one created before this point is tracked without
    // further code. findChildren() searches all levels, which matters because the layouts have
    // moved the edits into the group boxes.
    for (WholeNumberEdit *spin : page->findChildren<WholeNumberEdit *>())
        connect(spin, &AmountEdit::valueChanged, this, [this] { markChanged(GeneralGroup); });
    for (AmountEdit *edit : page->findChildren<AmountEdit *>())
        connect(edit, &AmountEdit::valueChanged, this, [this] { markChanged(GeneralGroup); });
    // One connection covers the pair: choosing Hayır switches Evet off, which toggles it.
    connect(EpdkVergiOran, &QRadioButton::toggled, this, [this] { markChanged(GeneralGroup); });
    return page;
}

QWidget *TFrmAyarlar::buildDeductionPage()
{
    auto *page = new QWidget(this);
    // The numbers are what gets stored, and they do not follow the rows: row 0 means 2, row 1
    // means 0 and row 2 means 1. Select by findData() or SetChoice(), not by row.
    // applyMealTransportRule() looks for value 1.
    rgPuantajHesapYontemi = Choice(
        QStringLiteral("rgPuantajHesapYontemi"),
        {{QStringLiteral("Ay Sabit 30 (Eksik Günleri 30'dan Düş)"), 2},
         {QStringLiteral("Takvim Günü Hesabı"), 0},
         {QStringLiteral("SGK Hesabı (1 Günlük Kesintiyi Göz Ardı Et ve Şubat Özel Durum)"), 1}},
        page);
    rgYemekYolKesinti = YesNo(QStringLiteral("rgYemekYolKesinti"), page);
    gbYemekYolKesintiSecim = new QGroupBox(page);
    gbYemekYolKesintiSecim->setObjectName(QStringLiteral("gbYemekYolKesintiSecim"));
    auto *oneDay = new QFormLayout(gbYemekYolKesintiSecim);
    oneDay->addRow(QStringLiteral("Yemek - Yol Kesintisinde 1 Günlük Kesintiyi Dikkate Al "),
                   rgYemekYolKesinti);
    rgKesintiHesapYontemi =
        Choice(QStringLiteral("rgKesintiHesapYontemi"),
               {{QStringLiteral("Sabit Gün Hesabı"), 1}, {QStringLiteral("Gerçek Gün Hesabı"), 0}},
               page);
    cbYolKesinti = YesNo(QStringLiteral("cbYolKesinti"), page);
    cbYemekKesinti = YesNo(QStringLiteral("cbYemekKesinti"), page);
    rgYemekYolIstisna = Choice(
        QStringLiteral("rgYemekYolIstisna"),
        {{QStringLiteral("%22,5 Prim Ekle"), 0},
         {QStringLiteral("Yemek İstisna ve Sözleşme Giderlerini Dikkate Al"), 1},
         {QStringLiteral("Yemek İstisnayı Dikkate Al"), 2}},
        page);
    cbYukleniciKari = new QCheckBox(QStringLiteral("Yüklenici Karı Ekle"), page);
    cbYukleniciKari->setObjectName(QStringLiteral("cbYukleniciKari"));

    // Puts an editor and its help button in one row, which has no parent until form->addRow()
    // takes it over. topic is copied into the click handler because that runs after this call has
    // returned.
    const auto withInfo = [this, page](QWidget *editor, const QString &name, int topic) {
        auto *row = new QHBoxLayout;
        row->addWidget(editor);
        auto *info = InfoButton(name, page);
        connect(info, &QToolButton::clicked, this, [topic] { ShowAciklama(topic); });
        row->addWidget(info);
        row->addStretch();
        return row;
    };
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Puantaj Cetveli Hesap Yöntemi"),
                 withInfo(rgPuantajHesapYontemi, QStringLiteral("BtnBilgiPuantaj"), 12));
    form->addRow(gbYemekYolKesintiSecim);
    form->addRow(QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"),
                 withInfo(rgKesintiHesapYontemi, QStringLiteral("BtnBilgiKesinti"), 11));
    form->addRow(QStringLiteral("Yol Kesintisinde Çalışılan Güne Göre Hesap Yap"),
                 withInfo(cbYolKesinti, QStringLiteral("BtnBilgiYemekYol"), 9));
    auto *mealRow = new QHBoxLayout;
    mealRow->addWidget(cbYemekKesinti);
    mealRow->addStretch();
    form->addRow(QStringLiteral("Yemek Kesintisinde Çalışılan Güne Göre Hesap Yap"), mealRow);
    form->addRow(QStringLiteral("Yemek Kesintisi Hesabı Yöntemi"),
                 withInfo(rgYemekYolIstisna, QStringLiteral("BtnBilgiIstisna"), 10));
    form->addRow(QString(), cbYukleniciKari);

    // A change in any combo reruns the rule, including combos it does not read. During fill() the
    // rule still runs, while markChanged() ignores the call.
    for (QComboBox *combo : page->findChildren<QComboBox *>())
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            applyMealTransportRule();
            markChanged(GeneralGroup);
        });
    connect(cbYukleniciKari, &QCheckBox::toggled, this, [this] { markChanged(GeneralGroup); });
    return page;
}

QWidget *TFrmAyarlar::buildLookPage()
{
    auto *page = new QWidget(this);
    rbWinClassic = new QRadioButton(QStringLiteral("Windows Klasik"), page);
    rbWinClassic->setObjectName(QStringLiteral("rbWinClassic"));
    rbSkinUsing = new QRadioButton(QStringLiteral("Özelleştirilebilir Temalar"), page);
    rbSkinUsing->setObjectName(QStringLiteral("rbSkinUsing"));
    auto *use = new QGroupBox(QStringLiteral(" Arayüz Kullanımı "), page);
    auto *useLayout = new QVBoxLayout(use);
    useLayout->addWidget(rbWinClassic);
    useLayout->addWidget(rbSkinUsing);

    cbThemes = new QComboBox(page);
    cbThemes->setObjectName(QStringLiteral("cbThemes"));
    QStringList names;
    FillSkinNames(names);
    // A skin's index is its row plus 1, so the names must stay in the order FillSkinNames() gives;
    // sorting them here would store a different skin from the one picked.
    cbThemes->addItems(names);
    cbThemes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rbBarMenu = new QRadioButton(QStringLiteral("Standart Ana Menü"), page);
    rbBarMenu->setObjectName(QStringLiteral("rbBarMenu"));
    rbRibbonMenu = new QRadioButton(QStringLiteral("Sekmeli Ana Menü (MS Office 2007)"), page);
    rbRibbonMenu->setObjectName(QStringLiteral("rbRibbonMenu"));
    rbwin8 = new QRadioButton(QStringLiteral("Windows 8 Butonları"), page);
    rbwin8->setObjectName(QStringLiteral("rbwin8"));
    rbwin8->setVisible(false);
    auto *menus = new QButtonGroup(page);
    menus->addButton(rbBarMenu, 0);
    menus->addButton(rbRibbonMenu, 1);
    menus->addButton(rbwin8, 2);
    auto *menuBox = new QVBoxLayout;
    menuBox->addWidget(rbBarMenu);
    menuBox->addWidget(rbRibbonMenu);
    menuBox->addWidget(rbwin8);

    auto *form = new QFormLayout;
    auto *themeLabel = new QLabel(QStringLiteral("Renk Düzeni"), page);
    themeLabel->setObjectName(QStringLiteral("LblRenkDuzeni"));
    auto *menuLabel = new QLabel(QStringLiteral("Menü Biçimi"), page);
    menuLabel->setObjectName(QStringLiteral("LblMenuBicimi"));
    form->addRow(themeLabel, cbThemes);
    form->addRow(menuLabel, menuBox);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(use);
    layout->addLayout(form);
    layout->addStretch();

    connect(rbSkinUsing, &QRadioButton::toggled, this, [this] {
        applyThemeRule();
        markChanged(LookGroup);
    });
    connect(cbThemes, &QComboBox::currentIndexChanged, this, [this] { markChanged(LookGroup); });
    // idClicked reports user clicks but not setChecked(), so checking a menu button from code does
    // not flag the look group.
    connect(menus, &QButtonGroup::idClicked, this, [this] { markChanged(LookGroup); });
    return page;
}

QWidget *TFrmAyarlar::buildAidsPage()
{
    auto *page = new QGroupBox(QStringLiteral("Ödenecek Sosyal Yardımları İşaretleyiniz"), this);
    auto *grid = new QGridLayout(page);
    const QList<AidChoice> &choices = ProgramAidChoices();
    // Half the choices, rounded up, go in the first column. With 7 choices perColumn is 4: items 0
    // to 3 fill column 0 and item 5 lands in row 1 of column 1. With no choices it is 0, but then
    // the loop that divides by it does not run.
    const int perColumn = (choices.size() + 1) / 2;
    for (int i = 0; i < choices.size(); ++i) {
        auto *box = new QCheckBox(choices[i].caption, page);
        box->setObjectName(choices[i].column);
        aidBoxes.insert(choices[i].column, box);
        grid->addWidget(box, i % perColumn, i / perColumn);
        connect(box, &QCheckBox::toggled, this, [this] { markChanged(AidsGroup); });
    }
    grid->setRowStretch(perColumn, 1);
    return page;
}

QWidget *TFrmAyarlar::buildSpecialPage()
{
    auto *page = new QWidget(this);
    edKurumAdi = new QLineEdit(page);
    edKurumAdi->setObjectName(QStringLiteral("edKurumAdi"));
    // The limit also applies to text set by code, so a stored name longer than 10 characters is
    // cut when fill() sets it.
    edKurumAdi->setMaxLength(10);
    edKurumAdi->setMaximumWidth(edKurumAdi->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW")) + 16);
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Programı Kullanan Kurum"), edKurumAdi);
    connect(edKurumAdi, &QLineEdit::textEdited, this, [this] { markChanged(InstitutionGroup); });
    return page;
}

// Loads all groups into the controls. The setters send the same signals as user edits, so filling_
// keeps them from flagging groups, and the closing clearChanged() leaves acKaydet disabled until a
// real edit.
void TFrmAyarlar::fill()
{
    filling_ = true;
    const GeneralSettings general = ReadGeneralSettings();
    seOnBasDec->setNumber(general.decimalOnBas);
    sefinancialDec->setNumber(general.decimalBirimFiyat);
    seFFDec->setNumber(general.decimalFFKat);
    sePursantajDec->setNumber(general.decimalPursantaj);
    EpdkVergiOran->setChecked(general.fuelPricesWithoutTax);
    // Neither button is checked at first, and unchecking Evet does not check Hayır, so the
    // matching one has to be set explicitly.
    EpdkVergiOranHayir->setChecked(!general.fuelPricesWithoutTax);
    EDNORMAL_MESAI->setValue(general.normalMesai);
    EDYARIM_MESAI->setValue(general.yarimMesai);
    EDAZAMI_MESAI->setNumber(general.azamiMesai);
    ED_AylikCalismaSaati->setNumber(general.aylikCalismaSaati);
    ED_HaftalikCalismaSaati->setNumber(general.haftalikCalismaSaati);
    EDNORMAL_FAZLA_MESAI->setNumber(general.normalFazlaMesai);
    EDFAZLA_SURELERDE_CALISMA->setNumber(general.fazlaSurelerdeCalisma);
    EDTATIL_FAZLA_MESAI->setNumber(general.tatilFazlaMesai);
    edKapanmaSuresi->setValue(IdleMinutes(general.idleSeconds));
    SetChoice(rgPuantajHesapYontemi, general.puantajHesapYontemi);
    SetChoice(rgYemekYolKesinti, general.yemekYolBirGunKesinti ? 1 : 0);
    SetChoice(rgKesintiHesapYontemi, general.eksikGunKesintiYontemi);
    SetChoice(cbYolKesinti, general.yolCalisilanGuneGore ? 1 : 0);
    SetChoice(cbYemekKesinti, general.yemekCalisilanGuneGore ? 1 : 0);
    SetChoice(rgYemekYolIstisna, general.yemekYolIstisna);
    cbYukleniciKari->setChecked(general.yukleniciKariEkle);

    const DeductionRates rates = ReadDeductionRates();
    ED_GKVergi->setValue(rates.incomeTax.value);
    ED_DVergi->setValue(rates.stampDuty.value);
    ED_KdvVergi1->setValue(rates.vatNumerator.value);
    ED_KdvVergi2->setValue(rates.vatDenominator.value);

    storedLook_ = ReadUserLook(userId_);
    rbSkinUsing->setChecked(storedLook_.themes);
    rbWinClassic->setChecked(!storedLook_.themes);
    // skinIndex counts from 1 and rows from 0, so skin 6 is row 5. Without themes no row is
    // selected; applyThemeRule() picks one if the user turns themes on.
    cbThemes->setCurrentIndex(storedLook_.themes ? storedLook_.skinIndex - 1 : -1);
    (storedLook_.menuStyle == 1 ? rbRibbonMenu : rbBarMenu)->setChecked(true);
    // Called directly because toggled is sent only on a change: if themes are off in storage,
    // rbSkinUsing was already unchecked, no signal came, and the theme controls would stay
    // enabled.
    applyThemeRule();

    const QMap<QString, bool> aids = ReadProgramAids();
    for (auto it = aidBoxes.cbegin(); it != aidBoxes.cend(); ++it)
        it.value()->setChecked(aids.value(it.key()));
    edKurumAdi->setText(ReadInstitutionName());
    // When the stored answers match the rows already selected, no combo sends a signal, so the
    // rule has to be run here once.
    applyMealTransportRule();
    filling_ = false;
    clearChanged();
}

// Flags a group and enables saving. Setting the old value back by hand does not clear the flag, so
// the group is still saved. Repeated calls do no harm.
void TFrmAyarlar::markChanged(int group)
{
    if (filling_)
        return;
    changed_[group - 1] = true;
    acKaydet->setEnabled(true);
}

void TFrmAyarlar::clearChanged()
{
    std::fill(std::begin(changed_), std::end(changed_), false);
    acKaydet->setEnabled(false);
}

// Leaves the theme and menu controls enabled only while themes are chosen. The two labels are
// found by the object names buildLookPage() sets and are used directly, so a name changed there
// must be changed here.
void TFrmAyarlar::applyThemeRule()
{
    const bool themes = rbSkinUsing->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             cbThemes, rbBarMenu, rbRibbonMenu, findChild<QLabel *>(QStringLiteral("LblRenkDuzeni")),
             findChild<QLabel *>(QStringLiteral("LblMenuBicimi"))})
        widget->setEnabled(themes);
    // Themes need a selected row: with 10 names this takes row 3, with 2 names row 1. With no
    // names count() - 1 is -1 and nothing is selected. A row already chosen is kept.
    if (themes && cbThemes->currentIndex() < 0)
        cbThemes->setCurrentIndex(std::min(3, cbThemes->count() - 1));
}

// Governs the one-day question for meal and transport deductions. It is hidden when both go by
// days worked, and can be answered only under timesheet method 1. Neither step changes the answer
// itself, so generalFromControls() still reads it from a hidden box.
void TFrmAyarlar::applyMealTransportRule()
{
    gbYemekYolKesintiSecim->setVisible(!(ChoiceValue(cbYolKesinti) == 1 &&
                                         ChoiceValue(cbYemekKesinti) == 1));
    gbYemekYolKesintiSecim->setEnabled(ChoiceValue(rgPuantajHesapYontemi) == 1);
}

// Reads the general and deduction pages in full, not just the edited control, because the group is
// saved as a whole. It has to mirror fill(): a setting loaded there but left out here would be
// saved with whatever a new GeneralSettings holds.
GeneralSettings TFrmAyarlar::generalFromControls() const
{
    GeneralSettings s;
    s.decimalOnBas = seOnBasDec->number();
    s.decimalBirimFiyat = sefinancialDec->number();
    s.decimalFFKat = seFFDec->number();
    s.decimalPursantaj = sePursantajDec->number();
    s.fuelPricesWithoutTax = EpdkVergiOran->isChecked();
    // An empty edit has no value, so a default Decimal is used in its place.
    s.normalMesai = EDNORMAL_MESAI->value().value_or(Decimal());
    s.yarimMesai = EDYARIM_MESAI->value().value_or(Decimal());
    s.azamiMesai = EDAZAMI_MESAI->number();
    s.aylikCalismaSaati = ED_AylikCalismaSaati->number();
    s.haftalikCalismaSaati = ED_HaftalikCalismaSaati->number();
    s.normalFazlaMesai = EDNORMAL_FAZLA_MESAI->number();
    s.fazlaSurelerdeCalisma = EDFAZLA_SURELERDE_CALISMA->number();
    s.tatilFazlaMesai = EDTATIL_FAZLA_MESAI->number();
    s.idleSeconds = IdleSeconds(edKapanmaSuresi->value().value_or(Decimal()));
    s.puantajHesapYontemi = ChoiceValue(rgPuantajHesapYontemi);
    s.yemekYolBirGunKesinti = ChoiceValue(rgYemekYolKesinti) == 1;
    s.eksikGunKesintiYontemi = ChoiceValue(rgKesintiHesapYontemi);
    s.yolCalisilanGuneGore = ChoiceValue(cbYolKesinti) == 1;
    s.yemekCalisilanGuneGore = ChoiceValue(cbYemekKesinti) == 1;
    s.yemekYolIstisna = ChoiceValue(rgYemekYolIstisna);
    s.yukleniciKariEkle = cbYukleniciKari->isChecked();
    return s;
}

// Pairs each rate with its displayed text, because the stored description quotes the rate as
// shown: the number 0.948 appears there as %0,948.
DeductionRates TFrmAyarlar::ratesFromControls() const
{
    const auto rate = [](const AmountEdit *edit) {
        return ShownRate{edit->value().value_or(Decimal()), ShownText(edit)};
    };
    // The values are matched by position, so this order has to agree with DeductionRates: income
    // tax, stamp duty, VAT numerator, VAT denominator.
    return {rate(ED_GKVergi), rate(ED_DVergi), rate(ED_KdvVergi1), rate(ED_KdvVergi2)};
}

// Works in two stages: flagged groups are copied into changes, then changes is written; groups
// without a flag stay unset. An AppError in the first stage shows a message and returns before
// that write, leaving the dialog open and the flags as they were.
void TFrmAyarlar::save()
{
    SettingsChanges changes;
    try {
        // The rates have no flag of their own, so they go along even when just a decimal count was
        // edited.
        if (changed(GeneralGroup)) {
            changes.general = generalFromControls();
            changes.rates = ratesFromControls();
        }
        if (changed(LookGroup)) {
            UserLook look;
            look.themes = rbSkinUsing->isChecked();
            // Row 5 becomes skin 6, and no selection (-1) becomes 0. Turning themes off does not
            // clear the row, so the chosen skin's index is still handed over.
            look.skinIndex = cbThemes->currentIndex() + 1;
            look.menuStyle = rbRibbonMenu->isChecked() ? 1 : 0;
            changes.look = look;
            gUseSkins = look.themes;
            gMenuStyle = look.menuStyle;
            SetSkinIndex(look.skinIndex);
            ApplySkin(look.themes, look.menuStyle, look.skinIndex);
            restyleCaption();
        }
        if (changed(AidsGroup)) {
            // Unchecked boxes go in as false, so that an aid the user has cleared is reported too.
            QMap<QString, bool> aids;
            for (auto it = aidBoxes.cbegin(); it != aidBoxes.cend(); ++it)
                aids.insert(it.key(), it.value()->isChecked());
            changes.aids = aids;
        }
        if (changed(InstitutionGroup))
            changes.institutionName = edKurumAdi->text();
    } catch (const AppError &error) {
        DlgError(QStringLiteral("Seçilen Ayarların Kaydında Hata Oluştu..!\r") + error.message());
        return;
    }
    try {
        // The groups go in one call. The tests expect a failure in one of them to leave the other
        // keys unchanged, which separate calls per group could not promise.
        SaveProgramSettings(changes, userId_);
    } catch (const AppError &error) {
        DlgError(QStringLiteral("Kayıt Sırasında Hata Oluştu..!\nHata Mesajı: ") + error.message());
    }
    clearChanged();
    accept();
}

// The inner block destroys the form before the reload starts. The result of exec() is not looked
// at, so the session is reloaded after a cancel as well.
void ShowAyarlar()
{
    {
        TFrmAyarlar form(gUserID);
        form.exec();
    }
    LoadDecimalSettings();
    LoadGeneralSettings();
    LoadUserUiPrefs(gUserID);
}
