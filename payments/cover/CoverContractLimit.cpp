/*
 * Works out the ceiling for a file's contract work and words the warning for a total above it.
 */
#include "CoverContractLimit.h"

#include "DbHelpers.h"

Decimal ContractLimit(int dosyaId)
{
    // The sum leaves SQL as text, so no double can round it. A NULL price or missing increases
    // count as 0.
    return Decimal::fromVariant(
               QueryScalar(QStringLiteral(
                               "SELECT (coalesce(d.SOZLESME_BEDELI, 0) + coalesce((SELECT "
                               "sum(a.EK_SOZLESME_BEDELI) FROM DOSYA_SOZLESME_ARTIS a WHERE "
                               "a.DOSYA_ID = d.DOSYA_ID), 0))::text FROM DOSYA d "
                               "WHERE d.DOSYA_ID = :PrmDosyaID"),
                           {{QStringLiteral(":PrmDosyaID"), dosyaId}}))
        .value_or(Decimal());
}

QString ContractOverrunWarning(const Decimal &icmalToplam, const Decimal &limit)
{
    // A total equal to the limit gives no warning.
    if (!(icmalToplam > limit))
        return {};
    return QStringLiteral("(A)Sözleşme Fiyatları İle Yapılan Hizmet Tutarı, Sözleşme Bedelini "
                          "Aşmıştır..!");
}
