/*
 * Turns a numeric tag into decimal places and number masks, using fixed values or the decimals in
 * the settings. The settings handed over last are kept here in one copy, which the two Apply
 * functions read at the moment of the call; editors formatted earlier are not touched by a later
 * change. The lookups by tag work from the settings passed to them.
 */
#include "NumberFormatRules.h"

#include "AmountEdit.h"
#include "NumberFormat.h"

namespace {

NumberFormatSettings settingsInForce;

const QString TL = QStringLiteral(" TL");

// The suffix goes into the display mask alone; the edit mask stays without a unit.
NumberFormatRule byDecimals(int decimals, const QString &suffix = {})
{
    return {decimals, NumberFormatMask(decimals) + suffix, NumberFormatMask(decimals)};
}

NumberFormatRule fixed(int decimals, const QString &mask)
{
    return {decimals, mask, mask};
}

// The zeros after the decimal point of a mask: places(5) is "00000".
QString places(int decimals) { return QString(decimals, QLatin1Char('0')); }

void applyRule(AmountEdit *edit, const std::optional<NumberFormatRule> &rule)
{
    if (!edit || !rule)
        return;
    edit->setDecimals(rule->decimals);
    // The editor takes a suffix rather than a mask, so the unit is read back from the mask's end:
    // "0,.00 TL" gives " TL", while "0,.00" clears a suffix set before.
    edit->setSuffix(rule->displayMask.endsWith(TL) ? TL : QString());
}

} // namespace

void SetNumberFormatSettings(const NumberFormatSettings &settings) { settingsInForce = settings; }

const NumberFormatSettings &CurrentNumberFormatSettings() { return settingsInForce; }

std::optional<NumberFormatRule> NumberFormatForTag(FormatPlace place, int tag,
                                                   const NumberFormatSettings &settings)
{
    const DecimalSet &file = settings.file;
    const bool vertical = place == FormatPlace::VerticalGrid;
    // Currency editors number their tags differently: 2 is two fixed places here, but unit-price
    // decimals with TL in the grids below.
    if (place == FormatPlace::CurrencyEdit) {
        switch (tag) {
        case 1: return byDecimals(file.onBas);
        case 2: return fixed(2, QStringLiteral("0,.00"));
        case 3: return byDecimals(file.birimFiyat, TL);
        case 4: return byDecimals(file.pursantaj);
        case 5: return fixed(5, QStringLiteral("0,.") + places(5));
        case 7: return fixed(7, QStringLiteral("0,.") + places(7));
        default: return std::nullopt;
        }
    }
    switch (tag) {
    case 0: return byDecimals(file.onBas);
    case 1: return fixed(2, QStringLiteral("0,.00 TL"));
    case 2: return byDecimals(file.birimFiyat, TL);
    case 3: return byDecimals(file.pursantaj);
    case 4:
        if (vertical)
            return std::nullopt;
        return byDecimals(file.ffKat);
    case 5:
    case 7:
        if (place == FormatPlace::BandedGrid)
            return std::nullopt;
        // The tag itself is the number of places: 5 gives ",0.00000" in a plain grid and
        // "0,.00000" in a vertical one.
        return fixed(tag, (vertical ? QStringLiteral("0,.") : QStringLiteral(",0.")) + places(tag));
    default: return std::nullopt;
    }
}

// Tag 2 reads ffKat here, not birimFiyat as in the grids.
std::optional<QString> FieldDisplayFormatForTag(int tag, bool programWide,
                                                const NumberFormatSettings &settings)
{
    const DecimalSet &set = programWide ? settings.program : settings.file;
    switch (tag) {
    case 0: return NumberFormatMask(set.onBas);
    case 1: return QStringLiteral("0,.00 TL");
    case 2: return NumberFormatMask(set.ffKat);
    case 3: return NumberFormatMask(set.pursantaj);
    default: return std::nullopt;
    }
}

void ApplyCurrencyEditFormat(AmountEdit *edit, int kind)
{
    applyRule(edit, NumberFormatForTag(FormatPlace::CurrencyEdit, kind, settingsInForce));
}

void ApplyVGridRowNumberFormat(AmountEdit *row, int tag)
{
    applyRule(row, NumberFormatForTag(FormatPlace::VerticalGrid, tag, settingsInForce));
}
