#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct ItemFileContext;

// What the goods and electricity item forms read and write apart from their
// forms: the index kinds and communication-tax kinds they offer, the index
// a new item starts with, and which of their groups a file shows.

struct LookupRow
{
    QVariant id;
    QString text;
};

// Every index kind (ENDEKS), by its name: the choices of "Endeks Tipi".
QList<LookupRow> IndexKindRows();
// The communication-tax kinds (OIV_TIP) by SIRA, shown as "code - text".
QList<LookupRow> OivTipRows();

// The id of the index with that number, Null when there is none.
QVariant IndexIdByNumber(int endeksNo);
// The id of the index kind-26 items start with: the index coded "G", else
// the first whose name begins with "(GENEL) Yurt"; Null when there is none.
QVariant GeneralIndexId();
// The id of the first index whose name begins with the text (case-
// insensitive, Turkish letters), 0 when none does: the index column of a
// kind-26 sheet.
int IndexIdByNamePrefix(const QString &text);

// The index a new kind-11 item starts with: in a goods file (teminTuru 2)
// with price-difference method 2 the electricity index (number 270), with
// method 3 the natural-gas index (280); 0: none.
int Kind11IndexNumber(const ItemFileContext &file);
// Kind 11: "Endeks Tipi" in files with price-difference method 2 or 3.
bool Kind11IndexShown(const ItemFileContext &file);
// Kind 15: "Endeks Tipi" in files with method 1 or 3 under article 5 b.
bool Kind15IndexShown(const ItemFileContext &file);
// Kind 26: "Endeks Tipi" in electronic-communications files with a price
// difference.
bool Kind26IndexShown(const ItemFileContext &file);

// Kind 26 takes part in the price difference: FFHESAPLA becomes 1 on the
// file's kind-26 items that hold another value (Null is left as it is).
// Returns the number of items changed.
int IncludeCommunicationItems(int dosyaId);
