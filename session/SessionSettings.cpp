/*
 * Fills the session globals from the settings store and the reference tables, and derives the
 * display masks from them. Loading the decimal counts reads the program defaults first, because a
 * file without settings of its own copies them, and builds the file's masks last. Saving goes the
 * other way: the globals and masks change first, then the store is written. gDosyaID must already
 * name the active file before its decimal counts are loaded or saved, and the price-difference
 * lookup relies on the file's tender kind and arrangement date in the same way.
 */
#include "SessionSettings.h"

#include "DbHelpers.h"
#include "NumberFormat.h"
#include "NumberFormatRules.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SkinGlobals.h"
#include "Skins.h"

namespace {

int globalInt(const char *key)
{
    return ReadSettingInt(QString::fromLatin1(key), ScopeGlobal, 0, 0);
}

bool globalBool(const char *key, bool defaultValue)
{
    return ReadSettingBool(QString::fromLatin1(key), defaultValue, ScopeGlobal, 0, 0);
}

// Reads under gDosyaID, so the value belongs to whichever file is active at the moment of the
// call.
int fileInt(const char *key)
{
    return ReadSettingInt(QString::fromLatin1(key), ScopeFile, 0, gDosyaID);
}

// Each change of the file's decimal counts has to end here. Besides the masks, it hands the
// program's and the file's counts to the number formatter, which would otherwise go on with the
// old counts while the globals hold the new ones.
void buildFileMasks()
{
    gMaskDosyaOnBas = NumberFormatMask(gDosyaDecimalOnBas);
    gMaskDosyaBirimFiyatTL = NumberFormatMask(gDosyaDecimalBirimFiyat) + QStringLiteral(" TL");
    gMaskDosyaFFKat = NumberFormatMask(gDosyaDecimalFFKat);
    gMaskDosyaPursantaj = NumberFormatMask(gDosyaDecimalPursantaj);
    SetNumberFormatSettings(
        {{gDecimalOnBas, gDecimalBirimFiyat, gDecimalFFKat, gDecimalPursantaj},
         {gDosyaDecimalOnBas, gDosyaDecimalBirimFiyat, gDosyaDecimalFFKat, gDosyaDecimalPursantaj}});
}

// The column name is put into the SQL text because a column cannot be a bound parameter; the
// callers pass only the fixed names ORAN1 and ORAN2. A missing row, a NULL and a value that is no
// decimal all give zero. When a line number occurs twice, the row with the lowest ID counts.
Decimal deductionRate(const QString &field, int line)
{
    const QVariant v = QueryScalar(
        QStringLiteral(
            "SELECT %1 FROM KESINTI_LISTESI WHERE SIRA_NO = :PrmSiraNo ORDER BY ID LIMIT 1")
            .arg(field),
        {{QStringLiteral("PrmSiraNo"), line}});
    return v.isNull() ? Decimal() : Decimal::fromVariant(v).value_or(Decimal());
}

} // namespace

