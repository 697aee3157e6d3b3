#pragma once

#include "Decimal.h"

#include <QString>

class DataRow;
class SqlDataSet;

// The rules of the contract items list that read and write without a
// screen: which grid an item belongs to, what its footers count, the totals
// against the contract, and the copy and delete of an item.

// The labour items of the upper grid: kind 1 and 2 main items worked by the
// day or month (no public-holiday item, unit not 'Saat'), their missing-day,
// -meal and -transport sub-items, and kind 19 items. Every other item is in
// the lower grid.
bool IsUpperGridRow(const DataRow &row);
// Hidden unless "Alt Kalemleri Göster" is ticked: in the upper grid the
// missing-day, -meal and -transport sub-items, in the lower grid the
// fuel-deduction sub-items of kind 22.
bool IsHiddenUpperSubItem(const DataRow &row);
bool IsHiddenLowerSubItem(const DataRow &row);
// MIKTAR × BIRIM_FIYATI at the unit-price decimals; NULL for kind 21 main
// items and kind 22 sub-items, whose amounts come from their rows.
QVariant ItemAmount(const DataRow &row, int unitPriceDecimals);

struct GridFooter
{
    int count = 0;
    Decimal amount;
    Decimal percentage;
};
// The footer of the rows the dataset shows. Counted are main items, generated
// overtime and holiday sub-items (COPYMESAI 10000) and kind 21 sub-rows.
GridFooter FooterOf(const SqlDataSet &rows);

// The items total of the total box: unit-price contracts the amounts of both
// grids, each rounded to 2; lump-sum contracts the percentages, each rounded
// to the percentage decimals.
Decimal ItemsTotal(const GridFooter &upper, const GridFooter &lower, int sozlesmeTipi,
                   int percentageDecimals);

enum class CloseWarning
{
    None,
    AmountsDiffer,   // "DİKKAT !" unless switched off
    PercentageNot100 // "Toplam Pursantaj 100 Değildir!!!"
};
// What closing the list warns of; dikkatAyari is SOZLESMEKALEMUYARI.
CloseWarning CloseWarningFor(bool hasItems, int sozlesmeTipi, const Decimal &sozlesmeBedeli,
                             const Decimal &itemsTotal, int percentageDecimals, int dikkatAyari);
int ReadDikkatAyari();
// Any change of the items arms the "DİKKAT !" box again.
void ArmDikkatMesaji();

// The box "&Düzelt" shows for a generated sub-item, which is edited through
// its parent's form.
QString SubItemEditText(const QString &kodu, const QString &tanimi, const QString &anaKodu,
                        const QString &anaTanimi);

// The number of an item's next copy: KODU + "/KOPYA" + the smallest n from 1
// that no item of any file has.
QString CopyNumber(const QString &kodu);
// Copies a main item with its holiday choice and its sub-items in one
// transaction; returns the copy's id. AppError when any part fails, and then
// nothing is copied.
int CopyItem(int dosyaPozId, const QString &dosyaNo, const QString &formName);

// Why "Sil" refuses the item (the text of the box), empty when it may go.
// hakedisId: the active payment; 0 without one.
QString DeleteRefusal(int dosyaPozId, int hakedisId);
// The refusal of an item whose quantities the green book already holds.
const QString &GreenBookEntriesRefusalText();
// Deletes the item with its sub-items, their quantity rows of every payment
// and, for kind 19, its premium-rate rows, and writes the audit row; one
// transaction. The locked-quantity refusal (AppError) leaves everything.
void DeleteItem(int dosyaPozId, const QString &dosyaNo, const QString &formName);

// Manual entry: whether the focused row's field may be typed into.
bool ManualEntryEditable(int kind, bool subItem, const QString &field, bool upperGrid);
// Manual entry: what follows a typed quantity or percentage on the row.
void ApplyManualQuantity(SqlDataSet &item);
void ApplyManualPercentage(SqlDataSet &item, const Decimal &sozlesmeBedeli, int unitPriceDecimals);
