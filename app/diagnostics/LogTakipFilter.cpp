/*
 * Turns the viewer's filter into one condition with bound values, which both the list and the bulk
 * delete use, so that both address the same rows. The column names carry no table alias because
 * the delete has none; in the list they must therefore not exist in USERS as well.
 */
#include "LogTakipFilter.h"

#include "DbHelpers.h"

#include <QDateTime>
#include <QStringList>

LogTakipCondition BuildLogTakipCondition(const LogTakipFilter &filter)
{
    LogTakipCondition condition;
    QStringList parts;
    if (filter.from.isValid()) {
        parts << QStringLiteral("TARIH >= :PrmBaslangic");
        condition.params.insert(QStringLiteral(":PrmBaslangic"), filter.from.startOfDay());
    }
    if (filter.to.isValid()) {
        parts << QStringLiteral("TARIH <= :PrmBitis");
        // With an end date of 5 March, a row stamped 5 March 00:00 is included and one stamped
        // 09:00 that day is not.
        condition.params.insert(QStringLiteral(":PrmBitis"), filter.to.startOfDay());
    }
    if (filter.operation > 0) {
        parts << QStringLiteral("ISLEMTIPI = :PrmIslemTipi");
        condition.params.insert(QStringLiteral(":PrmIslemTipi"), filter.operation);
    }
    if (!filter.text.isEmpty()) {
        parts << QStringLiteral("ACIKLAMA LIKE :PrmAciklama ESCAPE '\\'");
        condition.params.insert(QStringLiteral(":PrmAciklama"), ContainsPattern(filter.text));
    }
    // Keeps the SQL valid when no input is set. Operation 2 alone gives "ISLEMTIPI = :PrmIslemTipi
    // AND TRUE".
    parts << QStringLiteral("TRUE");
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}

// Returns text with placeholders, so the caller must bind condition.params. The left join keeps
// log rows whose user id has no match in USERS.
QString LogTakipSelect(const LogTakipCondition &condition)
{
    // A row written without the user's name (before the login, by a tool)
    // shows the name of its user id.
    return QStringLiteral("SELECT L.*, CASE L.ISLEMTIPI WHEN 1 THEN 'Ekle' WHEN 2 THEN 'Düzelt' "
                          "WHEN 3 THEN 'Sil' WHEN 4 THEN 'Diğer' END AS ISLEMTUR, "
                          "coalesce(nullif(L.USERADI, ''), u.USER_NAME) AS KULLANICI "
                          "FROM LOGTAKIP L LEFT JOIN USERS u ON u.USER_ID = L.USERID WHERE ") +
           condition.sql + QStringLiteral(" ORDER BY L.ID");
}

int DeleteLogTakipRows(const LogTakipCondition &condition)
{
    // The condition of an empty filter is TRUE, which deletes the whole log.
    return ExecSqlRowsAffected(QStringLiteral("DELETE FROM LOGTAKIP WHERE ") + condition.sql,
                               condition.params);
}

void DeleteLogTakipRow(const QVariant &id)
{
    ExecSql(QStringLiteral("DELETE FROM LOGTAKIP WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmID"), id}});
}
