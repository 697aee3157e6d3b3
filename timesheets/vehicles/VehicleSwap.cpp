/*
 * Records vehicle swaps in PUANTAJ_12 by setting duty dates, zeroing day cells outside a row's
 * service and linking the incoming row to the outgoing one through ONCEKI_ARAC_PUANTAJ_ID.
 * ApplyVehicleSwap closes the outgoing row first, then finds or inserts the incoming one and makes
 * room for it in the SIRA_NO order. Cancelling follows the same links in both directions before
 * clearing them. The commit comes after the last write of each transaction, so an exception on the
 * way leaves without one.
 */
#include "VehicleSwap.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TransactionGuard.h"

#include <QSet>

namespace {

constexpr int DayCount = 31;

int periodDays(const VehicleSwapSheet &sheet)
{
    // Both ends count: 1 to 31 March is 30 + 1 = 31 days. The cap keeps the column names within
    // G_1 to G_31.
    return qMin(DayCount, int(sheet.periodStart.daysTo(sheet.periodEnd)) + 1);
}

// "G_n = 0" for the period's days the test picks; the names are our own.
QString zeroedDays(const VehicleSwapSheet &sheet, const std::function<bool(const QDate &)> &pick)
{
    QStringList set;
    // Cells are numbered from the period's start, not by the day of the month: in a period from 15
    // March, 16 March has k = 1 and is G_2.
    for (int k = 0; k < periodDays(sheet); ++k)
        if (pick(sheet.periodStart.addDays(k)))
            set.append(QStringLiteral("G_%1 = 0").arg(k + 1));
    return set.join(QStringLiteral(", "));
}

QDateTime at(const QDate &date)
{
    // Qt turns a valid date with a null time into midnight of that day.
    return QDateTime(date, QTime());
}

int incomingRow(const VehicleSwapSheet &sheet, const VehicleSwapChoice &choice)
{
    // A row with either date already takes part in a swap and is not reused. The outgoing row is
    // excluded by ID because it may still be undated when no end was given, and it would then link
    // to itself.
    const QVariant existing = QueryScalar(
        QStringLiteral("SELECT ID FROM PUANTAJ_12 WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p "
                       "AND PLAKA = :plaka AND ID <> :out AND GOREV_BITIS_TARIHI IS NULL AND "
                       "GOREV_BASLAMA_TARIHI IS NULL ORDER BY SIRA_NO, ID LIMIT 1"),
        {{QStringLiteral(":h"), sheet.hakedisId},
         {QStringLiteral(":p"), sheet.dosyaPozId},
         {QStringLiteral(":plaka"), choice.plate},
         {QStringLiteral(":out"), choice.outgoingRowId}});
    if (!existing.isNull())
        return existing.toInt();
    QString columns, values;
    SqlParams params{{QStringLiteral(":h"), sheet.hakedisId},
                     {QStringLiteral(":p"), sheet.dosyaPozId},
                     {QStringLiteral(":plaka"), choice.plate},
                     {QStringLiteral(":birim"), sheet.birim},
                     {QStringLiteral(":u"), gUserID}};
    // Column names and placeholders grow in step, and the values are bound. Values past the 31st
    // are ignored; a shorter list leaves the remaining cells out of the INSERT.
    for (qsizetype k = 0; k < qMin<qsizetype>(sheet.newRowDays.size(), DayCount); ++k) {
        columns += QStringLiteral(", G_%1").arg(k + 1);
        values += QStringLiteral(", :g%1").arg(k + 1);
        params.insert(QStringLiteral(":g%1").arg(k + 1), sheet.newRowDays[k]);
    }
    return QueryScalar(QStringLiteral("INSERT INTO PUANTAJ_12 (HAKEDIS_ID, DOSYA_POZ_ID, GRUP_ID, "
                                      "PLAKA, BIRIM, USER_ID%1) VALUES (:h, :p, -1, :plaka, "
                                      ":birim, :u%2) RETURNING ID")
                           .arg(columns, values),
                       params)
        .toInt();
}

} // namespace

