#pragma once

#include "ItemChecks.h"
#include "ItemSheetImport.h"
#include <QStringList>
#include "TifrmDosyaPozKaydi.h"

// What a standard kind puts on its form. The defaults are a kind with unit,
// quantity, unit price or percentage, VAT and one withholding rate on a
// single page.
struct StandardItemLayout
{
    enum class Withholding
    {
        None,
        Rate,  // one rate (TEVKIFAT_ORAN_ID)
        Split, // a vehicle and a driver price, each with its rate
    };
    bool holidayPage = false;     // a second page "Tatil Günleri Seçimi"
    bool unitAndQuantity = true;  // "Birimi", "Miktarı"
    bool quantityField = true;    // "Miktarı" shown with the unit
    bool quantityRequired = true;
    // The units to choose from (lcbPuantajBirim) where the unit is not typed.
    QStringList unitChoices;
    QString nameText = QStringLiteral("Kalem Tanımı Giriniz!"); // the warning of an empty name
    bool priceGroups = true;      // "Birim Fiyatı" or "Pursantaj %" by contract type
    bool vat = true;              // shown when the file uses several VAT rates
    bool vatAlwaysShown = false;  // fuel and goods kinds show it in every file
    Withholding withholding = Withholding::Rate;
    bool holidayClickChanges = false; // a click on the holidays marks the item changed
    // "Excelden Al" and the sample sheet, for the kinds that import items.
    ItemImportLayout import;
};

// The template of the item forms of the standard kinds (4 to 18 and 20 to
// 26): the fields of the layout on the first page, their visibility and
// enabling by the file's options, the checks in their fixed order, the
// vehicle/driver withholding split and, for two-page kinds, the holiday page
// behind "İleri". A kind derives from it, declares its layout and adds what
// is its own through these hooks:
//   - newRecord (base): its defaults of a new row;
//   - prepareKind: its groups by the file (call the template's first);
//   - rowReady (base): values set at every prepare (call the template's first);
//   - kindRules: its checks (step 6, after VAT, before the split);
//     kindRulesBeforeVat: those that come before the VAT check;
//     kindRulesAfterUnit: those right after the unit's;
//   - beforeItemPost, kindWrites (base): values set before every post and
//     the rows it writes beside the item;
//   - addGroup, topFields (base): its own editors on the first page;
//   - layout.import: the columns of its spreadsheet import.
// The opener is ShowItemForm with the kind's form variable.
class StandardItemForm : public TifrmDosyaPozKaydi
{
    Q_OBJECT
public:
    StandardItemForm(int kind, const QString &title, const StandardItemLayout &layout);

    QLineEdit *EDBIRIMI = nullptr;
    QComboBox *lcbPuantajBirim = nullptr; // the unit of layout.unitChoices
    AmountEdit *EDMIKTAR = nullptr;
    QGroupBox *gbBirimFiyat = nullptr;
    AmountEdit *EDBIRIM_FIYATI = nullptr;
    QGroupBox *gbPursantaj = nullptr;
    AmountEdit *EDPURSANTAJ = nullptr;
    // The withholding split.
    AmountEdit *edBFArac = nullptr;
    AmountEdit *edBFSofor = nullptr;
    QComboBox *edTevkifatSofor = nullptr;
    AmountEdit *edBFTevkifat = nullptr;
    QWidget *PTatilGunleri = nullptr;
    QLabel *LblTatilBaslik = nullptr; // the holiday page's caption
    // The importing kinds' "Excelden Al" and sample sheet.
    QAction *AcExceldenAl = nullptr;
    QAction *AcSablonAc = nullptr;
    QWidget *PnlExcel = nullptr;

    const StandardItemLayout &itemLayout() const { return layout_; }

    // The import a kind's layout declares; a kind with a layout of its own
    // runs its own.
    virtual void AcExceldenAlExecute();
    void AcSablonAcExecute();

protected:
    void prepareKind() override;
    bool kindChecks() final;
    virtual bool kindRules() { return true; }
    // A kind's checks that come before the VAT check.
    virtual bool kindRulesBeforeVat() { return true; }
    // A kind's checks right after the unit's, before the price.
    virtual bool kindRulesAfterUnit() { return true; }
    bool storesHolidays() const override { return layout_.holidayPage; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A group of the kind's own below the template's on the first page.
    void addGroup(QWidget *group, Qt::Alignment alignment = Qt::AlignLeft);

private:
    void buildUnitAndQuantity();
    void buildPriceGroups();
    void buildSplit();
    void buildHolidayPage();
    void buildImport();
    QWidget *editorOf(const QString &field) const;

    StandardItemLayout layout_;
    QVBoxLayout *groups_;
};
