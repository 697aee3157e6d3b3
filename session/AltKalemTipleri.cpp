/*
 * Keeps one constant table of generated sub-item types and finds entries in it by type number or
 * by SIRA_NO. Both lookups scan the table in order and return a pointer into it, or nullptr when
 * nothing matches.
 */
#include "AltKalemTipleri.h"

QString AltKalemTipi::tanimi(const QString &anaTanimi) const
{
    return anaTanimi + QStringLiteral(" (") + tanimEki + QLatin1Char(')');
}

const QList<AltKalemTipi> &AltKalemTipleri()
{
    // Built on the first call and kept until the program ends, so pointers from the lookups stay
    // usable and must not be deleted. SIRA_NO does not follow the type order: type 1 has 11, type
    // 2 has 9.
    static const QList<AltKalemTipi> tipler = {
        {1, QStringLiteral("/1"), 11, QStringLiteral("Gün"), QStringLiteral("Eksik Gün Bedeli")},
        {2, QStringLiteral("/2"), 9, QStringLiteral("Saat"), QStringLiteral("Fazla Mesai")},
        {3, QStringLiteral("/3"), 10, QStringLiteral("Saat"),
         QStringLiteral("Fazla Sürelerle Çalışma - 45 Saate Kadar")},
        {4, QStringLiteral("/4"), 12, QStringLiteral("Gün"), QStringLiteral("Eksik Yemek Bedeli")},
        {5, QStringLiteral("/5"), 13, QStringLiteral("Gün"), QStringLiteral("Eksik Yol Bedeli")},
        {6, QStringLiteral("/6"), 15, QStringLiteral("Gün"),
         QStringLiteral("Ulusal Bayram ve Resmi Tatil Günü Çalışması")},
        {7, QStringLiteral("/7"), 14, QStringLiteral("Gün"), QStringLiteral("Hafta Tatili Çalışması")},
        {8, QStringLiteral("/8"), 16, QStringLiteral("Gün"), QStringLiteral("Artık Gün Çalışması")},
        {9, QStringLiteral("/9"), 17, QStringLiteral("Saat"),
         QStringLiteral("Ulusal Bayram ve Resmi Tatil Çalışması")},
    };
    return tipler;
}

const AltKalemTipi *AltKalemTipiByTip(int altKalemTip)
{
    // The reference matters: a by-value loop variable would make the returned address dangle.
    for (const AltKalemTipi &tip : AltKalemTipleri())
        if (tip.altKalemTip == altKalemTip)
            return &tip;
    return nullptr;
}

const AltKalemTipi *AltKalemTipiBySiraNo(int siraNo)
{
    for (const AltKalemTipi &tip : AltKalemTipleri())
        if (tip.siraNo == siraNo)
            return &tip;
    return nullptr;
}
