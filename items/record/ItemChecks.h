#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

// The checks a standard item form runs before its item is stored, without
// the form: which fields must hold a value, in the order the user is asked
// for them, and the two rules that compare amounts. The form looks up the
// editor of each field and warns through its required-field check; the
// number check against the file's other items follows the kind's own rules.
class ItemChecks
{
public:
    // What the kind puts on its form.
    struct Fields
    {
        bool unitAndQuantity = true; // BIRIM and MIKTAR
        bool quantityRequired = true;
        bool priceGroups = true;     // BIRIM_FIYATI or PURSANTAJ by contract type
        bool vat = true;             // KDV, when the file uses several rates
        bool split = false;          // the vehicle/driver withholding split
        QString nameText = QStringLiteral("Kalem Tanımı Giriniz!"); // TANIMI's warning
        bool workersAndDuration = false; // ISCISAY and ISCISURE after the unit (labour kinds)
    };
    // What the file decides.
    struct File
    {
        int sozlesmeTipi = 0; // 1 lump sum, 2 unit price
        bool cokluKdv = false;
    };

    // One step of the checks before the kind's rules.
    struct Step
    {
        enum Kind
        {
            Required,        // the field needs a value; text is the warning
            PercentageTotal, // the lump-sum total may not pass 100
        };
        Kind kind;
        QString field;
        QString text;
    };

    ItemChecks(Fields fields, File file) : fields_(fields), file_(file) {}

    // Number, name, unit (with the workers and the duration), quantity, unit
    // price or percentage (with the file's total after it), VAT.
    QList<Step> stepsBeforeKindRules() const;
    bool checksSplit() const { return fields_.split; }

    static const QString &percentageTotalText();
    // Whether the item's percentage brings the file past 100 (exactly 100
    // passes); a percentage without a value adds nothing.
    static bool percentageTotalExceeded(const Decimal &otherItems, const QVariant &pursantaj);

    static const QString &splitMismatchText();
    // calcBFTevkifat: the vehicle and the driver price together; a price
    // without a value counts as 0.
    static Decimal splitTotal(const QVariant &bfArac, const QVariant &bfSofor);
    // A split that was filled in must add up to the unit price; a split left
    // at 0 is not checked. A unit price without a value (lump-sum files)
    // counts as 0, so a filled-in split is refused there.
    static bool splitMismatch(const QVariant &birimFiyati, const QVariant &bfArac,
                              const QVariant &bfSofor);

private:
    Fields fields_;
    File file_;
};
