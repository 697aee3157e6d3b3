#pragma once

#include "Decimal.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The program-wide settings the settings screen edits: what the session's
// loaders read from the settings store, the deduction rates of the cover
// sheet and the program-wide social-aid choices.

// The pages "Genel" and "Kesinti Hesap Ayarları".
struct GeneralSettings
{
    int decimalOnBas = 0;
    int decimalBirimFiyat = 2;
    int decimalFFKat = 2;
    int decimalPursantaj = 2;
    bool fuelPricesWithoutTax = true;
    Decimal normalMesai;
    Decimal yarimMesai;
    int azamiMesai = 0;
    int aylikCalismaSaati = 0;
    int haftalikCalismaSaati = 0;
    int normalFazlaMesai = 0;
    int fazlaSurelerdeCalisma = 0;
    int tatilFazlaMesai = 0;
    int idleSeconds = 0;
    int puantajHesapYontemi = 0;
    bool yemekYolBirGunKesinti = false;
    int eksikGunKesintiYontemi = 0;
    bool yolCalisilanGuneGore = false;
    bool yemekCalisilanGuneGore = false;
    int yemekYolIstisna = 0;
    bool yukleniciKariEkle = false;
};

// A deduction rate of the cover sheet with the text the user sees for it:
// the description row carries that text.
struct ShownRate
{
    Decimal value;
    QString text;
};

struct DeductionRates
{
    ShownRate incomeTax;     // line 1
    ShownRate stampDuty;     // line 2
    ShownRate vatNumerator;  // line 3, ORAN1
    ShownRate vatDenominator; // line 3, ORAN2
};

struct UserLook
{
    bool themes = true;
    int skinIndex = 9;
    int menuStyle = 0;
};

// The aid columns of the program-wide SOSYAL_YARDIMLAR row with their
// captions, in the screen's order.
struct AidChoice
{
    QString column;
    QString caption;
};
const QList<AidChoice> &ProgramAidChoices();

// Which groups a save writes; each group is written only when changed.
struct SettingsChanges
{
    std::optional<GeneralSettings> general;
    std::optional<DeductionRates> rates; // written with the general group
    std::optional<UserLook> look;
    std::optional<QMap<QString, bool>> aids; // column -> ticked
    std::optional<QString> institutionName;
};

// The idle time the screen shows in minutes ("1,5") and stores in seconds.
Decimal IdleMinutes(int seconds);
int IdleSeconds(const Decimal &minutes);

// When both meal and transport are cut by the days worked, the one-day rule
// does not apply and is stored off.
bool EffectiveOneDayDeduction(const GeneralSettings &settings);

// The description rows of the cover sheet's three deduction lines.
QString IncomeTaxDescription(const QString &shownRate);
QString StampDutyDescription(const QString &shownRate);
QString VatWithholdingDescription(const QString &numerator, const QString &denominator);

GeneralSettings ReadGeneralSettings();
DeductionRates ReadDeductionRates();
UserLook ReadUserLook(int userId);
QMap<QString, bool> ReadProgramAids();
QString ReadInstitutionName();

// Writes every changed group in one transaction: a failure changes nothing
// and raises AppError with the server's text.
void SaveProgramSettings(const SettingsChanges &changes, int userId);
