/*
 * Reads and stores the spare-part rows of a payment with their quantities per vehicle, and carries
 * the row totals into the quantity summary. Material rows live in PUANTAJ_23 and vehicle cells in
 * PUANTAJ_23_ARAC, tied by PUANTAJ_ID; ReadSparePartsPivot turns the cells into plate columns.
 * Neither storing nor removing a vehicle quantity writes TOPLAM here, while TransferSpareParts
 * reads TOPLAM from the database, so a changed total has to be posted before the transfer can
 * carry it.
 */
#include "SparePartsSheet.h"

#include "DbHelpers.h"
#include "PuantajTransfer.h"
#include "QuantityRows.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QSet>

namespace {

const QString Table = QStringLiteral("PUANTAJ_23");
// The PUANTAJ_CETVEL_ID that makes an item a spare part for the transfer. The locking statement
// and the reading one both filter on it, so they cover the same items.
constexpr int SparePartsKind = 25;

} // namespace

const QStringList &SparePartsFixedFields()
{
    static const QStringList fields{
        QStringLiteral("ID"),      QStringLiteral("HAKEDIS_ID"), QStringLiteral("DOSYA_POZ_ID"),
        QStringLiteral("GRUP_ID"), QStringLiteral("USER_ID"),    QStringLiteral("S_NO"),
        QStringLiteral("MALZEME"), QStringLiteral("TOPLAM")};
    return fields;
}

QString SparePartsRowsSql(SparePartsRows rows)
{
    // The left join keeps a row whose item is not found; its MALZEME is then null.
    QString sql = QStringLiteral("SELECT p.ID, p.HAKEDIS_ID, p.DOSYA_POZ_ID, p.GRUP_ID, p.USER_ID, "
                                 "p.S_NO, d.TANIMI AS MALZEME, p.TOPLAM FROM PUANTAJ_23 p "
                                 "LEFT JOIN DOSYA_POZ d ON d.DOSYA_POZ_ID = p.DOSYA_POZ_ID "
                                 "WHERE p.HAKEDIS_ID = :PrmHakedisID");
    // All adds no condition. Filled asks with EXISTS instead of a join, so a row with three filled
    // vehicles still comes once.
    if (rows == SparePartsRows::Materials)
        sql += QStringLiteral(" AND p.DOSYA_POZ_ID > 0");
    else if (rows == SparePartsRows::Filled)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PUANTAJ_23_ARAC a "
                              "WHERE a.PUANTAJ_ID = p.ID AND a.MIKTAR > 0)");
    return sql + QStringLiteral(" ORDER BY p.S_NO, p.ID");
}

void PrepareSparePartsRows(SqlDataSet &dataSet, SparePartsRows rows, int hakedisId)
{
    // The dataset is left closed with its new statement and parameter; opening it is up to the
    // caller.
    dataSet.close();
    dataSet.setSql(SparePartsRowsSql(rows));
    dataSet.clearParams();
    dataSet.setParam(QStringLiteral("PrmHakedisID"), hakedisId);
    dataSet.setUpdateTable(Table, QStringLiteral("ID"));
}

std::optional<Decimal> SparePartsPivot::quantity(int puantajId, const QString &plate) const
{
    // Looked up with constFind, so that asking for an unknown row or plate reports no quantity and
    // adds no empty entry to the hash. No quantity and a quantity of 0 are different answers.
    const auto row = quantities.constFind(puantajId);
    if (row == quantities.constEnd())
        return std::nullopt;
    const auto cell = row->constFind(plate);
    if (cell == row->constEnd())
        return std::nullopt;
    return *cell;
}

