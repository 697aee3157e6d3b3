/*
 * Moves the program settings between their structs and the database: plain values through the
 * settings store, deduction rates through KESINTI_LISTESI, and aid choices through the
 * SOSYAL_YARDIMLAR row with DOSYA_ID 0. Integer and boolean settings are listed once as pairs of
 * store key and struct member, and both the reader and the writer walk these lists.
 * SaveProgramSettings opens a transaction, writes the groups that are filled in and commits last.
 * The look is stored per user, the other store values globally.
 */
#include "ProgramSettings.h"

#include "DbHelpers.h"
#include "SessionSettings.h"
#include "SettingsStore.h"
#include "SkinGlobals.h"
#include "TransactionGuard.h"

#include <utility>

namespace {

int globalInt(const QString &key)
{
    // A global value belongs to no user, so the place where ReadUserLook passes the user id holds
    // 0.
    return ReadSettingInt(key, ScopeGlobal, 0, 0);
}
bool globalBool(const QString &key, bool defaultValue)
{
    return ReadSettingBool(key, defaultValue, ScopeGlobal, 0, 0);
}

// The integer keys of the general pages, in the order they are written.
QList<std::pair<QString, int GeneralSettings::*>> integerKeys()
{
    // Each pair ties a store key to a pointer to member, and settings.*member then reaches the
    // field. A pair added here is both read and written, with no further code.
    return {{QStringLiteral("DECIMALONBAS"), &GeneralSettings::decimalOnBas},
            {QStringLiteral("DECIMALBIRIMFIYAT"), &GeneralSettings::decimalBirimFiyat},
            {QStringLiteral("DECIMALFFKAT"), &GeneralSettings::decimalFFKat},
            {QStringLiteral("DECIMALPURSANTAJ"), &GeneralSettings::decimalPursantaj},
            {QStringLiteral("AZAMI_MESAI"), &GeneralSettings::azamiMesai},
            {QStringLiteral("AYLIK_CALISMA_SAATI"), &GeneralSettings::aylikCalismaSaati},
            {QStringLiteral("HAFTALIK_CALISMA_SAATI"), &GeneralSettings::haftalikCalismaSaati},
            {QStringLiteral("NORMAL_FAZLA_MESAI"), &GeneralSettings::normalFazlaMesai},
            {QStringLiteral("FAZLA_SURELERDE_CALISMA"), &GeneralSettings::fazlaSurelerdeCalisma},
            {QStringLiteral("TATIL_FAZLA_MESAI"), &GeneralSettings::tatilFazlaMesai},
            {QStringLiteral("APPTERMINATEWAITTIME"), &GeneralSettings::idleSeconds},
            {QStringLiteral("PUANTAJHESAPYONTEMI"), &GeneralSettings::puantajHesapYontemi},
            {QStringLiteral("EKSIKGUNKESINTIHESAPYONTEMI"),
             &GeneralSettings::eksikGunKesintiYontemi},
            {QStringLiteral("YEMEKYOLISTISNALARIDIKKATEAL"), &GeneralSettings::yemekYolIstisna}};
}

// The same pairing for the on/off settings. PUANTAJYEMEKYOLKESINTIYONTEMI is not listed, because
// writeGeneral stores a derived value for it and not the field itself.
QList<std::pair<QString, bool GeneralSettings::*>> booleanKeys()
{
    return {{QStringLiteral("AKARYAKITVERGIORANIVAR"), &GeneralSettings::fuelPricesWithoutTax},
            {QStringLiteral("YOLCALISILANGUNEGOREHESAPYAP"),
             &GeneralSettings::yolCalisilanGuneGore},
            {QStringLiteral("YEMEKCALISILANGUNEGOREHESAPYAP"),
             &GeneralSettings::yemekCalisilanGuneGore},
            {QStringLiteral("YUKLENICIKARIEKLE"), &GeneralSettings::yukleniciKariEkle}};
}

// Reads one rate column of a deduction line. A placeholder can't stand for a column name, so the
// name is put into the statement; callers pass only the fixed ORAN1 and ORAN2. If several rows
// share the line number, the one with the lowest ID counts.
ShownRate deductionRate(const QString &column, int line)
{
    const QVariant v = QueryScalar(
        QStringLiteral("SELECT %1 FROM KESINTI_LISTESI WHERE SIRA_NO = :PrmSiraNo ORDER BY ID "
                       "LIMIT 1")
            .arg(column),
        {{QStringLiteral(":PrmSiraNo"), line}});
    // A value that can't be turned into a Decimal falls back to the default Decimal instead of
    // failing.
    const Decimal value = Decimal::fromVariant(v).value_or(Decimal());
    // The text stays empty here. writeRates builds the descriptions from it, so whoever saves
    // rates has to supply it.
    return {value, QString()};
}

void writeDeductionLine(int line, const ShownRate &rate1, const std::optional<ShownRate> &rate2,
                        const QString &description)
{
    // Rates travel as text and are cast to numeric in the statement, which avoids a detour through
    // double.
    SqlParams params{{QStringLiteral(":PrmOran1"), rate1.value.toString()},
                     {QStringLiteral(":PrmAciklama"), description},
                     {QStringLiteral(":PrmSiraNo"), line}};
    QString set = QStringLiteral("ORAN1 = CAST(:PrmOran1 AS numeric)");
    // The assignment and its parameter are added together, so the names bound match those in the
    // statement.
    if (rate2) {
        set += QStringLiteral(", ORAN2 = CAST(:PrmOran2 AS numeric)");
        params.insert(QStringLiteral(":PrmOran2"), rate2->value.toString());
    }
    // A database without the cover sheet's deduction lines gets them here,
    // so the rates typed are never silently dropped.
    ExecSql(QStringLiteral("INSERT INTO KESINTI_LISTESI (SIRA_NO, DEGISKEN_ADI) SELECT "
                           ":PrmSiraNo, chr(ascii('a') + :PrmSiraNo - 1) WHERE NOT EXISTS "
                           "(SELECT 1 FROM KESINTI_LISTESI WHERE SIRA_NO = :PrmSiraNo)"),
            {{QStringLiteral(":PrmSiraNo"), line}});
    // Changes every row with this SIRA_NO, so the row deductionRate picks by lowest ID is among
    // them.
    ExecSql(QStringLiteral("UPDATE KESINTI_LISTESI SET ") + set +
                QStringLiteral(", ACIKLAMA = :PrmAciklama WHERE SIRA_NO = :PrmSiraNo"),
            params);
}

void writeGeneral(const GeneralSettings &settings)
{
    for (const auto &[key, member] : integerKeys())
        WriteSettingInt(key, settings.*member, ScopeGlobal, 0, 0);
    // The two hour values are Decimals and fit neither list, so they are written one by one, as
    // floating-point numbers.
    WriteSettingFloat(QStringLiteral("NORMAL_MESAI"), settings.normalMesai.toDouble(), ScopeGlobal,
                      0, 0);
    WriteSettingFloat(QStringLiteral("YARIM_MESAI"), settings.yarimMesai.toDouble(), ScopeGlobal,
                      0, 0);
    for (const auto &[key, member] : booleanKeys())
        WriteSettingBool(key, settings.*member, ScopeGlobal, 0, 0);
    // Stores the effective rule and not the field. With both days-worked flags on, false is
    // written even if yemekYolBirGunKesinti is true, and the next read returns false.
    WriteSettingBool(QStringLiteral("PUANTAJYEMEKYOLKESINTIYONTEMI"),
                     EffectiveOneDayDeduction(settings), ScopeGlobal, 0, 0);
}

void writeRates(const DeductionRates &rates)
{
    writeDeductionLine(1, rates.incomeTax, std::nullopt,
                       IncomeTaxDescription(rates.incomeTax.text));
    writeDeductionLine(2, rates.stampDuty, std::nullopt,
                       StampDutyDescription(rates.stampDuty.text));
    writeDeductionLine(3, rates.vatNumerator, rates.vatDenominator,
                       VatWithholdingDescription(rates.vatNumerator.text,
                                                 rates.vatDenominator.text));
}

// Makes sure the row for DOSYA_ID 0 exists, then sets all its aid columns in one update. A column
// missing from the map counts as not ticked and is written as 0, so the caller must pass the
// complete set and not just the changes.
void writeAids(const QMap<QString, bool> &aids)
{
    ExecSql(QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR (DOSYA_ID) SELECT 0 WHERE NOT EXISTS "
                           "(SELECT 1 FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = 0)"));
    QStringList sets;
    SqlParams params;
    for (const AidChoice &aid : ProgramAidChoices()) {
        // The column names come from the fixed list, never from the caller.
        const QString placeholder = QStringLiteral(":Prm") + aid.column;
        // For S_FLG_YOL this adds "S_FLG_YOL = :PrmS_FLG_YOL", with 1 or 0 bound to that name.
        sets << aid.column + QStringLiteral(" = ") + placeholder;
        params.insert(placeholder, aids.value(aid.column) ? 1 : 0);
    }
    ExecSql(QStringLiteral("UPDATE SOSYAL_YARDIMLAR SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE DOSYA_ID = 0"),
            params);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The column texts go straight into SQL in ReadProgramAids and writeAids, so they must be
// real columns of SOSYAL_YARDIMLAR.
const QList<AidChoice> &ProgramAidChoices()
{
    static const QList<AidChoice> choices = {
        {QStringLiteral("S_FLG_COCUK"), QStringLiteral("Çocuk Yardımı")},
        {QStringLiteral("S_FLG_YEMEK"), QStringLiteral("Yemek Yardımı")},
        {QStringLiteral("S_FLG_YAKACAK"), QStringLiteral("Yakacak Yardımı")},
        {QStringLiteral("S_FLG_YOL"), QStringLiteral("Yol Yardımı")},
        {QStringLiteral("S_FLG_SILAH"), QStringLiteral("Silah Tazminatı")},
        {QStringLiteral("S_FLG_OGRENIM"), QStringLiteral("Öğrenim Yardımı")},
        {QStringLiteral("S_FLG_YIPRANMA"), QStringLiteral("Yıpranma Primi")},
        {QStringLiteral("S_FLG_DIREKSIYON"), QStringLiteral("Direksiyon Primi")},
        {QStringLiteral("S_FLG_BAYRAM"), QStringLiteral("Bayram İkramiyesi")},
        {QStringLiteral("S_FLG_SORUMLULUK"), QStringLiteral("Sorumluluk Zammı")},
        {QStringLiteral("S_FLG_DOGALAFET"), QStringLiteral("Doğal Afet Yardımı")},
        {QStringLiteral("S_FLG_EVLENME"), QStringLiteral("Evlenme Yardımı")},
        {QStringLiteral("S_FLG_SUNNET"), QStringLiteral("Sünnet Yardımı")},
        {QStringLiteral("S_FLG_DOGUM"), QStringLiteral("Doğum Yardımı")},
        {QStringLiteral("S_FLG_OLUM"), QStringLiteral("Ölüm Yardımı")},
        {QStringLiteral("S_FLG_ASKERLIK"), QStringLiteral("Askerlik Yardımı")},
        {QStringLiteral("S_FLG_FAZLACALISMAZAM"), QStringLiteral("Fazla Çalışma Zam Oranı")},
        {QStringLiteral("S_FLG_UCRETZAMMI"), QStringLiteral("Ücret Zammı")},
        {QStringLiteral("S_FLG_GECECALISMA"), QStringLiteral("Gece Çalışma Zammı")},
        {QStringLiteral("S_FLG_RESMITATILZAM"), QStringLiteral("Resmi Tatil Çalışma Zam Oranı")},
        {QStringLiteral("S_FLG_YILLIKIZIN"), QStringLiteral("Yıllık İzin")},
        {QStringLiteral("S_FLG_IKRAMIYE"), QStringLiteral("İkramiye")},
        {QStringLiteral("S_FLG_KIDEMTAZMINATIEKSURELER"),
         QStringLiteral("Kıdem Tazminatı Hesabına Ek Süreler")}};
    return choices;
}

// Divides as Decimal and not as int, so 90 seconds give 1.5 and not 1.
Decimal IdleMinutes(int seconds)
{
    return Decimal(seconds) / Decimal(60);
}

int IdleSeconds(const Decimal &minutes)
{
    return static_cast<int>((minutes * Decimal(60)).rounded(0).toInt64());
}

// With both days-worked flags on, the result is false whatever the one-day field says; with one or
// neither on, the field decides.
bool EffectiveOneDayDeduction(const GeneralSettings &settings)
{
    if (settings.yolCalisilanGuneGore && settings.yemekCalisilanGuneGore)
        return false;
    return settings.yemekYolBirGunKesinti;
}

// The rate text is inserted exactly as passed: "20" gives "a) Gelir / Kurumlar Vergisi (E x %20)"
// followed by two spaces.
QString IncomeTaxDescription(const QString &shownRate)
{
    return QStringLiteral("a) Gelir / Kurumlar Vergisi (E x %") + shownRate + QStringLiteral(")  ");
}

QString StampDutyDescription(const QString &shownRate)
{
    return QStringLiteral("b) Damga Vergisi (E x %") + shownRate + QStringLiteral(")  ");
}

// Shows the rate as a fraction: "9" and "10" give "(F x 9/10)".
QString VatWithholdingDescription(const QString &numerator, const QString &denominator)
{
    return QStringLiteral("c) KDV Tevkifatı (F x ") + numerator + QLatin1Char('/') + denominator +
           QStringLiteral(")  ");
}

GeneralSettings ReadGeneralSettings()
{
    GeneralSettings settings;
    for (const auto &[key, member] : integerKeys())
        settings.*member = globalInt(key);
    // These three never come back below 2 decimals: a stored 0 becomes 2, while a stored 3 stays
    // 3. decimalOnBas is not raised.
    settings.decimalBirimFiyat = std::max(settings.decimalBirimFiyat, 2);
    settings.decimalFFKat = std::max(settings.decimalFFKat, 2);
    settings.decimalPursantaj = std::max(settings.decimalPursantaj, 2);
    settings.normalMesai =
        Decimal::fromDouble(ReadSettingFloat(QStringLiteral("NORMAL_MESAI"), ScopeGlobal, 0, 0));
    settings.yarimMesai = ReadHalfDayHours();
    // Read apart from the other booleans because its default is true. The loop below skips the
    // key, as reading it again with the default false would overwrite this result when nothing is
    // stored.
    settings.fuelPricesWithoutTax = globalBool(QStringLiteral("AKARYAKITVERGIORANIVAR"), true);
    for (const auto &[key, member] : booleanKeys())
        if (key != QLatin1String("AKARYAKITVERGIORANIVAR"))
            settings.*member = globalBool(key, false);
    settings.yemekYolBirGunKesinti =
        globalBool(QStringLiteral("PUANTAJYEMEKYOLKESINTIYONTEMI"), false);
    return settings;
}

DeductionRates ReadDeductionRates()
{
    return {deductionRate(QStringLiteral("ORAN1"), 1), deductionRate(QStringLiteral("ORAN1"), 2),
            deductionRate(QStringLiteral("ORAN1"), 3), deductionRate(QStringLiteral("ORAN2"), 3)};
}

UserLook ReadUserLook(int userId)
{
    UserLook look;
    look.themes = ReadSettingBool(QStringLiteral("APPSKINUSE"), true, ScopeUser, userId, 0);
    look.skinIndex = ReadSettingInt(QStringLiteral("APPSKININDEX"), ScopeUser, userId, 0);
    look.menuStyle = ReadSettingInt(QStringLiteral("APPMENUSTYLE"), ScopeUser, userId, 0);
    // An index of 0 counts as no skin chosen and replaces the whole look, not only the index.
    // Themes stored as off and a menu style of 2 would then come back as themes on and style 0.
    if (look.skinIndex == 0)
        look = {true, kDefaultSkinIndex, 0};
    return look;
}

// Reads all aid columns with a single query. The result holds an entry for each choice even if the
// row does not exist, so it can be changed and passed back to writeAids as a complete set.
QMap<QString, bool> ReadProgramAids()
{
    QMap<QString, bool> aids;
    QStringList columns;
    for (const AidChoice &aid : ProgramAidChoices())
        columns << aid.column;
    const auto row = CreateParamQuery(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                          QStringLiteral(" FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = 0 "
                                                         "ORDER BY ID LIMIT 1"),
                                      {}, true);
    // The query lists the columns in the order of this list, so position i is the same column in
    // both. Without a row every aid is off, and only the value 1 counts as ticked.
    for (int i = 0; i < columns.size(); ++i)
        aids.insert(columns[i], !row->isEmpty() && row->valueAt(0, i).toInt() == 1);
    return aids;
}

QString ReadInstitutionName()
{
    return ReadSettingStr(QStringLiteral("LKURUM"), QString(), ScopeGlobal, 0, 0);
}

// Writes only the groups that hold a value; an empty optional leaves the stored group untouched.
// The user id matters for the look alone.
void SaveProgramSettings(const SettingsChanges &changes, int userId)
{
    // Must be created before the first write, so that all groups share its transaction.
    TransactionGuard guard;
    if (changes.general)
        writeGeneral(*changes.general);
    if (changes.rates)
        writeRates(*changes.rates);
    if (changes.look) {
        WriteSettingBool(QStringLiteral("APPSKINUSE"), changes.look->themes, ScopeUser, userId, 0);
        WriteSettingInt(QStringLiteral("APPSKININDEX"), changes.look->skinIndex, ScopeUser, userId,
                        0);
        WriteSettingInt(QStringLiteral("APPMENUSTYLE"), changes.look->menuStyle, ScopeUser, userId,
                        0);
    }
    if (changes.aids)
        writeAids(*changes.aids);
    // An empty name still counts as a change: the test is whether the optional is set, not whether
    // the text is empty.
    if (changes.institutionName)
        WriteSettingStr(QStringLiteral("LKURUM"), *changes.institutionName, ScopeGlobal, 0, 0);
    // Comes last on purpose: an exception from a write above skips it, so the groups already
    // written are not kept.
    guard.commit();
}
