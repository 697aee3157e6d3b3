#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class SpreadsheetSheet;

// The item pool (table POZ) without its screens: the list's query and
// filter, the record's rules, the material-list import and the bulk VAT
// change of the pool and of a file's items.

// The pool's procurement kinds: 1 service, 2 goods.
enum PoolTeminTuru
{
    PoolHizmet = 1,
    PoolMal = 2
};
// The pool kind that matches a contract file's tender kind (2 goods, else service).
int PoolTeminTuruOfFile(int fileTeminTuru);

// Every pool row with the kind's code (PUANTAJ_KODU) and AKARYAKIT_ID_1, the
// fuel kind when it has a positive dealer price in a year from :pDosyaBasYil
// to :pDosyaBitYil; by code.
QString PoolListQuery();

// What the list shows: the procurement kind (0 every kind), the search text
// over code, description and unit, and in pick mode the caller's item kind
// (0 none). Both text sides compare without regard to Turkish case.
struct PoolFilter
{
    int teminTuru = 0;
    QString search;
    int kind = 0;

    bool matches(int rowTeminTuru, int rowKind, const QString &kodu, const QString &tanimi,
                 const QString &birim) const;
    // The search after the user typed text: a text of one or two characters
    // keeps the search in force, an empty one clears it.
    static QString searchAfterTyping(const QString &current, const QString &typed);
};

// The text of a "Seç" cell: a check mark on a picked row.
QString CheckMarkText(const QVariant &picked);

// A row that came with the program (SAHIBI 0) is never changed or deleted.
bool IsShippedPoolRow(const QVariant &sahibi);
const QString &ShippedPoolRowText();
void DeletePoolRow(int pozId);
// Another pool row with exactly that code (case-sensitive, as the unique index).
bool PoolCodeTaken(const QString &kodu, int exceptPozId);

// The units a kind's timesheet offers instead of free text: PUANTAJ_1 and
// PUANTAJ_12 "Gün" and "Ay", PUANTAJ_2 and PUANTAJ_13 "Saat", "Gün", "Ay";
// empty for every other table (free text).
QStringList UnitChoicesOfTable(const QString &puantajTablo);
// Kinds 11 and 23 carry neither a fuel kind nor a price index.
bool KindTakesFuelAndIndex(int kind);

// One data row of a material-list sheet: columns A to E.
struct MaterialRow
{
    QString kodu;
    QString tanimi;
    QString birim;
    QString aciklama;
    QVariant kdvOrani; // Decimal, or null when the cell is empty or no number
};
// Rows from the second up to the first one without a code: a sheet's notes
// sit below an empty row.
QList<MaterialRow> ReadMaterialSheet(const SpreadsheetSheet &sheet);

// Stores the picked rows as pool rows of that kind and procurement kind. A
// code the pool holds is settled by ask (DlgAskYesNoToAll's answer; its
// "Tümüne …" answers are remembered): Yes overwrites the row, No skips it,
// Cancel ends the transfer keeping what was stored. A shipped row is skipped
// without a question. step runs once per row. Returns the rows written.
struct MaterialTransfer
{
    int teminTuru = 0;
    int kind = 0;
    std::function<int(const QString &kodu)> ask;
    std::function<void()> step;

    int run(const QList<MaterialRow> &rows) const;
};
QString MaterialOverwriteHeader(const QString &kodu);
const QString &MaterialOverwriteQuestion();

// The bulk VAT change of Part "Toplu Kdv Düzenle".
enum class VatTarget
{
    FileItems,
    Pool
};
// The rows the dialog lists, with :PrmKdv (null: every rate); FileItems also
// takes :PrmDosyaID.
QString VatRowsQuery(VatTarget target);
// The question before the change.
QString VatChangeQuestion(int oldRate, int newRate);
// Sets every listed row of the old rate to the new one in one transaction:
// a refused row changes nothing. Returns the rows changed.
int ChangeVatRates(VatTarget target, int dosyaId, int oldRate, int newRate);
