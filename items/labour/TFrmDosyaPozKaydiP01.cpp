#include "TFrmDosyaPozKaydiP01.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "DateEdit.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FieldBinding.h"
#include "FileOptions.h"
#include "FileOptionsPush.h"
#include "FrmAciklama.h"
#include "ItemChecks.h"
#include "MemTable.h"
#include "NumberFormatRules.h"
#include "NumberFormat.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmDosyaPozKaydiP01> frmDosyaPozKaydiP01;

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Currency editor kinds: 1 quantities and hours, 3 unit prices, 4 percentages.
AmountEdit *numberEdit(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field, int kind)
{
    auto *edit = named(new AmountEdit(parent), name);
    ApplyCurrencyEditFormat(edit, kind);
    bindField(edit, rows, field);
    return edit;
}

// Money of the meal and transport block: daily amounts to the kuruş, the
// deductions as exactly as their costs are kept.
AmountEdit *moneyEdit(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field, int decimals)
{
    auto *edit = named(new AmountEdit(parent), name);
    edit->setDecimals(decimals);
    bindField(edit, rows, field);
    return edit;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, SqlDataSet *rows,
                    const QString &field)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    bindField(box, rows, field);
    return box;
}

QPushButton *explanation(QWidget *parent, const char *name, int topic)
{
    auto *button = named(new QPushButton(QStringLiteral("?"), parent), name);
    button->setFixedWidth(24);
    QObject::connect(button, &QPushButton::clicked, button, [topic] { ShowAciklama(topic); });
    return button;
}

bool sameField(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

TFrmDosyaPozKaydiP01::TFrmDosyaPozKaydiP01()
    : TifrmDosyaPozKaydi(1, QStringLiteral("P01-Genel Personel - Günlük Çalışma"))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP01"));
    AcFormulHesapla = NamedAction(QStringLiteral("AcFormulHesapla"), QStringLiteral("Formül Hesapla"), this);
    AcFormulHesapla->setEnabled(false);
    AcExceldenAl = NamedAction(QStringLiteral("AcExceldenAl"), QStringLiteral("Excelden Al"), this);
    AcSablonAc = NamedAction(QStringLiteral("AcSablonAc"), QStringLiteral("Şablon Aç"), this);
    auto *importRow = new QHBoxLayout;
    for (QAction *action : {AcExceldenAl, AcSablonAc}) {
        action->setEnabled(false);
        importRow->addWidget(ActionButton(action, PPozTanim));
    }
    importRow->addStretch();

    auto *first = new QVBoxLayout;
    first->addWidget(buildItemPage());
    first->addLayout(importRow);
    static_cast<QVBoxLayout *>(PPozTanim->layout())->insertLayout(2, first);

    auto *raiseGrid = named(new QTableView, "grSUcret");
    PNUcretZammi = buildLaterPage("PNUcretZammi", QStringLiteral("Ücret Zammı"), {raiseGrid});
    addPage(PNUcretZammi);

    auto *halfDays = checkBox(nullptr, "CBYarimGun", QStringLiteral("Cumartesi Günleri Yarım Gün"), qDosyaPoz,
                              QStringLiteral("YARIM_GUN"));
    QList<QWidget *> dayOptions = {halfDays};
    for (const auto &[name, caption, field] :
         {std::tuple{"CBRtGun", "Ulusal Bayram ve Resmi Tatil Günü Çalışması", "RT_GUN_CALISMA_VAR"},
          std::tuple{"CBHaftaTatili", "Hafta Tatili Çalışması", "HAFTA_TATILI_CALISMA_VAR"},
          std::tuple{"CBArtikGun", "Artık Gün Çalışması", "ARTIK_GUN_CALISMA_VAR"}})
        dayOptions.append(checkBox(nullptr, name, QString::fromUtf8(caption), qDosyaPoz, QLatin1String(field)));
    PTatilGunleri = buildLaterPage("PTatilGunleri", QStringLiteral("Tatil Günleri Seçimi"), dayOptions);
    static_cast<QVBoxLayout *>(PTatilGunleri->layout())->insertWidget(1, PnlTatil, 1);
    addPage(PTatilGunleri);

    QList<QWidget *> hourOptions;
    for (const auto &[name, caption, field] :
         {std::tuple{"CBFazlaMesai", "Fazla Mesai (Haftalık 45 Saati Aşan Çalışma) Yapılacak mı?", "FAZLA_MESAI_VAR"},
          std::tuple{"CBTatilFazlaMesai", "Fazla Sürelerle Çalışma (45 Saate Kadar Yapılan Çalışma)",
                     "TATIL_FAZLA_MESAI_VAR"},
          std::tuple{"CBRtSaat", "Resmi Tatil Çalışması", "RT_SAAT_CALISMA_VAR"}})
        hourOptions.append(checkBox(nullptr, name, QString::fromUtf8(caption), qDosyaPoz, QLatin1String(field)));
    PFazlaMesai = buildLaterPage("PFazlaMesai", QStringLiteral("Fazla Mesai Tanımlamarı"), hourOptions);
    addPage(PFazlaMesai);

    PMadde8 = buildMadde6Page();
    addPage(PMadde8);

    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) { fieldChanged(field); };
    // A click changes the item as typing does; a click on the holidays also
    // asks for the item's timesheets to be made again.
    for (QWidget *control : {static_cast<QWidget *>(lcbPuantajBirim), static_cast<QWidget *>(DbBasTarih),
                             static_cast<QWidget *>(DbBitTarih), static_cast<QWidget *>(CbResmiTatil),
                             static_cast<QWidget *>(rbSabitGun), static_cast<QWidget *>(rbGercekGun),
                             static_cast<QWidget *>(CBEksikGun), static_cast<QWidget *>(CBNetMaas),
                             static_cast<QWidget *>(cbIsSozlTipi), static_cast<QWidget *>(cbPersonelTip),
                             static_cast<QWidget *>(GridTatil->viewport())})
        control->installEventFilter(this);
    resize(width(), 648);
}

