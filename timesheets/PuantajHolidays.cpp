/*
 * Reads holiday dates from TATIL_GUN into a set that a sheet can ask day by day. One of the two
 * loads must run before contains can find a date, and each clears the set first, so a later load
 * replaces an earlier one. IsCalendarHoliday does not use the set and queries the database on each
 * call.
 */
#include "PuantajHolidays.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

#include <QSqlQuery>

void PuantajHolidays::load(int dosyaPozId, const QDate &start, const QDate &end, bool onlyChosen)
{
    days_.clear();
    // An item with YARIM_GUN 1 takes the types whose SECILI is 0, other items those with 1; NULL
    // counts as 0.
    QString sql = QStringLiteral(
        "SELECT t.TARIH FROM TATIL_GUN t WHERE t.TARIH::date BETWEEN :t1 AND :t2 "
        "AND t.TATIL_TIP_ID IN (SELECT s.TATIL_TIP_ID FROM DOSYA_POZ_TATIL_SEC s "
        "WHERE s.DOSYA_POZ_ID = :p AND s.SECILI = CASE WHEN (SELECT coalesce(d.YARIM_GUN, 0) "
        "FROM DOSYA_POZ d WHERE d.DOSYA_POZ_ID = :p) = 1 THEN 0 ELSE 1 END)");
    if (onlyChosen) {
        // Joined with AND, so it can only take dates away from the first selection.
        sql += QStringLiteral(
            " AND (t.TATIL_TIP_ID IN (3, 4, 5) OR t.TATIL_TIP_ID IN (SELECT s.TATIL_TIP_ID "
            "FROM DOSYA_POZ_TATIL_SEC s WHERE s.DOSYA_POZ_ID = :p AND s.SECILI IN (-1, 1)))");
    }
    // A period from 10 January to 5 February reads 1 January to the last day of February.
    QSqlQuery query =
        runSql(sql, {{QStringLiteral(":t1"), QDate(start.year(), start.month(), 1)},
                     {QStringLiteral(":t2"), QDate(end.year(), end.month(), end.daysInMonth())},
                     {QStringLiteral(":p"), dosyaPozId}});
    while (query.next())
        days_.insert(query.value(0).toDate());
}

void PuantajHolidays::loadCalendar(const QDate &start, const QDate &end)
{
    days_.clear();
    QSqlQuery query = runSql(
        QStringLiteral("SELECT DISTINCT TARIH::date FROM TATIL_GUN WHERE TARIH::date BETWEEN :t1 AND :t2"),
        {{QStringLiteral(":t1"), QDate(start.year(), start.month(), 1)},
         {QStringLiteral(":t2"), QDate(end.year(), end.month(), end.daysInMonth())}});
    while (query.next())
        days_.insert(query.value(0).toDate());
}

bool IsCalendarHoliday(const QDate &date)
{
    // A date without a row gives NULL, which ends as 0 and so as false.
    return QueryScalarDefault(QStringLiteral("SELECT max(TATIL_TIP_ID) FROM TATIL_GUN "
                                             "WHERE TARIH::date = :d"),
                              0, {{QStringLiteral(":d"), date}})
               .toInt() >= 1;
}
