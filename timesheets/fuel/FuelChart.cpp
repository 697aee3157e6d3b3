/*
 * Moves fuel deliveries between the table PUANTAJ_10, which has one row per receipt and fuel
 * column, and receipts that carry a litre value for each column. Litres and totals are indexed by
 * place in the list that ReadFuelColumns returns, so reading, saving, summing and transferring
 * must all be given the same list. Reading gathers rows into receipts, saving replaces the rows of
 * a payment, and the column totals go on to the payment's quantity rows. The date functions at the
 * end judge a receipt against the period without using the database.
 */
#include "FuelChart.h"

#include "DbHelpers.h"
#include "PuantajTransfer.h"
#include "QuantityRows.h"
#include "RoundDigits.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

namespace {

// Handed to the transfer and re-total calls; the SQL texts here spell the name out themselves.
const QString Table = QStringLiteral("PUANTAJ_10");

// The column a stored row belongs to, -1 when none is left for it. Without
// FIELDSIRA: the next column of the fuel kind after searchFrom, else its
// first still empty one, so that no stored litres are dropped.
int columnOfRow(const QList<FuelColumn> &columns, int fuelKind, const QVariant &fieldSira,
                int searchFrom, const FuelReceipt &receipt)
{
    // A stored position decides alone: if no column has both this position and this fuel kind, the
    // row is not moved to another column of its kind. Zero or less counts as no position.
    if (!fieldSira.isNull() && fieldSira.toInt() > 0) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].position == fieldSira.toInt() && columns[c].fuelKind == fuelKind)
                return c;
        return -1;
    }
    // With columns of kinds 1, 2, 1 and searchFrom 1, a row of kind 1 lands in column 2.
    for (int c = searchFrom; c < columns.size(); ++c)
        if (columns[c].fuelKind == fuelKind)
            return c;
    // The second pass covers the columns before searchFrom and takes one that holds no value yet.
    // With kinds 1, 2 and a row of kind 2 read before one of kind 1, the later row goes back to
    // column 0.
    for (int c = 0; c < qMin(searchFrom, int(columns.size())); ++c)
        if (columns[c].fuelKind == fuelKind && !receipt.litres.value(c))
            return c;
    return -1;
}

} // namespace

QList<FuelColumn> ReadFuelColumns(int dosyaId, int hakedisId)
{
    const auto items = CreateParamQuery(
        QStringLiteral("SELECT SIRA_NO, AKARYAKIT_ID, POZSTR, DOSYA_POZ_ID, METRAJ_ID, MIKTAR "
                       "FROM SP_HAKEDIS_SOZLESME_POZLARI(:f, :h) WHERE AKARYAKIT_ID > 0"),
        {{QStringLiteral(":f"), dosyaId}, {QStringLiteral(":h"), hakedisId}}, true);
    QList<FuelColumn> columns;
    for (int row = 0; row < items->recordCount(); ++row) {
        items->moveTo(row);
        FuelColumn column;
        column.position = items->asInt(QStringLiteral("SIRA_NO"));
        column.fuelKind = items->asInt(QStringLiteral("AKARYAKIT_ID"));
        column.caption = items->value(QStringLiteral("POZSTR")).toString();
        column.dosyaPozId = items->asInt(QStringLiteral("DOSYA_POZ_ID"));
        column.metrajId = items->asInt(QStringLiteral("METRAJ_ID"));
        // A quantity that cannot be converted becomes zero, and the transfer then works with that.
        column.contractQuantity =
            Decimal::fromVariant(items->value(QStringLiteral("MIKTAR"))).value_or(Decimal());
        columns.append(column);
    }
    return columns;
}

