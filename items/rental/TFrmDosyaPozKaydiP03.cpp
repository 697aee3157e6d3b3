#include "TFrmDosyaPozKaydiP03.h"

#include "AmountEdit.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "NumberFormatRules.h"
#include "RentalFormParts.h"
#include "RentalKindRules.h"
#include "SqlDataSet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>

namespace {

QPointer<TFrmDosyaPozKaydiP03> frmDosyaPozKaydiP03;

const QString kAracSayisi = QStringLiteral("ISCISAY");
const QString kSure = QStringLiteral("ISCISURE");
const QString kKm = QStringLiteral("KM");
const QString kP3Birim = QStringLiteral("P3BIRIM");
const int kQuantityDecimals = 5;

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

    qDosyaPoz->on.fieldChanged = [this](SqlDataSet &, const QString &field) {
        if (field.compare(kAracSayisi, Qt::CaseInsensitive) == 0 || field.compare(kSure, Qt::CaseInsensitive) == 0 ||
            field.compare(kKm, Qt::CaseInsensitive) == 0)
            AcMiktarHesaplaExecute();
    };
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
}

bool TFrmDosyaPozKaydiP03::kindRulesAfterUnit()
{
    return !(BosAlanKontrol(EDARACSAYISI, QStringLiteral("Kalem İşçi Sayısını Giriniz!"), 0) ||
             BosAlanKontrol(EDSURE, QStringLiteral("Kalem Süresini Giriniz!"), 0) ||
             BosAlanKontrol(lcbP3Birim, QStringLiteral("Kalem Süresini Giriniz!"), 0) ||
             BosAlanKontrol(EDKM, QStringLiteral("Kalem Km sini Giriniz!"), 0));
}

void ShowDosyaPozKaydiP03(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP03, AddMode);
}
