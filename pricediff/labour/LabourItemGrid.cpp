#include "LabourItemGrid.h"

#include "GridColumns.h"
#include "MemTable.h"

#include <QTableView>

void ShowLabourItemColumns(QTableView *grid)
{
    auto *items = qobject_cast<MemTable *>(grid->model());
    if (!items)
        return;
    const struct
    {
        const char *column;
        const char *title;
    } shown[] = {{"KODU", "Kodu"}, {"TANIMI", "Tanımı"}, {"BIRIM", "Birim"}};
    for (int column = 0; column < items->columnCount(); ++column)
        grid->setColumnHidden(column, true);
    for (const auto &s : shown) {
        const QString column = QLatin1String(s.column);
        if (!items->columns().contains(column, Qt::CaseInsensitive))
            continue;
        items->setColumnTitle(column, QString::fromUtf8(s.title));
        grid->setColumnHidden(items->columnIndex(column), false);
    }
    FitGridColumns(grid);
}
