/*
 * Copies an item's rows from the previous payment of the same file into the current one through a
 * database procedure. PreviousPaymentOf picks the source payment, and CopyPuantajFromPrevious
 * refuses when there is none or when it lacks the item. The procedure is called only after both
 * checks and the table name check; the two text functions word the refusals.
 */
#include "PuantajPreviousCopy.h"

#include "AppError.h"
#include "DbHelpers.h"

#include <QRegularExpression>

int PreviousPaymentOf(int dosyaId, int hakedisId, const QDate &puantajBitTarihi)
{
    // The end date selects and the start date ranks: for an end of 31 March, payments ending in
    // January and February both qualify and the later start wins. Of two with the same start, the
    // higher HAKEDIS_ID is taken, so the choice is always definite.
    return QueryScalarDefault(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS "
                                             "WHERE DOSYA_ID = :f AND BIT_TARIHI::date < :e "
                                             "AND HAKEDIS_ID <> :h "
                                             "ORDER BY BAS_TARIHI DESC, HAKEDIS_ID DESC LIMIT 1"),
                              0,
                              {{QStringLiteral(":f"), dosyaId},
                               {QStringLiteral(":e"), puantajBitTarihi},
                               {QStringLiteral(":h"), hakedisId}})
        .toInt();
}

PreviousCopyOutcome CopyPuantajFromPrevious(int dosyaId, int hakedisId,
                                            const QDate &puantajBitTarihi, int dosyaPozId,
                                            const QString &tablo)
{
    const int previous = PreviousPaymentOf(dosyaId, hakedisId, puantajBitTarihi);
    if (previous == 0)
        return PreviousCopyOutcome::FirstPayment;
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), dosyaPozId}}) == 0)
        return PreviousCopyOutcome::ItemMissing;
    // A procedure call cannot be prepared: the ids are our own integers and
    // the table a name of the kind table, checked before it goes in.
    static const QRegularExpression tableName(QStringLiteral("^PUANTAJ_[0-9]+(_[0-9]+)?$"));
    // The name goes into the statement as text, so its shape is checked first: PUANTAJ_12 and
    // PUANTAJ_17_2 pass, while an empty name or PUANTAJ_A throws.
    if (!tableName.match(tablo).hasMatch())
        throw AppError(QStringLiteral("Puantaj tablosu tanınmıyor: ") + tablo);
    ExecSql(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, '%4')")
                .arg(hakedisId)
                .arg(previous)
                .arg(dosyaPozId)
                .arg(tablo));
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
