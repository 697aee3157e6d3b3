#include "TFrmDosyaPozKaydiP03.h"

#include "AmountEdit.h"
#include "AppError.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FrmAciklama.h"
#include "Session.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "NumberFormatRules.h"
#include "RentalFormParts.h"
#include "RentalKindRules.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>

namespace {

QPointer<TFrmDosyaPozKaydiP03> frmDosyaPozKaydiP03;

const QString kAracSayisi = QStringLiteral("ISCISAY");
const QString kSure = QStringLiteral("ISCISURE");
const QString kKm = QStringLiteral("KM");
const QString kP3Birim = QStringLiteral("P3BIRIM");
const QString kFazlaMesaiVar = QStringLiteral("FAZLA_MESAI_VAR");
const QString kAsgariMiktar = QStringLiteral("ASGARI_MIKTAR");
const int kQuantityDecimals = 5;
const int kOvertimeTopic = 2;

StandardItemLayout layoutP03()
{
    StandardItemLayout layout;
    layout.holidayPage = true;
    layout.withholding = StandardItemLayout::Withholding::Split;
    // The quantity is worked out from the three fields, each checked itself.
    layout.quantityRequired = false;
    return layout;
}

} // namespace

TFrmDosyaPozKaydiP03::TFrmDosyaPozKaydiP03()
    : StandardItemForm(3, QStringLiteral("P03-Araç Kiralama - Günlük Saat - Km"), layoutP03())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP03"));
    EDARACSAYISI = BoundAmount(PPozTanim, "EDARACSAYISI", qDosyaPoz, kAracSayisi);
    EDSURE = BoundAmount(PPozTanim, "EDSURE", qDosyaPoz, kSure);
    EDKM = BoundAmount(PPozTanim, "EDKM", qDosyaPoz, kKm);
    EDKM->setDecimals(kQuantityDecimals);
    EDMIKTAR->setDecimals(kQuantityDecimals);
    // The product of the three fields, never typed.
    EDMIKTAR->setReadOnly(true);
    for (AmountEdit *edit : {EDARACSAYISI, EDSURE, EDKM})
        MakeShortEditor(edit, 14);

    lcbP3Birim = new QComboBox(PPozTanim);
    lcbP3Birim->setObjectName(QStringLiteral("lcbP3Birim"));
    lcbP3Birim->addItems({QStringLiteral("Gün"), QStringLiteral("Ay"), QStringLiteral("Yıl")});
    lcbP3Birim->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bindField(lcbP3Birim, qDosyaPoz, kP3Birim);
    connect(lcbP3Birim, &QComboBox::activated, this, [] { gKalemFormu.degisti = true; });

    auto *duration = new QHBoxLayout;
    duration->addWidget(EDSURE);
    duration->addWidget(lcbP3Birim);
    duration->addStretch();
    // Above the quantity they make.
    const int quantityRow = topFields()->rowCount() - 1;
    topFields()->insertRow(quantityRow, QStringLiteral("Araç Sayısı"), EDARACSAYISI);
    topFields()->insertRow(quantityRow + 1, QStringLiteral("Süre"), duration);
    topFields()->insertRow(quantityRow + 2, QStringLiteral("Km"), EDKM);

    PFazlaMesai = new QWidget;
    PFazlaMesai->setObjectName(QStringLiteral("PFazlaMesai"));
    cbFazlaMesaiVar = new QCheckBox(QStringLiteral("Bu Kalem İçin Fazla Mesai/ Çalışma Farkı Verilsin"), PFazlaMesai);
    cbFazlaMesaiVar->setObjectName(QStringLiteral("cbFazlaMesaiVar"));
    bindField(cbFazlaMesaiVar, qDosyaPoz, kFazlaMesaiVar);
    edFMBirimFiyat = new AmountEdit(PFazlaMesai);
    edFMBirimFiyat->setObjectName(QStringLiteral("edFMBirimFiyat"));
    ApplyCurrencyEditFormat(edFMBirimFiyat, 3);
    edAzamiMiktar = BoundAmount(PFazlaMesai, "edAzamiMiktar", qDosyaPoz, kAsgariMiktar);
    edAzamiMiktar->setDecimals(2);
    MakeShortEditor(edFMBirimFiyat, 14);
    MakeShortEditor(edAzamiMiktar, 14);
    btnAciklama = new QToolButton(PFazlaMesai);
    btnAciklama->setObjectName(QStringLiteral("btnAciklama"));
    btnAciklama->setText(QStringLiteral("Açıklama"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Birim Fiyat"), edFMBirimFiyat);
    fields->addRow(QStringLiteral("Azami Miktar"), edAzamiMiktar);
    auto *note = new QLabel(QStringLiteral("Not: Bu Poz İçin Puantaj Cetvelindeki Toplam Miktarın; Azami Miktarı Geçmesi "
                                           "Durumunda \nFazla Çalışma Ücreti Verilecektir."),
                            PFazlaMesai);
    auto *page = new QVBoxLayout(PFazlaMesai);
    page->addWidget(new QLabel(QStringLiteral("Fazla Mesai Tanımlamarı"), PFazlaMesai));
    page->addWidget(cbFazlaMesaiVar);
    page->addLayout(fields);
    page->addWidget(note);
    page->addWidget(btnAciklama, 0, Qt::AlignLeft);
    page->addStretch();
    addPage(PFazlaMesai);

    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) {
        if (field.compare(kAracSayisi, Qt::CaseInsensitive) == 0 || field.compare(kSure, Qt::CaseInsensitive) == 0 ||
            field.compare(kKm, Qt::CaseInsensitive) == 0)
            AcMiktarHesaplaExecute();
        else if (field.compare(QStringLiteral("BIRIM_FIYATI"), Qt::CaseInsensitive) == 0)
            unitPriceChanged();
    };
    connect(cbFazlaMesaiVar, &QCheckBox::clicked, this, [this](bool checked) {
        gKalemFormu.degisti = true;
        keepLockedSubItem(checked);
        AcFazlaMesaiPozVarExecute();
    });
    connect(btnAciklama, &QToolButton::clicked, this, [] { ShowAciklama(kOvertimeTopic); });
}

