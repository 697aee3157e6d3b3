/*
 * Configures the shared monthly price screen for ELEKTRIK_ENDEKS with the Base table kind and runs
 * it modally from the stack.
 */
#include "TFrmFFEsasElektrikEndeksler.h"

TFrmFFEsasElektrikEndeksler::TFrmFFEsasElektrikEndeksler()
    : ElectricityPriceScreen(QStringLiteral("FrmFFEsasElektrikEndeksler"),
                             QStringLiteral("F.F. Esas Elektrik Endeksler (A1-A2)"),
                             QStringLiteral("ELEKTRIK_ENDEKS"), ElectricityPriceTable::Base)
{}

void ShowFFEsasElektrikEndeksler()
{
    TFrmFFEsasElektrikEndeksler form;
    form.exec();
}