void LoadDecimalSettings()
{
    gDecimalParaBirimi = 2;
    gDecimalOnBas = globalInt("DECIMALONBAS");
    gDecimalBirimFiyat = globalInt("DECIMALBIRIMFIYAT");
    gDecimalFFKat = globalInt("DECIMALFFKAT");
    gDecimalPursantaj = globalInt("DECIMALPURSANTAJ");

    // A file has its own settings as soon as a DECIMALONBAS row bears its id; the other five keys
    // are not looked at, since saving writes all six together. With no active file gDosyaID is 0,
    // so even a matching row returns 0 and the defaults are used.
    const int ownSettings =
        QueryScalarDefault(QStringLiteral("SELECT PROJEID FROM ZVARGENEL WHERE DEGADI = "
                                          "'DECIMALONBAS' AND PROJEID = :PrmDosyaID LIMIT 1"),
                           0, {{QStringLiteral("PrmDosyaID"), gDosyaID}})
            .toInt();
    gDecimalFinancial = 2;
    if (ownSettings > 0) {
        gDosyaDecimalOnBas = fileInt("DECIMALONBAS");
        gDosyaDecimalBirimFiyat = fileInt("DECIMALBIRIMFIYAT");
        gDosyaDecimalFFKat = fileInt("DECIMALFFKAT");
        gDosyaDecimalPursantaj = fileInt("DECIMALPURSANTAJ");
        gDosyaDecimalTediye = fileInt("DECIMALTEDIYE");
        gDosyaDecimalIkramiye = fileInt("DECIMALIKRAMIYE");
    } else {
        gDosyaDecimalOnBas = gDecimalOnBas;
        gDosyaDecimalBirimFiyat = gDecimalBirimFiyat;
        gDosyaDecimalFFKat = gDecimalFFKat;
        gDosyaDecimalPursantaj = gDecimalPursantaj;
        // These two have no program-wide count to copy, so they fall back to 2 places.
        gDosyaDecimalTediye = 2;
        gDosyaDecimalIkramiye = 2;
    }

    gMaskOnBas = NumberFormatMask(gDecimalOnBas);
    gMaskParaTL = QStringLiteral("0,.00 TL");
    gMaskTutarTL = QStringLiteral("0,.00 TL");
    gMaskPara = QStringLiteral("0,.00");
    gMaskFFKat = NumberFormatMask(gDecimalFFKat);
    gMaskBirimFiyatTL = NumberFormatMask(gDecimalBirimFiyat) + QStringLiteral(" TL");
    gMaskDosyaBirimFiyat = NumberFormatMask(gDosyaDecimalBirimFiyat);
    gMaskPursantaj = NumberFormatMask(gDecimalPursantaj);
    buildFileMasks();
}

void SaveDecimalSettings(int onBas, int birimFiyat, int ffKat, int tediye, int ikramiye,
                         int pursantaj)
{
    gDosyaDecimalOnBas = onBas;
    gDosyaDecimalBirimFiyat = birimFiyat;
    gDosyaDecimalFFKat = ffKat;
    gDosyaDecimalTediye = tediye;
    gDosyaDecimalIkramiye = ikramiye;
    gDosyaDecimalPursantaj = pursantaj;
    buildFileMasks();
    const std::pair<const char *, int> values[] = {
        {"DECIMALONBAS", onBas},       {"DECIMALBIRIMFIYAT", birimFiyat},
        {"DECIMALFFKAT", ffKat},       {"DECIMALTEDIYE", tediye},
        {"DECIMALIKRAMIYE", ikramiye}, {"DECIMALPURSANTAJ", pursantaj},
    };
    // The DECIMALONBAS row written here is also the mark by which LoadDecimalSettings later
    // prefers the file's own counts over the defaults.
    for (const auto &[key, value] : values)
        WriteSettingInt(QString::fromLatin1(key), value, ScopeFile, 0, gDosyaID);
}

Decimal ReadHalfDayHours()
{
    const QString key = QStringLiteral("YARIM_MESAI");
    // The test is for null and not for zero, so a stored decimal 0 stands and does not send the
    // read on to the whole number.
    const QVariant hours = ReadSetting(key, SettingType::Float, 0, 0, ScopeGlobal);
    return hours.isNull() ? Decimal(ReadSettingInt(key, ScopeGlobal, 0, 0))
                          : Decimal::fromDouble(hours.toDouble());
}