// The page-2 editors follow the box; a ticked box brings the sub-item: the
// stored one with its own price, else a new one priced from the unit price.
void TFrmDosyaPozKaydiP03::AcFazlaMesaiPozVarExecute()
{
    if (!gFazlaMesaiVar)
        return;
    enableOvertimeFields();
    if (!cbFazlaMesaiVar->isChecked()) {
        edFMBirimFiyat->setValue(std::nullopt);
        qDosyaPoz->setValue(kAsgariMiktar, QVariant());
        return;
    }
    if (gNormalFazlaMesai == 0) {
        DlgWarning(QStringLiteral("Ayarlar -> Proje Ayarları bölümünden \" Çalışma Günü Fazla Mesai Ücreti (%) \" "
                                  "bölümünü doldurunuz..! "));
        // Refused for the missing setting: the box goes back as it was.
        cbFazlaMesaiVar->setChecked(false);
        qDosyaPoz->setValue(kFazlaMesaiVar, 0);
        enableOvertimeFields();
        return;
    }
    if (storedSubItem_ > 0)
        edFMBirimFiyat->setValue(Decimal::fromVariant(VehicleOvertime::storedPrice(storedSubItem_)));
    else
        priceNewSubItem();
}

void TFrmDosyaPozKaydiP03::enableOvertimeFields()
{
    const bool ticked = cbFazlaMesaiVar->isChecked();
    edFMBirimFiyat->setEnabled(ticked);
    btnAciklama->setEnabled(ticked);
    // Bound editors are enabled by their dataset: read-only holds.
    edAzamiMiktar->setReadOnly(!ticked);
}

// Only a new unit price reprices: the row is written again with the same
// value before every save, and a price typed for the sub-item stays.
void TFrmDosyaPozKaydiP03::unitPriceChanged()
{
    const QVariant price = qDosyaPoz->value(QStringLiteral("BIRIM_FIYATI"));
    if (Decimal::fromVariant(price) == Decimal::fromVariant(unitPrice_))
        return;
    unitPrice_ = price;
    priceNewSubItem();
}

// A stored sub-item keeps the price it was given.
void TFrmDosyaPozKaydiP03::priceNewSubItem()
{
    if (storedSubItem_ > 0 || !cbFazlaMesaiVar->isChecked() || gNormalFazlaMesai == 0)
        return;
    const QVariant price = VehicleOvertime::price(qDosyaPoz->value(QStringLiteral("BIRIM_FIYATI")), gNormalFazlaMesai,
                                                  gDosyaDecimalBirimFiyat);
    if (!price.isNull())
        edFMBirimFiyat->setValue(Decimal::fromVariant(price));
}

// A sub-item whose quantities a locked payment holds cannot be deleted: the
// box stays ticked rather than fail at the save.
void TFrmDosyaPozKaydiP03::keepLockedSubItem(bool checked)
{
    if (checked || storedSubItem_ <= 0 || LockedQuantityRefusal(storedSubItem_).isEmpty())
        return;
    DlgWarning(LockedQuantityRefusalText());
    cbFazlaMesaiVar->setChecked(true);
}

