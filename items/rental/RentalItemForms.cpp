/*
 * Defines the item forms for vehicle hire of kinds 8, 12 and 13, and the sheet import of kind 12.
 * Each constructor hands the shared StandardItemForm a layout description, then adds its own
 * editors, bound to the same row, qDosyaPoz. The base calls back through the overridden methods:
 * newRecord sets defaults, rowReady adjusts the row and the visible groups, kindRules checks input
 * and kindWrites carries a change into the timesheet. The chosen time unit decides which extra
 * group is visible on kinds 12 and 13.
 */
#include "RentalItemForms.h"

#include "AmountEdit.h"
#include "ChoiceGroup.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "ItemRecord.h"
#include "RentalFormParts.h"
#include "RentalKindRules.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SqlDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when its form is destroyed, so these globals are not left
// pointing at a deleted window.
QPointer<TfrmDosyaPozKaydiP08> frmDosyaPozKaydiP08;
QPointer<TFrmDosyaPozKaydiP12> frmDosyaPozKaydiP12;
QPointer<TfrmDosyaPozKaydiP13> frmDosyaPozKaydiP13;

const QString kBirim = QStringLiteral("BIRIM");
const QString kGunlukUcretKesinti = QStringLiteral("GUNLUK_UCRET_KESINTI_YONTEMI");

// What the three kinds share: a holiday page and split withholding. They differ in the units
// offered and in whether a click on a holiday counts as a change.
StandardItemLayout vehicleHire(const QStringList &unitChoices, bool holidayClickChanges)
{
    StandardItemLayout layout;
    layout.holidayPage = true;
    layout.holidayClickChanges = holidayClickChanges;
    layout.withholding = StandardItemLayout::Withholding::Split;
    layout.unitChoices = unitChoices;
    return layout;
}

StandardItemLayout layoutP12()
{
    StandardItemLayout layout =
        vehicleHire({QStringLiteral("Gün"), QStringLiteral("Ay")}, true);
    layout.import = ImportP12();
    return layout;
}

QLabel *picture(QWidget *parent, const char *name, int layout)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(TimesheetLayoutPicture(layout));
    return label;
}

} // namespace

ItemImportLayout ImportP12()
{
    // writeCells takes the unit from column 2, quantity from 3, price from 4, deduction method
    // from 5 and VAT from 6. A change to the sheet's columns has to be made here and in the column
    // count together.
    ItemImportLayout import;
    import.columns = 7;
    import.sampleTitle = QStringLiteral("P12 Şablonu");
    // The window shows the import is running; the rows are not counted.
    import.progressAdvances = false;
    import.writeCells = [](const ItemSheetRow &row, SqlDataSet &item, const ItemFileContext &file) {
        // The unit is normalised once, and that same value is stored and compared below, so the
        // deduction rule cannot disagree with the stored unit.
        const QString unit = SheetTimeUnit(row.text(2));
        item.setValue(kBirim, unit);
        row.putNumber(item, QStringLiteral("MIKTAR"), 3);
        row.putNumber(item, QStringLiteral("BIRIM_FIYATI"), 4);
        // A daily price needs no method for deducting missing days, so a "Gün" row leaves the
        // field as it was. For other units the cell is read together with the general setting.
        if (unit != QStringLiteral("Gün"))
            item.setValue(kGunlukUcretKesinti,
                          SheetDeductionMethod(row.text(5),
                                               ReadSettingInt(QStringLiteral("EKSIKGUNKESINTIHESAPYONTEMI"),
                                                              ScopeGlobal, 0, 0)));
        // Without several VAT rates on the file, the sheet's VAT column is ignored.
        if (file.cokluKdv)
            row.putNumber(item, QStringLiteral("KDV"), 6);
    };
    return import;
}

TfrmDosyaPozKaydiP08::TfrmDosyaPozKaydiP08()
    : StandardItemForm(8, QStringLiteral("P08 - Araç Kiralama - Günlük-Km-Asgari Km"), vehicleHire({}, false))
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP08"));
    // The base constructor has already run, so PPozTanim and qDosyaPoz exist and can be used here.
    edGunlukAsgariKm = BoundAmount(PPozTanim, "edGunlukAsgariKm", qDosyaPoz, QStringLiteral("MIN_KM"));
    MakeShortEditor(edGunlukAsgariKm, 14);
    topFields()->addRow(QStringLiteral("Günlük Asgari Km"), edGunlukAsgariKm);
}

