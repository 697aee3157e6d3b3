#pragma once

#include "ElectricityPriceScreen.h"

// "F.F. Esas Elektrik Endeksler (A1-A2)": the electricity base prices (A1 and A2 of the goods
// formula) by month.
class TFrmFFEsasElektrikEndeksler : public ElectricityPriceScreen
{
    Q_OBJECT
public:
    TFrmFFEsasElektrikEndeksler();
};

void ShowFFEsasElektrikEndeksler();