bool TFrmDosyaPozKaydiP01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        gKalemFormu.degisti = true;
        if (watched == GridTatil->viewport())
            gKalemFormu.puantajYenile = true;
    }
    return TifrmDosyaPozKaydi::eventFilter(watched, event);
}

QWidget *TFrmDosyaPozKaydiP01::buildItemPage()
{
    auto *page = new QWidget(this);
    lcbPuantajBirim = named(new QComboBox(page), "lcbPuantajBirim");
    lcbPuantajBirim->addItems({kBirimSaat, kBirimGun, kBirimAy});
    bindField(lcbPuantajBirim, qDosyaPoz, QStringLiteral("BIRIM"));
    EDISCISAY = numberEdit(page, "EDISCISAY", qDosyaPoz, QStringLiteral("ISCISAY"), 1);
    EDISCISURE = numberEdit(page, "EDISCISURE", qDosyaPoz, QStringLiteral("ISCISURE"), 1);
    EDMIKTAR = numberEdit(page, "EDMIKTAR", qDosyaPoz, QStringLiteral("MIKTAR"), 1);
    EDMIKTAR->setReadOnly(true);

    gbSure = named(new QGroupBox(page), "gbSure");
    DbBasTarih = named(new DateEdit(gbSure), "DbBasTarih");
    DbBitTarih = named(new DateEdit(gbSure), "DbBitTarih");
    bindField(DbBasTarih, qDosyaPoz, QStringLiteral("BASLANGIC_TARIH"));
    bindField(DbBitTarih, qDosyaPoz, QStringLiteral("BITIS_TARIH"));
    dbtxtsure = named(new QLineEdit(gbSure), "dbtxtsure");
    bindField(dbtxtsure, qDosyaPoz, QStringLiteral("ISIN_SURESI"));
    EDGUNLUKUCRET = numberEdit(gbSure, "EDGUNLUKUCRET", qDosyaPoz, QStringLiteral("GUNLUKUCRET"), 3);
    CBEksikGun = checkBox(gbSure, "CBEksikGun", QStringLiteral("Eksik Gün Bedeli Düzenle"), qDosyaPoz,
                          QStringLiteral("EKSIKGUNVAR"));
    EDNETMAAS = numberEdit(gbSure, "EDNETMAAS", qDosyaPoz, QStringLiteral("NETMAAS"), 3);
    CBNetMaas = checkBox(gbSure, "CBNetMaas", QStringLiteral("Net Maaş Düzenle"), qDosyaPoz,
                         QStringLiteral("NETMAASVAR"));
    LblNetMaas = named(new QLabel(QStringLiteral("Net Maaş"), gbSure), "LblNetMaas");
    auto *sure = new QGridLayout(gbSure);
    sure->addWidget(new QLabel(QStringLiteral("Başlangıç Ayı"), gbSure), 0, 0);
    sure->addWidget(DbBasTarih, 0, 1);
    sure->addWidget(new QLabel(QStringLiteral("Bitiş Ayı"), gbSure), 0, 2);
    sure->addWidget(DbBitTarih, 0, 3);
    sure->addWidget(new QLabel(QStringLiteral("İşin Süresi"), gbSure), 0, 4);
    sure->addWidget(dbtxtsure, 0, 5);
    sure->addWidget(new QLabel(QStringLiteral("Eksik Gün Bedeli"), gbSure), 1, 0);
    sure->addWidget(EDGUNLUKUCRET, 1, 1);
    sure->addWidget(CBEksikGun, 1, 2);
    sure->addWidget(explanation(gbSure, "Ack2", 1), 1, 3);
    sure->addWidget(LblNetMaas, 2, 0);
    sure->addWidget(EDNETMAAS, 2, 1);
    sure->addWidget(CBNetMaas, 2, 2);
    sure->addWidget(explanation(gbSure, "Ack1", 0), 2, 3);
    // The net wage and the daily rate are computed unless their box is
    // ticked; typing into them unticked would be overwritten at once.
    for (auto [tick, edit] : {std::pair{CBNetMaas, EDNETMAAS}, std::pair{CBEksikGun, EDGUNLUKUCRET}}) {
        edit->setReadOnly(!tick->isChecked());
        connect(tick, &QCheckBox::toggled, edit, [edit](bool on) { edit->setReadOnly(!on); });
    }

    gbBirimFiyat = named(new QGroupBox(page), "gbBirimFiyat");
    EDBIRIM_FIYATI = numberEdit(gbBirimFiyat, "EDBIRIM_FIYATI", qDosyaPoz, QStringLiteral("BIRIM_FIYATI"), 3);
    (new QFormLayout(gbBirimFiyat))->addRow(QStringLiteral("Birim Fiyatı"), EDBIRIM_FIYATI);
    gbPursantaj = named(new QGroupBox(page), "gbPursantaj");
    EDPURSANTAJ = numberEdit(gbPursantaj, "EDPURSANTAJ", qDosyaPoz, QStringLiteral("PURSANTAJ"), 4);
    (new QFormLayout(gbPursantaj))->addRow(QStringLiteral("Pursantaj %"), EDPURSANTAJ);
    gbResmiTatil = named(new QGroupBox(page), "gbResmiTatil");
    CbResmiTatil = checkBox(gbResmiTatil, "CbResmiTatil", QStringLiteral("Resmi Tatil Çalışması"), qDosyaPoz,
                            QStringLiteral("RESMITATILCALISMA"));
    (new QVBoxLayout(gbResmiTatil))->addWidget(CbResmiTatil);

    rgKesintiHesapYontemi =
        named(new QGroupBox(QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"), page), "rgKesintiHesapYontemi");
    rbSabitGun = named(new QRadioButton(QStringLiteral("Sabit Gün Hesabı"), rgKesintiHesapYontemi), "rbSabitGun");
    rbGercekGun = named(new QRadioButton(QStringLiteral("Gerçek Gün Hesabı"), rgKesintiHesapYontemi), "rbGercekGun");
    auto *method = new QHBoxLayout(rgKesintiHesapYontemi);
    method->addWidget(rbSabitGun);
    method->addWidget(rbGercekGun);
    method->addWidget(explanation(rgKesintiHesapYontemi, "btnAckGunlukHesap", 11));
    connect(rbSabitGun, &QRadioButton::toggled, this, [this](bool sabit) {
        if (busy_ || !qDosyaPoz->isEditing())
            return;
        qDosyaPoz->setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), sabit ? 1 : 0);
    });

    gbKar = named(new QGroupBox(page), "gbKar");
    EDYUKLENICI_KAR_ORANI = numberEdit(gbKar, "EDYUKLENICI_KAR_ORANI", qDosyaPoz,
                                       QStringLiteral("YUKLENICI_KAR_ORANI"), 4);
    auto *kar = new QHBoxLayout(gbKar);
    kar->addWidget(new QLabel(QStringLiteral("Yüklenici Kârı %"), gbKar));
    kar->addWidget(EDYUKLENICI_KAR_ORANI);
    kar->addWidget(ActionButton(AcFormulHesapla, gbKar));

    gbIsSozlTipi = named(new QGroupBox(page), "gbIsSozlTipi");
    cbIsSozlTipi = named(new QComboBox(gbIsSozlTipi), "cbIsSozlTipi");
    cbIsSozlTipi->addItem(QStringLiteral("Asgari Ücretin % Fazlası"), 1);
    cbIsSozlTipi->addItem(QStringLiteral("Tutar"), 2);
    bindField(cbIsSozlTipi, qDosyaPoz, QStringLiteral("IS_SOZLESMESI_TIPI"));
    (new QFormLayout(gbIsSozlTipi))->addRow(QStringLiteral("İş Sözleşmesi Tipi"), cbIsSozlTipi);

    auto *counts = new QFormLayout;
    counts->addRow(QStringLiteral("Birimi"), lcbPuantajBirim);
    counts->addRow(QStringLiteral("İşçi Sayısı"), EDISCISAY);
    counts->addRow(QStringLiteral("Süre"), EDISCISURE);
    counts->addRow(QStringLiteral("Miktarı"), EDMIKTAR);
    auto *prices = new QHBoxLayout;
    for (QWidget *group : {static_cast<QWidget *>(gbBirimFiyat), static_cast<QWidget *>(gbPursantaj),
                           static_cast<QWidget *>(gbResmiTatil), static_cast<QWidget *>(gbKdv),
                           static_cast<QWidget *>(gbTevkifat)})
        prices->addWidget(group);
    auto *options = new QHBoxLayout;
    options->addWidget(rgKesintiHesapYontemi);
    options->addWidget(gbKar);
    options->addWidget(gbIsSozlTipi);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(counts);
    layout->addWidget(gbSure);
    layout->addLayout(prices);
    layout->addLayout(options);
    layout->addWidget(buildMealTransport());
    return page;
}

