/*
 * Defines the forms of item kinds 11, 15, 25 and 26 on top of GoodsItemForm; the class numbers
 * differ from the kinds for P23 (25) and P24 (26). Each constructor picks the layout, the import
 * and the groups, and prepareKind then shows or hides groups by the values of file(). Starting
 * values come from newRecord or, for kinds 11 and 25, from rowReady in add mode, and
 * beforeItemPost fills what an item must not lack. The Show functions hand each form's own pointer
 * to ShowItemForm.
 */
#include "GoodsKindForms.h"

#include "ChoiceGroup.h"
#include "DmDosya.h"
#include "GoodsKindRules.h"
#include "SqlDataSet.h"
#include "StandardKindRules.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// A QPointer turns null by itself when its form is destroyed, so none of these can be left
// pointing at a deleted form.
QPointer<TFrmDosyaPozKaydiP11> frmDosyaPozKaydiP11;
QPointer<TFrmDosyaPozKaydiP15> frmDosyaPozKaydiP15;
QPointer<TFrmDosyaPozKaydiP23> frmDosyaPozKaydiP23;
QPointer<TFrmDosyaPozKaydiP24> frmDosyaPozKaydiP24;

const QString kEndeksId = QStringLiteral("ENDEKS_ID");
const QString kFfHesapla = QStringLiteral("FFHESAPLA");

StandardItemLayout goodsLayout(bool vatAlwaysShown, ItemImportLayout import)
{
    StandardItemLayout layout;
    layout.vatAlwaysShown = vatAlwaysShown;
    layout.import = std::move(import);
    return layout;
}

ItemImportLayout importP11()
{
    ItemImportLayout import = GoodsImport(QStringLiteral("P11 Şablonu"), true, true);
    import.sampleCaption = QStringLiteral("Sablon Aç");
    return import;
}

// The sixth column of a kind-26 sheet names the index kind where the file
// has one; else it is the VAT rate of files with several rates.
ItemImportLayout importP24()
{
    // The writeCells set by GoodsImport is replaced below, so the false passed here has no effect
    // on kind 26.
    ItemImportLayout import = GoodsImport(QStringLiteral("P24 Şablonu"), false, true);
    import.writeCells = [](const ItemSheetRow &row, SqlDataSet &item, const ItemFileContext &file) {
        // The false leaves the sixth column to the branches below, which give it one of two
        // meanings.
        PutGoodsCells(row, item, false);
    // The index goes first: in a file that shows it, the sixth column is never taken as a rate,
    // even with cokluKdv set.
    if (Kind26IndexShown(file)) {
        // Columns count from 0, so 5 is the sixth. An empty cell leaves the index as it is, while
        // a text that matches no name stores 0.
        const QString index = row.text(5);
        if (!index.isEmpty())
            item.setValue(kEndeksId, IndexIdByNamePrefix(index));
    } else if (file.cokluKdv) {
        row.putNumber(item, QStringLiteral("KDV"), 5);
    }
};
return import;
} // namespace

// A Null id means that the lookup found nothing; the field then keeps its value instead of being
// overwritten with Null.
void setIfFound(SqlDataSet &item, const QString &field, const QVariant &id)
{
    if (!id.isNull())
        item.setValue(field, id);
}

// Kind 26 items always take part in the price difference.
void includeInPriceDifference(SqlDataSet &item)
{
    // Null and 0 become 1, and a 1 is not written again. Null is tested first, so asInt is not
    // asked about it.
    if (item.value(kFfHesapla).isNull() || item.asInt(kFfHesapla) != 1)
        item.setValue(kFfHesapla, 1);
}

} // namespace

TFrmDosyaPozKaydiP11::TFrmDosyaPozKaydiP11()
    : GoodsItemForm(11, QStringLiteral("P11-Diğer Mal Alımları"), goodsLayout(true, importP11()))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP11"));
    addIndexKind();
    addStockCode();
}

void TFrmDosyaPozKaydiP11::prepareKind()
{
    GoodsItemForm::prepareKind();
    setIndexShown(Kind11IndexShown(file()));
}

void TFrmDosyaPozKaydiP11::rowReady()
{
    GoodsItemForm::rowReady();
    if (!addMode())
        return;
    // The number is not an id and is looked up first; 0 means no preset. With teminTuru 2 and
    // ffMadde 3, for example, index number 280 is looked up. An item being edited has left above
    // and keeps its own index and rate.
    if (const int number = Kind11IndexNumber(file()))
        setIfFound(*qDosyaPoz, kEndeksId, IndexIdByNumber(number));
    presetVat();
}

void TFrmDosyaPozKaydiP11::beforeItemPost(SqlDataSet &item)
{
    zeroNullVat(item);
}

