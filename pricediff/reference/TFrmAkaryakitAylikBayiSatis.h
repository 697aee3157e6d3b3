#pragma once

#include "FuelPriceScreen.h"

class QLabel;

// "Aylık Ortalama Akaryakıt Bayi Satış Fiyatları": the monthly average dealer
// price of each fuel kind over one year.
class TFrmAkaryakitAylikBayiSatis : public FuelPriceScreen
{
    Q_OBJECT
public:
    TFrmAkaryakitAylikBayiSatis();

    // The caption of the month columns: the shown year.
    QLabel *LblYilBandi;

protected:
    void fillPeriod() override;
    void bindPeriod() override;
    void restoreShownPeriod() override;
    bool replaceTable() override;
    void layoutColumns() override;
};

void ShowAkaryakitAylikBayiSatis();
