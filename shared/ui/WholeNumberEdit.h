#pragma once

#include "AmountEdit.h"

// The amount editor for a count (decimal places, hours, percentages): whole
// numbers between a lowest and a highest value, typed like every other
// number. A number outside the range is refused when the user leaves the
// field, with a message naming the field, and the last number comes back;
// an emptied field takes the lowest value.
class WholeNumberEdit : public AmountEdit
{
    Q_OBJECT
public:
    explicit WholeNumberEdit(int minimum, int maximum, QWidget *parent = nullptr);

    int number() const;
    void setNumber(int number);

private:
    void checkRange();

    int minimum_;
    int maximum_;
    int last_;
};
