#pragma once

#include "Decimal.h"
#include "IncreaseCeiling.h"

#include <QString>
#include <optional>

// The contract increases of a file (DOSYA_SOZLESME_ARTIS) and the item
// quantities they add or remove (DOSYA_SOZLESME_ARTIS_DETAY). An increase
// changes the items' MIKTAR only when it is carried over into them.

// QSozlesmeArtislari: every increase with its running totals. The running
// order is: undated increases by ID, then by approval date, ties by ID; the
// list follows it, so its last row is the latest increase.
QString IncreaseListSql();
// QDosyaPoz: the item rows of one increase (:PrmArtisID) with the quantity
// before it and the amounts of its changes.
QString IncreaseDetailSql();
// qArtan / qAzalan: the file's item rows with added / removed quantities.
QString IncreasedItemsSql();
QString DecreasedItemsSql();

// Completes the item rows of every increase of the file.
void FillIncreaseDetails(int dosyaId);

// "Aktarılmamış Sözleşme Artışınız Mevcuttur. ..." when a new increase must
// wait: the current one has quantities entered and some increase is not
// carried over yet. currentArtisId 0: no current increase.
std::optional<QString> NewIncreaseRefusal(int dosyaId, int currentArtisId);
extern const QString kUntransferredIncreaseText;

// The approval number proposed for a new increase of the file.
QString NextIncreaseNumber(int dosyaId);
// Whether another increase of the file (ID other than artisId) has the number.
bool IncreaseNumberTaken(int dosyaId, int artisId, const QString &onayNo);

// "Toplam Hesapla": the amount of the increase from its item rows.
struct IncreaseTotalResult
{
    enum Outcome
    {
        Stored,
        NothingToTransfer,
        CeilingExceeded
    };
    Outcome outcome = NothingToTransfer;
    Decimal amount;
    Decimal rate;
};
extern const QString kNothingToTransferText;
IncreaseTotalResult StoreIncreaseTotal(int dosyaId, int artisId, const IncreaseCeiling &ceiling);

// Stores the total, marks the increase carried over and sets each item's
// MIKTAR to its quantity with this increase, all or nothing. Repeating it
// gives the same quantities.
IncreaseTotalResult TransferIncrease(int dosyaId, int artisId, const IncreaseCeiling &ceiling);

// An item's quantity without this (carried-over) increase: the original one
// with the other carried-over increases. Nothing for an increase not carried.
void RestoreIncreaseItem(int artisId, int dosyaPozId);
// Restores every item of a carried-over increase and deletes it, all or
// nothing: a failed restore keeps the increase.
void DeleteIncrease(int artisId);

// Removing an added item from an increase's row: kept (and restored) while
// another increase changes it or a payment measures it; otherwise deleteItem
// decides whether the item leaves the file.
enum class AddedItemRemoval
{
    KeptInUse,
    Kept,
    Deleted
};
AddedItemRemoval RemoveAddedItem(int artisId, int detailId, int dosyaPozId, bool deleteItem);
bool AddedItemInUse(int detailId, int dosyaPozId);
