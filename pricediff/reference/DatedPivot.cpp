/*
 * Turns a list of dated values into a grid with a row for each item and a column for each day. The
 * values are read twice: first to collect the distinct days, because the table needs its columns
 * before rows are added, then to place each value by item key and date. The returned list
 * describes the date columns in the order they stand in the table.
 */
#include "DatedPivot.h"

#include "DbHelpers.h"
#include "MemTable.h"
#include "SqlDataSet.h"

#include <QHash>
#include <QMap>

namespace {

const QString kKey = QStringLiteral("ANAHTAR");
const QString kDate = QStringLiteral("TARIH");
const QString kValue = QStringLiteral("DEGER");

PivotDate DateColumn(const QDate &date)
{
    const QString caption = date.toString(QStringLiteral("dd.MM.yyyy"));
    return {date, QString(caption).remove(QLatin1Char('.')), caption};
}

} // namespace

QList<PivotDate> BuildDatedPivot(MemTable &table, const QString &rowsSql, const QString &valuesSql)
{
    const auto items = CreateParamQuery(rowsSql, {}, true);
    const auto values = CreateParamQuery(valuesSql, {}, true);

    // The map sorts by date, which gives both the column order and the order of the returned list.
    QMap<QDate, PivotDate> dates;
    const int dateField = values->fieldIndex(kDate);
    for (int row = 0; row < values->recordCount(); ++row) {
        const QDate date = values->valueAt(row, dateField).toDate();
        if (date.isValid() && !dates.contains(date))
            dates.insert(date, DateColumn(date));
    }

    QStringList columns = items->fieldNames();
    for (const PivotDate &date : dates)
        columns.append(date.field);
    table.setColumns(columns);
    QHash<qlonglong, int> rowOfKey;
    for (int row = 0; row < items->recordCount(); ++row) {
        items->moveTo(row);
        QVariantMap cells;
        for (const QString &field : items->fieldNames())
            cells.insert(field, items->value(field));
        // Remembers where each key landed; if a key came twice, its values would go to the later
        // row.
        rowOfKey.insert(items->value(kKey).toLongLong(), table.appendRow(cells));
    }

    // Whatever the values statement gives beyond the three fixed fields. These names are not added
    // to the columns here, which come from the rows statement and the dates alone.
    QStringList extras = values->fieldNames();
    extras.removeIf([](const QString &field) {
        return field.compare(kKey, Qt::CaseInsensitive) == 0 ||
               field.compare(kDate, Qt::CaseInsensitive) == 0 ||
               field.compare(kValue, Qt::CaseInsensitive) == 0;
    });
    for (int row = 0; row < values->recordCount(); ++row) {
        values->moveTo(row);
        const auto target = rowOfKey.constFind(values->value(kKey).toLongLong());
        const QDate date = values->value(kDate).toDate();
        if (target == rowOfKey.constEnd() || !date.isValid())
            continue;
        // Two values for the same item and day share a cell, so the one read last stays.
        table.setValue(*target, dates.value(date).field, values->value(kValue));
        // A NULL is skipped, so it cannot wipe out what the rows statement or an earlier value put
        // there.
        for (const QString &extra : extras)
            if (!values->value(extra).isNull())
                table.setValue(*target, extra, values->value(extra));
    }
    return dates.values();
}