// This runs for existing items as well as new ones, so the row takes the current general hours
// each time it is made ready. Kind 13 does so only for a new item.
void TfrmDosyaPozKaydiP08::rowReady()
{
    StandardItemForm::rowReady();
    TakeShiftHours(*qDosyaPoz);
}

bool TfrmDosyaPozKaydiP08::kindRules()
{
    // BosAlanKontrol answers true for an empty field, so the result is turned round: true means
    // the form may go on.
    return !BosAlanKontrol(edGunlukAsgariKm, QStringLiteral("Günlük Asgari Km sini Giriniz!"), 0);
}

TFrmDosyaPozKaydiP12::TFrmDosyaPozKaydiP12()
    : StandardItemForm(12, QStringLiteral("P12 - Araç Kiralama - Günlük"), layoutP12())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP12"));
    // The stored values are 1 for fixed days and 0 for real days, whatever the order of the
    // buttons. newRecord relies on this when it writes 1.
    gbKesintiHesapYontemi = new ChoiceGroup(
        QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"),
        {{QStringLiteral("Sabit Gün Hesabı"), 1}, {QStringLiteral("Gerçek Gün Hesabı"), 0}}, qDosyaPoz,
        kGunlukUcretKesinti, QStringLiteral("rbKesintiYontemi"), nullptr);
    gbKesintiHesapYontemi->setObjectName(QStringLiteral("gbKesintiHesapYontemi"));
    addGroup(gbKesintiHesapYontemi);

    gbPuantajSecim = new ChoiceGroup(
        QStringLiteral("Puantaj Seçim"),
        {{QStringLiteral("Puantaj Seçim 1"), 1}, {QStringLiteral("Puantaj Seçim 2"), 2}}, qDosyaPoz,
        QStringLiteral("PUANTAJSECIM"), QStringLiteral("rbPuantajSecim"), nullptr);
    gbPuantajSecim->setObjectName(QStringLiteral("gbPuantajSecim"));
    // Each layout's sample below its button.
    auto *pictures = new QWidget(gbPuantajSecim);
    auto *row = new QHBoxLayout(pictures);
    row->setContentsMargins(0, 0, 0, 0);
    imgPuantajSecim1 = picture(pictures, "imgPuantajSecim1", 1);
    imgPuantajSecim2 = picture(pictures, "imgPuantajSecim2", 2);
    row->addWidget(imgPuantajSecim1);
    row->addWidget(imgPuantajSecim2);
    row->addStretch();
    // The cast holds only while ChoiceGroup arranges its buttons in a box layout. Another layout
    // class there would make this undefined behaviour.
    auto *groupLayout = static_cast<QBoxLayout *>(gbPuantajSecim->layout());
    // The direction must run downwards for the pictures to land under the buttons instead of
    // beside them.
    groupLayout->setDirection(QBoxLayout::TopToBottom);
    groupLayout->addWidget(pictures);
    addGroup(gbPuantajSecim);

    connect(lcbPuantajBirim, &QComboBox::currentTextChanged, this,
            &TFrmDosyaPozKaydiP12::lcbPuantajBirimPropertiesEditValueChanged);
}

void TFrmDosyaPozKaydiP12::lcbPuantajBirimPropertiesEditValueChanged()
{
    // Only a monthly price shows the deduction choice. Hiding the group does not clear the field,
    // so the row keeps its value.
    gbKesintiHesapYontemi->setVisible(lcbPuantajBirim->currentText() == QStringLiteral("Ay"));
}

// A new item starts with half days on, the fixed day method and the first timesheet layout.
void TFrmDosyaPozKaydiP12::newRecord(SqlDataSet &item)
{
    item.setValue(QStringLiteral("YARIM_GUN"), 1);
    item.setValue(kGunlukUcretKesinti, 1);
    item.setValue(QStringLiteral("PUANTAJSECIM"), 1);
}

void TFrmDosyaPozKaydiP12::rowReady()
{
    StandardItemForm::rowReady();
    // The signal fires only when the text changes. A row with the same unit as the one before
    // would leave the group's visibility unset, so the rule is applied here directly.
    lcbPuantajBirimPropertiesEditValueChanged();
}

