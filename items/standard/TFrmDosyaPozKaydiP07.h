#pragma once

#include "StandardItemForm.h"

// "P07-Çöp Toplama Çizelgesi": the quantity is not asked; a new item works
// half days on Saturdays, and every item takes the working hours of the
// general settings whenever it is opened.
class TFrmDosyaPozKaydiP07 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP07();

protected:
    void newRecord(SqlDataSet &item) override;
    void rowReady() override;
};

void ShowDosyaPozKaydiP07(bool AddMode);
