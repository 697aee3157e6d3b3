/*
 * Links a list of persons to the union aids ticked in the aid list, by marking the links that
 * exist and inserting the missing ones in one transaction.
 */
#include "P01UnionAids.h"

#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

int GiveP01UnionAids(const QList<int> &personIds)
{
    QList<int> persons;
    // Duplicates must go: NOT EXISTS sees the table as it was before the insert, so a person
    // listed twice would get the same link twice.
    for (int id : personIds)
        if (id > 0 && !persons.contains(id))
            persons.append(id);
    if (persons.isEmpty())
        return 0;
    QStringList list;
    for (int id : persons)
        list << QString::number(id);
    const QString array = QStringLiteral("{") + list.join(u',') + QStringLiteral("}");
    const SqlParams params{{QStringLiteral(":PrmKisiler"), array}};
    TransactionGuard transaction;
    QSqlQuery updated = runSql(
        QStringLiteral("UPDATE SOSYAL_YARDIMLAR_EKLENEN_PERSONEL e SET TISSEC = 1 "
                       "FROM TISTANIM t WHERE t.SEC = 1 AND e.TISTANIMID = t.TISID "
                       "AND e.PERSONELID = ANY (CAST(:PrmKisiler AS integer[]))"),
        params);
    // The update runs before the insert; the other way round, links just inserted would be updated
    // too and counted twice.
    int written = updated.numRowsAffected();
    QSqlQuery inserted = runSql(
        QStringLiteral("INSERT INTO SOSYAL_YARDIMLAR_EKLENEN_PERSONEL (PERSONELID, TISTANIMID, "
                       "TISSEC) SELECT k.id, t.TISID, 1 FROM unnest(CAST(:PrmKisiler AS integer[])) "
                       "AS k(id) CROSS JOIN TISTANIM t WHERE t.SEC = 1 AND NOT EXISTS (SELECT 1 "
                       "FROM SOSYAL_YARDIMLAR_EKLENEN_PERSONEL e WHERE e.PERSONELID = k.id AND "
                       "e.TISTANIMID = t.TISID)"),
        params);
    written += inserted.numRowsAffected();
    transaction.commit();
    return written;
}