QWidget *TFrmDosyaPozKaydiP01::buildMealTransport()
{
    gbYemekYol = named(new QGroupBox(this), "gbYemekYol");
    auto *grid = new QGridLayout(gbYemekYol);
    const QStringList heads = {QStringLiteral("Gün Sayısı"), QStringLiteral("Brüt Ücret"),
                               QStringLiteral("Kesinti Tutarı"), QStringLiteral("Toplam")};
    for (int column = 0; column < heads.size(); ++column)
        grid->addWidget(new QLabel(heads.at(column), gbYemekYol), 0, column + 1);
    const auto row = [this, grid](int at, const QString &caption, AmountEdit *&days, const char *daysName,
                                  const char *daysField, AmountEdit *&fee, const char *feeName,
                                  const char *feeField, AmountEdit *&deduction, const char *deductionName,
                                  const char *deductionField, QLabel *&total, const char *totalName,
                                  QPushButton *&plus, const char *plusName) {
        days = numberEdit(gbYemekYol, daysName, qDosyaPoz, QLatin1String(daysField), 1);
        fee = moneyEdit(gbYemekYol, feeName, qDosyaPoz, QLatin1String(feeField), 2);
        deduction = moneyEdit(gbYemekYol, deductionName, qDosyaPoz, QLatin1String(deductionField), 4);
        total = named(new QLabel(gbYemekYol), totalName);
        plus = named(new QPushButton(QStringLiteral("+"), gbYemekYol), plusName);
        plus->setFixedWidth(24);
        grid->addWidget(new QLabel(caption, gbYemekYol), at, 0);
        grid->addWidget(days, at, 1);
        auto *feeBox = new QHBoxLayout;
        feeBox->addWidget(fee);
        feeBox->addWidget(plus);
        grid->addLayout(feeBox, at, 2);
        grid->addWidget(deduction, at, 3);
        grid->addWidget(total, at, 4);
    };
    row(1, QStringLiteral("Yemek Bedeli Nakdi Verilsin"), EDYEMEK_GUN_SAYISI, "EDYEMEK_GUN_SAYISI",
        "YEMEK_GUN_SAYISI", EDYEMBEDEL, "EDYEMBEDEL", "YEMBEDEL", EDYEMEK_KESINTI_TUTARI,
        "EDYEMEK_KESINTI_TUTARI", "YEMEK_KESINTI_TUTARI", lblYemekToplam, "lblYemekToplam", btnYemek, "btnYemek");
    row(2, QStringLiteral("Yol Bedeli Nakdi Verilsin"), EDYOL_GUN_SAYISI, "EDYOL_GUN_SAYISI", "YOL_GUN_SAYISI",
        EDYOLBEDEL, "EDYOLBEDEL", "YOLBEDEL", EDYOL_KESINTI_TUTARI, "EDYOL_KESINTI_TUTARI", "YOL_KESINTI_TUTARI",
        lblYolToplam, "lblYolToplam", btnYol, "btnYol");
    connect(btnYemek, &QPushButton::clicked, this, [this] { openFeeSchedule(1, QStringLiteral("YEMBEDEL")); });
    connect(btnYol, &QPushButton::clicked, this, [this] { openFeeSchedule(2, QStringLiteral("YOLBEDEL")); });
    edGenelToplam = named(new QLineEdit(gbYemekYol), "edGenelToplam");
    edGenelToplam->setReadOnly(true);
    edGenelToplam->setAlignment(Qt::AlignRight);
    grid->addWidget(edGenelToplam, 3, 4);
    grid->addWidget(explanation(gbYemekYol, "btnAckYYIstisna", 10), 3, 0, Qt::AlignLeft);
    LblYemekYolUyari = named(new QLabel(gbYemekYol), "LblYemekYolUyari");
    grid->addWidget(LblYemekYolUyari, 4, 0, 1, 5);
    return gbYemekYol;
}

