/*
 * Builds the form for electricity purchases, kind 23, adding network type, tariff type and
 * subscriber group to the standard item form. The two choice groups are given their fields
 * directly, but the subscriber list is not bound: rowReady turns the stored number into a list
 * position, and beforeItemPost turns the position back into a number. kindRulesBeforeVat refuses
 * an item without a subscriber group. followNetwork ties the tariff to the network both on opening
 * a row and on a choice, and writes to the row only on a choice.
 */
#include "TfrmDosyaPozKaydiP21.h"

#include "ChoiceGroup.h"
#include "Dialogs.h"
#include "GoodsKindRules.h"
#include "SqlDataSet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

// Becomes null by itself once the form is destroyed.
QPointer<TfrmDosyaPozKaydiP21> frmDosyaPozKaydiP21;

const QString kSebeke = QStringLiteral("SEBEKE_TURU");
const QString kTarife = QStringLiteral("TARIFE_TURU");
// Holds the position in SubscriberGroups counted from 1, not the text.
const QString kTavanFiyatTip = QStringLiteral("ELEKTRIK_TAVAN_FIYAT_TIP");
// These two must equal the values that the constructor gives to "O.G - Orta Gerilim" and "Tek
// Terimli", because followNetwork compares the row's fields with them.
constexpr int kOrtaGerilim = 1;
constexpr int kTekTerimli = 1;
// The electricity index of the goods price difference.
constexpr int kElectricityIndexNo = 270;

} // namespace

// The order of these texts is part of the stored data, since an item keeps only the position plus
// 1: the first is stored as 1, the first "Ticarethane" line as 9 and the last as 38. Inserting,
// removing or moving a line would give stored items another group; a new line can only go at the
// end. The position cannot be worked out from a pattern either, as "Ticarethane" has three tax
// rates for each time band and the other groups two.
const QStringList &SubscriberGroups()
{
    static const QStringList groups = {
        QStringLiteral("Sanayi Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral("Sanayi Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Sanayi Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Ticarethane Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Ticarethane Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Ticarethane Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %0"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %1"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %5"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %0"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %1"),
        QStringLiteral("Ticarethane Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %5"),
        QStringLiteral(
            "Ticarethane Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Ticarethane Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %1"),
        QStringLiteral(
            "Ticarethane Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral("Mesken Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral("Mesken Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Mesken Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral(
            "Tarım Sulama Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Tarım Sulama Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral("Tarım Sulama Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %0"),
        QStringLiteral("Tarım Sulama Abone Grubu Çok Zamanlı - Gündüz - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %5"),
        QStringLiteral("Tarım Sulama Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %0"),
        QStringLiteral("Tarım Sulama Abone Grubu Çok Zamanlı - Puant - Elektrik ve Hava Gazı "
                       "Tüketim Vergisi %5"),
        QStringLiteral(
            "Tarım Sulama Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Tarım Sulama Abone Grubu Çok Zamanlı - Gece - Elektrik Hava Gazı Tüketim Vergisi %5"),
        QStringLiteral(
            "Aydınlatma Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %0"),
        QStringLiteral(
            "Aydınlatma Abone Grubu Tek Zamanlı Elektrik ve Hava Gazı Tüketim Vergisi %5"),
    };
    return groups;
}

TfrmDosyaPozKaydiP21::TfrmDosyaPozKaydiP21()
    : StandardItemForm(23, QStringLiteral("P21 - Elektrik Alımları"), StandardItemLayout())
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP21"));
    rgSebekeTuru = new ChoiceGroup(
        QStringLiteral("Şebeke Türü"),
        {{QStringLiteral("O.G - Orta Gerilim"), 1}, {QStringLiteral("A.G - Alçak Gerilim"), 2}},
        qDosyaPoz, kSebeke, QStringLiteral("rbSebeke"), this);
    rgSebekeTuru->setObjectName(QStringLiteral("rgSebekeTuru"));
    // The two-term tariff is 0 here, not 2 as the second choice of the network group might
    // suggest.
    rgTarifeTuru =
        new ChoiceGroup(QStringLiteral("Tarife Türü"),
                        {{QStringLiteral("Tek Terimli"), 1}, {QStringLiteral("Çift Terimli"), 0}},
                        qDosyaPoz, kTarife, QStringLiteral("rbTarife"), this);
    rgTarifeTuru->setObjectName(QStringLiteral("rgTarifeTuru"));
    cbFiyatTip = new QComboBox(this);
    cbFiyatTip->setObjectName(QStringLiteral("cbFiyatTip"));
    // The texts are fixed, so one filling is enough. It has to come before rowReady, which checks
    // the stored number against the count of lines.
    cbFiyatTip->addItems(SubscriberGroups());
    cbFiyatTip->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Setting the index in rowReady does not emit activated, so opening an item does not mark it
    // as changed.
    connect(cbFiyatTip, &QComboBox::activated, this, [] { gKalemFormu.degisti = true; });

    // A holder without margins puts both choice groups side by side as one group of the form.
    auto *kinds = new QWidget(this);
    auto *row = new QHBoxLayout(kinds);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rgSebekeTuru);
    row->addWidget(rgTarifeTuru);
    row->addStretch();
    addGroup(kinds);
    auto *group = new QGroupBox(QStringLiteral("Fiyat Farkına Esas Abone Grubu"), this);
    group->setObjectName(QStringLiteral("gbFiyatTip"));
    (new QHBoxLayout(group))->addWidget(cbFiyatTip);
    addGroup(group);
    // The true marks a choice and allows followNetwork to write to the row; rowReady passes false.
    connect(rgSebekeTuru, &ChoiceGroup::chosen, this, [this] { followNetwork(true); });
}

// A new item starts as medium voltage with the single-term tariff, a pair that followNetwork
// leaves alone. No subscriber group is preset, so the user has to pick one.
void TfrmDosyaPozKaydiP21::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("BIRIM"), QStringLiteral("Kwh"));
    item.setValue(kSebeke, kOrtaGerilim);
    item.setValue(kTarife, kTekTerimli);
    // The id is looked up by the index number; if there is no such index, ENDEKS_ID is not
    // touched.
    const QVariant index = IndexIdByNumber(kElectricityIndexNo);
    if (!index.isNull())
        item.setValue(QStringLiteral("ENDEKS_ID"), index);
}

