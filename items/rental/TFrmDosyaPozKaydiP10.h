#pragma once

#include "GoodsItemForm.h"

// "P10-Akaryakıt Çizelgesi" (kind 10): fuel bought by fuel kind, one item per
// kind in a file unless the user asks for a repeat, which the database may
// still refuse.
class TFrmDosyaPozKaydiP10 : public GoodsItemForm
{
public:
    TFrmDosyaPozKaydiP10();

    QComboBox *EDAKARYAKIT_ID;

protected:
    void prepareKind() override;
    void rowReady() override;
    bool kindRules() override;
    void beforeItemPost(SqlDataSet &item) override;
};

void ShowDosyaPozKaydiP10(bool AddMode);
