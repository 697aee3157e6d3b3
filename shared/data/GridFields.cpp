/*
 * Sets a grid's column titles, visibility, order and widths from a list of fields. Columns are
 * numbered as in the dataset, grouped grids included.
 */
#include "GridFields.h"

#include "GridColumns.h"
#include "GroupedDataSetModel.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

bool ListsField(const QList<GridField> &fields, const QString &name)
{
    return std::any_of(fields.cbegin(), fields.cend(), [&name](const GridField &field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void ShowOnlyFields(QTableView *grid, const QList<GridField> &fields, FieldOrder order)
{
    auto *model = qobject_cast<SqlDataSetModel *>(grid->model());
    // Titles belong to the dataset model, which a grouped grid holds one level down.
    if (const auto *grouped = qobject_cast<GroupedDataSetModel *>(grid->model()))
        model = grouped->dataSetModel();
    Q_ASSERT(model);
    const SqlDataSet &rows = *model->dataSet();
    for (const GridField &field : fields)
        model->setColumnTitle(field.name, field.title);
    const QStringList names = rows.fieldNames();
    for (int column = 0; column < names.size(); ++column)
        grid->setColumnHidden(column, !ListsField(fields, names.at(column)));
    if (order == FieldOrder::AsListed) {
        QHeaderView *header = grid->horizontalHeader();
        // Positions before i are settled. The visual index is looked up each time because moves
        // shift other columns: listing C, A over A B C gives C A B, with A already at 1.
        for (int i = 0; i < fields.size(); ++i)
            header->moveSection(header->visualIndex(rows.fieldIndex(fields[i].name)), i);
    }
    FitGridColumns(grid);
}
