#pragma once

#include "Decimal.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The spare-parts sheet of a payment: one material row per spare-part item,
// one column per vehicle plate, each cell the quantity of the part fitted to
// that vehicle, the row's total their sum.

// Which material rows of the payment the sheet shows.
enum class SparePartsRows
{
    Materials, // every row with a material, as the sheet opens
    All,       // every row ("Tüm Malzemeleri Göster")
    Filled,    // rows with a positive vehicle quantity, and only such plates
};

// The eight fields every row has, in this order; the vehicles follow.
const QStringList &SparePartsFixedFields();

// The material rows of the payment :PrmHakedisID with those fields, MALZEME
// being the item's name.
QString SparePartsRowsSql(SparePartsRows rows);

class SqlDataSet;
// Gives the sheet's row dataset the statement of the rows and the table its
// rows are posted to; a new row takes its id from the table's identity.
void PrepareSparePartsRows(SqlDataSet &dataSet, SparePartsRows rows, int hakedisId);

// The vehicle quantities of a payment's rows as the sheet's columns show them.
struct SparePartsPivot
{
    QStringList plates; // one column each, in plate order
    // The sum of a row's quantities for a plate; none when the row has no
    // quantity for it.
    std::optional<Decimal> quantity(int puantajId, const QString &plate) const;

    QHash<int, QHash<QString, Decimal>> quantities;
};
SparePartsPivot ReadSparePartsPivot(int hakedisId, SparePartsRows rows);

// The sum of a row's vehicle cells, empty ones counting 0.
Decimal VehicleTotal(const QVariantList &vehicleValues);

// A quantity typed for a vehicle on a material row takes the place of the
// row's earlier one for that plate, or adds the vehicle row with the plate's
// pool id (0 when the pool has no such plate). An emptied cell keeps the
// vehicle row with no quantity.
void StoreVehicleQuantity(int puantajId, const QString &plate,
                          const std::optional<Decimal> &quantity);

// The vehicles leave every material row of the payment; the number of
// vehicle rows deleted.
int RemoveVehicles(int hakedisId, const QStringList &plates);

// A row's share of its item's contract quantity in percent, rounded to the
// decimals, on lump-sum contracts; 0 on others, without a contract quantity,
// and for an empty row of an item with a negative contract quantity.
Decimal SparePartPercentage(bool lumpSum, const Decimal &total, const Decimal &contractQuantity,
                            int decimals);

struct SparePartsTransferValues
{
    int hakedisId = 0;
    bool lumpSum = false;
    int percentDecimals = 2;
};

// Writes every material row's total, with its percentage, as the timesheet
// line of its item's quantity row (the line of the row's group, rewritten in
// place, so one line per item however often) and re-totals the item. Rows
// whose item is no spare part or has no quantity row in the payment are
// left out. One transaction, the payment's spare-part quantity rows locked.
// The number of rows written.
int TransferSpareParts(const SparePartsTransferValues &values);
