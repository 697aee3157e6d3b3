#pragma once

#include <QList>
#include <QVariantMap>

#include <initializer_list>

class MemTable;
class QSqlQuery;
class QTableView;
class QWidget;

// The per-item grids of Madde 5b and 5c: a memory table with titled columns,
// "TUTAR" and "FIYAT_FARKI" shown as money, filled from a routine's rows.
struct ItemColumn
{
    const char *name, *title;
};

MemTable *NewItemDifferenceTable(const char *objectName, const QList<ItemColumn> &columns, QWidget *parent);
QTableView *NewItemDifferenceGrid(const char *objectName, MemTable *table, QWidget *parent);
// The query's fields by the table's columns, in the same order.
QVariantMap ItemDifferenceRow(const QSqlQuery &query, const MemTable &table);
// Whether one of the row's index fields is empty or 0: an index is missing.
bool HasMissingIndex(const QSqlQuery &query, std::initializer_list<int> indexFields);
