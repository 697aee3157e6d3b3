/*
 * Lays two cell checks supplied from outside over the source table, one for editing and one for
 * colour, without changing its data.
 */
#include "SummaryGridModel.h"

#include <QColor>

void SummaryGridModel::refreshCells()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

Qt::ItemFlags SummaryGridModel::flags(const QModelIndex &index) const
{
    // The source's own editable flag is dropped first, so without a check no cell can be edited.
    Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    if (index.isValid() && editable_ && editable_(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SummaryGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && overridden_ && overridden_(index.row(), index.column()))
        return QColor(Qt::red);
    return QIdentityProxyModel::data(index, role);
}
