/*
 * Holds the report variables that templates read, in one map keyed by upper-case name. The table
 * of definitions fixes which names exist and what kind each has; reset fills the map from it
 * through defaultOf, and the constructor does the same, so a new object is ready for use. After
 * that the set of keys stays fixed: set and setKnown replace values but add no names. Lookups
 * upper-case the name they are given, which makes names case-insensitive.
 */
#include "ReportVariables.h"

#include "AppError.h"
#include "Decimal.h"

namespace {

// Decides the default a variable starts with and nothing else: set does not compare a new value
// with it or convert to it.
enum class Kind
{
    Text,
    Number,
    Flag
};

struct Definition
{
    const char *name;
    Kind kind;
};

// The vocabulary stored templates use; names never change.
constexpr Definition kDefinitions[] = {
    {"GSiraNo1", Kind::Number}, {"GSiraNo2", Kind::Number}, {"MesaiTurAciklama", Kind::Text},
    {"P2_N_Gun_Toplam", Kind::Number}, {"P2_N_Saat_Toplam", Kind::Number},
    {"P2_YesilDefterSonuc", Kind::Number}, {"P1_N_Gun_Toplam", Kind::Number},
    {"P1_YesilDefterSonuc", Kind::Number}, {"KONTROLMUH1", Kind::Text}, {"KONTROLMUH2", Kind::Text},
    {"KONTROLMUH3", Kind::Text}, {"KONTROLMUH4", Kind::Text}, {"KONTROLMUH5", Kind::Text},
    {"UNVAN_K1", Kind::Text}, {"UNVAN_K2", Kind::Text}, {"UNVAN_K3", Kind::Text},
    {"UNVAN_K4", Kind::Text}, {"UNVAN_K5", Kind::Text}, {"KontrolMuhSayisi", Kind::Number},
    {"YETKILI1", Kind::Text}, {"YETKILI2", Kind::Text}, {"YETKILI3", Kind::Text},
    {"UNVAN_Y1", Kind::Text}, {"UNVAN_Y2", Kind::Text}, {"UNVAN_Y3", Kind::Text},
    {"YetkiliSayisi", Kind::Number}, {"Yuklenici", Kind::Text}, {"YukleniciKontrol", Kind::Flag},
    {"SGE1", Kind::Number}, {"SGE2", Kind::Number}, {"SGS", Kind::Number}, {"GGE1", Kind::Number},
    {"GGE2", Kind::Number}, {"GGS", Kind::Number}, {"ASONUC", Kind::Number}, {"var1", Kind::Text},
    {"decimalFF", Kind::Number}, {"puantaj5Icmal", Kind::Flag}, {"GrafikYeri", Kind::Text},
    {"R_FFOnHakKes", Kind::Number}, {"Rmadde8Var", Kind::Flag}, {"R_FFTOP", Kind::Number},
    {"ToplamMaas", Kind::Number}, {"R_Madde8c", Kind::Flag}, {"Puantaj7Toplam", Kind::Number},
    {"AzamiMiktar", Kind::Number}, {"Puantaj7Sonuc", Kind::Number}, {"FazlaMesaiVar", Kind::Flag},
    {"PrmAciklamaGorunsun", Kind::Flag}, {"Kesinti_Toplam", Kind::Number},
    {"R_FFBuHakedis", Kind::Number}, {"R_FFOnHakedis", Kind::Number},
    {"R_FFKumulatif", Kind::Number}, {"R_FFBuHakKes", Kind::Number}, {"R_FFKESTOP", Kind::Number},
    {"FieldCount", Kind::Number}, {"GrafikYeriHizmet", Kind::Text}, {"GrafikYeriMal", Kind::Text},
    {"GrafikTeminTuru", Kind::Text}, {"Rap_CokluKdv", Kind::Flag}, {"Rap_OIVHaric", Kind::Number},
    {"Rap_OIVDahil", Kind::Number}, {"RapOIVDahil", Kind::Flag}, {"R_ElektrikIsi", Kind::Flag},
    {"RapFFKesintiVar", Kind::Flag}, {"MesaiBirimFiyat", Kind::Number},
    {"FMNBirimFiyat", Kind::Number}, {"FMTBirimFiyat", Kind::Number}, {"PuantajTablo", Kind::Text},
    {"R_UyeSayisi", Kind::Number}, {"R_KabuleHazir", Kind::Flag},
    {"R_SozlesmeyeUygun", Kind::Flag}, {"R_YemekIstisnaHesabiVar", Kind::Flag},
    {"R_YemekPozBazli", Kind::Flag}, {"R_BordroYil", Kind::Text}, {"R_BordroAy", Kind::Text},
    {"DOSYASENDIKA", Kind::Text}, {"R_EkKesintiAciklama", Kind::Text},
    {"BordroKisiAdiSoyadi", Kind::Text}, {"BordroKisiTC", Kind::Text},
    {"BordroKisiIseBaslama", Kind::Text}, {"P13DkHesabi", Kind::Flag}, {"KaseTip", Kind::Number},
    {"P20_AkaryakitKesintiVar", Kind::Flag}, {"R_EmekliPrimKesintisiVar", Kind::Flag},
    {"R_EmekliPrimKesintisi", Kind::Number}, {"R_TISVar", Kind::Flag}, {"R_TIS", Kind::Number},
    {"RapHTCalismaVar", Kind::Flag}, {"Rap_BuHakToplam", Kind::Number},
    {"YI_KalanSozlesmeBedeli", Kind::Text}, {"YI_KalanSozlesmeBedeliEk", Kind::Text},
};

// The four variables with a default of their own are picked out by name first; the rest follow
// their kind. The name is compared here with its case as written in the table, so a renamed entry
// would quietly fall back to the default of its kind.
QVariant defaultOf(const Definition &d)
{
    const QString name = QLatin1String(d.name);
    if (name == QLatin1String("PuantajTablo"))
        return QStringLiteral("50");
    if (name == QLatin1String("PrmAciklamaGorunsun"))
        return true;
    if (name == QLatin1String("KaseTip"))
        return 1;
    if (name == QLatin1String("R_EkKesintiAciklama"))
        return QStringLiteral("- Ek Kesinti");
    switch (d.kind) {
    case Kind::Text:
        // An empty string and not an invalid QVariant, so a text that has not been set can be told
        // from an unknown name.
        return QString();
    case Kind::Number:
        return QVariant::fromValue(Decimal());
    case Kind::Flag:
        return false;
    }
    return {};
}

} // namespace