void TfrmDosyaPozKaydiP21::rowReady()
{
    StandardItemForm::rowReady();
    const int stored = qDosyaPoz->asInt(kTavanFiyatTip);
    // Numbers from 1 to the count of lines select the line before them: 9 gives index 8. Others,
    // such as 0 or 39 with 38 lines, give -1, an empty selection that kindRulesBeforeVat then
    // refuses.
    cbFiyatTip->setCurrentIndex(stored > 0 && stored <= cbFiyatTip->count() ? stored - 1 : -1);
    // Only the enabled state of the tariff is brought up to date here. It must be done for each
    // row, as the last one may have had another network type.
    followNetwork(false);
}

// Low voltage is sold at the single-term tariff only. An item is changed
// only by the user's choice, never by opening it.
void TfrmDosyaPozKaydiP21::followNetwork(bool chosen)
{
    // The network type is read from the row and not from the buttons, so a choice must have
    // reached the field before this runs.
    const bool mediumVoltage = qDosyaPoz->asInt(kSebeke) == kOrtaGerilim;
    rgTarifeTuru->setEnabled(mediumVoltage);
    // Choosing low voltage on an item with tariff 0 writes 1; a tariff that is 1 already is not
    // written again. Going back to medium voltage opens the tariff group but does not bring the
    // old 0 back.
    if (chosen && !mediumVoltage && qDosyaPoz->isEditing() &&
        qDosyaPoz->asInt(kTarife) != kTekTerimli)
        qDosyaPoz->setValue(kTarife, kTekTerimli);
}

bool TfrmDosyaPozKaydiP21::kindRulesBeforeVat()
{
    // An index of -1 means that nothing is selected; the message is then tied to the list.
    if (cbFiyatTip->currentIndex() >= 0)
        return true;
    failRule(QStringLiteral("Fiyat Farkına Esas Tavan Fiyat seçimi yapınız ..."), cbFiyatTip);
    return false;
}

void TfrmDosyaPozKaydiP21::beforeItemPost(SqlDataSet &item)
{
    // The reverse of rowReady: index 8 is stored as 9. Without a selection this would give 0,
    // which rowReady shows as empty again.
    item.setValue(kTavanFiyatTip, cbFiyatTip->currentIndex() + 1);
}

void ShowDosyaPozKaydiP21(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP21, AddMode);
}