// Page 0 leads to the holidays; they lead to the overtime page only in a
// file that pays overtime. Kaydet shows on the last page reached.
void TFrmDosyaPozKaydiP03::AcIleriExecute()
{
    const int next = PCPozKaydi->currentIndex() + 1;
    if (next >= PCPozKaydi->count())
        return;
    PCPozKaydi->setCurrentIndex(next);
    AcIleri->setEnabled(next == 1 && gFazlaMesaiVar);
    showKaydet(!AcIleri->isEnabled());
}

void TFrmDosyaPozKaydiP03::AcMiktarHesaplaExecute()
{
    qDosyaPoz->setValue(QStringLiteral("MIKTAR"),
                        VehicleHireQuantity(qDosyaPoz->value(kAracSayisi), qDosyaPoz->value(kSure),
                                            qDosyaPoz->value(kKm)));
}

void TFrmDosyaPozKaydiP03::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("YARIM_GUN"), 1);
}

// The working hours are the settings' as they are now, for a stored item too.
void TFrmDosyaPozKaydiP03::rowReady()
{
    StandardItemForm::rowReady();
    TakeShiftHours(*qDosyaPoz);
    openedNumber_ = addMode() ? QString() : qDosyaPoz->asString(QStringLiteral("KODU"));
    unitPrice_ = qDosyaPoz->value(QStringLiteral("BIRIM_FIYATI"));
    storedSubItem_ = addMode() ? 0 : VehicleOvertime::subItemOf(editedItem(), openedNumber_);
    dropSubItem_ = false;
    edFMBirimFiyat->setValue(std::nullopt);
    enableOvertimeFields();
    LblTatilBaslik->setText(gFazlaMesaiVar ? QStringLiteral("Hangi Tatil Türü veya Türlerinde\nÇalışılması Durumunda "
                                                            "Fazla Mesai Verilecek?")
                                          : QStringLiteral("Tatil Günlerini Seçin"));
    if (gFazlaMesaiVar)
        AcFazlaMesaiPozVarExecute();
}

bool TFrmDosyaPozKaydiP03::kindRulesAfterUnit()
{
    return !(BosAlanKontrol(EDARACSAYISI, QStringLiteral("Kalem İşçi Sayısını Giriniz!"), 0) ||
             BosAlanKontrol(EDSURE, QStringLiteral("Kalem Süresini Giriniz!"), 0) ||
             BosAlanKontrol(lcbP3Birim, QStringLiteral("Kalem Süresini Giriniz!"), 0) ||
             BosAlanKontrol(EDKM, QStringLiteral("Kalem Km sini Giriniz!"), 0));
}

bool TFrmDosyaPozKaydiP03::kindRules()
{
    return !(cbFazlaMesaiVar->isChecked() &&
             BosAlanKontrol(edFMBirimFiyat, QStringLiteral("Bu Kalem İçin Fazla Mesai/Çalışma Kalemi Birim Fiyatını Giriniz!"),
                            2));
}

// An unticked box drops the sub-item; its quantities in the active payment
// go with it only when the user agrees.
void TFrmDosyaPozKaydiP03::beforeStore()
{
    dropSubItem_ = !cbFazlaMesaiVar->isChecked() && storedSubItem_ > 0;
    if (dropSubItem_ && VehicleOvertime::hasQuantities(editedItem(), gHakedisID))
        dropSubItem_ = DlgAsk(QStringLiteral("Fazla Mesai Kalemleri Silme İşlemi"),
                              QStringLiteral("İlişkili Kayıtlar Bulunmaktadır.\rİşleme Devam Edilirse Yeşil Defterdeki "
                                             "Fazla Mesai Kalemleri Silinecektir. Devam edilsin mi?")) == mrYes;
}

// The sub-item has a savepoint of its own: when it cannot be written the
// user is told and the item is saved all the same.
void TFrmDosyaPozKaydiP03::kindWrites(SqlDataSet &item)
{
    const bool keep = cbFazlaMesaiVar->isChecked() && gFazlaMesaiVar;
    if (!keep && !dropSubItem_)
        return;
    try {
        TransactionGuard guard;
        if (keep)
            VehicleOvertime::keep(item, openedNumber_,
                                  edFMBirimFiyat->value() ? QVariant::fromValue(*edFMBirimFiyat->value()) : QVariant());
        else
            VehicleOvertime::drop(item.asInt(QStringLiteral("DOSYA_POZ_ID")));
        guard.commit();
    } catch (const AppError &error) {
        PCPozKaydi->setCurrentWidget(PFazlaMesai);
        cbFazlaMesaiVar->setFocus();
        DlgWarning(QStringLiteral("Fazla Mesai Kalemleri Silinemedi..!\rHata Mesajı: ") + error.message());
    }
}

void ShowDosyaPozKaydiP03(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP03, AddMode);
}
