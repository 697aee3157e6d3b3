#pragma once

#include <QDate>
#include <QString>

// "Önceki Hakediş Miktarını Kopyala": the rows of an item's sheet in the
// file's previous payment (the one that started last among those ending
// before this one) copied into this payment by SP_PUANTAJ_COPY_FROM_BEFORE.
enum class PuantajCopyOutcome
{
    Copied,
    FirstPayment,
    ItemMissing
};

// The caller refuses a locked payment or an archived file first. table is
// the sheet's row table as the kind table names it.
PuantajCopyOutcome CopyPuantajFromBefore(int dosyaId, int hakedisId, const QDate &bitTarihi,
                                         int dosyaPozId, const QString &table);

// The message of an outcome other than Copied; item is the item list's text.
QString PuantajCopyRefusalText(PuantajCopyOutcome outcome, const QString &item);