// A unit changed by the user reaches the active payment's timesheet; the
// earlier payments were computed with the unit they have.
void TFrmDosyaPozKaydiP12::kindWrites(SqlDataSet &item)
{
    // degisti covers any change by the user, not just the unit, so the rewrite also runs when the
    // unit stayed the same. With payment 7 active and item 40 changed to "Ay", the call below is
    // made with 7, 40 and "Ay".
    if (addMode() || !gKalemFormu.degisti || gHakedisID <= 0)
        return;
    RewriteTimesheetUnit(gHakedisID, item.asInt(QStringLiteral("DOSYA_POZ_ID")), item.asString(kBirim));
}

// Hourly hire adds the hours of a full and a half day, and a rule for minutes that has a meaning
// only for the unit "Saat".
TfrmDosyaPozKaydiP13::TfrmDosyaPozKaydiP13()
    : StandardItemForm(13, QStringLiteral("P13 - Araç Kiralama - Saatlik"),
                       vehicleHire({QStringLiteral("Saat"), QStringLiteral("Gün"), QStringLiteral("Ay")}, false))
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP13"));
    gbMesaiSaatleri = new QGroupBox(QStringLiteral("Mesai Saatleri"));
    gbMesaiSaatleri->setObjectName(QStringLiteral("gbMesaiSaatleri"));
    edTamMesai = BoundAmount(gbMesaiSaatleri, "edTamMesai", qDosyaPoz, QStringLiteral("TAM_MESAI"));
    edYarimMesai = BoundAmount(gbMesaiSaatleri, "edYarimMesai", qDosyaPoz, QStringLiteral("YARIM_MESAI"));
    MakeShortEditor(edTamMesai, 8);
    MakeShortEditor(edYarimMesai, 8);
    auto *hours = new QFormLayout(gbMesaiSaatleri);
    hours->addRow(QStringLiteral("Günlük Normal Mesai Saati"), edTamMesai);
    hours->addRow(QStringLiteral("Yarım Günlük Çalışma Mesai Saati"), edYarimMesai);
    addGroup(gbMesaiSaatleri);

    gbDakikaHesabi = new QGroupBox(QStringLiteral("Dakika Hesabı"));
    gbDakikaHesabi->setObjectName(QStringLiteral("gbDakikaHesabi"));
    cbDakikaHesabi = new QCheckBox(QStringLiteral("Dakika Hesabında 0,30'u Yarım Saat Olarak Kabul Et"),
                                   gbDakikaHesabi);
    cbDakikaHesabi->setObjectName(QStringLiteral("cbDakikaHesabi"));
    // The half hour choice is kept in RESMITATILCALISMA, so code that needs this rule has to read
    // that column.
    bindField(cbDakikaHesabi, qDosyaPoz, QStringLiteral("RESMITATILCALISMA"));
    (new QVBoxLayout(gbDakikaHesabi))->addWidget(cbDakikaHesabi);
    addGroup(gbDakikaHesabi);

    connect(lcbPuantajBirim, &QComboBox::currentTextChanged, this,
            &TfrmDosyaPozKaydiP13::lcbPuantajBirimPropertiesEditValueChanged);
}

void TfrmDosyaPozKaydiP13::lcbPuantajBirimPropertiesEditValueChanged()
{
    // As on kind 12, hiding leaves the stored choice alone: a switch from "Saat" to "Gün" and back
    // shows the same tick.
    gbDakikaHesabi->setVisible(lcbPuantajBirim->currentText() == QStringLiteral("Saat"));
}

// A new item works the hours of the general settings; an item keeps its own.
void TfrmDosyaPozKaydiP13::rowReady()
{
    // The base goes first so that the hours are written into a row it has finished preparing.
    StandardItemForm::rowReady();
    if (addMode())
        TakeShiftHours(*qDosyaPoz);
    lcbPuantajBirimPropertiesEditValueChanged();
}

void ShowDosyaPozKaydiP08(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP08, AddMode);
}

void ShowDosyaPozKaydiP12(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP12, AddMode);
}

void ShowDosyaPozKaydiP13(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP13, AddMode);
}
