/*
 * Reads and writes the yearly rows of a meal or transport fee in DONEMSEL_YEMEK_YOL, one column
 * per month. A fee is picked out by the four values of its key, and the screen's query and the
 * reads here share one WHERE clause, so they see the same rows. Preparing a fee locks it, reads
 * its years, lets PlanFeeYears decide what should be there, and then deletes, inserts or updates
 * to match, all before one commit.
 */
#include "MonthlyFeeStore.h"

#include "DbHelpers.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace {

QString monthColumn(int month)
{
    return QStringLiteral("M%1").arg(month);
}

// The order M1 to M12 matters: readYears finds the months by position after ID and YIL.
QString monthColumns()
{
    QStringList columns;
    for (int month = 1; month <= 12; ++month)
        columns << monthColumn(month);
    return columns.join(QStringLiteral(", "));
}

// A month without an amount is bound as a null value, so saving empties its column instead of
// writing 0.
SqlParams monthParams(const FeeYear &row)
{
    SqlParams params;
    for (int month = 1; month <= 12; ++month) {
        const auto &amount = row.months[month - 1];
        params.insert(QLatin1Char(':') + monthColumn(month),
                      amount ? QVariant::fromValue(*amount) : QVariant());
    }
    return params;
}

const QString kScreenRows =
    QStringLiteral(" WHERE DOSYA_ID = :DOSYA_ID AND EKRAN_TIP = :EKRAN_TIP "
                   "AND YARDIM_TIP = :YARDIM_TIP AND DOSYA_POZ_ID = :DOSYA_POZ_ID");

// The lock clause goes after ORDER BY, where SQL expects FOR UPDATE; a plain read passes an empty
// one.
QList<FeeYear> readYears(const FeeScreenKey &key, const QString &lockClause)
{
    QSqlQuery query = runSql(QStringLiteral("SELECT ID, YIL, ") + monthColumns() +
                                 QStringLiteral(" FROM DONEMSEL_YEMEK_YOL") + kScreenRows +
                                 QStringLiteral(" ORDER BY YIL, ID") + lockClause,
                             FeeScreenParams(key));
    QList<FeeYear> years;
    while (query.next()) {
        FeeYear row{query.value(0).toInt(), query.value(1).toInt(), {}};
        // Columns 0 and 1 are ID and YIL, so January is column 2 and December column 13, while the
        // array starts at 0.
        for (int month = 1; month <= 12; ++month)
            row.months[month - 1] = Decimal::fromVariant(fieldValue(query, month + 1));
        years << row;
    }
    return years;
}

// ID is left out of the column list, so the database has to supply it.
void insertYear(const FeeScreenKey &key, const FeeYear &row)
{
    QStringList values;
    for (int month = 1; month <= 12; ++month)
        values << QLatin1Char(':') + monthColumn(month);
    SqlParams params = FeeScreenParams(key);
    params.insert(monthParams(row));
    params.insert(QStringLiteral(":YIL"), row.year);
    ExecSql(
        QStringLiteral("INSERT INTO DONEMSEL_YEMEK_YOL (DOSYA_ID, EKRAN_TIP, YARDIM_TIP, "
                       "DOSYA_POZ_ID, YIL, ") +
            monthColumns() +
            QStringLiteral(") VALUES (:DOSYA_ID, :EKRAN_TIP, :YARDIM_TIP, :DOSYA_POZ_ID, :YIL, ") +
            values.join(QStringLiteral(", ")) + QLatin1Char(')'),
        params);
}

// Only the twelve months are written; the row keeps its year and its key.
void updateYear(const FeeYear &row)
{
    QStringList sets;
    for (int month = 1; month <= 12; ++month)
        sets << monthColumn(month) + QStringLiteral(" = :") + monthColumn(month);
    SqlParams params = monthParams(row);
    params.insert(QStringLiteral(":ID"), row.id);
    ExecSql(QStringLiteral("UPDATE DONEMSEL_YEMEK_YOL SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ID = :ID"),
            params);
}

} // namespace

QString FeeScreenQueryText()
{
    return QStringLiteral("SELECT * FROM DONEMSEL_YEMEK_YOL") + kScreenRows +
           QStringLiteral(" ORDER BY YIL, ID");
}

SqlParams FeeScreenParams(const FeeScreenKey &key)
{
    return {{QStringLiteral(":DOSYA_ID"), key.dosyaId},
            {QStringLiteral(":EKRAN_TIP"), key.ekranTip},
            {QStringLiteral(":YARDIM_TIP"), key.yardimTip},
            {QStringLiteral(":DOSYA_POZ_ID"), key.dosyaPozId}};
}

QList<FeeYear> ReadFeeYears(const FeeScreenKey &key)
{
    return readYears(key, {});
}

void PrepareFeeYears(const FeeScreenKey &key, const FeePeriod &period, const Decimal &defaultAmount,
                     FeeFill fill)
{
    TransactionGuard transaction;
    // Row locks cannot keep a missing year from being inserted twice; a lock
    // on the fee itself can.
    ExecSql(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('DONEMSEL_YEMEK_YOL'), "
                           "hashtext(:fee))"),
            {{QStringLiteral(":fee"), QStringLiteral("%1/%2/%3/%4")
                                          .arg(key.dosyaId)
                                          .arg(key.ekranTip)
                                          .arg(key.yardimTip)
                                          .arg(key.dosyaPozId)}});
    // Must follow the lock: read earlier, the list could lack a year that another workstation is
    // just adding, and it would be inserted twice.
    const QList<FeeYear> stored = readYears(key, QStringLiteral(" FOR UPDATE"));
    const FeeYearPlan plan = PlanFeeYears(period, defaultAmount, stored, fill);
    if (!plan.droppedIds.isEmpty())
        ExecSql(QStringLiteral(
                    "DELETE FROM DONEMSEL_YEMEK_YOL WHERE ID = ANY(CAST(:ids AS integer[]))"),
                {{QStringLiteral(":ids"), integerArrayParameter(plan.droppedIds)}});
    // Id 0 marks a year that is not stored yet. A planned row equal to a stored one in id, year
    // and every month is skipped, so opening an unchanged fee writes nothing.
    for (const FeeYear &row : plan.years) {
        if (row.id == 0)
            insertYear(key, row);
        else if (!stored.contains(row))
            updateYear(row);
    }
    transaction.commit();
}

bool FeeFileArchived(int dosyaId)
{
    return QueryScalarDefault(QStringLiteral("SELECT ARSIV FROM DOSYA WHERE DOSYA_ID = :id"), 0,
                              {{QStringLiteral(":id"), dosyaId}})
               .toInt() == 1;
}
