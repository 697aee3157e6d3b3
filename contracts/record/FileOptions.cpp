/*
 * Carries a contract file's option values between its database row and the record form, and
 * applies the rules that tie them together. A new file starts from the program settings, a stored
 * one from its row; both end as the column list used for writing. Normalising overwrites values
 * that a switched-off option leaves behind, while the check reports the first value missing from a
 * switched-on one. The fee screen's opener is kept here as well, in a single shared slot.
 */
#include "FileOptions.h"

#include "DbHelpers.h"
#include "Session.h"

#include <QSqlRecord>

namespace {

QVariant flag(bool value) { return value ? 1 : 0; }
QVariant decimalValue(const std::optional<Decimal> &value)
{
    // The number travels as text rather than as a double, and an empty optional becomes an invalid
    // QVariant, which Qt SQL treats as NULL.
    return value ? QVariant(value->toString()) : QVariant();
}
QVariant intValue(const std::optional<int> &value) { return value ? QVariant(*value) : QVariant(); }

Decimal total(const std::optional<int> &days, const std::optional<Decimal> &fee)
{
    // 22 days at 150.50 give 3311.
    return (Decimal(days.value_or(0)) * fee.value_or(Decimal())).rounded(4);
}

} // namespace

Decimal YemekToplam(const FileOptions &o) { return total(o.yemekGunSayisi, o.yemBazBedel); }
Decimal YolToplam(const FileOptions &o) { return total(o.yolGunSayisi, o.yolBazBedel); }

FileOptions NewFileOptions()
{
    // Members not set here keep their struct defaults, so the day counts, the fees and the tax
    // answer start empty.
    FileOptions o;
    o.mesai = gNormalMesai;
    o.puantajHesapYontemi = gVarsayilanPuantajHesapYontemi;
    o.yemekYolKesintiYontemi = gPuantajYemekYolKesintiYontemi;
    o.yolCalisilanGuneGore = gYolCalisilanGuneGoreHesapYap;
    o.yemekCalisilanGuneGore = gYemekCalisilanGuneGoreHesapYap;
    o.yyIstisnalariDikkateAl = gYemekYolIstisnalariDikkateAl;
    o.yukleniciKariEkle = gYukleniciKariEkle;
    return o;
}

FileOptions LoadFileOptions(const QSqlRecord &row)
{
    // NULL converts to 0, so it reads as false, as does any number other than 1; the next write
    // then stores 0.
    auto boolean = [&row](const char *name) { return row.value(QLatin1String(name)).toInt() == 1; };
    auto integer = [&row](const char *name) {
        const QVariant value = row.value(QLatin1String(name));
        // NULL must stay distinct from 0 here, because CheckFileOptions refuses an empty day count
        // but accepts a zero.
        return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
    };
    auto decimal = [&row](const char *name) {
        return Decimal::fromVariant(row.value(QLatin1String(name)));
    };
    FileOptions o;
    o.yemBedelVarMi = boolean("yembedelvarmi");
    o.yemekGunSayisi = integer("yemek_gun_sayisi");
    o.yemBazBedel = decimal("yembazbedel");
    o.yolBedelVarMi = boolean("yolbedelvarmi");
    o.yolGunSayisi = integer("yol_gun_sayisi");
    o.yolBazBedel = decimal("yolbazbedel");
    o.yemYolPozBazVarMi = boolean("yemyolpozbazvarmi");
    o.yemekYolArtisVarMi = boolean("yemek_yol_artis_varmi");
    o.yolCalisilanGuneGore = boolean("p_yolcalisilangunegorehesapyap");
    o.yemekCalisilanGuneGore = boolean("p_yemekcalisilangunegorehesapyap");
    o.puantajHesapYontemi = integer("puantaj_hesap_yontemi");
    o.yemekYolKesintiYontemi = boolean("p_yemek_yol_kesinti_yontemi");
    o.yyIstisnalariDikkateAl = integer("p_yyistisnalaridikkateal");
    o.yukleniciKariEkle = boolean("p_yuklenicikariekle");
    o.karOraniKalemBazli = boolean("yuklenici_kar_orani_kalem_bazli");
    o.mesai = decimal("mesai");
    o.elkFonDahil = boolean("elk_fon_dahil");
    o.btvHesaplansin = integer("btvhesaplansin");
    return o;
}

