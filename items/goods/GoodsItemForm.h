#pragma once

#include "StandardItemForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

// What the goods kinds (11, 15, 25, 26) add to the template, each taking the
// parts it has: the stock code under which an item goes into the item pool
// (kinds 11 and 25) and the index kind of the goods price difference (kinds
// 11, 15 and 26).
class GoodsItemForm : public StandardItemForm
{
    Q_OBJECT
public:
    using StandardItemForm::StandardItemForm;

    QWidget *PnlStokKodu = nullptr;
    QLabel *LblStokKodu = nullptr;
    QLineEdit *edStokKodu = nullptr;
    QGroupBox *gbEndeks = nullptr;
    QComboBox *Ed_EndeksID = nullptr;

protected:
    // "Stok Kodu" and the note below the fields: the code is typed only while
    // "Mal/Hizmet Kalem Havuzuna Kaydet" is checked, and an item that
    // already has one cannot go into the pool again from its edit.
    void addStockCode();
    // "Endeks Tipi": an empty first line clears the index, which stores 0.
    void addIndexKind();
    // A group with a drop-down list bound to the field; a choice counts as
    // a change by the user.
    QGroupBox *addLookupGroup(const QString &name, const QString &title, const QString &caption,
                              const QString &field, int characters);

    void prepareKind() override;
    void rowReady() override;

    // The goods VAT default of a new item: 20.
    void presetVat();
    // An item stored without a VAT rate gets 0.
    static void zeroNullVat(SqlDataSet &item);
    void setIndexShown(bool shown);
    bool indexShown() const { return indexShown_; }

private:
    void followPoolBox();

    bool indexShown_ = false;
};

// The standard six columns of the goods imports: number, description, unit,
// quantity, unit price and VAT rate.
ItemImportLayout GoodsImport(const QString &sampleTitle, bool vatAlwaysRead, bool progress);
