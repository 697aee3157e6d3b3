#pragma once

#include "StandardItemForm.h"

class ChoiceGroup;
class QButtonGroup;

// "P18 - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti" (kind 20): a toll
// paid as spent, so its unit price is 1 and there is no unit or quantity; a
// service file that computes price differences by article 1 or 3 asks
// whether the item takes part in them.
class TFrmDosyaPozKaydiP18 : public StandardItemForm
{
public:
    TFrmDosyaPozKaydiP18();

    ChoiceGroup *rgFFHESAPLA;
    QButtonGroup *ffHesapla;

protected:
    void newRecord(SqlDataSet &item) override;
    void prepareKind() override;
};

void ShowDosyaPozKaydiP18(bool AddMode);
