#pragma once

#include <QList>
#include <QString>

class QTableView;

// A dataset field a grid shows, with the title of its column.
struct GridField
{
    QString name;
    QString title;
};

enum class FieldOrder
{
    AsDataSet, // the shown columns keep the order of the query
    AsListed,  // the shown columns stand in the order of the list
};

// Whether the field is one of the list, in any letter case as queries give it.
bool ListsField(const QList<GridField> &fields, const QString &name);

// Titles the listed fields and hides every other column of a grid attached
// with SqlDataSetModel::attach. Call it once the dataset is open: before that
// it knows no columns to hide.
void ShowOnlyFields(QTableView *grid, const QList<GridField> &fields,
                    FieldOrder order = FieldOrder::AsDataSet);
