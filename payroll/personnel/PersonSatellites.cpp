/*
 * Builds the starting values of new rows for a person's tables as maps from column name to value,
 * and holds the list of private insurance types. Each builder begins with the map that carries the
 * person's id and adds its own defaults; nothing is written to the database here. Only the
 * petition row queries it, for its next number.
 */
#include "PersonSatellites.h"

#include "DbHelpers.h"

namespace {

QVariantMap ofPerson(int personId)
{
    return {{QStringLiteral("BORDRO_KISI_ID"), personId}};
}

struct InsuranceType
{
    QString text;
    int rate;
};

const QList<InsuranceType> &insuranceTypes()
{
    // The position gives the type: TIP 1 is the first entry and TIP 5 the last. Reordering the
    // entries would change the meaning of TIP values already stored.
    static const QList<InsuranceType> types = {
        {QStringLiteral("İşçi; Şahsına, Eşine, Çocuklarına Ait Birikim Priminin Alındığı "
                        "Sigortalar"),
         50},
        {QStringLiteral("İşçi; Ölüm, Kaza, Sağlık, Hastalık, İşsizlik, Analık, Doğum, Tahsil vb. "
                        "Sigorta Primleri"),
         100},
        {QStringLiteral("İşveren; Şahsına, Eşine, Çocuklarına Ait Birikim Priminin Alındığı "
                        "Sigortalar"),
         50},
        {QStringLiteral("İşveren; Ölüm, Kaza, Sağlık, Hastalık, İşsizlik, Analık, Doğum, Tahsil "
                        "vb. Sigorta Primleri"),
         100},
        {QStringLiteral("İşveren; Bireysel Emeklilik Katkı Payı"), 100},
    };
    return types;
}

} // namespace

QVariantMap NewDisabilityRow(int personId, int tip)
{
    QVariantMap row = ofPerson(personId);
    row.insert(QStringLiteral("TIP"), tip);
    row.insert(QStringLiteral("PRIM_MUAFIYETI"), 1);
    return row;
}

QVariantMap NewChildRow(int personId)
{
    QVariantMap row = ofPerson(personId);
    row.insert(QStringLiteral("EGITIM_DURUMU"), 0);
    row.insert(QStringLiteral("ENGEL_DURUMU"), 0);
    row.insert(QStringLiteral("AGI_HESAPLANSIN"), 1);
    row.insert(QStringLiteral("OGRENIMYARDIMI"), 0);
    row.insert(QStringLiteral("COCUKYARDIMI"), 1);
    return row;
}

QVariantMap NewPrivateInsuranceRow(int personId)
{
    QVariantMap row = ofPerson(personId);
    row.insert(QStringLiteral("TIP"), 1);
    // Asks for the rate of the same type 1 set above, which gives 50; the two must change
    // together.
    row.insert(QStringLiteral("DEGERLENDIRME_ORANI"), ProposedEvaluationRate(1));
    row.insert(QStringLiteral("TUTAR"), 0);
    return row;
}

QVariantMap NewExtraRaiseRow(int personId)
{
    QVariantMap row = ofPerson(personId);
    row.insert(QStringLiteral("BIRIM"), 1);
    row.insert(QStringLiteral("YONTEM"), 1);
    return row;
}

QVariantMap NewLeaveLedgerRow(int personId)
{
    QVariantMap row = ofPerson(personId);
    row.insert(QStringLiteral("SILINEBILIR"), 1);
    for (const char *days : {"YI_YASAL", "YI_ONCEKI_DEVIR", "YI_TIS", "YI_KULLAN_PUANTAJ",
                             "YI_KULLAN_EL", "ARTIK_AY", "ARTIK_GUN"})
        row.insert(QString::fromLatin1(days), 0);
    return row;
}

QVariantMap NewPetitionRow(int personId, const QDate &today)
{
    QVariantMap row = ofPerson(personId);
    // The condition restricts the lookup to this person's rows, so each person's petitions are
    // numbered separately.
    row.insert(QStringLiteral("SIRA_NO"),
               NextId(QStringLiteral("BORDRO_KISI_YI_DILEKCE"), QStringLiteral("SIRA_NO"),
                      QStringLiteral("BORDRO_KISI_ID = :k"), {{QStringLiteral(":k"), personId}}));
    row.insert(QStringLiteral("BAS_TARIH"), today);
    return row;
}

QString PrivateInsuranceTypeText(int tip)
{
    // The range is tested before the list is indexed, so 0 or 6 gives an empty text, while 5 reads
    // index 4.
    return tip >= 1 && tip <= insuranceTypes().size() ? insuranceTypes()[tip - 1].text : QString();
}

int ProposedEvaluationRate(int tip)
{
    // Type 2 reads index 1 and proposes 100; a type outside the list proposes 0.
    return tip >= 1 && tip <= insuranceTypes().size() ? insuranceTypes()[tip - 1].rate : 0;
}