// A page whose options come with a later part of the form: what is stored
// shows, nothing can be changed.
QWidget *TFrmDosyaPozKaydiP01::buildLaterPage(const char *name, const QString &title,
                                              const QList<QWidget *> &stored)
{
    auto *page = named(new QWidget(this), name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(title, page));
    auto *frozen = new QGroupBox(page);
    frozen->setEnabled(false);
    auto *inner = new QVBoxLayout(frozen);
    for (QWidget *widget : stored)
        inner->addWidget(widget);
    layout->addWidget(frozen);
    layout->addStretch();
    return page;
}

QWidget *TFrmDosyaPozKaydiP01::buildMadde6Page()
{
    auto *page = named(new QWidget(this), "PMadde8");
    gbMadde6 = named(new QGroupBox(page), "gbMadde6");
    EDASGARI_UCRET_F_ORAN = numberEdit(gbMadde6, "EDASGARI_UCRET_F_ORAN", qDosyaPoz,
                                       QStringLiteral("ASGARI_UCRET_F_ORAN"), 4);
    cbPersonelTip = named(new QComboBox(gbMadde6), "cbPersonelTip");
    cbPersonelTip->addItem(QStringLiteral("Normal Personel"), 0);
    cbPersonelTip->addItem(QStringLiteral("Engelli Personel"), 1);
    cbPersonelTip->addItem(QStringLiteral("Emekli Personel"), 2);
    bindField(cbPersonelTip, qDosyaPoz, QStringLiteral("PERSONELTIP"));
    auto *fields = new QFormLayout(gbMadde6);
    fields->addRow(QStringLiteral("Asgari Ücretin % Fazlası"), EDASGARI_UCRET_F_ORAN);
    fields->addRow(QStringLiteral("Personel Tipi"), cbPersonelTip);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Madde 6 - Asgari Ücret Farkı"), page));
    layout->addWidget(gbMadde6);
    layout->addStretch();
    return page;
}

