#pragma once

#include <QString>

#include <optional>

class AmountEdit;

// The decimal places the session works with: the program-wide settings and
// those of the active contract file. The session hands them over whenever it
// loads or changes them; screens format their editors and columns by a tag
// through the helpers below instead of field by field.
struct DecimalSet
{
    int onBas = 0;      // on-account amounts and quantities
    int birimFiyat = 0; // unit prices
    int ffKat = 0;      // price-difference coefficients
    int pursantaj = 0;  // percentages
};

struct NumberFormatSettings
{
    DecimalSet program;
    DecimalSet file;
};

void SetNumberFormatSettings(const NumberFormatSettings &settings);
const NumberFormatSettings &CurrentNumberFormatSettings();

struct NumberFormatRule
{
    int decimals = 0;
    QString displayMask;
    QString editMask;
};

// The grid tag of money columns ("0,.00 TL").
constexpr int MoneyTag = 1;

// Where a tag is read: each place knows its own tags (a currency editor
// numbers its kinds from 1, grids from 0). nullopt: the tag leaves the
// editor or column as it is.
enum class FormatPlace
{
    CurrencyEdit,
    Grid,
    BandedGrid,
    VerticalGrid,
};
std::optional<NumberFormatRule> NumberFormatForTag(FormatPlace place, int tag,
                                                   const NumberFormatSettings &settings);
// The display format of a dataset's amount field by its tag, from the
// program-wide decimals or the active file's.
std::optional<QString> FieldDisplayFormatForTag(int tag, bool programWide,
                                                const NumberFormatSettings &settings);

void ApplyCurrencyEditFormat(AmountEdit *edit, int kind);
void ApplyVGridRowNumberFormat(AmountEdit *row, int tag);
