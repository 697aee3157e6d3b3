/*
 * Finds a file's additional price-difference payment, seeds and sums its EKFF2022 rows, and
 * decides by tender date whether they count. Rows are keyed by file and payment together, so a
 * caller gets the payment id first and passes both ids on. An id of 0 means there is no payment;
 * the insert does not test for it, so check it before seeding. Only the final amount applies the
 * date rule.
 */
#include "AdditionalRows2022.h"

#include "DbHelpers.h"

namespace {

SqlParams fileAndPayment(int dosyaId, int hakedisId)
{
    return {{QStringLiteral(":PrmDosyaID"), dosyaId}, {QStringLiteral(":PrmHakedisID"), hakedisId}};
}

} // namespace

int AdditionalPricePaymentId(int dosyaId)
{
    // NULLS LAST lets a payment without a start date win only when no dated one matches.
    return QueryScalarDefault(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE ACIKLAMA "
                                             "= 'Ek Fiyat Farkı' AND DOSYA_ID = :PrmDosyaID "
                                             "ORDER BY BAS_TARIHI NULLS LAST, HAKEDIS_ID LIMIT 1"),
                              0, {{QStringLiteral(":PrmDosyaID"), dosyaId}})
        .toInt();
}

bool AdditionalRows2022Ignored(const QDate &ihaleTarihi)
{
    // A file without a valid tender date keeps its amount: 2024-12-31 still counts, 2025-01-01
    // does not.
    return ihaleTarihi.isValid() && ihaleTarihi >= QDate(2025, 1, 1);
}

bool SeedAdditionalRows2022(int dosyaId, int hakedisId)
{
    // One statement, so two workstations opening the payment at once can
    // hardly both find it empty.
    return ExecSqlRowsAffected(
               QStringLiteral("INSERT INTO EKFF2022 (DOSYA_ID, HAKEDIS_ID, KODU, ACIKLAMA, FFTUTAR) "
                              "SELECT :PrmDosyaID, :PrmHakedisID, '001', '2022 Ek Fiyat Farkı', 0 "
                              "WHERE NOT EXISTS (SELECT 1 FROM EKFF2022 WHERE DOSYA_ID = "
                              ":PrmDosyaID AND HAKEDIS_ID = :PrmHakedisID)"),
               fileAndPayment(dosyaId, hakedisId))
        > 0;
}

Decimal SumAdditionalRows2022(int dosyaId, int hakedisId)
{
    return SumField(QStringLiteral("EKFF2022 WHERE DOSYA_ID = :PrmDosyaID AND HAKEDIS_ID = "
                                   ":PrmHakedisID"),
                    QStringLiteral("FFTUTAR"), fileAndPayment(dosyaId, hakedisId));
}

Decimal AdditionalRows2022Amount(int dosyaId, int hakedisId, const QDate &ihaleTarihi)
{
    if (AdditionalRows2022Ignored(ihaleTarihi))
        return Decimal();
    return SumAdditionalRows2022(dosyaId, hakedisId);
}
