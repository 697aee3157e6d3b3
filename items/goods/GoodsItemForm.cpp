/*
 * Builds the extra groups that goods item forms put on the standard form and keeps them in step
 * with the current row. A derived constructor picks its groups with addStockCode, addIndexKind or
 * addLookupGroup; pointers of groups it leaves out stay null, which is why prepareKind and
 * rowReady test them. prepareKind refills the index list, and rowReady settles the pool box and
 * the stock code panel for the row. GoodsImport stands apart and describes the import sheet.
 */
#include "GoodsItemForm.h"

#include "FieldBinding.h"
#include "FormRows.h"
#include "GoodsKindRules.h"
#include "SqlDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kKdv = QStringLiteral("KDV");

} // namespace

void GoodsItemForm::addStockCode()
{
    // Label and editor on a panel of their own: a bound editor enables
    // itself whenever it shows a row, the panel follows the pool box.
    PnlStokKodu = new QWidget(PPozTanim);
    PnlStokKodu->setObjectName(QStringLiteral("PnlStokKodu"));
    edStokKodu = new QLineEdit(PnlStokKodu);
    edStokKodu->setObjectName(QStringLiteral("edStokKodu"));
    edStokKodu->setMaxLength(50);
    MakeShortEditor(edStokKodu, 20);
    bindField(edStokKodu, qDosyaPoz, QStringLiteral("STOKKODU"));
    LblStokKodu = new QLabel(QStringLiteral("Stok Kodu"), PnlStokKodu);
    LblStokKodu->setObjectName(QStringLiteral("LblStokKodu"));
    auto *row = new QHBoxLayout(PnlStokKodu);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(LblStokKodu);
    row->addWidget(edStokKodu);
    row->addStretch();
    addGroup(PnlStokKodu);
    auto *note =
        new QLabel(QStringLiteral("NOT : Mal alımlarına ilişkin detaylı istatistiksel veri almak "
                                  "istiyorsanız tanımladığınız kalemleri \"Stok Kodu\" girerek "
                                  "Mal/Hizmet Kalemleri Havuzuna kaydetmeniz gerekir."),
                   PPozTanim);
    note->setObjectName(QStringLiteral("LblNot"));
    note->setWordWrap(true);
    // The whole width, so that the wrapped lines get their height.
    addGroup(note, {});
    connect(CBPozKayitEkle, &QCheckBox::toggled, this, &GoodsItemForm::followPoolBox);
    // toggled fires only on a change, so the first state of the panel has to be set by hand.
    followPoolBox();
}

void GoodsItemForm::followPoolBox()
{
    PnlStokKodu->setEnabled(CBPozKayitEkle->isChecked());
}

void GoodsItemForm::addIndexKind()
{
    gbEndeks = addLookupGroup(QStringLiteral("gbEndeks"), QStringLiteral("Fiyat Farkı"),
                              QStringLiteral("Endeks Tipi"), QStringLiteral("ENDEKS_ID"), 40);
    // The group holds a single combo box, so a search by type finds it; addLookupGroup leaves it
    // unnamed.
    Ed_EndeksID = gbEndeks->findChild<QComboBox *>();
    Ed_EndeksID->setObjectName(QStringLiteral("Ed_EndeksID"));
}

QGroupBox *GoodsItemForm::addLookupGroup(const QString &name, const QString &title,
                                         const QString &caption, const QString &field,
                                         int characters)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(name);
    auto *lookup = new QComboBox(group);
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookup->setMinimumContentsLength(characters);
    (new QFormLayout(group))->addRow(caption, lookup);
    addGroup(group);
    bindField(lookup, qDosyaPoz, field);
    // activated comes only from a choice by the user, so refilling the list or setting its index
    // in code does not count as a change.
    connect(lookup, &QComboBox::activated, this, [] { gKalemFormu.degisti = true; });
    return group;
}

void GoodsItemForm::prepareKind()
{
    StandardItemForm::prepareKind();
    if (Ed_EndeksID) {
        // Without the clear, a second run on the same form would list each kind twice.
        Ed_EndeksID->clear();
        Ed_EndeksID->addItem(QString(), 0);
        for (const LookupRow &row : IndexKindRows())
            Ed_EndeksID->addItem(row.text, row.id);
    }
}

void GoodsItemForm::rowReady()
{
    StandardItemForm::rowReady();
    if (edStokKodu) {
        const bool hasStockCode =
            !qDosyaPoz->asString(QStringLiteral("STOKKODU")).trimmed().isEmpty();
        // A code of blanks counts as none. When editing, a stored "A-1" locks the box and an empty
        // code leaves it open; when adding, it is open whatever the code.
        CBPozKayitEkle->setEnabled(addMode() || !hasStockCode);
        followPoolBox();
    }
}

void GoodsItemForm::presetVat()
{
    qDosyaPoz->setValue(kKdv, 20);
}

void GoodsItemForm::zeroNullVat(SqlDataSet &item)
{
    if (item.value(kKdv).isNull())
        item.setValue(kKdv, 0);
}

// Needs addIndexKind first, since gbEndeks is used untested. The flag keeps the decision itself,
// because Qt also reports a widget as not visible while its form is hidden.
void GoodsItemForm::setIndexShown(bool shown)
{
    indexShown_ = shown;
    gbEndeks->setVisible(shown);
}

ItemImportLayout GoodsImport(const QString &sampleTitle, bool vatAlwaysRead, bool progress)
{
    ItemImportLayout layout;
    layout.columns = 6;
    layout.sampleTitle = sampleTitle;
    layout.progress = progress;
    // The flag is captured by value because the function object outlives this call. With
    // vatAlwaysRead false, the rate is asked for only in files with cokluKdv set.
    layout.writeCells = [vatAlwaysRead](const ItemSheetRow &row, SqlDataSet &item,
                                        const ItemFileContext &file) {
        PutGoodsCells(row, item, vatAlwaysRead || file.cokluKdv);
    };
    return layout;
}
