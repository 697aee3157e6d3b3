#pragma once

#include "FuelPriceScreen.h"

// "Akaryakıt Bayi Satış Fiyatları": the VAT-inclusive dealer price of each
// fuel kind on each day of one month, one column per day captioned with its
// date.
class TFrmAkaryakitBayiSatis : public FuelPriceScreen
{
    Q_OBJECT
public:
    TFrmAkaryakitBayiSatis();

    QComboBox *CbAy;

    int shownMonth() const;

protected:
    void fillPeriod() override;
    void bindPeriod() override;
    void restoreShownPeriod() override;
    bool replaceTable() override;
    void layoutColumns() override;
};

void ShowAkaryakitBayiSatis();