QList<FuelReceipt> ReadFuelReceipts(int hakedisId, const QList<FuelColumn> &columns, int decimals)
{
    // The grouping below depends on this order: a row is compared with the last receipt alone, so
    // rows of one SIRA_NO must follow each other. FIELDSIRA and ID settle the order in which rows
    // without a position pick their columns.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT SIRA_NO, TARIH, BELGE_NO, PLAKA, TARIHOZELDURUM, AKARYAKIT_ID, "
                       "FIELDSIRA, MIKTAR FROM PUANTAJ_10 WHERE HAKEDIS_ID = :h "
                       "ORDER BY SIRA_NO, FIELDSIRA, ID"),
        {{QStringLiteral(":h"), hakedisId}}, true);
    QList<FuelReceipt> receipts;
    int lastFilled = -1;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        const QVariant number = rows->value(QStringLiteral("SIRA_NO"));
        // A row with a null SIRA_NO opens a receipt of its own, since two nulls do not show that
        // the rows belong together.
        const bool sameReceipt = !receipts.isEmpty() && receipts.last().number &&
                                 !number.isNull() && *receipts.last().number == number.toInt();
        // Date, document number, plate and special flag come from the first row of a receipt;
        // later rows with the same number add litres only.
        if (!sameReceipt) {
            FuelReceipt receipt;
            receipt.number = number.isNull() ? std::optional<int>() : number.toInt();
            receipt.date = rows->value(QStringLiteral("TARIH")).toDateTime();
            receipt.documentNo = rows->value(QStringLiteral("BELGE_NO")).toString();
            receipt.plate = rows->value(QStringLiteral("PLAKA")).toString();
            receipt.specialDate = rows->asInt(QStringLiteral("TARIHOZELDURUM")) == 1;
            // One empty slot per column lets the column index found below be used without a range
            // check.
            receipt.litres.resize(columns.size());
            receipts.append(receipt);
            lastFilled = -1;
        }
        const int column =
            columnOfRow(columns, rows->asInt(QStringLiteral("AKARYAKIT_ID")),
                        rows->value(QStringLiteral("FIELDSIRA")), lastFilled + 1, receipts.last());
        // The receipt was added before this test, so it stays in the list even if none of its rows
        // finds a column.
        if (column < 0)
            continue;
        if (const auto litres = Decimal::fromVariant(rows->value(QStringLiteral("MIKTAR"))))
            receipts.last().litres[column] = RoundDigits(decimals, *litres);
        // The column counts as used even when MIKTAR held no number, so the next row without
        // FIELDSIRA is looked for after it.
        lastFilled = column;
    }
    return receipts;
}

QStringList ReadFuelPlates(int dosyaId)
{
    // The coalesce makes a null plate count as an empty one, and both are left out.
    const auto plates = CreateParamQuery(
        QStringLiteral("SELECT DISTINCT PLAKA FROM PUANTAJ_10 WHERE HAKEDIS_ID IN ("
                       "SELECT HAKEDIS_ID FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :f) "
                       "AND coalesce(PLAKA, '') <> '' ORDER BY PLAKA DESC"),
        {{QStringLiteral(":f"), dosyaId}}, true);
    QStringList list;
    for (int row = 0; row < plates->recordCount(); ++row) {
        plates->moveTo(row);
        list.append(plates->value(QStringLiteral("PLAKA")).toString());
    }
    return list;
}

void SaveFuelSheet(int hakedisId, int userId, int decimals, const QList<FuelColumn> &columns,
                   QList<FuelReceipt> &receipts)
{
    // The old rows are deleted rather than compared, so the receipts passed in must be the
    // complete chart; a stored receipt that is not among them is gone after the commit.
    TransactionGuard tx;
    ExecSql(QStringLiteral("DELETE FROM PUANTAJ_10 WHERE HAKEDIS_ID = :h"),
            {{QStringLiteral(":h"), hakedisId}});
    // The new numbers are held back until the commit, so a failing insert leaves the caller's
    // receipts with the numbers they had.
    QList<std::optional<int>> numbers;
    for (int r = 0; r < receipts.size(); ++r) {
        const FuelReceipt &receipt = receipts[r];
        // A receipt without litres still uses up its number: if the second of three is empty, the
        // stored SIRA_NO are 1 and 3.
        numbers.append(r + 1);
        for (int c = 0; c < columns.size() && c < receipt.litres.size(); ++c) {
            const std::optional<Decimal> &litres = receipt.litres[c];
            if (!litres || *litres <= Decimal())
                continue;
            // FIELDSIRA takes the column's position, by which ReadFuelReceipts finds the column
            // again even when two columns share a fuel kind.
            ExecSql(QStringLiteral(
                        "INSERT INTO PUANTAJ_10 (HAKEDIS_ID, USER_ID, AKARYAKIT_ID, SIRA_NO, "
                        "TARIH, BELGE_NO, PLAKA, MIKTAR, TARIHOZELDURUM, FIELDSIRA) VALUES "
                        "(:h, :u, :k, :s, :t, :b, :p, :m::double precision, :o, :fs)"),
                    {{QStringLiteral(":h"), hakedisId},
                     {QStringLiteral(":u"), userId},
                     {QStringLiteral(":k"), columns[c].fuelKind},
                     {QStringLiteral(":s"), r + 1},
                     {QStringLiteral(":t"), receipt.date},
                     {QStringLiteral(":b"), receipt.documentNo},
                     {QStringLiteral(":p"), receipt.plate},
                     {QStringLiteral(":m"), RoundDigits(decimals, *litres).toString()},
                     {QStringLiteral(":o"), receipt.specialDate ? 1 : 0},
                     {QStringLiteral(":fs"), columns[c].position}});
        }
    }
    tx.commit();
    for (int r = 0; r < receipts.size(); ++r)
        receipts[r].number = numbers[r];
}