template <class Change> void TFrmDosyaPozKaydiP01::quietly(Change change)
{
    const bool was = busy_;
    busy_ = true;
    try {
        change();
    } catch (...) {
        busy_ = was;
        throw;
    }
    busy_ = was;
}

// The service-contract variant and the file's groups, before any row shows.
void TFrmDosyaPozKaydiP01::prepareKind()
{
    labour_ = LoadLabourFile(file().dosyaId, gDosyaDecimalBirimFiyat, gNormalMesai, gYarimMesai);
    const bool service = labour_.service();
    for (QWidget *widget : {static_cast<QWidget *>(rgKesintiHesapYontemi), static_cast<QWidget *>(gbKar)})
        widget->setVisible(!service);
    for (QWidget *widget : gbSure->findChildren<QWidget *>())
        if (widget == DbBasTarih || widget == DbBitTarih || widget == dbtxtsure ||
            widget->objectName() == QLatin1String("Ack1") || widget->objectName() == QLatin1String("Ack2"))
            widget->setVisible(!service);
    gbIsSozlTipi->setVisible(service);
    LblNetMaas->setText(service ? QStringLiteral("Net Birim Fiyat") : QStringLiteral("Net Maaş"));
    CBNetMaas->setText(service ? QStringLiteral("Net Birim Fiyat Düzenle") : QStringLiteral("Net Maaş Düzenle"));
    gbBirimFiyat->setVisible(labour_.sozlesmeTipi == 2);
    gbPursantaj->setVisible(labour_.sozlesmeTipi == 1);
    AcExceldenAl->setVisible(labour_.sozlesmeTipi == 2);
    AcSablonAc->setVisible(labour_.sozlesmeTipi == 2);
    const bool priceEditable = addMode() || !gKilitliHakedisVar;
    EDBIRIM_FIYATI->setReadOnly(!priceEditable);
    EDPURSANTAJ->setReadOnly(!priceEditable);
    btnYemek->setVisible(labour_.yemYolPozBazli);
    btnYol->setVisible(labour_.yemYolPozBazli);
    btnYemek->setEnabled(bool(DonemselYemekYolScreen()));
    btnYol->setEnabled(bool(DonemselYemekYolScreen()));
}

void TFrmDosyaPozKaydiP01::rowReady()
{
    quietly([this] {
        if (addMode()) {
            oncekiKod_.clear();
            gYemekBrutMaliyet = Decimal();
            gYolBrutMaliyet = Decimal();
            ApplyLabourDefaults(*qDosyaPoz, labour_);
        } else {
            oncekiKod_ = qDosyaPoz->asString(QStringLiteral("KODU"));
        }
    });
    unitChanged(addMode() || applyFileDefaults_);
}

LabourPageState TFrmDosyaPozKaydiP01::pageState() const
{
    LabourPageState state;
    state.resmiTatil = qDosyaPoz->asInt(QStringLiteral("RESMITATILCALISMA")) != 0;
    state.birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    state.madde6Shown = !labour_.service() || qDosyaPoz->asInt(QStringLiteral("IS_SOZLESMESI_TIPI")) == 1;
    return state;
}

