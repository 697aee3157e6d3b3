#pragma once

#include <QList>
#include <QString>

// The generated sub-items of a labour item. The pair of number suffix and
// SIRA_NO is fixed: the timesheets, the green book and every copier find a
// sub-item's type by it, so this table is the one place that names them.
struct AltKalemTipi
{
    int altKalemTip;  // ALT_KALEM_TIP
    QString ek;       // number suffix: parent KODU + ek
    int siraNo;       // SIRA_NO
    QString birim;    // BIRIM
    QString tanimEki; // TANIMI: parent TANIMI + " (" + tanimEki + ")"

    // The sub-item's number and name after its parent's.
    QString kodu(const QString &anaKodu) const { return anaKodu + ek; }
    QString tanimi(const QString &anaTanimi) const;
};

const QList<AltKalemTipi> &AltKalemTipleri();
// The type of ALT_KALEM_TIP 1..9; nullptr for any other value.
const AltKalemTipi *AltKalemTipiByTip(int altKalemTip);
// The type a SIRA_NO stands for; nullptr when the number is no generated
// sub-item's (such a row is not copied).
const AltKalemTipi *AltKalemTipiBySiraNo(int siraNo);

// Sub-rows of a grouped-sheet item (kind 21) all carry this SIRA_NO; their
// number is parent KODU + "/" + SADE_KODU.
inline constexpr int kGrupluAltKalemSiraNo = 21;
