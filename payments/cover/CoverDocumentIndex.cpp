/*
 * Keeps a payment's rows in HAKEDIS_DIZI_PUSULASI through plain SQL, with no state of its own. A
 * rebuild deletes the payment's rows and then copies those of one template from DIZI_PUSULASI; the
 * other two functions only read.
 */
#include "CoverDocumentIndex.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

namespace {

constexpr int kServices = 3;
constexpr int kServiceTemplate = 1;
constexpr int kGoodsTemplate = 2;

} // namespace

bool HasDocumentIndex(int hakedisId)
{
    return QueryScalar(QStringLiteral("SELECT count(*) FROM HAKEDIS_DIZI_PUSULASI "
                                      "WHERE HAKEDIS_ID = :PrmHakedisID"),
                       {{QStringLiteral(":PrmHakedisID"), hakedisId}})
               .toInt() > 0;
}

void RebuildDocumentIndex(int hakedisId, int teminTuru)
{
    const SqlParams payment{{QStringLiteral(":PrmHakedisID"), hakedisId}};
    // The delete has no :PrmTemin, so it gets the payment alone and the insert this longer copy.
    SqlParams params = payment;
    params.insert(QStringLiteral(":PrmTemin"),
                  teminTuru == kServices ? kServiceTemplate : kGoodsTemplate);
    ExecSql(QStringLiteral("DELETE FROM HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :PrmHakedisID"),
            payment);
    ExecSql(QStringLiteral(
                "INSERT INTO HAKEDIS_DIZI_PUSULASI (HAKEDIS_ID, SIRA_NO, ORNEK_NO, BELGENIN_CINSI, "
                "ADET, SAYFA_NO) SELECT :PrmHakedisID, SIRA_NO, ORNEK_NO, BELGENIN_CINSI, ADET, "
                "SAYFA_NO FROM DIZI_PUSULASI WHERE TEMIN_TURU = :PrmTemin ORDER BY SIRA_NO, ID"),
            params);
}

int NextDocumentIndexNo(int hakedisId)
{
    // Without rows the maximum is null and counts as 0, giving 1; rows 1, 2 and 7 give 8, so gaps
    // stay open.
    return QueryScalar(QStringLiteral("SELECT coalesce(max(SIRA_NO), 0) + 1 FROM "
                                      "HAKEDIS_DIZI_PUSULASI WHERE HAKEDIS_ID = :PrmHakedisID"),
                       {{QStringLiteral(":PrmHakedisID"), hakedisId}})
        .toInt();
}
