/*
 * Builds the memory table and the read-only view of a per-item difference grid, and turns a
 * query's current record into a table row or checks its index fields for zero.
 */
#include "ItemDifferenceTable.h"

#include "FieldValue.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "SqlRunner.h"

#include <QHeaderView>
#include <QTableView>

MemTable *NewItemDifferenceTable(const char *objectName, const QList<ItemColumn> &columns, QWidget *parent)
{
    QStringList names;
    for (const ItemColumn &c : columns)
        names << QLatin1String(c.name);
    auto *table = new MemTable(names, parent);
    table->setObjectName(QLatin1String(objectName));
    for (const ItemColumn &c : columns)
        table->setColumnTitle(QLatin1String(c.name), QString::fromUtf8(c.title));
    for (const char *amount : {"TUTAR", "FIYAT_FARKI"})
        table->setDisplayFormat(QLatin1String(amount), numberDisplay(QStringLiteral("0,.00 TL")));
    return table;
}

QTableView *NewItemDifferenceGrid(const char *objectName, MemTable *table, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(objectName));
    // setModel does not take ownership, so the table must live at least as long as the view
    // through its own parent.
    grid->setModel(table);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

QVariantMap ItemDifferenceRow(const QSqlQuery &query, const MemTable &table)
{
    QVariantMap row;
    // Fields are matched by position, not by name: a reordered select list would put values under
    // the wrong columns.
    for (int i = 0; i < table.columns().size(); ++i)
        row.insert(table.columns().at(i), fieldValue(query, i));
    return row;
}

bool HasMissingIndex(const QSqlQuery &query, std::initializer_list<int> indexFields)
{
    // The first zero field decides; an empty list gives false.
    for (int field : indexFields)
        if (fieldToDecimal(fieldValue(query, field)).isZero())
            return true;
    return false;
}
