#pragma once

#include "StandardItemForm.h"

// "P17- Düz Metraj" (kind 18): whatever changed the row's kind on the way,
// the item is stored as kind 18.
class TFrmDosyaPozKaydiP17 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP17();

protected:
    void newRecord(SqlDataSet &item) override;
    void beforeItemPost(SqlDataSet &item) override;
};

void ShowDosyaPozKaydiP17(bool AddMode);
