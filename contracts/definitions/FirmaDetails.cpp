/*
 * Supplies the firm screens with lookup lists, pension plans and the SQL of their file and staff
 * lists, and decides on and starts the pension enrolment. The list functions run their query at
 * each call and return plain values, whereas FirmFilesSql and FileStaffSql return only text, whose
 * parameter the dataset using it must set.
 */
#include "FirmaDetails.h"

#include "DbHelpers.h"
#include "Session.h"
#include "SqlDataSet.h"

namespace {

// The statement must name its columns ID and AD; the list keeps the order the SQL gives.
QList<LookupItem> ReadLookup(const QString &sql, const SqlParams &params)
{
    QList<LookupItem> items;
    const auto query = CreateParamQuery(sql, params, true);
    for (int row = 0; row < query->recordCount(); ++row) {
        query->moveTo(row);
        items.append({query->asInt(QStringLiteral("ID")), query->value(QStringLiteral("AD")).toString()});
    }
    return items;
}

} // namespace

QList<LookupItem> Provinces()
{
    return ReadLookup(QStringLiteral("SELECT SEHIRID AS ID, SEHIR AS AD FROM ZSEHIR "
                                     "ORDER BY SEHIR COLLATE \"tr-TR-x-icu\""),
                      {});
}

QList<LookupItem> Districts(int sehirId)
{
    return ReadLookup(QStringLiteral("SELECT ILCEID AS ID, ILCE AS AD FROM ZILCE "
                                     "WHERE SEHIRID = :PrmSehirID ORDER BY ILCE COLLATE \"tr-TR-x-icu\""),
                      {{QStringLiteral(":PrmSehirID"), sehirId}});
}

QList<PensionPlan> PensionPlans()
{
    QList<PensionPlan> plans;
    const auto query = CreateParamQuery(QStringLiteral("SELECT * FROM BES ORDER BY ID"), {}, true);
    for (int row = 0; row < query->recordCount(); ++row) {
        query->moveTo(row);
        // The values follow the member order of PensionPlan. A NULL start becomes an invalid date,
        // which PensionEnrolmentDue tests for.
        plans.append({query->asInt(QStringLiteral("ID")),
                      query->value(QStringLiteral("ACIKLAMA")).toString(),
                      query->value(QStringLiteral("MIN_CALISAN_SAYISI")),
                      query->value(QStringLiteral("MAX_CALISAN_SAYISI")),
                      query->value(QStringLiteral("BASLAMA_TARIHI")).toDate()});
    }
    return plans;
}

bool PensionEnrolmentDue(int besId, const QList<PensionPlan> &plans)
{
    if (gHakedisKilitli || gArsivde)
        return false;
    // An id that is not in the list, such as 0 for no plan, ends in false.
    for (const PensionPlan &plan : plans)
        if (plan.id == besId)
            return plan.baslama.isValid();
    return false;
}

void EnrolFirmStaffInPension(int firmaId)
{
    QueryScalar(QStringLiteral("SELECT SP_BORDRO_KISI_BES_YAZ(:PrmFirmaID)"),
                {{QStringLiteral(":PrmFirmaID"), firmaId}});
}

QString FirmFilesSql()
{
    return QStringLiteral("SELECT DOSYA_ID, DOSYA_NO, ISIN_ADI, SOZLESME_BEDELI, ISE_BASLAMA_TARIHI, "
                          "IS_BITIS_TARIHI FROM DOSYA WHERE FIRMAID = :PrmFirmaID "
                          "ORDER BY ISE_BASLAMA_TARIHI, DOSYA_NO");
}

QString FileStaffSql()
{
    // The IN test yields a person once, however many timesheets name them. The lateral query takes
    // one entry per person: of 01.03.2021 and 10.05.2022 it keeps the second. NULLS LAST is needed
    // because PostgreSQL puts NULL first in descending order, and the higher ID settles equal
    // dates. LEFT JOIN with ON true keeps staff who have no entry for the file.
    return QStringLiteral(
        "SELECT k.ID AS BORDRO_KISI_ID, k.TCKIMLIKNO, k.ADISOYADI, g.GOREV_TANIMI, "
        "c.ISEGIRISTARIHI, c.ISTENAYRILMATARIHI "
        "FROM BORDRO_KISI_BILGILERI k "
        "LEFT JOIN GOREV_TANIMLARI g ON g.ID = k.GOREV_ID "
        "LEFT JOIN LATERAL (SELECT x.ISEGIRISTARIHI, x.ISTENAYRILMATARIHI "
        "    FROM BORDRO_KISI_ISE_GIRIS_CIKIS x "
        "    WHERE x.BORDRO_KISI_ID = k.ID AND x.DOSYA_ID = :PrmDosyaID "
        "    ORDER BY x.ISEGIRISTARIHI DESC NULLS LAST, x.ID DESC LIMIT 1) c ON true "
        "WHERE k.ID IN (SELECT p.BORDRO_KISI_ID FROM PUANTAJ_1 p "
        "    JOIN DOSYA_HAKEDIS h ON h.HAKEDIS_ID = p.HAKEDIS_ID WHERE h.DOSYA_ID = :PrmDosyaID) "
        "ORDER BY k.ADISOYADI COLLATE \"tr-TR-x-icu\", k.ID");
}
