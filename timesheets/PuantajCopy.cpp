/*
 * Brings an item's timesheet rows from the file's previous payment into the current one and words
 * the two refusals. The copy looks up the previous payment, checks that it holds the item, checks
 * the table name, and only then calls the database procedure. A failed lookup comes back as an
 * outcome for PuantajCopyRefusalText, while a bad table name throws.
 */
#include "PuantajCopy.h"

#include "AppError.h"
#include "DbHelpers.h"

#include <QRegularExpression>

PuantajCopyOutcome CopyPuantajFromBefore(int dosyaId, int hakedisId, const QDate &bitTarihi,
                                         int dosyaPozId, const QString &table)
{
    // Candidates qualify by end date but are ranked by start date. With bitTarihi 31 March, a
    // payment ending 28 February qualifies and one ending 31 March does not. The default 0 stands
    // for no such payment.
    const int previous =
        QueryScalarDefault(QStringLiteral("SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE "
                                          "DOSYA_ID = :f AND BIT_TARIHI::date < :e AND "
                                          "HAKEDIS_ID <> :h ORDER BY BAS_TARIHI DESC LIMIT 1"),
                           0,
                           {{QStringLiteral(":f"), dosyaId},
                            {QStringLiteral(":e"), bitTarihi},
                            {QStringLiteral(":h"), hakedisId}})
            .toInt();
    if (previous == 0)
        return PuantajCopyOutcome::FirstPayment;
    if (CountRecords(QStringLiteral("HAKEDIS_METRAJ WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                     {{QStringLiteral(":h"), previous}, {QStringLiteral(":p"), dosyaPozId}}) == 0)
        return PuantajCopyOutcome::ItemMissing;
    // A procedure call cannot be prepared: the ids are our own integers and
    // the table a name of the kind table, checked before it goes in.
    static const QRegularExpression tableName(QStringLiteral("^PUANTAJ_[0-9]+(_[0-9]+)?$"));
    // PUANTAJ_7 and PUANTAJ_17_2 pass; PUANTAJ_ or PUANTAJ_7x throws before the call text is
    // built.
    if (!tableName.match(table).hasMatch())
        throw AppError(QStringLiteral("Puantaj tablosu tanınmıyor: ") + table);
    ExecSql(QStringLiteral("CALL SP_PUANTAJ_COPY_FROM_BEFORE(%1, %2, %3, '%4')")
                .arg(hakedisId)
                .arg(previous)
                .arg(dosyaPozId)
                .arg(table));
    return PuantajCopyOutcome::Copied;
}

QString PuantajCopyRefusalText(PuantajCopyOutcome outcome, const QString &item)
{
    if (outcome == PuantajCopyOutcome::FirstPayment)
        return QStringLiteral("Bu ilk Hakediştir, Önceki Hakediş bulunmamaktadır.");
    if (outcome == PuantajCopyOutcome::ItemMissing)
        return QStringLiteral("Önceki Hakediş Puantajında ") + item +
               QStringLiteral(" Kalemi Bulunamamıştır.");
    // Copied has no message and ends here with an empty text.
    return {};
}
