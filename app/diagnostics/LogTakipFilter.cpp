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
    parts << QStringLiteral("TRUE");
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}

QString LogTakipSelect(const LogTakipCondition &condition)
{
    return QStringLiteral("SELECT L.*, CASE L.ISLEMTIPI WHEN 1 THEN 'Ekle' WHEN 2 THEN 'Düzelt' "
                          "WHEN 3 THEN 'Sil' WHEN 4 THEN 'Diğer' END AS ISLEMTUR "
                          "FROM LOGTAKIP L WHERE ") +
           condition.sql + QStringLiteral(" ORDER BY L.ID");
}

int DeleteLogTakipRows(const LogTakipCondition &condition)
{
    return ExecSqlRowsAffected(QStringLiteral("DELETE FROM LOGTAKIP WHERE ") + condition.sql,
                               condition.params);
}

void DeleteLogTakipRow(const QVariant &id)
{
    ExecSql(QStringLiteral("DELETE FROM LOGTAKIP WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmID"), id}});
}
