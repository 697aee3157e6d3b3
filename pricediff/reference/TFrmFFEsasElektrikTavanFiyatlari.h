#pragma once

#include "ElectricityPriceScreen.h"

// "F.F. Esas Elektrik Tavan Fiyatları": the electricity ceiling prices by month.
class TFrmFFEsasElektrikTavanFiyatlari : public ElectricityPriceScreen
{
    Q_OBJECT
public:
    TFrmFFEsasElektrikTavanFiyatlari();
};

void ShowFFEsasElektrikTavanFiyatlari();
