#include "PuantajPreviousCopy.h"

#include "DbHelpers.h"

int PreviousPaymentOf(int dosyaId, const QDate &puantajBitTarihi)
{
    return QueryScalarDefault(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS "
                                             "WHERE DOSYA_ID = :f AND BIT_TARIHI < :e "
                                             "ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC LIMIT 1"),
                              0,
                              {{QStringLiteral(":f"), dosyaId},
                               {QStringLiteral(":e"), puantajBitTarihi}})
        .toInt();
}

PreviousCopyOutcome CopyPuantajFromPrevious(int dosyaId, int hakedisId,
                                            const QDate &puantajBitTarihi, int dosyaPozId,
                                            const QString &tablo)
{
    const int previous = PreviousPaymentOf(dosyaId, puantajBitTarihi);
    if (previous == 0)
        return PreviousCopyOutcome::FirstPayment;
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), dosyaPozId}}) == 0)
        return PreviousCopyOutcome::ItemMissing;
    ExecSql(QStringLiteral("SELECT SP_PUANTAJ_COPY_FROM_BEFORE(:a, :o, :p, :t)"),
            {{QStringLiteral(":a"), hakedisId},
             {QStringLiteral(":o"), previous},
             {QStringLiteral(":p"), dosyaPozId},
             {QStringLiteral(":t"), tablo}});
    return PreviousCopyOutcome::Copied;
}

QString FirstPaymentText()
{
    return QStringLiteral("Bu ilk Hakediştir, Önceki Hakediş bulunmamaktadır.");
}

QString PreviousItemMissingText(const QString &pozstr)
{
    return QStringLiteral("Önceki Hakediş Puantajında ") + pozstr +
           QStringLiteral(" Kalemi Bulunamamıştır.");
}
