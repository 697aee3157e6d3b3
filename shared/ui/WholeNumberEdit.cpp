/*
 * Holds an amount editor to whole numbers within its range by checking on valueChanged. An
 * accepted number becomes last_, which checkRange puts back when a later value is fractional or
 * out of range.
 */
#include "WholeNumberEdit.h"

#include "Dialogs.h"

WholeNumberEdit::WholeNumberEdit(int minimum, int maximum, QWidget *parent)
    : AmountEdit(parent), minimum_(minimum), maximum_(maximum), last_(minimum)
{
    setDecimals(0);
    setAllowNegative(minimum < 0);
    AmountEdit::setValue(Decimal(minimum));
    connect(this, &AmountEdit::valueChanged, this, &WholeNumberEdit::checkRange);
}

int WholeNumberEdit::number() const
{
    const std::optional<Decimal> held = value();
    return held ? int(held->rounded(0).toInt64()) : minimum_;
}

void WholeNumberEdit::setNumber(int number)
{
    // Clamps without a message: 12 in a field of 0 to 10 becomes 10.
    AmountEdit::setValue(Decimal(qBound(minimum_, number, maximum_)));
}

void WholeNumberEdit::checkRange()
{
    const std::optional<Decimal> held = value();
    if (!held) {
        AmountEdit::setValue(Decimal(minimum_));
        return;
    }
    // With a range of 0 to 10 and last_ at 3, 4.5 differs from its rounded value and 12 passes the
    // maximum, so both bring back 3.
    const bool whole = held->rounded(0) == *held;
    if (whole && *held >= Decimal(minimum_) && *held <= Decimal(maximum_)) {
        last_ = int(held->toInt64());
        return;
    }
    const QString typed = displayText(held);
    AmountEdit::setValue(Decimal(last_));
    DlgWarning(QStringLiteral("\"%1\" İçin Girilen %2 Kabul Edilmez: %3 ile %4 Arasında Bir Tam "
                              "Sayı Giriniz..!")
                   .arg(fieldName(), typed)
                   .arg(minimum_)
                   .arg(maximum_));
}
