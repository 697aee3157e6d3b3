/*
 * Finds column headings for the timesheets: an item's own captions are loaded into a map by
 * lower-case field name, and each column is then looked up there. A column without a caption gets
 * a fixed text, or an empty string if it is one that keeps its designed heading.
 */
#include "PuantajCaptions.h"

#include "SqlRunner.h"

#include <QSqlQuery>

QString DayCaption(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QHash<QString, QString> ReadItemCaptions(int dosyaPozId)
{
    QHash<QString, QString> captions;
    QSqlQuery query = runSql(QStringLiteral("SELECT F_ADI, F_BASLIK FROM DOSYA_POZ_PUANTAJ_BASLIK "
                                            "WHERE DOSYA_POZ_ID = :p AND F_BASLIK IS NOT NULL "
                                            "ORDER BY ID"),
                             {{QStringLiteral(":p"), dosyaPozId}});
    // Rows come in ID order and insert replaces an existing key, so the caption with the highest
    // ID wins when a field has several.
    while (query.next())
        captions.insert(query.value(0).toString().toLower(), query.value(1).toString());
    return captions;
}

QString ColumnCaption(const QHash<QString, QString> &captions, const QString &table,
                      const QString &field)
{
    const auto found = captions.constFind(field.toLower());
    if (found != captions.cend())
        return *found;
    const bool keepsDesigned =
        table == QLatin1String("PUANTAJ_19") || table == QLatin1String("PUANTAJ_23") ||
        (table == QLatin1String("PUANTAJ_12") &&
         field.compare(u"calcSembol", Qt::CaseInsensitive) == 0) ||
        (table == QLatin1String("PUANTAJ_21") && field.compare(u"L_FON", Qt::CaseInsensitive) == 0);
    return keepsDesigned ? QString() : NoCaptionText;
}