SparePartsPivot ReadSparePartsPivot(int hakedisId, SparePartsRows rows)
{
    // Plates stay values: the columns are made here, never in SQL text.
    auto vehicles = CreateParamQuery(
        QStringLiteral("SELECT a.PUANTAJ_ID, a.PLAKA, a.MIKTAR FROM PUANTAJ_23_ARAC a "
                       "JOIN PUANTAJ_23 p ON p.ID = a.PUANTAJ_ID "
                       "WHERE p.HAKEDIS_ID = :h AND a.PLAKA <> '' ORDER BY a.PLAKA, a.ID"),
        {{QStringLiteral(":h"), hakedisId}}, true);
    SparePartsPivot pivot;
    // Holds the plates that already have a column: the same plate comes once per material row, and
    // the statement's order by PLAKA gives the order of the columns.
    QSet<QString> seen;
    for (int row = 0; row < vehicles->recordCount(); ++row) {
        vehicles->moveTo(row);
        const QString plate = vehicles->asString(QStringLiteral("PLAKA"));
        // A null MIKTAR is kept apart from 0. On Materials and All its plate still gets a column,
        // but the cell has no entry in quantities and shows as empty.
        const std::optional<Decimal> quantity =
            vehicles->isNull(QStringLiteral("MIKTAR"))
                ? std::nullopt
                : std::optional(vehicles->asDecimal(QStringLiteral("MIKTAR")));
        // On Filled a plate needs one positive quantity somewhere in the payment to get a column.
        // A 0 is still added to quantities below, only without bringing up a column.
        const bool shown = rows != SparePartsRows::Filled || (quantity && *quantity > Decimal());
        if (shown && !seen.contains(plate)) {
            seen.insert(plate);
            pivot.plates.append(plate);
        }
        if (quantity) {
            Decimal &sum = pivot.quantities[vehicles->asInt(QStringLiteral("PUANTAJ_ID"))][plate];
            sum += *quantity;
        }
    }
    return pivot;
}

Decimal VehicleTotal(const QVariantList &vehicleValues)
{
    Decimal total;
    // Null cells and values that do not read as a number are skipped, so 2, null and 3.5 give 5.5,
    // and an empty list gives 0.
    for (const QVariant &value : vehicleValues)
        if (const std::optional<Decimal> quantity =
                value.isNull() ? std::nullopt : Decimal::fromVariant(value))
            total += *quantity;
    return total;
}

void StoreVehicleQuantity(int puantajId, const QString &plate,
                          const std::optional<Decimal> &quantity)
{
    // The conflict clause needs a unique key on PUANTAJ_ID and PLAKA. On a second quantity for the
    // plate only MIKTAR changes and ARAC_ID stays as first stored. min(ID) settles on one vehicle
    // when the pool has the plate more than once. The quantity travels as text and is cast to
    // numeric, so it does not pass through a floating-point value.
    ExecSql(QStringLiteral("INSERT INTO PUANTAJ_23_ARAC (PUANTAJ_ID, ARAC_ID, PLAKA, MIKTAR) "
                           "VALUES (:p, coalesce((SELECT min(ID) FROM ARAC_HAVUZU "
                           "WHERE PLAKA = :plaka), 0), :plaka, :m::numeric) "
                           "ON CONFLICT (PUANTAJ_ID, PLAKA) DO UPDATE SET MIKTAR = EXCLUDED.MIKTAR"),
            {{QStringLiteral(":p"), puantajId},
             {QStringLiteral(":plaka"), plate},
             {QStringLiteral(":m"), quantity ? QVariant(quantity->toString()) : QVariant()}});
}

int RemoveVehicles(int hakedisId, const QStringList &plates)
{
    // All plates go in one transaction and the payment id limits the delete, so the same plate on
    // other payments stays. An empty list removes nothing and returns 0.
    TransactionGuard tx;
    int removed = 0;
    for (const QString &plate : plates)
        removed += ExecSqlRowsAffected(
            QStringLiteral("DELETE FROM PUANTAJ_23_ARAC a USING PUANTAJ_23 p "
                           "WHERE p.ID = a.PUANTAJ_ID AND p.HAKEDIS_ID = :h AND a.PLAKA = :plaka"),
            {{QStringLiteral(":h"), hakedisId}, {QStringLiteral(":plaka"), plate}});
    tx.commit();
    return removed;
}