QList<QPair<QString, QVariant>> FileOptionColumns(const FileOptions &o)
{
    // Each column here is also read by LoadFileOptions, whose lower-case names match because
    // QSqlRecord ignores case. A new option needs an entry in both, or it is lost on saving or on
    // loading.
    return {
        {QStringLiteral("YEMBEDELVARMI"), flag(o.yemBedelVarMi)},
        {QStringLiteral("YEMEK_GUN_SAYISI"), intValue(o.yemekGunSayisi)},
        {QStringLiteral("YEMBAZBEDEL"), decimalValue(o.yemBazBedel)},
        {QStringLiteral("YOLBEDELVARMI"), flag(o.yolBedelVarMi)},
        {QStringLiteral("YOL_GUN_SAYISI"), intValue(o.yolGunSayisi)},
        {QStringLiteral("YOLBAZBEDEL"), decimalValue(o.yolBazBedel)},
        {QStringLiteral("YEMYOLPOZBAZVARMI"), flag(o.yemYolPozBazVarMi)},
        {QStringLiteral("YEMEK_YOL_ARTIS_VARMI"), flag(o.yemekYolArtisVarMi)},
        {QStringLiteral("P_YOLCALISILANGUNEGOREHESAPYAP"), flag(o.yolCalisilanGuneGore)},
        {QStringLiteral("P_YEMEKCALISILANGUNEGOREHESAPYAP"), flag(o.yemekCalisilanGuneGore)},
        {QStringLiteral("PUANTAJ_HESAP_YONTEMI"), intValue(o.puantajHesapYontemi)},
        {QStringLiteral("P_YEMEK_YOL_KESINTI_YONTEMI"), flag(o.yemekYolKesintiYontemi)},
        {QStringLiteral("P_YYISTISNALARIDIKKATEAL"), intValue(o.yyIstisnalariDikkateAl)},
        {QStringLiteral("P_YUKLENICIKARIEKLE"), flag(o.yukleniciKariEkle)},
        {QStringLiteral("YUKLENICI_KAR_ORANI_KALEM_BAZLI"), flag(o.karOraniKalemBazli)},
        {QStringLiteral("MESAI"), decimalValue(o.mesai)},
        {QStringLiteral("ELK_FON_DAHIL"), flag(o.elkFonDahil)},
        {QStringLiteral("BTVHESAPLANSIN"), intValue(o.btvHesaplansin)},
    };
}

void NormaliseFileOptions(FileOptions &o, int teminTuru, std::optional<Decimal> &yukleniciKarOrani)
{
    // An allowance that is switched off gets zeros, not empty values, so its total is 0 whatever
    // was typed before.
    if (!o.yemBedelVarMi) {
        o.yemBazBedel = Decimal();
        o.yemekGunSayisi = 0;
    }
    if (!o.yolBedelVarMi) {
        o.yolBazBedel = Decimal();
        o.yolGunSayisi = 0;
    }
    // This has to run before the profit rules below: it clears yukleniciKariEkle, and the service
    // branch then turns it on again. In the opposite order a service file without allowances would
    // lose the flag.
    if (!o.mealOrTransport()) {
        o.yemekYolArtisVarMi = false;
        o.yemYolPozBazVarMi = false;
        o.yolCalisilanGuneGore = false;
        o.yemekCalisilanGuneGore = false;
        o.yukleniciKariEkle = false;
        o.karOraniKalemBazli = false;
    }
    // A service file always carries a profit rate, so an empty or negative one, such as -5,
    // becomes 0. For other kinds the rate is emptied when the profit flag is off, which includes
    // files with neither allowance.
    if (teminTuru == 3) {
        o.yukleniciKariEkle = true;
        if (!yukleniciKarOrani || *yukleniciKarOrani < Decimal())
            yukleniciKarOrani = Decimal();
    } else if (!o.yukleniciKariEkle) {
        yukleniciKarOrani.reset();
    }
}

std::optional<FileOptionFailure> CheckFileOptions(const FileOptions &o)
{
    // Only presence is tested, so a fee or day count of 0 passes. The meal checks come before the
    // transport ones, and one failure is returned at a time.
    if (o.yemBedelVarMi && !o.yemBazBedel)
        return FileOptionFailure{QStringLiteral("Yemek Günlük Brüt Ücretini Girmelisiniz..!"),
                                 QStringLiteral("edYemBrut")};
    if (o.yemBedelVarMi && !o.yemekGunSayisi)
        return FileOptionFailure{QStringLiteral("Yemek Gün Sayısını Girmelisiniz..!"),
                                 QStringLiteral("edYemGun")};
    if (o.yolBedelVarMi && !o.yolBazBedel)
        return FileOptionFailure{QStringLiteral("Yol Günlük Brüt Ücretini Girmelisiniz..!"),
                                 QStringLiteral("edYolBrut")};
    if (o.yolBedelVarMi && !o.yolGunSayisi)
        return FileOptionFailure{QStringLiteral("Yol Gün Sayısını Girmelisiniz..!"),
                                 QStringLiteral("edYolGun")};
    return std::nullopt;
}

void ApplyElectricityFunds(FileOptions &o, bool fonDahil, bool newFile)
{
    o.elkFonDahil = fonDahil;
    // An existing file keeps a tax answer it already has: with 1 stored, including the funds
    // leaves it at 1, while a new file would get 0.
    if (newFile || !o.btvHesaplansin)
        o.btvHesaplansin = fonDahil ? 0 : 1;
}

void DeleteShiftRows(int dosyaId)
{
    ExecSql(QStringLiteral("DELETE FROM DOSYA_VARDIYA WHERE DOSYA_ID = :id"),
            {{QStringLiteral(":id"), dosyaId}});
}

std::optional<int> ParseOptionInt(const QString &text)
{
    bool ok = false;
    // toInt returns 0 for text it cannot read, so only ok separates that from a typed 0. " 22 "
    // gives 22, while "22,5" gives an empty result.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

namespace {
DonemselYemekYolOpener &feeScreen()
{
    // Being local to the function, the slot is built on first use, so registering works even
    // during static initialisation of another source file.
    static DonemselYemekYolOpener opener;
    return opener;
}
} // namespace

void SetDonemselYemekYolOpener(DonemselYemekYolOpener opener) { feeScreen() = std::move(opener); }

// The result is empty until an opener is registered, and calling an empty std::function throws, so
// test it first.
const DonemselYemekYolOpener &DonemselYemekYolScreen() { return feeScreen(); }
