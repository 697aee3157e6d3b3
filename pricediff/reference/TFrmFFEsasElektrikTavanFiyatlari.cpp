/*
 * Configures the shared monthly price screen for ELEKTRIK_TAVAN_FIYAT with the Ceiling table kind;
 * the form lives on the stack until exec returns.
 */
#include "TFrmFFEsasElektrikTavanFiyatlari.h"

TFrmFFEsasElektrikTavanFiyatlari::TFrmFFEsasElektrikTavanFiyatlari()
    : ElectricityPriceScreen(QStringLiteral("FrmFFEsasElektrikTavanFiyatlari"),
                             QStringLiteral("F.F. Esas Elektrik Tavan Fiyatları"),
                             QStringLiteral("ELEKTRIK_TAVAN_FIYAT"), ElectricityPriceTable::Ceiling)
{}

void ShowFFEsasElektrikTavanFiyatlari()
{
    TFrmFFEsasElektrikTavanFiyatlari form;
    form.exec();
}
