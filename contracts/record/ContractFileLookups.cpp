/*
 * Fills the contract form's pick lists and contractor details with plain queries, and keys the
 * rows a user enters before the file has an id. The three list functions differ in their SQL and
 * separator and share one reader.
 */
#include "ContractFileLookups.h"

#include "DbHelpers.h"
#include "SqlRunner.h"

#include <QSqlQuery>

namespace {

// The SQL must select key, code and name in that order, since the columns are read by position.
QList<IndexChoice> choices(const QString &sql, const QString &separator = QStringLiteral(" - "))
{
    QList<IndexChoice> list;
    QSqlQuery query = runSql(sql);
    while (query.next())
        list.append({query.value(0).toInt(),
                     query.value(1).toString() + separator + query.value(2).toString()});
    return list;
}

} // namespace

QList<IndexChoice> AllIndexChoices()
{
    return choices(QStringLiteral("SELECT ENDEKS_ID, ENDEKS_KODU, ENDEKS FROM ENDEKS "
                                  "ORDER BY ENDEKS_ID"));
}

QList<IndexChoice> GoodsIndexChoices()
{
    return choices(QStringLiteral("SELECT ENDEKS_NO, ENDEKS_KODU, ENDEKS FROM ENDEKS "
                                  "WHERE ENDEKS_GRUP_ID = 1 ORDER BY ENDEKS_NO"),
                   QStringLiteral("."));
}

QList<IndexChoice> FuelKindChoices()
{
    // The id is selected twice because the reader wants a code column too, so id 11 shows as "11 -
    // " and its name.
    return choices(QStringLiteral("SELECT AKARYAKIT_ID, AKARYAKIT_ID, TANIMI FROM AKARYAKIT_TIPI "
                                  "WHERE AKARYAKIT_ID IN (1, 11, 5, 12) ORDER BY SIRA_NO"));
}

int PendingFileId(int userId)
{
    return -userId;
}

void DropPendingMonthlyFees(int userId)
{
    ExecSql(QStringLiteral("DELETE FROM DONEMSEL_YEMEK_YOL WHERE DOSYA_ID = :pending"),
            {{QStringLiteral(":pending"), PendingFileId(userId)}});
}

std::optional<Contractor> LoadContractor(int firmaId)
{
    // An id of 0 or less means no contractor is chosen, so no query runs.
    if (firmaId <= 0)
        return std::nullopt;
    QSqlQuery query = runSql(QStringLiteral("SELECT AD, ADRES, YETKILI, SIGORTA_SICIL_NO FROM FIRMA "
                                            "WHERE FIRMAID = :id"),
                             {{QStringLiteral(":id"), firmaId}});
    if (!query.next())
        return std::nullopt;
    return Contractor{query.value(0).toString(), query.value(1).toString(),
                      query.value(2).toString(), query.value(3).toString()};
}