int ApplyVehicleSwap(const VehicleSwapSheet &sheet, const VehicleSwapChoice &choice)
{
    TransactionGuard tx;
    const SqlParams outgoing{{QStringLiteral(":id"), choice.outgoingRowId}};
    const QVariant siraNo =
        QueryScalar(QStringLiteral("SELECT SIRA_NO FROM PUANTAJ_12 WHERE ID = :id"), outgoing);
    if (siraNo.isNull())
        throw AppError(QStringLiteral("Değiştirilecek araç satırı bulunamadı."));
    if (choice.end.isValid()) {
        // Empty when the end is the period's last day, which is why the comma is added only
        // together with assignments.
        const QString zeroed =
            zeroedDays(sheet, [&choice](const QDate &day) { return day > choice.end; });
        ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = :end%1 WHERE ID = :id")
                    .arg(zeroed.isEmpty() ? QString() : QStringLiteral(", ") + zeroed),
                {{QStringLiteral(":end"), at(choice.end)},
                 {QStringLiteral(":id"), choice.outgoingRowId}});
    }
    int incoming = 0;
    // Without a valid start and a plate that is not blank, the swap does no more than close the
    // outgoing row.
    if (choice.start.isValid() && !choice.plate.trimmed().isEmpty()) {
        incoming = incomingRow(sheet, choice);
        const QString zeroed = zeroedDays(sheet, [&choice, &sheet](const QDate &day) {
            return day < choice.start || choice.start > sheet.periodEnd;
        });
        ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BASLAMA_TARIHI = :start, SIRA_NO = :s, "
                               "ONCEKI_ARAC_PUANTAJ_ID = :out%1 WHERE ID = :id")
                    .arg(zeroed.isEmpty() ? QString() : QStringLiteral(", ") + zeroed),
                {{QStringLiteral(":start"), at(choice.start)},
                 {QStringLiteral(":s"), siraNo.toInt() + 1},
                 {QStringLiteral(":out"), choice.outgoingRowId},
                 {QStringLiteral(":id"), incoming}});
        // With the outgoing row at 3, the incoming one has just received 4, and the old 4 and 5
        // move to 5 and 6. Leaving out the incoming ID keeps that row from being pushed on to 5 as
        // well.
        ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET SIRA_NO = SIRA_NO + 1 WHERE HAKEDIS_ID = :h "
                               "AND DOSYA_POZ_ID = :p AND SIRA_NO > :s AND ID <> :in"),
                {{QStringLiteral(":h"), sheet.hakedisId},
                 {QStringLiteral(":p"), sheet.dosyaPozId},
                 {QStringLiteral(":s"), siraNo.toInt()},
                 {QStringLiteral(":in"), incoming}});
    }
    tx.commit();
    return incoming;
}

void ZeroOutOfServiceDays(const VehicleSwapSheet &sheet)
{
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT ID, GOREV_BITIS_TARIHI, GOREV_BASLAMA_TARIHI FROM PUANTAJ_12 WHERE "
                       "HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p AND (GOREV_BITIS_TARIHI IS NOT NULL "
                       "OR GOREV_BASLAMA_TARIHI IS NOT NULL)"),
        {{QStringLiteral(":h"), sheet.hakedisId}, {QStringLiteral(":p"), sheet.dosyaPozId}}, true);
    TransactionGuard tx;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QVariant end = rows->valueAt(row, 1), start = rows->valueAt(row, 2);
        // The end day and the start day themselves still count as served. A row with both dates is
        // zeroed on both sides of its service.
        const QString zeroed = zeroedDays(sheet, [&end, &start](const QDate &day) {
            return (!end.isNull() && day > end.toDate()) ||
                   (!start.isNull() && day < start.toDate());
        });
        // A row whose service covers the whole period yields no assignments, and an UPDATE with an
        // empty SET list is not valid SQL.
        if (!zeroed.isEmpty())
            ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET %1 WHERE ID = :id").arg(zeroed),
                    {{QStringLiteral(":id"), rows->valueAt(row, 0)}});
    }
    tx.commit();
}

QList<int> VehicleSwapChainOf(int rowId)
{
    QList<int> chain;
    QList<int> pending{rowId};
    while (!pending.isEmpty()) {
        const int id = pending.takeFirst();
        if (chain.contains(id))
            continue;
        chain.append(id);
        // For row 6 in a chain 5, 6, 7 the first half finds 5 through the row's own link, the
        // second finds 7, which links to 6. The null filter keeps a row without a predecessor from
        // entering the list as ID 0.
        const auto linked = CreateParamQuery(
            QStringLiteral("SELECT ONCEKI_ARAC_PUANTAJ_ID AS ID FROM PUANTAJ_12 WHERE ID = :back "
                           "AND ONCEKI_ARAC_PUANTAJ_ID IS NOT NULL UNION SELECT ID FROM PUANTAJ_12 "
                           "WHERE ONCEKI_ARAC_PUANTAJ_ID = :forth"),
            {{QStringLiteral(":back"), id}, {QStringLiteral(":forth"), id}}, true);
        for (int row = 0; row < linked->recordCount(); ++row)
            pending.append(linked->valueAt(row, 0).toInt());
    }
    return chain;
}

void ClearVehicleSwaps(const QList<int> &rowIds)
{
    TransactionGuard tx;
    for (int id : rowIds)
        ExecSql(QStringLiteral("UPDATE PUANTAJ_12 SET GOREV_BITIS_TARIHI = NULL, "
                               "GOREV_BASLAMA_TARIHI = NULL, ONCEKI_ARAC_PUANTAJ_ID = NULL "
                               "WHERE ID = :id"),
                {{QStringLiteral(":id"), id}});
    tx.commit();
}

void CancelVehicleSwap(int rowId)
{
    // The whole chain is read before the first link is cleared, because the walk depends on those
    // links.
    ClearVehicleSwaps(VehicleSwapChainOf(rowId));
}

QString CancelSwapQuestion()
{
    return QStringLiteral("Bu araç değişimi ile ilişkili tüm işlemler iptal edilecektir.\n"
                          "Bu işlem geri alınamaz, ONAYLIYOR MUSUNUZ ?");
}

QString CancelSwapTitle()
{
    return QStringLiteral("Onay");
}
