#include "TFrmDosyaPozKaydiP18.h"

#include "SqlDataSet.h"
#include "StandardKindRules.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

QPointer<TFrmDosyaPozKaydiP18> frmDosyaPozKaydiP18;

const QString kFfHesapla = QStringLiteral("FFHESAPLA");

StandardItemLayout layoutP18()
{
    StandardItemLayout layout;
    layout.unitAndQuantity = false;
    layout.priceGroups = false;
    return layout;
}

} // namespace

TFrmDosyaPozKaydiP18::TFrmDosyaPozKaydiP18()
    : StandardItemForm(20, QStringLiteral("P18 - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti"), layoutP18())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP18"));
    rgFFHESAPLA = new QGroupBox(QStringLiteral("Fiyat Farkı Hesaplansın"), this);
    rgFFHESAPLA->setObjectName(QStringLiteral("rgFFHESAPLA"));
    ffHesapla = new QButtonGroup(rgFFHESAPLA);
    auto *buttons = new QHBoxLayout(rgFFHESAPLA);
    for (const auto &[caption, value] : {std::pair{"Evet", 1}, std::pair{"Hayır", 2}}) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), rgFFHESAPLA);
        button->setObjectName(QStringLiteral("rbFFHesapla%1").arg(value));
        ffHesapla->addButton(button, value);
        buttons->addWidget(button);
    }
    connect(ffHesapla, &QButtonGroup::idClicked, this, [this](int value) {
        gKalemFormu.degisti = true;
        if (!qDosyaPoz->isEditing())
            qDosyaPoz->edit();
        qDosyaPoz->setValue(kFfHesapla, value);
    });
    addGroup(rgFFHESAPLA);
}

void TFrmDosyaPozKaydiP18::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("BIRIM_FIYATI"), 1);
    item.setValue(kFfHesapla, 1);
}

void TFrmDosyaPozKaydiP18::prepareKind()
{
    StandardItemForm::prepareKind();
    rgFFHESAPLA->setVisible(PriceDifferenceChoiceShown(file().dosyaId, file().teminTuru));
}

void TFrmDosyaPozKaydiP18::rowReady()
{
    StandardItemForm::rowReady();
    if (QAbstractButton *chosen = ffHesapla->button(qDosyaPoz->asInt(kFfHesapla)))
        chosen->setChecked(true);
}

void ShowDosyaPozKaydiP18(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP18, AddMode);
}