void TFrmDosyaPozKaydiP01::unitChanged(bool fileDefaults)
{
    const QString birim = qDosyaPoz->asString(QStringLiteral("BIRIM"));
    const bool ay = birim == kBirimAy;
    const bool service = labour_.service();
    gbResmiTatil->setVisible(!service && birim == kBirimGun);
    rgKesintiHesapYontemi->setVisible(ay && !service);
    gbKar->setVisible(!service && ay && labour_.yukleniciKariEkle);
    EDYUKLENICI_KAR_ORANI->setEnabled(labour_.karOraniKalemBazli);
    gbSure->setVisible(ay && (labour_.sozlesmeTipi == 2 || service));
    gbYemekYol->setVisible(ay || birim == kBirimGun);
    EDYEMEK_GUN_SAYISI->setReadOnly(!(labour_.yemYolPozBazli && labour_.yemekVar));
    EDYEMBEDEL->setReadOnly(!(labour_.yemYolPozBazli && labour_.yemekVar));
    EDYOL_GUN_SAYISI->setReadOnly(!(labour_.yemYolPozBazli && labour_.yolVar));
    EDYOLBEDEL->setReadOnly(!(labour_.yemYolPozBazli && labour_.yolVar));
    EDYEMEK_KESINTI_TUTARI->setReadOnly(!labour_.yemekVar);
    EDYOL_KESINTI_TUTARI->setReadOnly(!labour_.yolVar);
    quietly([this, fileDefaults] {
        if (qDosyaPoz->isEditing())
            ApplyUnitRules(*qDosyaPoz, labour_, fileDefaults);
    });
    recomputeDeductions();
    const bool sabit = qDosyaPoz->asInt(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI")) == 1;
    quietly([this, sabit] { (sabit ? rbSabitGun : rbGercekGun)->setChecked(true); });
    refreshPageRule();
}

void TFrmDosyaPozKaydiP01::recomputeDeductions()
{
    quietly([this] {
        if (qDosyaPoz->isEditing()) {
            CalcYemekYolMaliyet(qDosyaPoz->asDecimal(QStringLiteral("YEMBEDEL")),
                                qDosyaPoz->asDecimal(QStringLiteral("YOLBEDEL")));
            ApplyDeductionAmounts(*qDosyaPoz, gYemekBrutMaliyet, gYolBrutMaliyet);
        }
    });
    recomputeWage();
}

void TFrmDosyaPozKaydiP01::recomputeWage()
{
    quietly([this] {
        if (qDosyaPoz->isEditing())
            ApplyWageFigures(*qDosyaPoz, labour_);
    });
    showMealTransport();
}

void TFrmDosyaPozKaydiP01::showMealTransport()
{
    const MealTransportTotals totals = MealTransportOf(*qDosyaPoz);
    lblYemekToplam->setText(FormatNumber(NumberFormatMask(2), totals.yemek));
    lblYolToplam->setText(FormatNumber(NumberFormatMask(2), totals.yol));
    edGenelToplam->setText(FormatNumber(NumberFormatMask(2), totals.total()));
    const bool yemek = qDosyaPoz->asInt(QStringLiteral("YEMEK_KESINTI_ELLE_GIRIS")) != 0;
    const bool yol = qDosyaPoz->asInt(QStringLiteral("YOL_KESINTI_ELLE_GIRIS")) != 0;
    LblYemekYolUyari->setVisible(yemek || yol);
    LblYemekYolUyari->setText(
        yemek && yol ? QStringLiteral("* Yemek ve yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır.")
        : yemek      ? QStringLiteral("* Yemek hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır.")
                     : QStringLiteral("* Yol hesaplamalarında el ile girilen kesinti tutarı kullanılacaktır."));
}

void TFrmDosyaPozKaydiP01::typedDeduction(const char *flag, const Decimal &cost, const QString &field)
{
    const Decimal value = qDosyaPoz->asDecimal(field);
    if (!value.isZero())
        quietly([&] {
            qDosyaPoz->setValue(QLatin1String(flag), RoundDigits(2, value) != RoundDigits(2, cost) ? 1 : 0);
        });
    recomputeWage();
}

void TFrmDosyaPozKaydiP01::fieldChanged(const QString &field)
{
    if (busy_)
        return;
    if (sameField(field, "BIRIM")) {
        unitChanged(false);
    } else if (sameField(field, "ISCISAY") || sameField(field, "ISCISURE")) {
        quietly([this] {
            ApplyQuantity(*qDosyaPoz);
            ApplyPeriodText(*qDosyaPoz);
        });
        recomputeWage();
    } else if (sameField(field, "BASLANGIC_TARIH") || sameField(field, "BITIS_TARIH")) {
        quietly([this, &field] {
            const QString other = sameField(field, "BASLANGIC_TARIH") ? QStringLiteral("BITIS_TARIH")
                                                                      : QStringLiteral("BASLANGIC_TARIH");
            if (qDosyaPoz->value(field).isNull())
                qDosyaPoz->setValue(other, QVariant());
        });
        if (sameField(field, "BITIS_TARIH"))
            checkBitisTarih();
        quietly([this] { ApplyPeriodText(*qDosyaPoz); });
        recomputeWage();
    } else if (sameField(field, "YEMEK_GUN_SAYISI") || sameField(field, "YOL_GUN_SAYISI") ||
               sameField(field, "YEMBEDEL") || sameField(field, "YOLBEDEL") ||
               sameField(field, "YUKLENICI_KAR_ORANI")) {
        recomputeDeductions();
    } else if (sameField(field, "YEMEK_KESINTI_TUTARI")) {
        typedDeduction("YEMEK_KESINTI_ELLE_GIRIS", gYemekBrutMaliyet, field);
    } else if (sameField(field, "YOL_KESINTI_TUTARI")) {
        typedDeduction("YOL_KESINTI_ELLE_GIRIS", gYolBrutMaliyet, field);
    } else if (sameField(field, "BIRIM_FIYATI") || sameField(field, "PURSANTAJ") ||
               sameField(field, "GUNLUK_UCRET_KESINTI_YONTEMI") || sameField(field, "NETMAASVAR") ||
               sameField(field, "EKSIKGUNVAR") || sameField(field, "NETMAAS")) {
        recomputeWage();
    } else if (sameField(field, "RESMITATILCALISMA") || sameField(field, "IS_SOZLESMESI_TIPI")) {
        refreshPageRule();
    }
}

void TFrmDosyaPozKaydiP01::checkBitisTarih()
{
    const QDate bitis = qDosyaPoz->asDate(QStringLiteral("BITIS_TARIH"));
    if (!bitis.isValid() || !labour_.isBitis.isValid() || bitis <= labour_.isBitis)
        return;
    DlgError(QStringLiteral("Bitiş Tarihi, İşin Bitim Tarihinden Büyük Olamaz!"));
    quietly([this] { qDosyaPoz->setValue(QStringLiteral("BITIS_TARIH"), labour_.isBitis.startOfDay()); });
    FocusIfCan(DbBitTarih);
}

void TFrmDosyaPozKaydiP01::refreshPageRule()
{
    const LabourPageState state = pageState();
    gbMadde6->setVisible(state.madde6Shown);
    const int page = PCPozKaydi->currentIndex();
    bool ileri = LabourIleriEnabled(page, state);
    if (addMode() && page == 0 && state.birim.isEmpty())
        ileri = false;
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

void TFrmDosyaPozKaydiP01::AcIleriExecute()
{
    bool ileri = false;
    const int next = NextLabourPage(PCPozKaydi->currentIndex(), pageState(), ileri);
    PCPozKaydi->setCurrentIndex(next);
    AcIleri->setEnabled(ileri);
    showKaydet(!ileri);
}

void TFrmDosyaPozKaydiP01::AcGeriExecute()
{
    const int page = PCPozKaydi->currentIndex();
    if (page == 0) {
        TifrmDosyaPozKaydi::AcGeriExecute();
        return;
    }
    PCPozKaydi->setCurrentIndex(PreviousLabourPage(page, pageState()));
    AcIleri->setEnabled(true);
    showKaydet(false);
}

bool TFrmDosyaPozKaydiP01::kindChecks()
{
    if (BosAlanKontrol(EDKodu, QStringLiteral("Kalem Noyu Giriniz!"), 0) ||
        BosAlanKontrol(EDTanimi, QStringLiteral("Kalem Tanımı Giriniz!"), 0) ||
        BosAlanKontrol(lcbPuantajBirim, QStringLiteral("Kalem Birimini Giriniz!"), 0) ||
        BosAlanKontrol(EDISCISAY, QStringLiteral("Kalem İşçi Sayısını Giriniz!"), 0) ||
        BosAlanKontrol(EDISCISURE, QStringLiteral("Kalem Süresini Giriniz!"), 0))
        return false;
    if (labour_.sozlesmeTipi == 2) {
        if (BosAlanKontrol(EDBIRIM_FIYATI, QStringLiteral("Kalem Birim Fiyatını Giriniz!"), 0))
            return false;
    } else {
        if (BosAlanKontrol(EDPURSANTAJ, QStringLiteral("Kalem Pursantajını Giriniz!"), 0))
            return false;
        if (ItemChecks::percentageTotalExceeded(gKalemFormu.digerKalemlerPursantaj,
                                                qDosyaPoz->value(QStringLiteral("PURSANTAJ")))) {
            failRule(ItemChecks::percentageTotalText(), EDPURSANTAJ);
            return false;
        }
    }
    return !(file().cokluKdv && BosAlanKontrol(EDKDV, QStringLiteral("KDV Oranını Giriniz!"), 0));
}

void TFrmDosyaPozKaydiP01::beforeItemPost(SqlDataSet &item)
{
    quietly([&item] {
        item.setValue(QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI"), 1);
        if (!(item.asDecimal(QStringLiteral("YEMEK_KESINTI_TUTARI")) > Decimal())) {
            item.setValue(QStringLiteral("YEMEK_GUN_SAYISI"), 0);
            item.setValue(QStringLiteral("YEMBEDEL"), 0);
        }
        if (!(item.asDecimal(QStringLiteral("YOL_KESINTI_TUTARI")) > Decimal())) {
            item.setValue(QStringLiteral("YOL_GUN_SAYISI"), 0);
            item.setValue(QStringLiteral("YOLBEDEL"), 0);
        }
    });
}

// The premium-rate questions are asked before anything is written, so that
// no question waits while the save holds its transaction.
void TFrmDosyaPozKaydiP01::beforeStore()
{
    typed_ = gKalemFormu.degisti;
    rateUpdates_.clear();
    if (addMode() || !typed_ || qDosyaPoz->asString(QStringLiteral("BIRIM")) == kBirimSaat)
        return;
    const StoredMinimumWageRates stored =
        ReadStoredMinimumWageRates(qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), gHakedisID);
    for (const MinimumWageQuestion &question :
         MinimumWageQuestions(qDosyaPoz->value(QStringLiteral("ASGARI_UCRET_F_ORAN")), stored))
        if (DlgConfirm(question.text) == mrYes)
            rateUpdates_.append(question.update);
}

bool TFrmDosyaPozKaydiP01::storesHolidays() const
{
    return qDosyaPoz->asString(QStringLiteral("BIRIM")) != kBirimSaat;
}

void TFrmDosyaPozKaydiP01::kindWrites(SqlDataSet &item)
{
    const int id = item.asInt(QStringLiteral("DOSYA_POZ_ID"));
    LinkPendingItemRows(labour_.dosyaId, id, gUserID);
    SyncEksikGunKalemi(item, oncekiKod_, labour_.sozlesmeTipi);
    SyncEksikYemekYolKalemleri(item, oncekiKod_);
    if (addMode() || !typed_)
        return;
    ExecSql(QStringLiteral("UPDATE PUANTAJ_1 SET BIRIM = :PrmBirim WHERE DOSYA_POZ_ID = :PrmDosyaPozID "
                           "AND HAKEDIS_ID = :PrmHakedisID"),
            {{QStringLiteral(":PrmBirim"), item.value(QStringLiteral("BIRIM"))},
             {QStringLiteral(":PrmDosyaPozID"), id},
             {QStringLiteral(":PrmHakedisID"), gHakedisID}});
    for (MinimumWageQuestion::Update update : rateUpdates_)
        ApplyMinimumWageUpdate(update, id, labour_.dosyaId, gHakedisID,
                               item.value(QStringLiteral("ASGARI_UCRET_F_ORAN")));
}

void TFrmDosyaPozKaydiP01::openFeeSchedule(int yardimTip, const QString &amountField)
{
    if (!DonemselYemekYolScreen())
        return;
    if (qDosyaPoz->value(amountField).isNull())
        quietly([&] { qDosyaPoz->setValue(amountField, 0); });
    DonemselYemekYolScreen()(
        labour_.dosyaId,
        addMode() ? PendingItemId(gUserID) : qDosyaPoz->asInt(QStringLiteral("DOSYA_POZ_ID")), 3,
        yardimTip, labour_.iseBaslama, labour_.isBitis, qDosyaPoz->asDecimal(amountField));
}

void TFrmDosyaPozKaydiP01::done(int result)
{
    TifrmDosyaPozKaydi::done(result);
    try {
        DropPendingItemRows(labour_.dosyaId, gUserID);
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

TFrmDosyaPozKaydiP01 *ShowDosyaPozKaydiP01(bool AddMode, bool SaveSilently, bool ApplyFileDefaults)
{
    gKalemFormu.ekleModu = AddMode;
    TFrmDosyaPozKaydiP01 *form = OpenFormOnce(frmDosyaPozKaydiP01);
    gKalemFormu.aktifForm = form;
    try {
        form->setApplyFileDefaults(ApplyFileDefaults);
        form->prepare(AddMode, AddMode ? 0 : ItemToEdit());
        if (SaveSilently) {
            form->AcKaydetExecute();
            return form;
        }
        form->exec();
    } catch (...) {
        FreeFormVar(frmDosyaPozKaydiP01);
        throw;
    }
    FreeFormVar(frmDosyaPozKaydiP01);
    return nullptr;
}

void FreeDosyaPozKaydiP01()
{
    FreeFormVar(frmDosyaPozKaydiP01);
}

void ResaveLabourItemP01()
{
    if (ShowDosyaPozKaydiP01(false, true, true))
        FreeDosyaPozKaydiP01();
}