void LoadGeneralSettings()
{
    gAppTerminateWaitTime = globalInt("APPTERMINATEWAITTIME");
    gLKurum = ReadSettingStr(QStringLiteral("LKURUM"), QString(), ScopeGlobal, 0, 0);
    gEksikYYMaxGun = globalInt("EKSIKYY_MAXGUN");
    gNormalMesai =
        Decimal::fromDouble(ReadSettingFloat(QStringLiteral("NORMAL_MESAI"), ScopeGlobal, 0, 0));
    gYarimMesai = ReadHalfDayHours();
    gAzamiMesai = globalInt("AZAMI_MESAI");
    gNormalFazlaMesai = globalInt("NORMAL_FAZLA_MESAI");
    gFazlaSurelerdeCalisma = globalInt("FAZLA_SURELERDE_CALISMA");
    gAylikCalismaSaati = globalInt("AYLIK_CALISMA_SAATI");
    gHaftalikCalismaSaati = globalInt("HAFTALIK_CALISMA_SAATI");
    gTatilFazlaMesai = globalInt("TATIL_FAZLA_MESAI");
    gAkaryakitVergiOraniVar = globalBool("AKARYAKITVERGIORANIVAR", true);
    gYolCalisilanGuneGoreHesapYap = globalBool("YOLCALISILANGUNEGOREHESAPYAP", false);
    gYemekCalisilanGuneGoreHesapYap = globalBool("YEMEKCALISILANGUNEGOREHESAPYAP", false);
    gYukleniciKariEkle = globalBool("YUKLENICIKARIEKLE", false);
    gPuantajYemekYolKesintiYontemi = globalBool("PUANTAJYEMEKYOLKESINTIYONTEMI", false);
    gYemekYolIstisnalariDikkateAl = globalInt("YEMEKYOLISTISNALARIDIKKATEAL");
    gEksikGunKesintiHesapYontemi = globalInt("EKSIKGUNKESINTIHESAPYONTEMI");
    gVarsayilanPuantajHesapYontemi = globalInt("PUANTAJHESAPYONTEMI");

    gKesintiOran1 = deductionRate(QStringLiteral("ORAN1"), 1);
    gKesintiOran2 = deductionRate(QStringLiteral("ORAN1"), 2);
    gKesintiOran3 = deductionRate(QStringLiteral("ORAN1"), 3);
    gKesintiOran3b = deductionRate(QStringLiteral("ORAN2"), 3);
}

void LoadUserUiPrefs(int userId)
{
    bool useSkins = ReadSettingBool(QStringLiteral("APPSKINUSE"), true, ScopeUser, userId, 0);
    int skinIndex = ReadSettingInt(QStringLiteral("APPSKININDEX"), ScopeUser, userId, 0);
    int menuStyle = ReadSettingInt(QStringLiteral("APPMENUSTYLE"), ScopeUser, userId, 0);
    // Index 0 stands for no choice, and a missing setting reads as 0 too. The other two stored
    // values are then dropped as well: a user with skin use off, menu style 2 and index 0 gets the
    // default skin, switched on, with menu style 0.
    if (skinIndex == 0) {
        skinIndex = kDefaultSkinIndex;
        menuStyle = 0;
        useSkins = true;
    }
    gUseSkins = useSkins;
    gMenuStyle = menuStyle;
    SetSkinIndex(skinIndex);
    // Applying the skin also places the main window's logo again.
    ApplySkin(useSkins, menuStyle, skinIndex);
}

void LoadOvertimeCodes()
{
    // Ids start at 1 and the list at 0, so the code of JEVID 1 lands at index 0. The list must be
    // filled beforehand, because its size decides how many ids are asked for; an empty list loads
    // nothing. An id without a row, or with a NULL code, keeps the entry it had.
    for (int id = 1; id <= gMesaiKodlari.size(); ++id) {
        const QVariant code =
            QueryScalar(QStringLiteral("SELECT KOD FROM MESAI_TUR WHERE JEVID = :PrmJevID "
                                       "ORDER BY MESAI_ID LIMIT 1"),
                        {{QStringLiteral("PrmJevID"), id}});
        if (!code.isNull())
            gMesaiKodlari[id - 1] = code.toString();
    }
}

int GetFFEkranNo(const QDate &date)
{
    // Any kind other than 1 and 3, an unset 0 included, is looked up as goods.
    const QString family = (gTeminTuru == 1 || gTeminTuru == 3) ? QStringLiteral("FiyatFarkiHizmet")
                                                                : QStringLiteral("FiyatFarkiMal");
    QDate day = date;
    // A day before the arrangement date is moved up to it: with an arrangement date of 1 March, a
    // payment starting on 15 February is looked up as of 1 March. Without a valid arrangement date
    // the day is used as given.
    if (gDuzenlemeTarihi.isValid() && day < gDuzenlemeTarihi.date())
        day = gDuzenlemeTarihi.date();
    return QueryScalarDefault(QStringLiteral("SELECT FN_EKRAN_TAKIP_NO(:PrmEkranAdi, :PrmTarih)"),
                              0,
                              {{QStringLiteral("PrmTarih"), day},
                               {QStringLiteral("PrmEkranAdi"), family}})
        .toInt();
}

int ReadUserSetting(const QString &key)
{
    return ReadSettingInt(key, ScopeUser, gUserID, 0);
}