TFrmDosyaPozKaydiP15::TFrmDosyaPozKaydiP15()
    : GoodsItemForm(15, QStringLiteral("P15-Hizmet İçin Mal Alımı "),
                    goodsLayout(false, GoodsImport(QStringLiteral("P15 Şablonu"), false, true)))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP15"));
    addIndexKind();
    gbFF = PriceDifferenceChoice(qDosyaPoz, this);
    addGroup(gbFF);
}

void TFrmDosyaPozKaydiP15::newRecord(SqlDataSet &item)
{
    // A new item starts inside the price difference; gbFF is shown in the files where it may be
    // taken out.
    item.setValue(kFfHesapla, 1);
}

void TFrmDosyaPozKaydiP15::prepareKind()
{
    GoodsItemForm::prepareKind();
    setIndexShown(Kind15IndexShown(file()));
    gbFF->setVisible(PriceDifferenceChoiceShown(file().dosyaId, file().teminTuru));
}

TFrmDosyaPozKaydiP23::TFrmDosyaPozKaydiP23()
    : GoodsItemForm(25, QStringLiteral("P23-Yedek Parça Alımı"),
                    goodsLayout(true, GoodsImport(QStringLiteral("P23 Şablonu"), false, false)))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP23"));
    addStockCode();
}

void TFrmDosyaPozKaydiP23::rowReady()
{
    GoodsItemForm::rowReady();
    // Only a new item gets the default, so that opening a stored one does not replace its rate.
    if (addMode())
        presetVat();
}

void TFrmDosyaPozKaydiP23::beforeItemPost(SqlDataSet &item)
{
    zeroNullVat(item);
}

TFrmDosyaPozKaydiP24::TFrmDosyaPozKaydiP24()
    : GoodsItemForm(26, QStringLiteral("P24- Elektronik Haberleşme"),
                    goodsLayout(false, importP24()))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP24"));
    addIndexKind();
    gbOIV = addLookupGroup(QStringLiteral("gbOIV"), QStringLiteral("Özel İletişim Vergisi"),
                           QStringLiteral("ÖİV Oranı"), QStringLiteral("OIV_TIP_ID"), 100);
    Ed_OIVTip = gbOIV->findChild<QComboBox *>();
    Ed_OIVTip->setObjectName(QStringLiteral("Ed_OIVTip"));
}

void TFrmDosyaPozKaydiP24::newRecord(SqlDataSet &item)
{
    item.setValue(kFfHesapla, 1);
    item.setValue(QStringLiteral("OIV_TIP_ID"), 1);
    // The index is preset only where its group is shown; in other files the user could neither see
    // nor change it.
    if (Kind26IndexShown(file()))
        setIfFound(item, kEndeksId, GeneralIndexId());
}

// The items of an archived file are never written, not even by opening.
void TFrmDosyaPozKaydiP24::prepareKind()
{
    GoodsItemForm::prepareKind();
    // This updates the kind-26 items of the whole file in the table, not just the item being
    // opened.
    if (!file().arsivde)
        IncludeCommunicationItems(file().dosyaId);
    // Unlike the index list, this one gets no empty line, so every line stands for a tax kind.
    Ed_OIVTip->clear();
    for (const LookupRow &row : OivTipRows())
        Ed_OIVTip->addItem(row.text, row.id);
    setIndexShown(Kind26IndexShown(file()));
}

void TFrmDosyaPozKaydiP24::rowReady()
{
    GoodsItemForm::rowReady();
    // A new item already has its 1 from newRecord. For a stored one this also covers Null, which
    // the update in prepareKind passes over.
    if (!addMode() && !file().arsivde)
        includeInPriceDifference(*qDosyaPoz);
}

bool TFrmDosyaPozKaydiP24::kindRules()
{
    // A true from BosAlanKontrol fails the rule. The tax kind is checked first, and the index only
    // when its group is shown, since a hidden list could not be filled in.
    if (BosAlanKontrol(Ed_OIVTip, QStringLiteral("ÖİV Tipini Seçmelisiniz!"), 0))
        return false;
    return !(indexShown() &&
             BosAlanKontrol(Ed_EndeksID, QStringLiteral("Endeks Tipini Seçmelisiniz!"), 0));
}

void TFrmDosyaPozKaydiP24::beforeItemPost(SqlDataSet &item)
{
    includeInPriceDifference(item);
}

void ShowDosyaPozKaydiP11(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP11, AddMode);
}

void ShowDosyaPozKaydiP15(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP15, AddMode);
}

void ShowDosyaPozKaydiP23(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP23, AddMode);
}

void ShowDosyaPozKaydiP24(bool AddMode)
{
    // Without a TdmDosya instance the reload is skipped and the form opens with the values at
    // hand.
    if (TdmDosya *data = TdmDosya::instance())
        data->LoadDosyaGlobals();
    ShowItemForm(frmDosyaPozKaydiP24, AddMode);
}