ReportVariables::ReportVariables()
{
    reset();
}

// Clearing and refilling from the table drops every value set earlier, so values meant for a print
// have to be set after this call.
void ReportVariables::reset()
{
    values_.clear();
    for (const Definition &d : kDefinitions)
        values_.insert(QString::fromLatin1(d.name).toUpper(), defaultOf(d));
}

// Leaves the output argument untouched when the name is unknown, so the caller has to look at the
// result before using it.
bool ReportVariables::value(const QString &name, QVariant &value) const
{
    const auto it = values_.find(name.toUpper());
    if (it == values_.end())
        return false;
    value = it.value();
    return true;
}

// An unknown name gives an invalid QVariant here and raises no error.
QVariant ReportVariables::value(const QString &name) const
{
    QVariant v;
    value(name, v);
    return v;
}

void ReportVariables::set(const QString &name, const QVariant &value)
{
    const auto it = values_.find(name.toUpper());
    if (it == values_.end())
        throw AppError(QStringLiteral("Rapor değişkeni bulunamadı: %1").arg(name));
    // The value is stored as given, type included: a flag set with 0 or 1 holds an int from then
    // on.
    it.value() = value;
}

void ReportVariables::setKnown(const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Asking first keeps set from throwing, so a map may carry names that are no report
        // variables. If two keys differ only in case, the later one in map order wins.
        if (values_.contains(it.key().toUpper()))
            set(it.key(), it.value());
    }
}