Decimal SparePartPercentage(bool lumpSum, const Decimal &total, const Decimal &contractQuantity,
                            int decimals)
{
    // A total of 30 on a contract quantity of 120 gives 25. The zero test also guards the division
    // below. With a contract quantity of -10, a total of 0 gives 0 but a total of 5 goes on to
    // give -50.
    if (!lumpSum || contractQuantity.isZero() ||
        !(total > Decimal() || contractQuantity > Decimal()))
        return {};
    return RoundDigits(decimals, total * Decimal(100) / contractQuantity);
}

int TransferSpareParts(const SparePartsTransferValues &values)
{
    const SqlParams payment{{QStringLiteral(":h"), values.hakedisId},
                            {QStringLiteral(":k"), SparePartsKind}};
    TransactionGuard tx;
    // The quantity rows are locked before the totals are read, so a second transfer waits here.
    // Taking them in METRAJ_ID order lets two transfers lock in the same sequence, and OF m leaves
    // the item rows of DOSYA_POZ unlocked.
    ExecSql(QStringLiteral("SELECT m.METRAJ_ID FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ d "
                           "ON d.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE m.HAKEDIS_ID = :h "
                           "AND d.PUANTAJ_CETVEL_ID = :k ORDER BY m.METRAJ_ID FOR UPDATE OF m"),
            payment);
    // An item with several quantity rows in the payment gets its line on the one with the lowest
    // METRAJ_ID. A missing group or total reads as 0.
    auto rows = CreateParamQuery(
        QStringLiteral("SELECT p.DOSYA_POZ_ID, coalesce(p.GRUP_ID, 0) AS GRUP_ID, "
                       "coalesce(p.TOPLAM, 0) AS TOPLAM, d.MIKTAR::numeric AS SOZLESME_MIKTARI, "
                       "(SELECT min(m.METRAJ_ID) FROM HAKEDIS_METRAJ m WHERE m.HAKEDIS_ID = "
                       "p.HAKEDIS_ID AND m.DOSYA_POZ_ID = p.DOSYA_POZ_ID) AS METRAJ_ID "
                       "FROM PUANTAJ_23 p JOIN DOSYA_POZ d ON d.DOSYA_POZ_ID = p.DOSYA_POZ_ID "
                       "WHERE p.HAKEDIS_ID = :h AND d.PUANTAJ_CETVEL_ID = :k "
                       "ORDER BY p.S_NO, p.ID"),
        payment, true);
    int written = 0;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        // Without a quantity row there is nothing to hang the line on; such a row is not counted
        // in the result either.
        if (rows->isNull(QStringLiteral("METRAJ_ID")))
            continue;
        const int item = rows->asInt(QStringLiteral("DOSYA_POZ_ID"));
        const Decimal total = rows->asDecimal(QStringLiteral("TOPLAM"));
        const Decimal percentage =
            SparePartPercentage(values.lumpSum, total,
                                rows->asDecimal(QStringLiteral("SOZLESME_MIKTARI")),
                                values.percentDecimals);
        // Kind 1 rewrites the group's line, which is what keeps a repeated transfer from adding a
        // second one. The total goes over as stored, only the percentage is rounded, and with no
        // amount given the line's amount stays.
        PuantajMiktarAktar(values.hakedisId, item, rows->asInt(QStringLiteral("METRAJ_ID")),
                           rows->asInt(QStringLiteral("GRUP_ID")), Table,
                           QStringLiteral("Puantaj Cetvelinden Gelen Toplam"), total, percentage,
                           1);
        // Comes after the line is written, so that the new quantity is part of the item's total.
        RetotalQuantities(values.hakedisId, item, Table);
        ++written;
    }
    tx.commit();
    return written;
}