QList<Decimal> FuelColumnTotals(const QList<FuelColumn> &columns,
                                const QList<FuelReceipt> &receipts, int decimals)
{
    QList<Decimal> totals(columns.size());
    for (const FuelReceipt &receipt : receipts)
        for (int c = 0; c < columns.size() && c < receipt.litres.size(); ++c)
            if (receipt.litres[c])
                totals[c] += *receipt.litres[c];
    // Rounding is applied once, to the finished sum; rounding each value first could shift the
    // total.
    for (Decimal &total : totals)
        total = RoundDigits(decimals, total);
    return totals;
}

void TransferFuelChart(int hakedisId, bool lumpSum, int decimals, const QList<FuelColumn> &columns,
                       const QList<Decimal> &totals)
{
    // The columns share one transaction, so a failure at a later column takes back the lines
    // written for the earlier ones.
    TransactionGuard tx;
    for (int c = 0; c < columns.size(); ++c) {
        const FuelColumn &column = columns[c];
        // The item may have left the payment since the chart was opened.
        const QVariant metrajId = QueryScalar(
            QStringLiteral("SELECT m.METRAJ_ID FROM HAKEDIS_METRAJ m JOIN DOSYA_POZ p "
                           "ON p.DOSYA_POZ_ID = m.DOSYA_POZ_ID WHERE m.HAKEDIS_ID = :h "
                           "AND m.SIRA_NO = :s AND p.AKARYAKIT_ID = :k ORDER BY m.METRAJ_ID "
                           "LIMIT 1"),
            {{QStringLiteral(":h"), hakedisId},
             {QStringLiteral(":s"), column.position},
             {QStringLiteral(":k"), column.fuelKind}});
        // Position and fuel kind must both still match. The id just read is used below in place of
        // column.metrajId, which dates from the reading of the columns.
        if (metrajId.isNull())
            continue;
        PuantajTransferValues values;
        values.decimals = decimals;
        values.lumpSum = lumpSum;
        values.contractQuantity = column.contractQuantity;
        // If totals is shorter than the column list, value() gives a default Decimal, zero, for
        // the rest.
        values.total = totals.value(c);
        const PuantajTransferResult figures = PuantajItemTotals(values);
        PuantajMiktarAktar(hakedisId, column.dosyaPozId, metrajId.toInt(), column.fuelKind, Table,
                           QStringLiteral("Puantaj Cetvelinden Gelen Toplam"), figures.total,
                           figures.percentage, 1);
    }
    // Without columns no quantity row was touched. The re-total runs before the commit, so that
    // lines and totals are kept or lost together.
    if (!columns.isEmpty())
        RetotalQuantities(hakedisId, 0, Table);
    tx.commit();
}

FuelReceiptLook FuelReceiptLookOf(const QDate &date, bool specialDate, const QDate &periodStart,
                                  const QDate &periodEnd, const QDate &paymentEnd)
{
    if (!date.isValid())
        return FuelReceiptLook::Plain;
    // A special receipt is measured against the payment's end alone: with a payment ending on 31
    // May, 20 April is Special and 1 June is a Warning, whatever the period's start.
    if (specialDate)
        return date > paymentEnd ? FuelReceiptLook::Warning : FuelReceiptLook::Special;
    // Both ends belong to the period: for 1 to 31 May, the 1st and the 31st are Plain and 1 June
    // is a Warning.
    return date < periodStart || date > periodEnd ? FuelReceiptLook::Warning
                                                  : FuelReceiptLook::Plain;
}

QString FuelDateWarning(const QDate &date, bool specialDate, const QDate &periodStart,
                        const QDate &periodEnd, const QDate &paymentEnd)
{
    // The text hangs on the same verdict as the look, so a date gets a message exactly when it is
    // shown as a Warning.
    if (FuelReceiptLookOf(date, specialDate, periodStart, periodEnd, paymentEnd) !=
        FuelReceiptLook::Warning)
        return {};
    const QString period = QStringLiteral("\n(") +
                           periodStart.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
                           periodEnd.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(')');
    return specialDate
               ? QStringLiteral(
                     "İşlem Tarihi  Hakediş Bitiş Tarihlerine Eşit veya küçük olmalıdır.") +
                     period
               : QStringLiteral("İşlem Tarihi  Hakediş Başlangıç ve Bitiş Tarihlerine Eşit veya "
                                "Arasında olmalıdır.") +
                     period;
}
