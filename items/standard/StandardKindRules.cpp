/*
 * Reads the working hours from the global settings and decides from the file's data whether the
 * price-difference choice is shown.
 */
#include "StandardKindRules.h"

#include "DbHelpers.h"
#include "SettingsStore.h"

ShiftHours ReadShiftHours()
{
    return {Decimal::fromDouble(ReadSettingFloat(QStringLiteral("NORMAL_MESAI"), ScopeGlobal, 0, 0)),
            Decimal(ReadSettingInt(QStringLiteral("YARIM_MESAI"), ScopeGlobal, 0, 0))};
}

bool PriceDifferenceChoiceShown(int dosyaId, int teminTuru)
{
    // Other values are settled without a query.
    if (teminTuru != 3)
        return false;
    // The fallback 0 hides the choice, as only 1 and 3 show it.
    const int madde = QueryScalarDefault(QStringLiteral("SELECT FIYAT_FARKI_MADDE FROM DOSYA WHERE DOSYA_ID = "
                                                        ":PrmDosyaID"),
                                         0, {{QStringLiteral(":PrmDosyaID"), dosyaId}})
                          .toInt();
    return madde == 1 || madde == 3;
}
