#pragma once

#include <QDate>
#include <QString>

// "Önceki Hakediş Miktarını Kopyala": the rows of the item in the previous
// payment are added to the sheet's rows of this one by
// SP_PUANTAJ_COPY_FROM_BEFORE, without their totals; their days are those a
// new row of the sheet's kind starts with, or none.
enum class PreviousCopyOutcome
{
    Copied,
    FirstPayment, // the file has no payment ending before this one
    ItemMissing,  // the previous payment has no quantity row of the item
};

// The previous payment: of the file's other payments that end before the
// sheet's end, the one that started last; 0 when there is none.
int PreviousPaymentOf(int dosyaId, int hakedisId, const QDate &puantajBitTarihi);

// The caller refuses a locked payment or an archived file before it gets
// here; tablo comes from the kind table (a name of another shape throws).
PreviousCopyOutcome CopyPuantajFromPrevious(int dosyaId, int hakedisId,
                                            const QDate &puantajBitTarihi, int dosyaPozId,
                                            const QString &tablo);

// The boxes of the two outcomes that copy nothing.
QString FirstPaymentText();
QString PreviousItemMissingText(const QString &pozstr);
